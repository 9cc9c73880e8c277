/*
 * Gives the zip code a single file to read and write. Until the first change that file is the
 * original archive; after it, a temporary replacement copy. Rewrite starts the copy on the first
 * change by copying the kept segments out of the original, and on later changes compacts the copy
 * onto itself. Write appends through a buffer that starts at m_bufferStart, and Patch overwrites
 * earlier bytes. Commit flushes and puts the copy in place through the atomic writer, DropCopy
 * abandons an uncommitted copy, and a copy left broken halfway makes Commit throw.
 */
#include "library/zip/ZipVolumeStore.h"

#include "library/zip/ZipException.h"
#include "platform/base/FileApi.h"
#include "platform/base/Path.h"

#include <algorithm>
#include <cstring>

CZipVolumeStore::CZipVolumeStore() = default;

CZipVolumeStore::~CZipVolumeStore() {
    Close();
}

bool CZipVolumeStore::Open(LPCTSTR path, int mode) {
    Close();
    // A null or empty path, or a mode outside the range from kOpenExisting to kCreate, fails
    // without throwing.
    if (!path || !*path || mode < kOpenExisting || mode > kCreate)
        return false;
    // An archive that is changed is rewritten where it is, in whatever case the path names it.
    m_path = mode == kCreate ? CString(path) : ResolvePathCase(path);
    m_mode = mode;
    // Copies that changes killed on the way left behind go before this change makes its own.
    if (mode != kOpenReadOnly)
        RemoveStaleReplacements(m_path);
    if (mode == kCreate) {
        try {
            // An empty keep list starts an empty copy, so a new archive exists only as a temporary
            // file until Commit.
            Rewrite({});
        } catch (CException* e) {
            e->Delete();
            Close();
            return false;
        }
        return true;
    }
    m_original = std::make_unique<CBigFile>();
    if (!m_original->Open(m_path, CFile::modeRead | CFile::shareDenyWrite)) {
        Close();
        return false;
    }
    m_file = m_original.get();
    return true;
}

void CZipVolumeStore::SetVolumeMode(WORD thisDisk) {
    if (thisDisk != 0)
        AfxThrowZipException(CZipException::kErrorNoVolumeCallback, m_path);
}

ULONGLONG CZipVolumeStore::GetLength() {
    // Bytes still waiting in the write buffer are not yet in the file, so the length is the larger
    // of the file's length and Position().
    return std::max(m_file->GetLength(), Position());
}

void CZipVolumeStore::Read(ULONGLONG position, void* buffer, DWORD count) {
    // A read that reaches m_bufferStart or beyond flushes first, so buffered writes are visible.
    // For example, with the buffer starting at 1000, a read of 8 bytes at 996 ends at 1004 and
    // flushes.
    if (m_buffered != 0 && position + count > m_bufferStart)
        Flush();
    if (m_file->ReadAt(position, buffer, count) != count)
        ThrowCorrupt();
}

void CZipVolumeStore::Write(const void* buffer, DWORD count) {
    if (!IsChanged())
        AfxThrowFileException(CFileException::accessDenied, EBADF, m_path);
    // A changed m_writeBufferSize takes effect at the next write; the old contents are flushed
    // before the buffer is reallocated.
    if (m_writeBuffer.GetSize() != m_writeBufferSize) {
        Flush();
        m_writeBuffer.Allocate(m_writeBufferSize);
    }
    const auto* bytes = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // With an empty buffer, a write at least as large as the buffer goes straight to the file.
        if (m_buffered == 0 && count >= m_writeBufferSize) {
            m_file->WriteAt(m_bufferStart, bytes, count);
            m_bufferStart += count;
            return;
        }
        const DWORD piece = std::min(count, m_writeBufferSize - m_buffered);
        std::memcpy(m_writeBuffer.GetBuffer() + m_buffered, bytes, piece);
        m_buffered += piece;
        bytes += piece;
        count -= piece;
        if (m_buffered == m_writeBufferSize)
            Flush();
    }
}

void CZipVolumeStore::Patch(ULONGLONG position, const void* buffer, DWORD count) {
    // Bytes wholly inside the buffered span are changed in memory. For example, with the buffer
    // starting at 1000 and Position() at 1200, 4 bytes at 1050 land at buffer offset 50.
    if (position >= m_bufferStart && position + count <= Position()) {
        std::memcpy(m_writeBuffer.GetBuffer() + (position - m_bufferStart), buffer, count);
        return;
    }
    // A patch that overlaps the buffer flushes first, so the later buffer write cannot overwrite
    // the patched bytes. A patch wholly before m_bufferStart goes straight to the file.
    if (position + count > m_bufferStart)
        Flush();
    m_file->WriteAt(position, buffer, count);
}

void CZipVolumeStore::Flush() {
    if (m_buffered == 0)
        return;
    m_file->WriteAt(m_bufferStart, m_writeBuffer.GetBuffer(), m_buffered);
    m_bufferStart += m_buffered;
    m_buffered = 0;
}

void CZipVolumeStore::Rewrite(const std::vector<Segment>& keep) {
    if (IsReadOnly())
        AfxThrowFileException(CFileException::accessDenied, EBADF, m_path);
    Flush();
    // The first change copies from the original into a new copy; later changes move segments
    // within the copy itself.
    const bool firstChange = !IsChanged();
    try {
        ULONGLONG end = 0;
        if (firstChange)
            StartCopy();
        for (const Segment& segment : keep) {
            CBigFile& source = firstChange ? *m_original : *m_copy;
            // A segment that already sits where it belongs in the copy is counted without copying;
            // a failed CopyFrom is reported as a corrupt archive.
            if ((!firstChange && segment.start == end) ||
                m_copy->CopyFrom(source, segment.start, end, segment.length)) {
                end += segment.length;
                continue;
            }
            ThrowCorrupt();
        }
        if (!firstChange)
            m_copy->SetLength(end);
        // Later writes append right after the kept data.
        m_bufferStart = end;
    } catch (...) {
        // A failed first copy leaves the store as it was; a copy that failed halfway through moving its
        // entries no longer matches any directory and must never be put in place.
        if (firstChange)
            DropCopy();
        else
            m_broken = true;
        throw;
    }
}

void CZipVolumeStore::StartCopy() {
    auto writer = std::make_unique<CAtomicFileWriter>();
    if (!writer->Open(m_path))
        AfxThrowFileException(CFileException::OsErrorToException(writer->GetError()), writer->GetError(),
                              m_path);
    // m_file switches to the copy only after the writer has opened, so a failed Open throws with
    // the original still in use.
    m_copy = std::make_unique<CBigFile>(HandleFromDescriptor(writer->GetDescriptor()));
    m_copy->SetFilePath(writer->GetTempFilePath());
    m_writer = std::move(writer);
    m_file = m_copy.get();
}

void CZipVolumeStore::Commit() {
    if (!IsChanged())
        return;
    if (m_broken)
        throw new CZipException(CZipException::CauseGeneric, m_path);
    Flush();
    m_copy.reset();
    m_file = m_original.get();
    if (!m_writer->Commit())
        AfxThrowFileException(CFileException::OsErrorToException(m_writer->GetError()), m_writer->GetError(),
                              m_path);
    m_writer.reset();
}

void CZipVolumeStore::DropCopy() noexcept {
    // The writer is reset without Commit, so this copy is not put in place. Buffer state goes back
    // to the start for the original.
    m_copy.reset();
    m_writer.reset();
    m_file = m_original.get();
    m_bufferStart = 0;
    m_buffered = 0;
    m_broken = false;
}

void CZipVolumeStore::Close() noexcept {
    DropCopy();
    m_file = nullptr;
    m_original.reset();
    m_writeBuffer.Release();
    m_path.Empty();
}

void CZipVolumeStore::ThrowCorrupt() const {
    AfxThrowZipException(CZipException::kErrorCorruptArchive, m_path);
}
