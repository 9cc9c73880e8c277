/*
 * Reads and writes a zip archive's central directory through a CZipVolumeStore. Read scans
 * backwards from the end of the store to find the end record, checks its fields, reads the archive
 * comment and works out how many bytes come before the archive proper. ReadHeaders then parses
 * every central header and builds the name indexes. OpenLocal makes one entry current by checking
 * its local header against the central one, and CheckDataDescriptor and CloseLocal work on that
 * current entry. Write emits the central headers and a new end record at the store's position.
 * AddHeader, RemoveHeaders and ReadHeaders refresh the indexes after they change the header list.
 */
#include "library/zip/ZipDirectory.h"

#include "library/zip/ZipEntryName.h"
#include "library/zip/ZipException.h"
#include "library/zip/ZipExtraField.h"
#include "platform/base/ByteOrder.h"

#include <algorithm>
#include <optional>

namespace {

// The end record lies within the last 22 bytes plus the longest comment.
constexpr ULONGLONG kEndSearchSpan = CZipDirectory::kEndRecordSize + CZipDirectory::kMaxComment;
// A signature that straddles two search blocks is found because the blocks overlap by this much.
constexpr DWORD kSignatureOverlap = 3;
// A 32-bit end-record field of all ones means the real value is in a Zip64 record, so Read rejects
// it.
constexpr DWORD kEndRecordZip64Escape = 0xFFFFFFFF;
constexpr DWORD kMaxDataDescriptorFields = 20; // CRC-32 and two 8-byte sizes
// Offsets beyond 4 GiB need Zip64 records, which this component does not write.
constexpr ULONGLONG kMaxOffset = 0xFFFFFFFF;

} // namespace

// Clear also drops the current local entry, so OpenLocal must be called again before
// CheckDataDescriptor.
void CZipDirectory::Clear() {
    m_thisDisk = m_diskWithDirectory = m_entriesOnDisk = m_totalEntries = 0;
    m_directorySize = m_directoryOffset = 0;
    m_comment.clear();
    m_endRecordPosition = m_bytesBefore = 0;
    m_onDiskIsCurrent = false;
    m_headers.clear();
    RebuildIndex();
    CloseLocal();
}

// The end record's fixed fields sit at the offsets read below (disk numbers, entry counts,
// directory size and offset, comment length), all little-endian.
void CZipDirectory::Read() {
    const ULONGLONG length = m_store.GetLength();
    m_endRecordPosition = FindEndRecord(length);
    BYTE record[kEndRecordSize];
    m_store.Read(m_endRecordPosition, record, kEndRecordSize);
    m_thisDisk = ReadLe16(record + 4);
    m_diskWithDirectory = ReadLe16(record + 6);
    m_entriesOnDisk = ReadLe16(record + 8);
    m_totalEntries = ReadLe16(record + 10);
    m_directorySize = ReadLe32(record + 12);
    m_directoryOffset = ReadLe32(record + 16);
    const WORD commentLength = ReadLe16(record + 20);
    m_store.SetVolumeMode(m_thisDisk);
    // An end record that puts the directory on another disk than its own ends a split archive too.
    if (m_diskWithDirectory != m_thisDisk)
        AfxThrowZipException(CZipException::kErrorNoVolumeCallback, m_store.GetArchivePath());

    // Zip64 archives announce themselves by a locator before the end record or by escape values.
    if (m_endRecordPosition >= kZip64LocatorSize) {
        BYTE locator[4];
        m_store.Read(m_endRecordPosition - kZip64LocatorSize, locator, sizeof locator);
        if (ReadLe32(locator) == kZip64LocatorSignature)
            ThrowCorrupt();
    }
    if (m_directoryOffset == kEndRecordZip64Escape || m_directorySize == kEndRecordZip64Escape)
        ThrowCorrupt();
    // The directory must end at or before the end record. This also keeps the subtraction below
    // from going negative: an end record at 1000 with offset 900 and size 80 gives 20 bytes before
    // the archive proper.
    if (m_endRecordPosition < ULONGLONG{m_directoryOffset} + m_directorySize)
        ThrowCorrupt();

    m_comment.resize(commentLength);
    m_store.Read(m_endRecordPosition + kEndRecordSize, m_comment.data(), commentLength);
    m_bytesBefore = m_endRecordPosition - m_directoryOffset - m_directorySize;
    // A directory size of zero must go with zero entries and the reverse; either mismatch means
    // the counts cannot be trusted.
    if ((m_directorySize == 0) != (m_totalEntries == 0))
        ThrowCorrupt();
    m_onDiskIsCurrent = true;
    ReadHeaders();
}

// The end record's signature can only lie within the last kEndSearchSpan bytes, so limit stops the
// scan there; for a file of 100 bytes limit is 0 and the whole file is searched.
ULONGLONG CZipDirectory::FindEndRecord(ULONGLONG length) const {
    const ULONGLONG limit = length > kEndSearchSpan ? length - kEndSearchSpan : 0;
    const DWORD blockSize = std::max<DWORD>(m_searchBufferSize, kEndRecordSize);
    CZipByteBuffer block;
    block.Allocate(blockSize + kSignatureOverlap);
    // Backwards from the end. The last signature is the end record unless a comment holds the bytes of
    // one: a record whose comment ends exactly at the end of the file is taken first.
    std::optional<ULONGLONG> lastSignature;
    for (ULONGLONG blockEnd = length; blockEnd > limit;) {
        // Blocks move back by blockSize until the last one is clipped at limit. With length 100000
        // and blocks of 32768, limit is 34443, the first block starts at 67232, the second at
        // 34464 and the third at 34443.
        const ULONGLONG start = blockEnd - limit > blockSize ? blockEnd - blockSize : limit;
        // The read runs up to kSignatureOverlap bytes past blockEnd, but never past the file's
        // end, so a signature that starts in this block and ends in the previous one is still
        // whole.
        const auto count = static_cast<DWORD>(std::min(length, blockEnd + kSignatureOverlap) - start);
        m_store.Read(start, block.GetBuffer(), count);
        // Counts i down from count - 4 to 0, so later positions are tried first; a block shorter
        // than 4 bytes is not searched.
        for (DWORD i = count >= 4 ? count - 4 + 1 : 0; i-- > 0;) {
            if (ReadLe32(block.GetBuffer() + i) != kEndSignature)
                continue;
            const ULONGLONG position = start + i;
            if (EndsTheFile(position, length))
                return position;
            // Only the first match found, the one nearest the end, is kept as the fallback when no
            // record's comment ends exactly at the file's end.
            if (!lastSignature)
                lastSignature = position;
        }
        blockEnd = start;
    }
    if (!lastSignature)
        ThrowCorrupt();
    return *lastSignature;
}

// The comment length is the record's last two bytes, at position + 20. For a record at 78 in a
// 100-byte file with a comment length of 0, 78 + 22 + 0 = 100, so it ends the file.
bool CZipDirectory::EndsTheFile(ULONGLONG position, ULONGLONG length) const {
    if (position + kEndRecordSize > length)
        return false;
    BYTE commentLength[2];
    m_store.Read(position + kEndRecordSize - 2, commentLength, 2);
    return position + kEndRecordSize + ReadLe16(commentLength) == length;
}

void CZipDirectory::ReadHeaders() {
    // Each header takes at least kCentralSize bytes, so an entry count that cannot fit in the
    // stated directory size is rejected before the buffer is allocated.
    if (ULONGLONG{m_totalEntries} * CZipEntryHeader::kCentralSize > m_directorySize)
        ThrowCorrupt();
    CZipByteBuffer directory;
    directory.Allocate(m_directorySize);
    m_store.Read(m_bytesBefore + m_directoryOffset, directory.GetBuffer(), m_directorySize);
    m_headers.clear();
    m_headers.reserve(m_totalEntries);
    size_t position = 0;
    for (WORD i = 0; i < m_totalEntries; ++i) {
        auto header = std::make_unique<CZipEntryHeader>();
        size_t used = 0;
        // ReadCentral reports how many bytes the header took, and the next header starts right
        // after it; the remaining length keeps it from reading past the buffer.
        if (!header->ReadCentral(directory.GetBuffer() + position, m_directorySize - position, used) ||
            header->UsesZip64())
            ThrowCorrupt();
        position += used;
        m_headers.push_back(std::move(header));
    }
    // Unicode paths are applied only after every header is read, because each one needs a read of
    // that entry's local header.
    for (const auto& header : m_headers) {
        if (header->HasUnicodePath())
            header->TakeUnicodePath(ReadLocalExtra(*header));
    }
    // The indexes are built last, so they are keyed by the final names, including any Unicode path
    // that was taken.
    RebuildIndex();
}

// The extra field of an entry's local header; empty when no local header is where the central one says.
std::string CZipDirectory::ReadLocalExtra(const CZipEntryHeader& header) const {
    // In a local header the name length is at offset 26 and the extra length at 28; the extra
    // field follows the name.
    const ULONGLONG position = m_bytesBefore + header.m_localHeaderOffset;
    const ULONGLONG length = m_store.GetLength();
    BYTE local[CZipEntryHeader::kLocalSize];
    if (position + sizeof local > length)
        return {};
    m_store.Read(position, local, sizeof local);
    const ULONGLONG extraPosition = position + sizeof local + ReadLe16(local + 26);
    const WORD extraLength = ReadLe16(local + 28);
    if (ReadLe32(local) != CZipEntryHeader::kLocalSignature || extraPosition + extraLength > length)
        return {};
    std::string extra(extraLength, '\0');
    m_store.Read(extraPosition, extra.data(), extraLength);
    return extra;
}

// The directory starts at the current write position. Its offset, taken relative to the archive
// proper, must fit in 32 bits.
void CZipDirectory::Write() {
    const ULONGLONG start = m_store.Position();
    if (start < m_bytesBefore || start - m_bytesBefore > kMaxOffset)
        throw new CZipException(CZipException::CauseGeneric, m_store.GetArchivePath());
    if (m_comment.size() > kMaxComment)
        m_comment.resize(kMaxComment);
    // Everything is written as a single disk, so both disk numbers are 0 and the two entry counts
    // are the same.
    m_thisDisk = m_diskWithDirectory = 0;
    m_entriesOnDisk = m_totalEntries = GetCount();
    m_directoryOffset = static_cast<DWORD>(start - m_bytesBefore);
    ULONGLONG size = 0;
    std::string record;
    for (const auto& header : m_headers) {
        record.clear();
        header->WriteCentral(record);
        m_store.Write(record.data(), static_cast<DWORD>(record.size()));
        size += record.size();
    }
    // Checked this way round so that offset plus size stays within 32 bits without overflowing.
    if (size > kMaxOffset - m_directoryOffset)
        throw new CZipException(CZipException::CauseGeneric, m_store.GetArchivePath());
    m_directorySize = static_cast<DWORD>(size);
    record.clear();
    AppendLe32(record, kEndSignature);
    AppendLe16(record, m_thisDisk);
    AppendLe16(record, m_diskWithDirectory);
    AppendLe16(record, m_entriesOnDisk);
    AppendLe16(record, m_totalEntries);
    AppendLe32(record, m_directorySize);
    AppendLe32(record, m_directoryOffset);
    AppendLe16(record, static_cast<WORD>(m_comment.size()));
    record += m_comment;
    // The record's position is taken before it is written, so m_endRecordPosition points at its
    // signature.
    m_endRecordPosition = m_store.Position();
    m_store.Write(record.data(), static_cast<DWORD>(record.size()));
    m_onDiskIsCurrent = true;
}

// Both indexes keep the first index of each name (try_emplace), so with duplicate names the
// earliest entry is returned.
int CZipDirectory::FindFile(LPCTSTR name, bool caseSensitive) const {
    const CString key = HeldZipEntryName(name);
    const auto& index = caseSensitive ? m_exactIndex : m_foldedIndex;
    const auto found = index.find(caseSensitive ? key.str() : key.GetCaseFolded().str());
    return found == index.end() ? -1 : found->second;
}

// Walks every entry rather than using the index, so every entry whose name is wanted is found,
// including duplicates; the result is in ascending order.
std::vector<WORD> CZipDirectory::FindAll(const CStringArray& names) const {
    std::unordered_set<std::string> wanted;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        wanted.insert(CString(HeldZipEntryName(names[i].view())).GetCaseFolded().str());
    std::vector<WORD> found;
    for (WORD i = 0; i < GetCount(); ++i) {
        if (wanted.contains(m_foldedNames[i]))
            found.push_back(i);
    }
    return found;
}

// The new header's index is the last one, and IndexHeader appends its folded name, keeping
// m_foldedNames in step with m_headers.
void CZipDirectory::AddHeader(std::unique_ptr<CZipEntryHeader> header) {
    m_headers.push_back(std::move(header));
    IndexHeader(static_cast<WORD>(m_headers.size() - 1));
}

// Erasing from the highest index down keeps the lower indexes valid while the vector shrinks; all
// later entries shift, so the whole index is rebuilt.
void CZipDirectory::RemoveHeaders(const std::vector<WORD>& indexes) {
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        m_headers.erase(m_headers.begin() + *index);
    RebuildIndex();
}

ULONGLONG CZipDirectory::OpenLocal(WORD index) {
    CZipEntryHeader& header = *m_headers[index];
    // Stored offsets are relative to the archive proper, so m_bytesBefore is added. With no
    // prefix, an entry at offset 0 with an 8-byte name and 4 bytes of extra field has its data at
    // 30 + 8 + 4 = 42.
    const ULONGLONG position = m_bytesBefore + header.m_localHeaderOffset;
    BYTE local[CZipEntryHeader::kLocalSize];
    m_store.Read(position, local, sizeof local);
    WORD extraLength = 0;
    WORD localFlags = 0;
    if (!header.MatchesLocal(local, extraLength, localFlags))
        ThrowCorrupt();
    // The name the entry is found by must be the one other tools read here.
    const std::string& name = header.GetStoredName();
    std::string localName(name.size(), '\0');
    m_store.Read(position + sizeof local, localName.data(), static_cast<DWORD>(localName.size()));
    if (localName != name)
        ThrowCorrupt();
    if (header.IsEncrypted(localFlags))
        AfxThrowZipException(CZipException::kErrorEncrypted, m_store.GetArchivePath());
    const ULONGLONG extraPosition = position + sizeof local + name.size();
    m_localExtra.Allocate(extraLength);
    m_store.Read(extraPosition, m_localExtra.GetBuffer(), extraLength);
    // The size check runs after the extra field is read, because escaped local sizes are looked up
    // in its Zip64 block.
    if (!header.MatchesLocalSizes(local, LocalExtraBytes()))
        ThrowCorrupt();
    const ULONGLONG dataPosition = extraPosition + extraLength;
    if (dataPosition + header.m_compressedSize > m_store.GetLength())
        ThrowCorrupt();
    // From here until CloseLocal this header is current, and CheckDataDescriptor compares against
    // it.
    m_current = &header;
    m_hasDataDescriptor = (localFlags & CZipEntryHeader::kFlagDataDescriptor) != 0;
    return dataPosition;
}

// The descriptor's signature is optional. The first 4 bytes are read alone: if they are the
// signature, the fields follow them; if not, they are already the CRC and 4 fewer bytes are read.
// With 4-byte sizes this gives 16 or 12 bytes in all, and with 8-byte sizes 24 or 20.
void CZipDirectory::CheckDataDescriptor(ULONGLONG position) const {
    // Streaming tools that mark the local header with a Zip64 block write 8-byte sizes (APPNOTE.TXT 4.3.9.2).
    const bool zip64 = FindZipExtraBlock(LocalExtraBytes(), kZip64ExtraTag).has_value();
    const DWORD sizeWidth = zip64 ? 8 : 4;
    const DWORD fieldsSize = 4 + 2 * sizeWidth; // CRC-32, compressed size, uncompressed size
    BYTE descriptor[4 + kMaxDataDescriptorFields];
    m_store.Read(position, descriptor, 4);
    const bool hasSignature = ReadLe32(descriptor) == kDataDescriptorSignature;
    const BYTE* fields = hasSignature ? descriptor + 4 : descriptor;
    m_store.Read(position + 4, descriptor + 4, hasSignature ? fieldsSize : fieldsSize - 4);
    const auto size = [&](const BYTE* field) { return zip64 ? ReadLe64(field) : ULONGLONG{ReadLe32(field)}; };
    if (ReadLe32(fields) != m_current->m_crc32 || size(fields + 4) != m_current->m_compressedSize ||
        size(fields + 4 + sizeWidth) != m_current->m_uncompressedSize)
        ThrowCorrupt();
}

// The view points into m_localExtra, so it is valid only until the next OpenLocal or CloseLocal.
std::string_view CZipDirectory::LocalExtraBytes() const {
    return {reinterpret_cast<const char*>(m_localExtra.GetBuffer()), m_localExtra.GetSize()};
}

void CZipDirectory::CloseLocal() {
    m_current = nullptr;
    m_localExtra.Release();
    m_hasDataDescriptor = false;
}

// Must be called for indexes in ascending order, since the folded name is appended rather than
// stored at the index.
void CZipDirectory::IndexHeader(WORD index) {
    const CString& name = m_headers[index]->GetFileName();
    m_foldedNames.push_back(name.GetCaseFolded().str());
    m_exactIndex.try_emplace(name.str(), index);
    m_foldedIndex.try_emplace(m_foldedNames.back(), index);
}

void CZipDirectory::RebuildIndex() {
    m_exactIndex.clear();
    m_foldedIndex.clear();
    m_foldedNames.clear();
    m_exactIndex.reserve(GetCount());
    m_foldedIndex.reserve(GetCount());
    m_foldedNames.reserve(GetCount());
    for (WORD i = 0; i < GetCount(); ++i)
        IndexHeader(i);
}

// Reports the corrupt-archive error with the archive's path; it never returns.
void CZipDirectory::ThrowCorrupt() const {
    AfxThrowZipException(CZipException::kErrorCorruptArchive, m_store.GetArchivePath());
}
