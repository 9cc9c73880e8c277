// Paths between the program's strings and the file system: letter case resolved for stored paths from
// Windows, 8-bit names found again, files told apart by what they are on disk.
#include "platform/base/Path.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <iconv.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool Exists(const CString& path) {
    struct stat status;
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return lstat(path, &status) == 0;
}

CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) {
        return name;
    }
    // An empty folder leaves a relative name, and a folder already ending in '/' (such as "/")
    // gets no second slash.
    return folder[folder.GetLength() - 1] == '/' ? folder + name : folder + "/" + name;
}

// Empty components from leading, repeated or trailing slashes are dropped: "/a//b/" gives {"a",
// "b"}.
std::vector<CString> SplitComponents(const CString& path) {
    std::vector<CString> components;
    int start = 0;
    while (start < path.GetLength()) {
        int end = path.Find('/', start);
        if (end < 0) {
            end = path.GetLength();
        }
        if (end > start) {
            components.push_back(path.Mid(start, end - start));
        }
        start = end + 1;
    }
    return components;
}

// The entry of the folder whose name equals the name when case is ignored.
std::optional<CString> FindNoCase(const CString& folder, const CString& name) {
    // An empty folder means the current folder.
    DIR* dir = opendir(folder.IsEmpty() ? "." : folder.GetString());
    if (!dir) {
        return std::nullopt;
    }
    std::optional<CString> match;
    while (const dirent* entry = readdir(dir)) {
        const CString candidate(entry->d_name);
        // Taking the byte-wise smallest match makes the result independent of readdir order.
        // Between "Data" and "DATA", "DATA" wins because 'A' sorts before 'a'.
        if (candidate.CompareNoCase(name) == 0 && (!match || candidate.Compare(*match) < 0)) {
            match = candidate;
        }
    }
    closedir(dir);
    return match;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// The UTF-8 text in the charset; nothing when a character has no form there or the charset is unknown.
std::optional<std::string> EncodeExactly(std::string_view utf8, const CString& charset) {
    // iconv_open takes the target charset first. An unknown charset returns -1 cast to iconv_t.
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Room for any charset, shift states included.
    std::string encoded(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = encoded.data();
    size_t outLeft = encoded.size();
    // The second call, with no input, writes any closing shift sequence. If either call fails, as
    // on a character with no form in the charset, the result is nothing.
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
                           iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(converter);
    if (!converted)
        return std::nullopt;
    // This trims the unused tail of the buffer.
    encoded.resize(encoded.size() - outLeft);
    return encoded;
}

} // namespace

CString BackslashesToSlashes(LPCTSTR path) {
    CString result(path);
    result.Replace('\\', '/');
    return result;
}

CString ResolvePathCase(const CString& path) {
    // A path that exists as written skips the directory scans.
    if (path.IsEmpty() || Exists(path)) {
        return path;
    }
    CString resolved = path[0] == '/' ? CString("/") : CString();
    bool searching = true;
    for (const CString& component : SplitComponents(path)) {
        const CString asWritten = Join(resolved, component);
        // Once a component is found in no case, its folder cannot exist, so searching stops and
        // every later component is kept as written. "." and ".." are never matched. For example,
        // with "docs" on disk, "/home/u/Docs/new.txt" becomes "/home/u/docs/new.txt".
        if (!searching || component == "." || component == ".." || Exists(asWritten)) {
            resolved = asWritten;
            continue;
        }
        const auto match = FindNoCase(resolved, component);
        searching = match.has_value();
        resolved = match ? Join(resolved, *match) : asWritten;
    }
    // SplitComponents drops a trailing slash, so it is put back here.
    if (path[path.GetLength() - 1] == '/' && resolved[resolved.GetLength() - 1] != '/') {
        resolved += '/';
    }
    return resolved;
}

// A name with no '/' is returned as is. A path ending in '/' is all folder, and "/file" has "/" as
// its folder. For example, "Data/Save.DAT" becomes ResolvePathCase("Data") + "/Save.DAT".
CString ResolveFolderCase(const CString& path) {
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return path;
    if (slash == path.GetLength() - 1)
        return ResolvePathCase(path);
    const CString folder = slash == 0 ? CString("/") : path.Left(slash);
    return Join(ResolvePathCase(folder), path.Mid(slash + 1));
}

std::vector<CString> StoredEightBitForms(const CString& path, const CString& storedCharset) {
    std::vector<CString> forms;
    if (IsAscii(path.view()))
        return forms;
    // The stored charset form comes first, then Windows-1252. A form that fails, equals the path
    // as read, or repeats an earlier form is skipped, so the list may be empty.
    for (const auto& stored : {EncodeExactly(path.view(), storedCharset), Utf8ToWindows1252(path.view())}) {
        if (!stored || *stored == path.view())
            continue;
        const CString form(*stored);
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(form);
    }
    return forms;
}

std::optional<FileIdentity> GetFileIdentity(const CString& path) {
    struct stat status;
    // stat follows links, so a link and its target share one identity.
    if (path.IsEmpty() || stat(ResolvePathCase(path), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

bool IsSameFile(const CString& first, const CString& second) {
    if (first == second)
        return true;
    const auto identity = GetFileIdentity(first);
    // If the first path names no file, the answer is false even when the second names none either.
    return identity && identity == GetFileIdentity(second);
}

bool MakeFolderPath(const CString& folder) {
    if (folder.IsEmpty())
        return false;
    CString made = folder[0] == '/' ? CString("/") : CString();
    // Case is resolved first so that existing folders of another case are reused. EEXIST is
    // tolerated at every level, and the final stat confirms that the last component really is a
    // folder. The 0777 mode is narrowed by the umask.
    for (const CString& component : SplitComponents(ResolvePathCase(folder))) {
        made = Join(made, component);
        if (mkdir(made, 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat status;
    return stat(made, &status) == 0 && S_ISDIR(status.st_mode);
}

CString GetUserDataFolder() {
    const char* dataHome = getenv("XDG_DATA_HOME");
    // An XDG_DATA_HOME that is unset, empty or relative is ignored. HOME is used next, then the
    // password database.
    if (dataHome != nullptr && dataHome[0] == '/')
        return CString(dataHome) + "/Vellumcraft";
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    return CString(home) + "/.local/share/Vellumcraft";
}
