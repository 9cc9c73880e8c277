#include "tests/support/PeakMemory.h"

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Sets the process's peak back to what it holds now.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

} // namespace

std::optional<long> PeakGrowthMegabytes(const std::function<void()>& work) {
    const long before = StatusKilobytes("VmRSS");
    if (before < 0 || !ResetPeak())
        return std::nullopt;
    work();
    const long peak = StatusKilobytes("VmHWM");
    if (peak < 0)
        return std::nullopt;
    return (peak - before) / 1024;
}
