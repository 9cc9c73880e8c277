/*
 * Implements CFile over a POSIX descriptor kept inside m_hFile: Descriptor turns the handle back
 * into a descriptor on every call, and each failing operation throws through ThrowErrno, which
 * puts the stored path into the CFileException. Open resolves the name's case through the Path.h
 * helpers, refuses directories, owns the descriptor it opens and stores the normalized absolute
 * path that GetFileName, GetFileTitle and GetFilePath read. m_bCloseOnDelete decides whether Abort
 * and the destructor close the descriptor, while Close closes any valid one. The static members
 * work on names and reuse FileApi.h's MoveFile, DeleteFile and AttributesFromStatus.
 */
#include "platform/base/File.h"

#include "platform/base/FileApi.h"
#include "platform/base/Path.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

HANDLE const CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Makes the path absolute against the current folder and removes "." and ".." lexically, without
// following links: with the current folder /home/u, "a/../b.txt" becomes "/home/u/b.txt". When
// absolute fails the path is returned as given.
CString NormalizedAbsolutePath(LPCSTR path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? CString(path) : CString(absolute.lexically_normal().string());
}

// statx of a path relative to a folder descriptor, or of the descriptor itself with AT_EMPTY_PATH.
CTime BirthOrChangeTime(int folder, LPCSTR path, int flags, const struct stat& status) {
    struct statx extended {};
    // Falls back to st_ctime, the time of the last status change, when statx fails or the file
    // system returns no birth time, that is when STATX_BTIME is absent from stx_mask.
    if (::statx(folder, path, flags, STATX_BTIME, &extended) == 0 && (extended.stx_mask & STATX_BTIME)) {
        return CTime(static_cast<std::time_t>(extended.stx_btime.tv_sec));
    }
    return CTime(status.st_ctime);
}

// Copies one stat result into the framework's status; the bits AttributesFromStatus sets (0x01,
// 0x02, 0x10, 0x20) all fit into the BYTE field.
void FillStatus(const struct stat& status, const CString& fullName, CTime creation, CFileStatus& rStatus) {
    rStatus.m_ctime = creation;
    rStatus.m_mtime = CTime(status.st_mtime);
    rStatus.m_atime = CTime(status.st_atime);
    rStatus.m_size = static_cast<ULONGLONG>(status.st_size);
    rStatus.m_attribute = static_cast<BYTE>(AttributesFromStatus(status, fullName));
    rStatus.m_szFullName = fullName;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Open's error details are passed on to the thrown exception, and a failed construction has no
// descriptor to close.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile() {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

// Abort rather than Close, so that the destructor never throws and only a descriptor this object
// opened is closed.
CFile::~CFile() {
    if (m_bCloseOnDelete) {
        Abort();
    }
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Any earlier descriptor is released first, and the stored path is cleared so that a failed
    // Open leaves no stale name behind.
    Abort();
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();

    // Every descriptor is opened close-on-exec, whatever modeNoInherit says.
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 0x3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    // 0x3, both direction bits at once, is no valid mode: flags becomes -1, and OR-ing the create
    // bits into -1 keeps it -1, so the check below reports EINVAL.
    default:
        flags = -1;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);
    }
    int errorNumber = 0;
    int descriptor = -1;
    CString onDisk;
    // A null or empty name gives ENOENT; a usable name with a bad mode gives EINVAL.
    if (!lpszFileName || !*lpszFileName || flags < 0) {
        errorNumber = lpszFileName && *lpszFileName ? EINVAL : ENOENT;
    } else {
        onDisk = (nOpenFlags & modeCreate) ? ResolveFolderCase(lpszFileName) : ResolvePathCase(lpszFileName);
        do {
            descriptor = ::open(onDisk, flags, 0666);
        } while (descriptor < 0 && errno == EINTR);
        errorNumber = descriptor < 0 ? errno : 0;
    }
    struct stat status {};
    // On Linux open succeeds on a directory for reading, so the type is checked afterwards and the
    // descriptor closed with EISDIR.
    if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        descriptor = -1;
        errorNumber = EISDIR;
    }
    if (descriptor < 0) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(errorNumber);
            pError->m_lOsError = errorNumber;
            // The exception names the file as the caller wrote it, not the case-resolved path.
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = HandleFromDescriptor(descriptor);
    m_bCloseOnDelete = TRUE;
    // The stored path is the one found on disk, so its case may differ from lpszFileName.
    m_strFileName = NormalizedAbsolutePath(onDisk);
    return TRUE;
}

int CFile::Descriptor() const {
    return DescriptorFromHandle(m_hFile);
}

// Never returns, so callers such as GetPosition reach their own return only on success.
void CFile::ThrowErrno(int errorNumber) const {
    // A descriptor that is open but not for this direction: the framework calls that access denied.
    const bool wrongDirection = errorNumber == EBADF && Descriptor() >= 0;
    const int cause =
        wrongDirection ? CFileException::accessDenied : CFileException::OsErrorToException(errorNumber);
    AfxThrowFileException(cause, errorNumber, m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
    // lseek with offset 0 from SEEK_CUR reports the position without moving it.
    const off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (nFrom > end) {
        ThrowErrno(EINVAL);
    }
    // After the range check nFrom is 0, 1 or 2, each mapped to its POSIX origin.
    const int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    const off_t position = ::lseek(Descriptor(), static_cast<off_t>(lOff), whence);
    if (position < 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    struct stat status {};
    if (::fstat(Descriptor(), &status) != 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(status.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // Above LLONG_MAX the cast to off_t would turn negative, so such lengths fail with EFBIG
    // before ftruncate is reached.
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX)) {
        ThrowErrno(EFBIG);
    }
    if (::ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0) {
        ThrowErrno(errno);
    }
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    const int descriptor = Descriptor();
    if (descriptor < 0) {
        ThrowErrno(EBADF);
    }
    auto* out = static_cast<char*>(lpBuf);
    UINT total = 0;
    // read may return fewer bytes than asked; the loop repeats until nCount bytes arrive or read
    // returns 0 at the end of the file, and EINTR restarts the call.
    while (total < nCount) {
        const ssize_t got = ::read(descriptor, out + total, nCount - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ThrowErrno(errno);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<UINT>(got);
    }
    return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    const int descriptor = Descriptor();
    if (descriptor < 0) {
        ThrowErrno(EBADF);
    }
    const auto* in = static_cast<const char*>(lpBuf);
    UINT total = 0;
    while (total < nCount) {
        const ssize_t written = ::write(descriptor, in + total, nCount - total);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes would make the loop spin for ever, so it is reported as a full
        // disk.
        if (written <= 0) {
            ThrowErrno(written == 0 ? ENOSPC : errno);
        }
        total += static_cast<UINT>(written);
    }
}

void CFile::Flush() {
    const int descriptor = Descriptor();
    // A closed file has nothing to commit, so Flush returns quietly instead of throwing.
    if (descriptor < 0) {
        return;
    }
    // Pipes and special files cannot be synchronised; that is not a failure.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowErrno(errno);
    }
}

void CFile::Close() {
    const int descriptor = Descriptor();
    // The object is marked closed before close runs, so a thrown exception leaves no descriptor
    // for Abort or the destructor to close a second time. Unlike Abort, Close closes the
    // descriptor even when the object does not own it.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // Linux frees the descriptor even when close fails, so it is never retried; a late write error
    // (a full disk on a network file system) is still reported.
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR) {
        ThrowErrno(errno);
    }
}

void CFile::Abort() {
    const int descriptor = Descriptor();
    // Only an owned descriptor is closed, so one passed to CFile(HANDLE) stays open; errors from
    // close are ignored.
    if (descriptor >= 0 && m_bCloseOnDelete) {
        ::close(descriptor);
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
    const int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // A dot at position 0 starts a hidden name, not an extension: ".profile" stays whole, while
    // "a.tar.gz" becomes "a.tar".
    return dot <= 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    const int descriptor = Descriptor();
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        return FALSE;
    }
    // An empty path with AT_EMPTY_PATH makes statx describe the open descriptor itself.
    FillStatus(status, m_strFileName, BirthOrChangeTime(descriptor, "", AT_EMPTY_PATH, status), rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    struct stat status {};
    // A null name fails before any lookup; otherwise the name is resolved ignoring case, as Open
    // does for an existing file.
    const CString onDisk = lpszFileName ? ResolvePathCase(lpszFileName) : CString();
    if (!lpszFileName || ::stat(onDisk, &status) != 0) {
        return FALSE;
    }
    FillStatus(status, NormalizedAbsolutePath(onDisk), BirthOrChangeTime(AT_FDCWD, onDisk, 0, status),
               rStatus);
    return TRUE;
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
    if (!MoveFile(lpszOldName, lpszNewName)) {
        // errno is saved right after MoveFile, which leaves it set along with the last error.
        const int errorNumber = errno;
        AfxThrowFileException(CFileException::OsErrorToException(errorNumber), errorNumber, lpszOldName);
    }
}

void CFile::Remove(LPCSTR lpszFileName) {
    if (!DeleteFile(lpszFileName)) {
        // DeleteFile has no errno to give for a null name here, so EINVAL is reported for it
        // directly.
        const int errorNumber = lpszFileName ? errno : EINVAL;
        AfxThrowFileException(CFileException::OsErrorToException(errorNumber), errorNumber, lpszFileName);
    }
}
