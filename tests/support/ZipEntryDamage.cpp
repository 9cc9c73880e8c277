#include "tests/support/ZipEntryDamage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Record signatures and sizes of PKWARE's APPNOTE.TXT, sections 4.3.7, 4.3.12 and 4.3.16.
constexpr char kEndSignature[] = "PK\x05\x06";
constexpr char kCentralSignature[] = "PK\x01\x02";
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

bool SpoilZipEntry(const CString& archive, const CString& name) {
    std::string bytes;
    {
        std::ifstream file(archive.str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::size_t end = bytes.rfind(kEndSignature);
    if (end == std::string::npos || end + kEndRecordSize > bytes.size())
        return false;
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    std::size_t at = Le(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < entries && at + kCentralHeaderSize <= bytes.size(); ++i) {
        if (bytes.compare(at, 4, kCentralSignature) != 0)
            return false;
        const std::uint32_t stored = Le(bytes, at + 20, 4);
        const std::uint32_t nameLength = Le(bytes, at + 28, 2);
        const std::uint32_t extraLength = Le(bytes, at + 30, 2);
        const std::uint32_t commentLength = Le(bytes, at + 32, 2);
        const std::size_t local = Le(bytes, at + 42, 4);
        const std::string entryName = bytes.substr(at + kCentralHeaderSize, nameLength);
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (entryName != name.str() || local + kLocalHeaderSize > bytes.size())
            continue;
        const std::size_t data =
            local + kLocalHeaderSize + Le(bytes, local + 26, 2) + Le(bytes, local + 28, 2);
        if (stored == 0 || data + stored > bytes.size())
            return false;
        for (std::size_t k = data; k < data + stored; ++k)
            bytes[k] = static_cast<char>(~bytes[k]);
        std::ofstream(archive.str(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    return false;
}
