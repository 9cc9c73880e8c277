/*
 * Gives tests an archive over memory in both directions. StoredBytes runs a writer over a storing
 * archive and copies out what the memory file holds once the archive is closed. LoadFromBytes runs
 * a reader over a loading archive on a given buffer. The Serialize helpers wrap these two, and
 * Joined concatenates expected pieces so a whole stored form can be spelled out for comparison.
 */
#include "tests/support/ArchiveBytes.h"

#include "platform/base/MemFile.h"

#include <cstdlib>
#include <utility>

std::vector<BYTE> StoredBytes(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closing flushes the archive's buffer into the file; the length read below would miss the
        // last writes without it.
        ar.Close();
    }
    const auto size = static_cast<std::size_t>(file.GetLength());
    // Detach hands the file's buffer to the caller, so it is copied into the vector and then freed
    // here.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

// The bytes are taken by value so the memory file can work on this copy, which outlives the
// archive and the read.
void LoadFromBytes(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

std::vector<BYTE> SerializedBytes(CObject& object) {
    return StoredBytes([&](CArchive& ar) { object.Serialize(ar); });
}

void LoadSerialized(std::vector<BYTE> bytes, CObject& object) {
    LoadFromBytes(std::move(bytes), [&](CArchive& ar) { object.Serialize(ar); });
}

std::vector<BYTE> Joined(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> bytes;
    for (const std::vector<BYTE>& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}
