/*
 * Holds one zip entry's header fields, and reads and writes them in the little-endian layouts of
 * the central and local headers. The directory fills a header with ReadCentral and may then
 * replace its decoded name through HasUnicodePath and TakeUnicodePath. When an entry is opened,
 * MatchesLocal and MatchesLocalSizes check its local header against the central fields. WriteLocal
 * and WriteCentral emit the two header forms, clamping each variable-length field to 16 bits. The
 * rest classifies the entry (folder, encrypted, Zip64, impossible sizes) and converts between
 * time_t and the DOS date and time fields.
 */
#include "library/zip/ZipEntryHeader.h"

#include "library/zip/ZipEntryName.h"
#include "library/zip/ZipExtraField.h"
#include "platform/base/ByteOrder.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

// Name, extra field and comment lengths are 16-bit header fields.
constexpr WORD kMaxHeaderFieldLength = 0xFFFF;
constexpr DWORD kZip64Escape32 = 0xFFFFFFFF;
constexpr WORD kZip64Escape16 = 0xFFFF;
constexpr WORD kHostUnix = 3; // upper byte of "version made by" (APPNOTE.TXT 4.4.2)
// DOS dates count years from 1980 in seven bits.
constexpr int kDosEpochYear = 1980;
// 1980 plus 127, the last year the seven year bits can hold.
constexpr int kDosLastYear = kDosEpochYear + 127;

std::string_view Bytes(const BYTE* p, size_t size) {
    return {reinterpret_cast<const char*>(p), size};
}

// Writers use this same clamped length both for the length field and for the number of bytes they
// append, so the two always agree.
WORD FieldLength(size_t size) {
    return static_cast<WORD>(std::min<size_t>(size, kMaxHeaderFieldLength));
}

} // namespace

// Each header field sits at a fixed offset within the first 46 bytes, followed by the name, extra
// field and comment.
bool CZipEntryHeader::ReadCentral(const BYTE* bytes, size_t available, size_t& used) {
    if (available < kCentralSize || ReadLe32(bytes) != kCentralSignature)
        return false;
    m_versionMadeBy = ReadLe16(bytes + 4);
    m_versionNeeded = ReadLe16(bytes + 6);
    m_flags = ReadLe16(bytes + 8);
    m_method = ReadLe16(bytes + 10);
    m_modTime = ReadLe16(bytes + 12);
    m_modDate = ReadLe16(bytes + 14);
    m_crc32 = ReadLe32(bytes + 16);
    m_compressedSize = ReadLe32(bytes + 20);
    m_uncompressedSize = ReadLe32(bytes + 24);
    const WORD nameLength = ReadLe16(bytes + 28);
    const WORD extraLength = ReadLe16(bytes + 30);
    const WORD commentLength = ReadLe16(bytes + 32);
    m_diskStart = ReadLe16(bytes + 34);
    m_internalAttributes = ReadLe16(bytes + 36);
    m_externalAttributes = ReadLe32(bytes + 38);
    m_localHeaderOffset = ReadLe32(bytes + 42);
    // Computed in size_t from 16-bit lengths, so it cannot overflow; a header with a 10-byte name,
    // no extra field and no comment uses 56 bytes. used is set even when the header then turns out
    // not to fit.
    used = size_t{kCentralSize} + nameLength + extraLength + commentLength;
    if (used > available)
        return false;
    const BYTE* name = bytes + kCentralSize;
    m_storedName.assign(Bytes(name, nameLength));
    m_extraField.Assign(name + nameLength, extraLength);
    m_comment.assign(Bytes(name + nameLength + extraLength, commentLength));
    // The stored bytes are decoded according to the UTF-8 flag in m_flags.
    m_fileName = DecodeZipEntryName(m_storedName, m_flags);
    return true;
}

bool CZipEntryHeader::HasUnicodePath() const {
    return ZipUnicodePathName(m_storedName, Bytes(m_extraField.GetBuffer(), m_extraField.GetSize()))
        .has_value();
}

void CZipEntryHeader::TakeUnicodePath(std::string_view localExtra) {
    const std::string_view centralExtra = Bytes(m_extraField.GetBuffer(), m_extraField.GetSize());
    const auto central = FindZipExtraBlock(centralExtra, kUnicodePathTag);
    const auto local = FindZipExtraBlock(localExtra, kUnicodePathTag);
    // Both blocks must be present and byte-for-byte equal; otherwise the name decoded from the
    // stored bytes stays.
    if (!central || !local || *central != *local)
        return;
    if (auto name = ZipUnicodePathName(m_storedName, centralExtra))
        m_fileName = std::move(*name);
}

void CZipEntryHeader::WriteCentral(std::string& out) const {
    const WORD nameLength = FieldLength(m_storedName.size());
    const WORD extraLength = FieldLength(m_extraField.GetSize());
    const WORD commentLength = FieldLength(m_comment.size());
    AppendLe32(out, kCentralSignature);
    AppendLe16(out, m_versionMadeBy);
    AppendLe16(out, m_versionNeeded);
    AppendLe16(out, m_flags);
    AppendLe16(out, m_method);
    AppendLe16(out, m_modTime);
    AppendLe16(out, m_modDate);
    AppendLe32(out, m_crc32);
    AppendLe32(out, m_compressedSize);
    AppendLe32(out, m_uncompressedSize);
    AppendLe16(out, nameLength);
    AppendLe16(out, extraLength);
    AppendLe16(out, commentLength);
    AppendLe16(out, m_diskStart);
    AppendLe16(out, m_internalAttributes);
    AppendLe32(out, m_externalAttributes);
    AppendLe32(out, m_localHeaderOffset);
    out.append(m_storedName, 0, nameLength);
    out.append(Bytes(m_extraField.GetBuffer(), extraLength));
    out.append(m_comment, 0, commentLength);
}

// The local header has no version-made-by, disk, attributes or comment fields, and it carries the
// given extra field rather than m_extraField.
void CZipEntryHeader::WriteLocal(std::string& out, const CZipByteBuffer& localExtra) const {
    const WORD nameLength = FieldLength(m_storedName.size());
    const WORD extraLength = FieldLength(localExtra.GetSize());
    AppendLe32(out, kLocalSignature);
    AppendLe16(out, m_versionNeeded);
    AppendLe16(out, m_flags);
    AppendLe16(out, m_method);
    AppendLe16(out, m_modTime);
    AppendLe16(out, m_modDate);
    AppendLe32(out, m_crc32);
    AppendLe32(out, m_compressedSize);
    AppendLe32(out, m_uncompressedSize);
    AppendLe16(out, nameLength);
    AppendLe16(out, extraLength);
    out.append(m_storedName, 0, nameLength);
    out.append(Bytes(localExtra.GetBuffer(), extraLength));
}

// The outputs are filled even when the result is false. Flags are at offset 6, method at 8, name
// length at 26 and extra length at 28.
bool CZipEntryHeader::MatchesLocal(const BYTE* local, WORD& extraLength, WORD& localFlags) const {
    localFlags = ReadLe16(local + 6);
    extraLength = ReadLe16(local + 28);
    return ReadLe32(local) == kLocalSignature && ReadLe16(local + 8) == m_method &&
           ReadLe16(local + 26) == m_storedName.size();
}

bool CZipEntryHeader::MatchesLocalSizes(const BYTE* local, std::string_view localExtra) const {
    // With the data descriptor flag the local CRC and sizes may be zero, because the real values
    // follow the data, so they are not compared here.
    if (ReadLe16(local + 6) & kFlagDataDescriptor)
        return true;
    ULONGLONG compressed = ReadLe32(local + 18);
    ULONGLONG uncompressed = ReadLe32(local + 22);
    if (compressed == kZip64Escape32 || uncompressed == kZip64Escape32) {
        const auto sizes = LocalZip64Sizes(localExtra);
        if (!sizes)
            return false;
        compressed = sizes->compressed;
        uncompressed = sizes->uncompressed;
    }
    return ReadLe32(local + 14) == m_crc32 && compressed == m_compressedSize &&
           uncompressed == m_uncompressedSize;
}

// Matches the number of bytes WriteCentral appends, because the same clamped lengths are used.
DWORD CZipEntryHeader::GetCentralSize() const {
    return kCentralSize + FieldLength(m_storedName.size()) + FieldLength(m_extraField.GetSize()) +
           FieldLength(m_comment.size());
}

bool CZipEntryHeader::IsEncrypted(WORD localFlags) const {
    // Either header's flag is enough, so a local header that alone marks encryption is still
    // caught.
    return ((m_flags | localFlags) & (kFlagEncrypted | kFlagStrongEncryption)) != 0;
}

bool CZipEntryHeader::HasImpossibleSizes() const {
    if (m_method == kMethodStored)
        return m_uncompressedSize != m_compressedSize;
    // The product is taken in 64 bits, so it cannot overflow. A deflated entry of 10 compressed
    // bytes may claim up to 10320 uncompressed bytes. Methods other than stored and deflated are
    // never judged impossible.
    return m_method == kMethodDeflated && m_uncompressedSize > m_compressedSize * kMostInflatedPerByte;
}

bool CZipEntryHeader::UsesZip64() const {
    return m_compressedSize == kZip64Escape32 || m_uncompressedSize == kZip64Escape32 ||
           m_localHeaderOffset == kZip64Escape32 || m_diskStart == kZip64Escape16;
}

void CZipEntryHeader::SetFileName(const CString& name) {
    ZipStoredName stored = EncodeZipEntryName(name.view());
    m_storedName = std::move(stored.bytes);
    // Only the UTF-8 bit is replaced by what the encoder chose. The held name is then decoded back
    // from the stored bytes, so it matches what a later read would give.
    m_flags = static_cast<WORD>((m_flags & ~kZipFlagUtf8) | stored.flags);
    m_fileName = DecodeZipEntryName(m_storedName, m_flags);
}

bool CZipEntryHeader::IsDirectory() const {
    if ((m_externalAttributes & kAttributeDirectory) != 0 || m_fileName.Right(1) == "/")
        return true;
    // When the host byte of version-made-by is 3, the upper 16 bits hold the Unix mode. Made-by
    // 0x031E with attributes 0x41ED0000 gives mode 0x41ED, whose type bits are S_IFDIR.
    const DWORD unixMode = m_externalAttributes >> 16;
    return (m_versionMadeBy >> 8) == kHostUnix && (unixMode & S_IFMT) == S_IFDIR;
}

void CZipEntryHeader::SetTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // Years outside 1980 to 2107 are clamped to the nearest end, so a time in 1975 is stored as
    // 1980.
    const int year = std::clamp(local.tm_year + 1900, kDosEpochYear, kDosLastYear);
    m_modDate = static_cast<WORD>(((year - kDosEpochYear) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Seconds are stored halved in five bits, so an odd second is lost: 31 is stored as 15 and
    // reads back as 30.
    m_modTime = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

std::time_t CZipEntryHeader::GetTime() const {
    std::tm local{};
    // Each field is unpacked with the same shifts and masks SetTime packs it with; mktime then
    // turns the local fields into a time_t.
    local.tm_year = (m_modDate >> 9) + kDosEpochYear - 1900;
    local.tm_mon = ((m_modDate >> 5) & 0x0F) - 1;
    local.tm_mday = m_modDate & 0x1F;
    local.tm_hour = m_modTime >> 11;
    local.tm_min = (m_modTime >> 5) & 0x3F;
    local.tm_sec = (m_modTime & 0x1F) * 2;
    local.tm_isdst = -1; // the system decides on daylight saving
    return std::mktime(&local);
}
