/*
 * Creates the SANE configuration folder once per process, sets SANE_CONFIG_DIR and the scan host
 * folder on that first call only, and rewrites test.conf on every call.
 */
#include "tests/support/SaneTestBackend.h"

#include "platform/scan/DriverHost.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

const std::string& UseSaneTestBackend(const std::string& testConf) {
    static const TempFolder folder;
    static const std::string path = [] {
        const std::string made = folder.Path().GetString();
        std::ofstream(made + "/dll.conf") << "test\n";
        setenv("SANE_CONFIG_DIR", made.c_str(), 1);
        SetScanHostFolderForTesting(VC_PROGRAM_DIR);
        return made;
    }();
    std::ofstream(path + "/test.conf") << testConf;
    return path;
}
