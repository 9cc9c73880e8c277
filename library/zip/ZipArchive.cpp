/*
 * Reads and changes a zip archive through two collaborators: a CZipVolumeStore that owns the file
 * and its working copy, and a CZipDirectory that holds the entry headers. An entry is read with
 * OpenEntry, then ReadEntry any number of times, then CloseEntry. A new entry is written with
 * BeginNewEntry, WriteNewEntry and FinishNewEntry. m_state allows only one entry open at a time,
 * and that entry shares one z_stream and one general buffer. Any exception on an entry path runs
 * AbandonEntry first, ending the stream and returning to EntryState::None, so the archive can open
 * another entry afterwards.
 */
#include "library/zip/ZipArchive.h"

#include "library/zip/ZipException.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <new>

namespace {

// Raw deflate streams: negative window bits tell zlib that there is no zlib header.
constexpr int kRawWindowBits = -MAX_WBITS;
// The smallest size SetBufferSizes accepts for each of its three buffers.
constexpr DWORD kMinBufferSize = 1024;
// The largest value the 32-bit size fields of a header can hold; FinishNewEntry refuses totals
// above it.
constexpr ULONGLONG kMaxStoredSize = 0xFFFFFFFF;
// Compressed data up to this size is read in one piece, so that an entry read whole inflates in one call
// and keeps no window: a window would copy every byte it produced once more.
constexpr DWORD kWholeInputLimit = 1u << 20;

} // namespace

// m_store is declared before m_directory, so it is constructed before the directory that keeps a
// reference to it. The default clock is the current time.
CZipArchive::CZipArchive() : m_directory(m_store), m_clock([] { return std::time(nullptr); }) {}

CZipArchive::~CZipArchive() {
    // No Commit happens here, so changes that Close did not put in place are dropped.
    ReleaseAll();
}

bool CZipArchive::Open(LPCTSTR path, int mode, int volumeSize) {
    // volumeSize is only checked for being negative; spanned archives are refused outright.
    if (!IsClosed() || mode == zipCreateSpan || volumeSize < 0)
        return false;
    m_state = EntryState::None;
    if (!m_store.Open(path, mode))
        return false;
    m_directory.Clear();
    if (mode == zipCreate)
        return true;
    try {
        m_directory.Read();
    } catch (...) {
        ReleaseAll();
        throw;
    }
    return true;
}

void CZipArchive::Close(bool afterException) {
    if (IsClosed())
        return;
    if (!afterException) {
        try {
            // The open entry is finished before the directory is written, because FinishNewEntry
            // sets the sizes and CRC that the central header records.
            if (m_state == EntryState::Reading)
                CloseEntry();
            else if (m_state == EntryState::Writing)
                FinishNewEntry();
            if (!m_directory.m_onDiskIsCurrent)
                m_directory.Write();
            // Commit puts the working copy in place only after the directory write succeeds.
            m_store.Commit();
        } catch (...) {
            ReleaseAll();
            throw;
        }
    }
    ReleaseAll();
}

int CZipArchive::FindFile(LPCTSTR name, bool caseSensitive) const {
    if (IsClosed() || !name)
        return -1;
    return m_directory.FindFile(name, caseSensitive);
}

int CZipArchive::GetEntryCount() const {
    return m_directory.GetCount();
}

bool CZipArchive::GetEntryInfo(WORD index, CZipEntryHeader& info) const {
    if (IsClosed() || index >= m_directory.GetCount())
        return false;
    info = m_directory.GetHeader(index);
    return true;
}

bool CZipArchive::IsFileDirectory(WORD index) const {
    return !IsClosed() && index < m_directory.GetCount() && m_directory.GetHeader(index).IsDirectory();
}

bool CZipArchive::GetExtractSize(WORD index, DWORD& size) const {
    // size is zeroed first so that a false return leaves 0. With the 256 MiB limit, an entry
    // declaring 300 MiB throws as corrupt instead of returning.
    size = 0;
    if (IsClosed() || index >= m_directory.GetCount())
        return false;
    const CZipEntryHeader& header = m_directory.GetHeader(index);
    size = header.m_uncompressedSize;
    if (size > kMaxExtractSize || header.HasImpossibleSizes())
        ThrowCorrupt();
    return true;
}

bool CZipArchive::OpenWholeEntry(WORD index, DWORD& size) {
    // The state check comes first so that an entry already open is left alone; GetExtractSize may
    // throw before anything is opened.
    return m_state == EntryState::None && GetExtractSize(index, size) && OpenEntry(index);
}

HGLOBAL CZipArchive::ExtractToMemory(WORD index, DWORD& size, DWORD /*bufferSize*/) {
    DWORD entrySize = 0;
    size = 0;
    if (!OpenWholeEntry(index, entrySize))
        return nullptr;
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, entrySize));
    // The entry is abandoned before the memory exception so the archive is not left in the Reading
    // state.
    if (!block) {
        AbandonEntry();
        AfxThrowMemoryException();
    }
    {
        const CGlobalLock lock(block.get());
        // ReadEntry abandons the entry itself when it throws, and the UniqueGlobal then frees the
        // block.
        ReadEntry(lock.Bytes(), entrySize);
    }
    // CloseEntry verifies the CRC; if that throws, the block is freed and size stays 0.
    CloseEntry();
    size = entrySize;
    return block.release();
}

bool CZipArchive::ExtractInto(WORD index, BYTE* out, DWORD size) {
    DWORD entrySize = 0;
    if (!OpenWholeEntry(index, entrySize))
        return false;
    // A size mismatch abandons the entry before any byte is read into out.
    if (entrySize != size) {
        AbandonEntry();
        return false;
    }
    ReadEntry(out, entrySize);
    CloseEntry();
    return true;
}

bool CZipArchive::OpenEntry(WORD index) {
    if (IsClosed() || index >= m_directory.GetCount() || m_state != EntryState::None)
        return false;
    try {
        const CZipEntryHeader& header = m_directory.GetHeader(index);
        // Sizes that the data cannot have mean a damaged header, and must not decide an allocation. They
        // are told before anything of the local header, as GetExtractSize tells them.
        if (header.HasImpossibleSizes())
            ThrowCorrupt();
        m_dataPosition = m_directory.OpenLocal(index);
        // The buffer only grows while the archive is open: entries of varying sizes reuse it.
        const DWORD input =
            std::max(m_generalBufferSize, std::min(header.m_compressedSize, kWholeInputLimit));
        if (m_buffer.GetSize() < input)
            m_buffer.Allocate(input);
        const bool stored = header.m_method == CZipEntryHeader::kMethodStored;
        if (!stored && header.m_method != CZipEntryHeader::kMethodDeflated)
            ThrowCorrupt();
        // A stored entry still uses m_stream, but only for next_in and avail_in in ReadEntry's
        // copy path.
        m_stream = z_stream{};
        if (!stored) {
            CheckZlibResult(inflateInit2(&m_stream, kRawWindowBits), ArchivePath());
            m_streamKind = StreamKind::Inflate;
        }
        // m_dataEnd is fixed here, before reading advances m_dataPosition, because CloseEntry
        // needs it to find the data descriptor.
        m_dataEnd = m_dataPosition + header.m_compressedSize;
        m_compressedLeft = header.m_compressedSize;
        m_uncompressedLeft = header.m_uncompressedSize;
        m_crc = 0;
        m_streamEnded = false;
        m_currentIndex = index;
        m_state = EntryState::Reading;
    } catch (...) {
        AbandonEntry();
        throw;
    }
    return true;
}

void CZipArchive::FillInput() {
    // The buffer is refilled only once zlib or the copy has used all the input, so no unread bytes
    // are overwritten.
    if (m_stream.avail_in != 0 || m_compressedLeft == 0)
        return;
    const DWORD piece = std::min(m_buffer.GetSize(), m_compressedLeft);
    m_store.Read(m_dataPosition, m_buffer.GetBuffer(), piece);
    m_dataPosition += piece;
    m_compressedLeft -= piece;
    m_stream.next_in = m_buffer.GetBuffer();
    m_stream.avail_in = piece;
}

DWORD CZipArchive::ReadEntry(void* buffer, DWORD count) {
    if (m_state != EntryState::Reading || !buffer || count == 0)
        return 0;
    auto* out = static_cast<BYTE*>(buffer);
    // Output is capped by the bytes the header still declares; a request for 100 bytes with 40
    // left reads 40.
    const DWORD room = std::min(m_uncompressedLeft, count);
    DWORD produced = 0;
    try {
        while (produced < room) {
            FillInput();
            DWORD got = 0;
            if (m_streamKind == StreamKind::Inflate) {
                m_stream.next_out = out + produced;
                m_stream.avail_out = room - produced;
                // With all input at hand and room for all output, the stream can end in this call.
                const bool last = m_compressedLeft == 0 && room - produced == m_uncompressedLeft;
                int result = inflate(&m_stream, last ? Z_FINISH : Z_SYNC_FLUSH);
                // Z_FINISH reports a full output as a buffer error; the check after the declared size
                // finds a stream that goes on.
                if (last && result == Z_BUF_ERROR && m_stream.avail_out == 0)
                    result = Z_OK;
                // For example, with 1000 bytes of room and 200 left in avail_out after inflate,
                // got is 800.
                got = room - produced - m_stream.avail_out;
                if (result == Z_STREAM_END)
                    m_streamEnded = true;
                // The stream ends, or its data runs out, before the size that the header declares.
                if ((result == Z_STREAM_END && produced + got < room) ||
                    (result == Z_BUF_ERROR && m_stream.avail_in == 0 && m_compressedLeft == 0))
                    ThrowCorrupt();
                if (result != Z_STREAM_END)
                    CheckZlibResult(result, ArchivePath());
            } else {
                // No input after FillInput means the compressed data ran out while the header
                // still declares bytes.
                if (m_stream.avail_in == 0)
                    ThrowCorrupt();
                got = std::min(room - produced, m_stream.avail_in);
                std::memcpy(out + produced, m_stream.next_in, got);
                m_stream.next_in += got;
                m_stream.avail_in -= got;
            }
            // The CRC grows over each piece as it arrives, so CloseEntry compares the whole entry
            // without buffering it.
            m_crc = libdeflate_crc32(m_crc, out + produced, got);
            produced += got;
            m_uncompressedLeft -= got;
        }
    } catch (...) {
        AbandonEntry();
        throw;
    }
    return produced;
}

// After the declared size the deflate stream must end: more output means the header understates it.
void CZipArchive::CheckStreamEnd() {
    // Inflate is asked for one byte at a time; producing even one byte means the stream holds more
    // data than declared.
    while (!m_streamEnded) {
        FillInput();
        BYTE probe;
        m_stream.next_out = &probe;
        m_stream.avail_out = 1;
        const int result = inflate(&m_stream, Z_SYNC_FLUSH);
        if (m_stream.avail_out == 0 ||
            (result == Z_BUF_ERROR && m_stream.avail_in == 0 && m_compressedLeft == 0))
            ThrowCorrupt();
        if (result == Z_STREAM_END)
            m_streamEnded = true;
        else
            CheckZlibResult(result, ArchivePath());
    }
}

bool CZipArchive::CloseEntry() {
    if (m_state != EntryState::Reading)
        return false;
    try {
        // A partly read entry is not checked.
        if (m_uncompressedLeft == 0) {
            if (m_streamKind == StreamKind::Inflate)
                CheckStreamEnd();
            if (m_crc != m_directory.GetHeader(m_currentIndex).m_crc32)
                AfxThrowZipException(CZipException::kErrorChecksumMismatch, ArchivePath());
        }
        // The data descriptor is checked even for a partly read entry, starting at m_dataEnd.
        if (m_directory.HasDataDescriptor())
            m_directory.CheckDataDescriptor(m_dataEnd);
    } catch (...) {
        AbandonEntry();
        throw;
    }
    // Both the normal and the failing paths end in AbandonEntry, returning the state to None.
    AbandonEntry();
    return true;
}

bool CZipArchive::GetLocalExtraField(CZipByteBuffer& extra) const {
    if (m_state != EntryState::Reading)
        return false;
    extra = m_directory.GetLocalExtra();
    return true;
}

CString CZipArchive::GetGlobalComment() const {
    return CString(m_directory.m_comment);
}

bool CZipArchive::SetBufferSizes(DWORD writeBuffer, DWORD generalBuffer, DWORD searchBuffer) {
    // The sizes can change only while closed, since the general buffer and the store's write
    // buffer are in use while open.
    if (!IsClosed() || writeBuffer < kMinBufferSize || generalBuffer < kMinBufferSize ||
        searchBuffer < kMinBufferSize)
        return false;
    m_store.SetWriteBufferSize(writeBuffer);
    m_generalBufferSize = generalBuffer;
    m_directory.m_searchBufferSize = searchBuffer;
    return true;
}

bool CZipArchive::FinishNewEntry() {
    if (m_state != EntryState::Writing)
        return false;
    try {
        CZipEntryHeader& header = m_directory.GetHeader(m_currentIndex);
        if (m_streamKind == StreamKind::Deflate) {
            m_stream.next_in = nullptr;
            m_stream.avail_in = 0;
            // Each time the output buffer fills, it is flushed and Z_FINISH is retried until
            // deflate reports the stream's end.
            for (;;) {
                if (m_stream.avail_out == 0)
                    WriteOutput();
                const int result = deflate(&m_stream, Z_FINISH);
                if (result == Z_STREAM_END)
                    break;
                CheckZlibResult(result, ArchivePath());
            }
        }
        // A stored entry reaches only this flush, which writes out what the copy left in the
        // buffer.
        WriteOutput();
        if (m_stream.total_in > kMaxStoredSize || m_stream.total_out > kMaxStoredSize)
            throw new CZipException(CZipException::CauseGeneric, ArchivePath());
        header.m_compressedSize = static_cast<DWORD>(m_stream.total_out);
        header.m_uncompressedSize = static_cast<DWORD>(m_stream.total_in);
        header.m_crc32 = m_crc;
        EndStream();
        // CRC-32 and sizes go over the zeros that the local header was written with.
        std::string fields;
        AppendLe32(fields, header.m_crc32);
        AppendLe32(fields, header.m_compressedSize);
        AppendLe32(fields, header.m_uncompressedSize);
        // Offset 14 in the local header is where the ZIP format places the CRC-32, followed by the
        // two sizes.
        m_store.Patch(m_localHeaderPosition + 14, fields.data(), static_cast<DWORD>(fields.size()));
    } catch (...) {
        DropNewEntry();
        throw;
    }
    AbandonEntry();
    return true;
}

// Hands the bytes that zlib (or the stored copy) put into the general buffer to the file.
void CZipArchive::WriteOutput() {
    // next_out always starts at the buffer's beginning, so the pending byte count is the buffer
    // size minus avail_out: 16384 with 384 free gives 16000.
    const DWORD pending = m_buffer.GetSize() - m_stream.avail_out;
    if (pending != 0)
        m_store.Write(m_buffer.GetBuffer(), pending);
    m_stream.next_out = m_buffer.GetBuffer();
    m_stream.avail_out = m_buffer.GetSize();
}

// The entry being written leaves the directory; its bytes stay in the copy, where nothing refers to them.
void CZipArchive::DropNewEntry() noexcept {
    if (m_state == EntryState::Writing)
        m_directory.RemoveHeaders({m_currentIndex});
    AbandonEntry();
}

void CZipArchive::EndStream() noexcept {
    if (m_streamKind == StreamKind::Inflate)
        inflateEnd(&m_stream);
    else if (m_streamKind == StreamKind::Deflate)
        deflateEnd(&m_stream);
    // Resetting the kind makes a second call do nothing, which lets every exit path call
    // AbandonEntry.
    m_streamKind = StreamKind::None;
}

void CZipArchive::AbandonEntry() noexcept {
    EndStream();
    m_state = EntryState::None;
    // AbandonEntry is noexcept, so the catch blocks can call it before rethrowing without raising
    // a second exception.
    m_directory.CloseLocal();
}

void CZipArchive::ReleaseAll() noexcept {
    AbandonEntry();
    m_buffer.Release();
    m_directory.Clear();
    // The store is closed without Commit, so anything not committed is dropped.
    m_store.Close();
}

void CZipArchive::ThrowCorrupt() const {
    AfxThrowZipException(CZipException::kErrorCorruptArchive, ArchivePath());
}
