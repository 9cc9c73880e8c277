/*
 * Walks, reads and appends the blocks of a zip extra field; each block is a little-endian 2-byte
 * tag, a 2-byte data size, then the data. LocalZip64Sizes finds its block through
 * FindZipExtraBlock. AppendZipExtraBlock keeps the whole field within the 65535 bytes its length
 * can give.
 */
#include "library/zip/ZipExtraField.h"

#include "platform/base/ByteOrder.h"

namespace {

constexpr size_t kBlockHeader = 4;
constexpr size_t kMaxExtraFieldLength = 0xFFFF;
constexpr size_t kLocalZip64Sizes = 16; // uncompressed, then compressed size, 8 bytes each

} // namespace

std::optional<std::string_view> FindZipExtraBlock(std::string_view extra, WORD tag) {
    while (extra.size() >= kBlockHeader) {
        const auto* header = reinterpret_cast<const BYTE*>(extra.data());
        const size_t size = ReadLe16(header + 2);
        // A block that claims more bytes than remain marks a damaged field, and the search ends
        // there instead of reading past it. A tail of fewer than 4 bytes is never examined.
        if (size > extra.size() - kBlockHeader)
            return std::nullopt;
        if (ReadLe16(header) == tag)
            return extra.substr(kBlockHeader, size);
        extra.remove_prefix(kBlockHeader + size);
    }
    return std::nullopt;
}

std::optional<ZipSizes> LocalZip64Sizes(std::string_view extra) {
    const auto block = FindZipExtraBlock(extra, kZip64ExtraTag);
    if (!block || block->size() < kLocalZip64Sizes)
        return std::nullopt;
    const auto* data = reinterpret_cast<const BYTE*>(block->data());
    // Bytes 0 to 7 hold the uncompressed size and 8 to 15 the compressed one; ZipSizes takes the
    // value at offset 8 first.
    return ZipSizes{ReadLe64(data + 8), ReadLe64(data)};
}

bool AppendZipExtraBlock(std::string& extra, WORD tag, std::string_view data) {
    // The field is refused whole rather than cut short. The same check keeps data.size() within
    // the WORD written below.
    if (extra.size() + kBlockHeader + data.size() > kMaxExtraFieldLength)
        return false;
    AppendLe16(extra, tag);
    AppendLe16(extra, static_cast<WORD>(data.size()));
    extra += data;
    return true;
}
