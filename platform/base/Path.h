#pragma once
// Paths as the program holds them: '/' separates folders. Stored paths (registry, XML, archives, text
// lists) may come from Windows with '\' and in another letter case than the files on disk.
// Stored files are replaced through CAtomicFileWriter (AtomicFileWriter.h).

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <optional>
#include <vector>

// A copy with every '\' turned into '/'. Every reader of a stored path passes it through this.
CString BackslashesToSlashes(LPCTSTR path);

// The path of an existing file or folder that the path names when letter case is ignored, component by
// component. A path that exists as written comes back unchanged; components that exist in no case are
// kept as written (so a new file in an existing folder of another case lands in that folder). Among
// several names that differ only in case, the byte-wise first is taken.
CString ResolvePathCase(const CString& path);

// The path at which a writer creates or replaces a file: the folders resolved as ResolvePathCase does,
// the file name kept as written, so that a new name beside a file that differs from it only in case makes
// a file of its own. A caller that writes back a stored path resolves it with ResolvePathCase first.
CString ResolveFolderCase(const CString& path);

// The other forms in which a path read from a document in storedCharset may name a file, to be tried when
// the path as read names none. A Linux file name is bytes, and one that is no UTF-8 (Latin-1 from old
// media) was written there as 8-bit characters and reads back as other text: its bytes are the path's
// characters in storedCharset, or in Windows-1252 (the form in which the program took such a name when
// writing it). None for plain ASCII.
std::vector<CString> StoredEightBitForms(const CString& path, const CString& storedCharset);

// A file on disk as the kernel knows it, whatever path names it.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that the path names as ResolvePathCase finds it; nothing when there is none.
std::optional<FileIdentity> GetFileIdentity(const CString& path);

// True when both paths name one file: the same path exactly, or one file on disk (a stored path in another
// letter case than a file of no other case, a link). Two files whose names differ only in case stay two.
bool IsSameFile(const CString& first, const CString& second);

// Creates the folder and every missing folder above it (an existing one of another letter case is
// used). True when the folder exists afterwards.
bool MakeFolderPath(const CString& folder);

// The folder of the user's own data of the program: $XDG_DATA_HOME/Vellumcraft, or
// ~/.local/share/Vellumcraft when that variable is unset, empty or not absolute. Not created here.
CString GetUserDataFolder();
