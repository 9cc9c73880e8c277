/*
 * Keeps a file in memory: a buffer whose capacity is m_nBufferSize holds the file's length
 * m_nFileSize, and the position may lie beyond that length. Writes go through WriteInPlace. It
 * calls GrowFile to reach the needed capacity in steps of m_nGrowBytes, zero-fills any gap, and
 * advances the position and length. A buffer lent by Attach is never freed or resized here: growth
 * copies it into an owned block from Alloc, and m_bAutoDelete tells owned blocks from lent ones.
 */
#include "platform/base/MemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

// A memory file's length stays within what a UINT read or write and a 32-bit archive count can reach.
constexpr ULONGLONG kMaxMemFileSize = 0xFFFFFFFFull;

} // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    FreeOwnBlock();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    FreeOwnBlock();
    m_lpBuffer = lpBuffer;
    // With nGrowBytes 0 a lent buffer is the file's whole content and can never grow. With a
    // growth step the file starts empty and the buffer is only room.
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    // The caller keeps the lent buffer.
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
    BYTE* block = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    // The caller takes the block and must free it; this object starts over empty and owning.
    m_bAutoDelete = TRUE;
    return block;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) {
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem) {
    std::free(lpMem);
}

void CMemFile::FreeOwnBlock() {
    // Lent buffers are left to their owner.
    if (m_bAutoDelete && m_lpBuffer) {
        Free(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::GrowFile(ULONGLONG dwNewLen) {
    if (dwNewLen <= m_nBufferSize) {
        return;
    }
    // A fixed buffer cannot grow, and the file may not pass 4 GB; either case throws a memory
    // exception.
    if (m_nGrowBytes == 0 || dwNewLen > kMaxMemFileSize) {
        AfxThrowMemoryException();
    }
    // Capacity grows by whole steps: capacity 100, step 64 and a need of 230 give (130 + 63) / 64
    // = 3 steps, for a capacity of 292, capped at the limit.
    const ULONGLONG steps = (dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    const ULONGLONG newSize = std::min(m_nBufferSize + steps * m_nGrowBytes, kMaxMemFileSize);
    BYTE* block = nullptr;
    if (m_bAutoDelete) {
        block = m_lpBuffer ? Realloc(m_lpBuffer, newSize) : Alloc(newSize);
    } else {
        // The lent buffer stays untouched; only its used bytes are copied.
        block = Alloc(newSize);
        if (block && m_nFileSize > 0) {
            std::memcpy(block, m_lpBuffer, m_nFileSize);
        }
    }
    if (!block) {
        AfxThrowMemoryException();
    }
    m_lpBuffer = block;
    m_nBufferSize = newSize;
    m_bAutoDelete = TRUE;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = 0;
    switch (nFrom) {
    case begin:
        break;
    case current:
        base = static_cast<LONGLONG>(m_nPosition);
        break;
    case end:
        base = static_cast<LONGLONG>(m_nFileSize);
        break;
    default:
        ThrowErrno(EINVAL);
    }
    LONGLONG position = 0;
    // An overflowing sum or a position before 0 fails with EINVAL; Seek(-20, current) at position
    // 10 is rejected.
    if (__builtin_add_overflow(base, lOff, &position) || position < 0) {
        ThrowErrno(EINVAL);
    }
    // Seeking past the end is allowed; a later write fills the gap with zeros.
    m_nPosition = static_cast<ULONGLONG>(position);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize) {
        // Growing zero-fills the new bytes; shrinking keeps the capacity.
        std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    }
    m_nFileSize = dwNewLen;
    // A position past the new end moves back to it.
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_nPosition >= m_nFileSize || nCount == 0) {
        return 0;
    }
    const UINT count = static_cast<UINT>(std::min<ULONGLONG>(nCount, m_nFileSize - m_nPosition));
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return count;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    std::memcpy(WriteInPlace(nCount), lpBuf, nCount);
}

BYTE* CMemFile::WriteInPlace(UINT nCount) {
    const ULONGLONG newEnd = m_nPosition + nCount;
    GrowFile(newEnd);
    // A position past the end leaves a gap. With length 10 and position 15, writing 4 bytes zeroes
    // bytes 10 to 14 and leaves a length of 19.
    if (m_nPosition > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    }
    BYTE* room = m_lpBuffer + m_nPosition;
    m_nPosition = newEnd;
    m_nFileSize = std::max(m_nFileSize, newEnd);
    // The pointer stays valid only until the next growth, which may move the block.
    return room;
}

void CMemFile::Close() {
    FreeOwnBlock();
}

void CMemFile::Abort() {
    FreeOwnBlock();
}

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const {
    // Only the size is filled in; the other fields keep their defaults.
    rStatus = CFileStatus();
    rStatus.m_size = m_nFileSize;
    return TRUE;
}
