/*
 * Converts entry names between their stored bytes and the form the program holds, which is UTF-8
 * with "/" between folders. Encoding picks code page 850 with no flag, or UTF-8 with flag bit 11.
 * Decoding goes by that flag and by whether the bytes are valid UTF-8 that is not plain ASCII. It
 * also builds and reads the Info-ZIP Unicode path block, which ties a UTF-8 name to the stored
 * bytes through their CRC-32, so a block whose checksum does not match the stored name gives
 * nothing.
 */
#include "library/zip/ZipEntryName.h"

#include "library/zip/ZipExtraField.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <zlib.h>

namespace {

constexpr BYTE kUnicodePathVersion = 1;
// One version byte and a four-byte little-endian CRC-32 come before the name.
constexpr size_t kUnicodePathHeader = 5;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<BYTE>(ch) < 0x80; });
}

DWORD NameCrc(std::string_view stored) {
    return static_cast<DWORD>(
        crc32(0, reinterpret_cast<const Bytef*>(stored.data()), static_cast<uInt>(stored.size())));
}

std::string WithSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace

std::optional<std::string> ZipUnicodePathName(std::string_view stored, std::string_view extraField) {
    const auto block = FindZipExtraBlock(extraField, kUnicodePathTag);
    // A block shorter than its header, or of another version, gives no name rather than a misread
    // one.
    if (!block || block->size() < kUnicodePathHeader || static_cast<BYTE>((*block)[0]) != kUnicodePathVersion)
        return std::nullopt;
    const std::string_view name = block->substr(kUnicodePathHeader);
    // The CRC sits at bytes 1 to 4; a mismatch means the block does not describe these stored
    // bytes, so it is ignored.
    if (ReadLe32(reinterpret_cast<const BYTE*>(block->data() + 1)) != NameCrc(stored) || !IsValidUtf8(name))
        return std::nullopt;
    return WithSlashes(std::string(name));
}

std::string DecodeZipEntryName(std::string_view stored, WORD flags) {
    // Unflagged "é" as bytes C3 A9 is valid UTF-8 and not ASCII, so it is kept as it is; unflagged
    // plain ASCII goes through Cp850ToUtf8, and so do bytes that are not valid UTF-8 even when
    // flagged.
    const bool utf8 = IsValidUtf8(stored) && ((flags & kZipFlagUtf8) != 0 || !IsAscii(stored));
    return WithSlashes(utf8 ? std::string(stored) : Cp850ToUtf8(stored));
}

std::string HeldZipEntryName(std::string_view name) {
    return WithSlashes(StoredTextToUtf8(name));
}

ZipStoredName EncodeZipEntryName(std::string_view name) {
    std::string utf8 = HeldZipEntryName(name);
    // A code page 850 form that happens to be valid UTF-8 would read back as UTF-8: store those as UTF-8.
    if (auto cp850 = Utf8ToCp850(utf8); cp850 && (IsAscii(*cp850) || !IsValidUtf8(*cp850)))
        return {std::move(*cp850), 0};
    return {std::move(utf8), kZipFlagUtf8};
}

std::string UnicodePathData(std::string_view stored, std::string_view name) {
    // When both forms are ASCII, the stored bytes already read the same everywhere.
    if (IsAscii(stored) && IsAscii(name))
        return {};
    std::string data(1, static_cast<char>(kUnicodePathVersion));
    AppendLe32(data, NameCrc(stored));
    return data += name;
}
