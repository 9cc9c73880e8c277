// Loading a language module: the container and its manifest are checked over the bytes as stored, and
// each entry is inflated once, when it is first found.

#include "platform/base/ResourceFile.h"

#include "platform/base/Module.h"
#include "platform/base/SideThread.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The skin pictures make the resource module a few megabytes; a file far larger is not ours.
constexpr std::uint64_t kMaxModuleBytes = 512u << 20;

class CResourceModule final : public ModuleRecord {
public:
    CResourceModule(CString modulePath, std::unique_ptr<CResourceFile> resources)
        : ModuleRecord(std::move(modulePath)), m_resources(std::move(resources)) {}

    void* FindExport(const char*) const override { return nullptr; }
    CResourceFile* Resources() override { return m_resources.get(); }

private:
    std::unique_ptr<CResourceFile> m_resources;
};

std::string FormatManifest(size_t count, uLong crc) {
    char text[64];
    std::snprintf(text, sizeof(text), "entries %zu\ncrc32 %08lx\n", count, crc);
    return text;
}

// The entry's bytes in a fresh block, or null when the block cannot be had or the stream does not inflate
// to the entry's size: no caller ever sees a block half filled.
UniqueGlobal Inflate(const RccEntry& stored) {
    UniqueGlobal block(GlobalAlloc(GMEM_FIXED, stored.size));
    if (!block || !InflateRccEntry(stored, static_cast<BYTE*>(GlobalLock(block.get())))) {
        return nullptr;
    }
    return block;
}

} // namespace

std::string MakeResourceManifest(const std::map<std::string, RccEntry>& stored) {
    uLong crc = crc32(0, nullptr, 0);
    for (const auto& [path, entry] : stored) {
        // The path's terminating zero keeps "ab" + "c" apart from "a" + "bc"; the compression byte keeps a
        // stream from passing for plain bytes.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(path.c_str()), static_cast<uInt>(path.size() + 1));
        const Bytef compression = entry.compressed ? 1 : 0;
        crc = crc32(crc, &compression, 1);
        crc = crc32_z(crc, entry.record, entry.recordSize);
    }
    return FormatManifest(stored.size(), crc);
}

std::string MakeResourceManifestPlaceholder(size_t count) {
    return FormatManifest(count, 0);
}

bool SealResourceModule(std::vector<BYTE>& bytes) {
    std::map<std::string, RccEntry> index;
    if (!ReadRccIndex(bytes.data(), bytes.size(), index)) {
        return false;
    }
    const auto manifest = index.find(kResourceManifestPath);
    if (manifest == index.end() || manifest->second.compressed) {
        return false;
    }
    const size_t offset = static_cast<size_t>(manifest->second.stored - bytes.data());
    const size_t length = manifest->second.size;
    index.erase(manifest);
    const std::string text = MakeResourceManifest(index);
    if (text.size() != length) {
        return false;
    }
    std::memcpy(bytes.data() + offset, text.data(), length);
    return true;
}

std::unique_ptr<CResourceFile> CResourceFile::FromBytes(const BYTE* data, size_t size) {
    if (!data || size == 0) {
        return nullptr;
    }
    std::shared_ptr<BYTE> copy(new BYTE[size], std::default_delete<BYTE[]>());
    std::memcpy(copy.get(), data, size);
    return FromStored(std::move(copy), size);
}

std::unique_ptr<CResourceFile> CResourceFile::FromFile(const CString& path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    struct stat status {};
    void* mapping = MAP_FAILED;
    size_t size = 0;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::uint64_t>(status.st_size) <= kMaxModuleBytes) {
        size = static_cast<size_t>(status.st_size);
        // Every byte is read at once for the manifest's check: populating the mapping saves a fault a page.
        mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    }
    close(file);
    if (mapping == MAP_FAILED) {
        return nullptr;
    }
    std::shared_ptr<const BYTE> bytes(static_cast<const BYTE*>(mapping),
                                      [size](const BYTE* start) { munmap(const_cast<BYTE*>(start), size); });
    return FromStored(std::move(bytes), size);
}

std::unique_ptr<CResourceFile> CResourceFile::FromStored(std::shared_ptr<const BYTE> bytes, size_t size) {
    std::map<std::string, RccEntry> index;
    if (!ReadRccIndex(bytes.get(), size, index)) {
        return nullptr;
    }
    const auto manifestEntry = index.find(kResourceManifestPath);
    if (manifestEntry == index.end()) {
        return nullptr;
    }
    std::string manifest(manifestEntry->second.size, '\0');
    if (!InflateRccEntry(manifestEntry->second, reinterpret_cast<BYTE*>(manifest.data()))) {
        return nullptr;
    }
    index.erase(manifestEntry);
    if (manifest != MakeResourceManifest(index)) {
        return nullptr;
    }
    auto file = std::unique_ptr<CResourceFile>(new CResourceFile(std::move(bytes)));
    for (const auto& [path, entry] : index) {
        file->m_entries.emplace(std::piecewise_construct, std::forward_as_tuple(path),
                                std::forward_as_tuple(entry));
    }
    return file;
}

ResourceEntry* CResourceFile::Find(const std::string& path) {
    const auto found = m_entries.find(path);
    if (found == m_entries.end()) {
        return nullptr;
    }
    ResourceEntry& entry = found->second;
    std::call_once(entry.inflating, [&entry] { entry.data = Inflate(entry.stored); });
    return entry.data ? &entry : nullptr;
}

void CResourceFile::InflateAhead(std::vector<std::string> paths) {
    // Without a thread every entry is inflated when first found, as any other.
    m_ahead = StartBeside([this, paths = std::move(paths)] {
        for (const std::string& path : paths) {
            Find(path);
        }
    });
}

HMODULE LoadResourceModule(const CString& path) {
    std::unique_ptr<CResourceFile> resources = CResourceFile::FromFile(path);
    if (!resources) {
        return nullptr;
    }
    return new CResourceModule(path, std::move(resources));
}
