// Reads arbitrary bytes as a language module: the resource container, the manifest check, every entry
// of a module that passes it, and every dialog template the container holds.

#include "platform/base/DialogTemplate.h"
#include "platform/base/RccFormat.h"
#include "platform/base/ResourceFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::vector<BYTE>> entries;
    if (ReadRccEntries(data, size, entries)) {
        for (const auto& [path, contents] : entries) {
            DialogTemplate dialog;
            if (path.rfind("dialog/", 0) == 0) {
                ParseDialogTemplate(contents.data(), static_cast<DWORD>(contents.size()), dialog);
            }
        }
    }
    // Entries inflate when found: find every one of a module that loads.
    const std::unique_ptr<CResourceFile> module = CResourceFile::FromBytes(data, size);
    std::map<std::string, RccEntry> index;
    if (module && ReadRccIndex(data, size, index)) {
        for (const auto& [path, entry] : index) {
            module->Find(path);
        }
    }
    return 0;
}
