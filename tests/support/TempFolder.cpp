#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <stdlib.h>

namespace {

// Folders not yet removed: a suite may keep one for its whole run in a function-local static, whose
// destructor never runs because the test programs end without exit handlers.
struct OpenFolders {
    std::mutex mutex;
    std::set<std::string> paths;
};

OpenFolders& Open() {
    static OpenFolders* const open = new OpenFolders;
    return *open;
}

void Remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vc-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = CString(pattern);
    const std::lock_guard<std::mutex> lock(Open().mutex);
    Open().paths.insert(pattern);
}

TempFolder::~TempFolder() {
    Remove(m_path.str());
    const std::lock_guard<std::mutex> lock(Open().mutex);
    Open().paths.erase(m_path.str());
}

void TempFolder::RemoveAllStillOpen() {
    const std::lock_guard<std::mutex> lock(Open().mutex);
    for (const std::string& path : Open().paths)
        Remove(path);
    Open().paths.clear();
}

std::vector<CString> TempFolder::Names() const {
    std::vector<CString> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path.str())) {
        names.push_back(CString(entry.path().filename().string()));
    }
    std::sort(names.begin(), names.end());
    return names;
}
