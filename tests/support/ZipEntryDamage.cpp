/*
 * Edits a zip archive in its raw bytes. The whole file is read into a string, and the
 * end-of-central-directory record leads to the central directory. The entry whose name matches
 * exactly is handed to a change callback, together with its central and local header offsets. The
 * bytes are written back over the file only when the callback returns true. Each public function
 * is one such callback, so a failed check leaves the file as it was.
 */
#include "tests/support/ZipEntryDamage.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Record signatures, sizes and field offsets of PKWARE's APPNOTE.TXT, sections 4.3.7, 4.3.12 and 4.3.16.
constexpr char kEndSignature[] = "PK\x05\x06";
constexpr char kCentralSignature[] = "PK\x01\x02";
// These are the fixed parts only; names, extra fields and comments follow them, with lengths read
// from the headers.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLocalFlags = 6;
constexpr std::size_t kLocalCrc = 14;
constexpr std::size_t kCentralFlags = 8;
constexpr std::size_t kCentralCrc = 16;
constexpr std::uint32_t kFlagEncrypted = 0x0001;

// Reads width bytes at at as a little-endian unsigned number, starting with the last byte: the
// bytes 0x34 0x12 with width 2 give 0x1234. The caller keeps at + width within bytes.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The inverse of Le: writes the low width bytes of value, least significant first.
void PutLe(std::string& bytes, std::size_t at, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Where one entry's headers lie in the archive's bytes.
struct EntryHeaders {
    // Offsets from the start of the file of the entry's central directory header and of its local
    // header.
    std::size_t central = 0;
    std::size_t local = 0;
};

// Calls change with the headers of the entry called name and writes the bytes back when it says so.
bool ChangeZipEntry(const CString& archive, const CString& name,
                    const std::function<bool(std::string&, const EntryHeaders&)>& change) {
    std::string bytes;
    {
        std::ifstream file(archive.str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The last end signature is taken, since the end record sits at the end of the file. No
    // signature, or one too close to the end to hold the 22-byte record, gives false.
    const std::size_t end = bytes.rfind(kEndSignature);
    if (end == std::string::npos || end + kEndRecordSize > bytes.size())
        return false;
    // The total entry count sits at offset 10 of the end record, and the central directory's start
    // at offset 16.
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    std::size_t at = Le(bytes, end + 16, 4);
    // The loop also stops when a whole fixed header would no longer fit. A count or offset that
    // points past the file therefore ends in false instead of a read out of range.
    for (std::uint32_t i = 0; i < entries && at + kCentralHeaderSize <= bytes.size(); ++i) {
        if (bytes.compare(at, 4, kCentralSignature) != 0)
            return false;
        const std::uint32_t nameLength = Le(bytes, at + 28, 2);
        const std::uint32_t extraLength = Le(bytes, at + 30, 2);
        const std::uint32_t commentLength = Le(bytes, at + 32, 2);
        // The local header's offset is stored at byte 42 of the central header.
        const EntryHeaders headers{at, Le(bytes, at + 42, 4)};
        const std::string entryName = bytes.substr(at + kCentralHeaderSize, nameLength);
        // Advances past the variable fields before any skip, so the next pass starts at the next
        // header.
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;
        // Names compare byte for byte. An entry whose local header would run past the file is
        // passed over, and a later entry with the same name may still match.
        if (entryName != name.str() || headers.local + kLocalHeaderSize > bytes.size())
            continue;
        // A refusing callback returns before any write, so the file stays untouched.
        if (!change(bytes, headers))
            return false;
        std::ofstream(archive.str(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    return false;
}

} // namespace

bool SpoilZipEntry(const CString& archive, const CString& name) {
    return ChangeZipEntry(archive, name, [](std::string& bytes, const EntryHeaders& headers) {
        // The compressed size comes from the central header. The data starts after the local
        // header's fixed part, its name and its extra field, whose lengths the local header gives
        // at offsets 26 and 28.
        const std::uint32_t stored = Le(bytes, headers.central + 20, 4);
        const std::size_t data = headers.local + kLocalHeaderSize + Le(bytes, headers.local + 26, 2) +
                                 Le(bytes, headers.local + 28, 2);
        // An entry with no stored bytes, or with bytes that would run past the file, is refused.
        if (stored == 0 || data + stored > bytes.size())
            return false;
        for (std::size_t k = data; k < data + stored; ++k)
            bytes[k] = static_cast<char>(~bytes[k]);
        return true;
    });
}

bool SpoilZipEntryCrc(const CString& archive, const CString& name) {
    return ChangeZipEntry(archive, name, [](std::string& bytes, const EntryHeaders& headers) {
        // The complement differs from the real CRC in every bit, so it can never match. Both
        // headers get the same value, so they still agree with each other.
        const std::uint32_t wrong = ~Le(bytes, headers.central + kCentralCrc, 4);
        PutLe(bytes, headers.central + kCentralCrc, 4, wrong);
        PutLe(bytes, headers.local + kLocalCrc, 4, wrong);
        return true;
    });
}

bool MarkZipEntryEncrypted(const CString& archive, const CString& name) {
    return ChangeZipEntry(archive, name, [](std::string& bytes, const EntryHeaders& headers) {
        PutLe(bytes, headers.central + kCentralFlags, 2,
              Le(bytes, headers.central + kCentralFlags, 2) | kFlagEncrypted);
        PutLe(bytes, headers.local + kLocalFlags, 2,
              Le(bytes, headers.local + kLocalFlags, 2) | kFlagEncrypted);
        return true;
    });
}
