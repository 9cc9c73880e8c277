#pragma once
// The scanners the scanner library finds and the cameras the camera library finds, as the program names
// and opens them.

#include "scanhost/PhotoLibrary.h"
#include "scanhost/SaneLibrary.h"

#include <string>
#include <vector>

struct FoundDevice {
    std::string device; // the scanner's device name or the camera's port
    std::string vendor;
    std::string model;
};

std::vector<FoundDevice> FindScanners(const SaneLibrary& library);
// The cameras the library detects, then a "Directory Browse" camera ("disk:<folder>") per folder.
std::vector<FoundDevice> FindCameras(const PhotoLibrary& library, const std::vector<std::string>& folders);
