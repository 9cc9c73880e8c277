#pragma once
// A language module: a Qt binary resource file whose files are the module's resources, each at
// "<type>/<key>" with one folder per resource type ("string/208", "dialog/270", "bitmap/MAIN_WND"), plus a
// manifest with the entry count and the CRC-32 of the entries as stored. A module whose container or
// manifest does not hold is refused whole, so a truncated or damaged module behaves like a missing one.
// An entry is inflated when it is first found, so loading a module costs little more than reading it.

#include "platform/base/GlobalMemory.h"
#include "platform/base/RccFormat.h"
#include "platform/base/String.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One resource. Its bytes are inflated into a fixed global block the first time it is found; the module
// owns the block, so LockResource needs no unlock and the bytes live until the module is freed.
struct ResourceEntry {
    explicit ResourceEntry(const RccEntry& storedEntry) : stored(storedEntry) {}

    RccEntry stored; // points into the module's bytes
    std::once_flag inflating;
    UniqueGlobal data; // null until found; stays null when the stream does not inflate
};

inline constexpr char kResourceManifestPath[] = "manifest";

class CResourceFile {
public:
    // The module in a copy of these bytes; null when they are not a complete, undamaged module.
    static std::unique_ptr<CResourceFile> FromBytes(const BYTE* data, size_t size);
    // The module in the file, mapped rather than read; null when it cannot be mapped or is refused.
    static std::unique_ptr<CResourceFile> FromFile(const CString& path);

    // The resource at a path such as "bitmap/MAIN_WND" with its bytes, or null: also when its stream does
    // not inflate. Safe to call from several threads at once.
    ResourceEntry* Find(const std::string& path);
    // Inflates these resources, in this order, on a thread of the file's own while the caller goes on;
    // finding one of them waits at most for that one. Paths the file lacks are passed over. A second call
    // waits for the first one's work.
    void InflateAhead(std::vector<std::string> paths);
    // The number of resources, the manifest not counted.
    size_t GetCount() const { return m_entries.size(); }

private:
    explicit CResourceFile(std::shared_ptr<const BYTE> bytes) : m_bytes(std::move(bytes)) {}
    static std::unique_ptr<CResourceFile> FromStored(std::shared_ptr<const BYTE> bytes, size_t size);

    std::shared_ptr<const BYTE> m_bytes; // what every entry's stored bytes point into
    std::map<std::string, ResourceEntry> m_entries;
    std::jthread m_ahead; // joined before the entries go
};

// The manifest a module with these stored entries carries (the manifest itself not among them): the entry
// count and the CRC-32 over every path, a zero byte, a byte for the compression and the entry's record as
// stored, in path order.
std::string MakeResourceManifest(const std::map<std::string, RccEntry>& stored);
// What a module's stage holds as its manifest until rcc has packed it and SealResourceModule fills it in:
// a manifest of the same length. The stage stores it uncompressed.
std::string MakeResourceManifestPlaceholder(size_t count);
// Writes the manifest over the module's other entries into its manifest entry, in place. False when the
// bytes are no container or their manifest entry is compressed or of another length.
bool SealResourceModule(std::vector<BYTE>& bytes);

// The module file at path loaded as a module record, or null when it cannot be read or is refused.
HMODULE LoadResourceModule(const CString& path);
