#pragma once
// SANE's test backend in a private configuration folder for the scanner tests, read by the scan driver
// hosts that the program starts from the build's program folder. The scanner library reads the folder
// whenever a host starts, and each host finds it through the environment it inherits.

#include <string>

// The folder holding dll.conf ("test") and test.conf; test.conf starts as the given text.
const std::string& UseSaneTestBackend(const std::string& testConf);
