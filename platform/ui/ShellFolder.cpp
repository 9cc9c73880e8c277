/*
 * Serves a folder tree over a POSIX file system, shaped like a shell namespace. A root folder with
 * an empty id list has as its children the home folder, the pictures and desktop folders, each
 * mounted volume and "/". File-system folders sit below them. An id list is a row of names: the
 * first id picks a root entry by its key, and each later id is one path component joined onto that
 * entry's folder. DesktopFolder hands any request for a list longer than one id to a
 * FileSystemFolder bound to the entry. The shared CShellFolder methods reach paths and names only
 * through the virtual PathOf and GetDisplayNameOf. Root entries are rebuilt on every lookup, so a
 * volume mounted or removed shows up in the next call.
 */
#include "platform/ui/ShellFolder.h"

#include <QCollator>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Display name of the empty id list, which is the root itself.
constexpr char kDesktopName[] = "Desktop";
constexpr char kHomeKey[] = "home";
constexpr char kRootKey[] = "root";

// When set, VolumeFolders returns a copy of this list instead of the per-user mount folders. The
// pointer is not owned and stays in force until it is set back to nullptr.
std::vector<CString>* g_volumeFoldersForTesting = nullptr;

// One child of the root: the id it is known by, its folder and the name the tree shows.
struct RootEntry {
    CString id;
    CString path;
    CString name;
};

// Takes the UTF-8 bytes of the text, so a path handed to stat or opendir matches what Qt reported.
CString ToCString(const QString& text) {
    return CString(text.toUtf8().constData());
}

QString ToQString(const CString& text) {
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

// stat follows symbolic links, so a link to a folder counts as a folder. Any stat failure, such as
// a missing path or a denied search, gives false.
bool IsFolder(const CString& path) {
    struct stat info {};
    return stat(path.GetString(), &info) == 0 && S_ISDIR(info.st_mode);
}

// With no '/' in the path, ReverseFind gives -1 and the whole path comes back. For "/" the result
// is empty.
CString BaseName(const CString& path) {
    return path.Mid(path.ReverseFind('/') + 1);
}

// Keeps the root from doubling its slash: Join("/", "usr") is "/usr", while Join("/usr", "lib") is
// "/usr/lib".
CString Join(const CString& folder, const CString& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// An absolute path without empty and "." parts, each ".." taking away the part before it, byte for byte:
// a folder's name need not be UTF-8 (one copied from old media), and text would lose its bytes. Empty for
// a relative path.
CString CleanAbsolutePath(const CString& path) {
    if (path.Left(1) != "/")
        return CString();
    std::vector<CString> parts;
    // The loop runs up to and including the length, so the last part, which has no '/' after it,
    // is still read. Example: "/a/./b/../c//" keeps a, drops "." and the empty parts, pops b for
    // "..", keeps c, and gives "/a/c".
    for (int start = 1; start <= path.GetLength();) {
        int end = path.Find('/', start);
        if (end < 0)
            end = path.GetLength();
        const CString part = path.Mid(start, end - start);
        // A ".." at the top has nothing to take away and is dropped, so "/.." cleans to "/".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.IsEmpty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    CString cleaned;
    for (const CString& part : parts)
        cleaned += "/" + part;
    // When every part was removed, the result is the root rather than an empty string, which
    // callers would read as a relative path.
    return cleaned.IsEmpty() ? CString("/") : cleaned;
}

// Each folder returned here is a base whose subfolders are the mounted volumes. With USER unset,
// only /mnt is searched.
std::vector<CString> VolumeFolders() {
    if (g_volumeFoldersForTesting)
        return *g_volumeFoldersForTesting;
    const CString user = ToCString(qEnvironmentVariable("USER"));
    std::vector<CString> folders;
    if (!user.IsEmpty()) {
        folders.push_back("/media/" + user);
        folders.push_back("/run/media/" + user);
    }
    folders.push_back("/mnt");
    return folders;
}

// Children of a folder, dot-names left out; false when it cannot be read.
bool ListFolder(const CString& path, DWORD flags, std::vector<CString>& names) {
    DIR* folder = opendir(path.GetString());
    if (!folder)
        return false;
    while (const dirent* entry = readdir(folder)) {
        // Skips ".", ".." and every hidden name, because all of them start with a dot.
        if (entry->d_name[0] == '.')
            continue;
        // Each child is stat'ed through IsFolder, so a link to a folder is listed as a folder, and
        // an entry that cannot be stat'ed counts as a non-folder. Names keep readdir order and are
        // appended to whatever the vector already holds.
        const bool isFolder = IsFolder(Join(path, entry->d_name));
        if ((isFolder && (flags & SHCONTF_FOLDERS)) || (!isFolder && (flags & SHCONTF_NONFOLDERS)))
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    return true;
}

// Lists every subfolder only to learn whether there is one. An unreadable folder counts as having
// none.
bool HasSubfolder(const CString& path) {
    std::vector<CString> folders;
    return ListFolder(path, SHCONTF_FOLDERS, folders) && !folders.empty();
}

// Order is home, then pictures, desktop, the volumes of each base in readdir order, and "/" last.
// CompareIDs sorts the root by this order.
std::vector<RootEntry> RootEntries() {
    const CString home = ToCString(QDir::homePath());
    std::vector<RootEntry> entries = {{kHomeKey, home, "Persönlicher Ordner"}};
    for (const auto& [key, location] : {std::pair{"pictures", QStandardPaths::PicturesLocation},
                                        std::pair{"desktop", QStandardPaths::DesktopLocation}}) {
        const CString path = ToCString(QStandardPaths::writableLocation(location));
        // Pictures or desktop is left out when it is unset, is the home folder itself or is not a
        // folder, so no folder appears twice.
        if (!path.IsEmpty() && path != home && IsFolder(path))
            entries.push_back({key, path, BaseName(path)});
    }
    for (const CString& base : VolumeFolders()) {
        std::vector<CString> volumes;
        if (ListFolder(base, SHCONTF_FOLDERS, volumes))
            for (const CString& volume : volumes)
                entries.push_back({"volume:" + Join(base, volume), Join(base, volume), volume});
    }
    // "/" holds every absolute path, so ParseDisplayName always finds at least this entry.
    entries.push_back({kRootKey, "/", "Dateisystem"});
    return entries;
}

// Folder for one real directory. Its absolute id list and m_path name the same place, and each
// child id is one name inside it.
class FileSystemFolder final : public CShellFolder {
public:
    FileSystemFolder(CItemIdList absolute, CString path)
        : CShellFolder(std::move(absolute)), m_path(std::move(path)) {}

    HRESULT EnumObjects(DWORD flags, std::vector<CItemIdList>& children) const override {
        std::vector<CString> names;
        // On failure the caller's vector is left as it was. On success it is replaced by one
        // single-id list per listed name.
        if (!ListFolder(m_path, flags, names))
            return kShellCancelled;
        children.clear();
        for (CString& name : names)
            children.emplace_back(std::vector<CString>{std::move(name)});
        return S_OK;
    }

    HRESULT GetAttributesOf(const CItemIdList& child, ULONG& attributes) const override {
        const CString path = PathOf(child);
        // lstat looks at the link itself, so SFGAO_LINK is set for symbolic links. The folder test
        // below follows the link, so a link to a folder gets both.
        struct stat link {};
        if (path.IsEmpty() || lstat(path.GetString(), &link) != 0)
            return kShellNotFound;
        attributes = SFGAO_FILESYSTEM;
        if (S_ISLNK(link.st_mode))
            attributes |= SFGAO_LINK;
        // HasSubfolder reads the whole folder, so asking for attributes costs one listing per
        // folder.
        if (IsFolder(path))
            attributes |=
                SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | (HasSubfolder(path) ? SFGAO_HASSUBFOLDER : 0);
        return S_OK;
    }

    HRESULT GetDisplayNameOf(const CItemIdList& child, DWORD kind, CString& name) const override {
        const CString path = PathOf(child);
        if (path.IsEmpty())
            return kShellNotFound;
        // Only a full parsing name gives the whole path. Example: child {"a","b"} under "/home/u"
        // gives "/home/u/a/b", while every other kind gives "b".
        name = (kind & SHGDN_FORPARSING) && !(kind & SHGDN_INFOLDER) ? path : BaseName(path);
        return S_OK;
    }

    HRESULT BindToObject(const CItemIdList& child, std::shared_ptr<CShellFolder>& folder) const override {
        const CString path = PathOf(child);
        if (path.IsEmpty() || !IsFolder(path))
            return kShellNotFound;
        // The new folder's absolute list is this folder's list followed by the child, so nested
        // binds keep a list that starts at the root.
        folder = std::make_shared<FileSystemFolder>(GetAbsoluteIdList() + child, path);
        return S_OK;
    }

protected:
    // Each id must be one plain name. An empty id, ".", ".." or one holding '/' could name a place
    // outside m_path, so it gives an empty path, which every caller treats as not found.
    CString PathOf(const CItemIdList& child) const override {
        CString path = m_path;
        for (const CString& id : child.Ids()) {
            if (id.IsEmpty() || id == "." || id == ".." || id.Find('/') >= 0)
                return CString();
            path = Join(path, id);
        }
        return path;
    }

private:
    CString m_path;
};

// The root. Its absolute id list is empty, which is the condition CompareIDs checks to apply the
// root's fixed order.
class DesktopFolder final : public CShellFolder {
public:
    DesktopFolder() : CShellFolder(CItemIdList()) {}

    HRESULT EnumObjects(DWORD flags, std::vector<CItemIdList>& children) const override {
        children.clear();
        // The root holds only folders, so a request for non-folders alone gets an empty list with
        // S_OK.
        if (flags & SHCONTF_FOLDERS)
            for (const RootEntry& entry : RootEntries())
                children.emplace_back(std::vector<CString>{entry.id});
        return S_OK;
    }

    HRESULT GetAttributesOf(const CItemIdList& child, ULONG& attributes) const override {
        const RootEntry* entry = Find(child);
        if (!entry)
            return kShellNotFound;
        // A deeper list is answered by a folder bound to the entry, which is given the ids after
        // the first.
        if (child.GetCount() > 1)
            return Bind(*entry)->GetAttributesOf(child.Rest(), attributes);
        // A root entry is reported as a file-system folder without checking that its folder still
        // exists.
        attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR |
                     (HasSubfolder(entry->path) ? SFGAO_HASSUBFOLDER : 0);
        return S_OK;
    }

    HRESULT GetDisplayNameOf(const CItemIdList& child, DWORD kind, CString& name) const override {
        // The empty list is the root itself and has no entry to look up.
        if (child.IsEmpty()) {
            name = kDesktopName;
            return S_OK;
        }
        const RootEntry* entry = Find(child);
        if (!entry)
            return kShellNotFound;
        if (child.GetCount() > 1)
            return Bind(*entry)->GetDisplayNameOf(child.Rest(), kind, name);
        // A full parsing name gives the entry's folder. Every other kind gives the label from
        // RootEntries, such as the volume's folder name.
        name = (kind & SHGDN_FORPARSING) && !(kind & SHGDN_INFOLDER) ? entry->path : entry->name;
        return S_OK;
    }

    HRESULT BindToObject(const CItemIdList& child, std::shared_ptr<CShellFolder>& folder) const override {
        const RootEntry* entry = Find(child);
        if (!entry || !IsFolder(entry->path))
            return kShellNotFound;
        folder = Bind(*entry);
        // For a deeper list, the entry's folder binds the rest and its result is written over
        // folder.
        return child.GetCount() > 1 ? folder->BindToObject(child.Rest(), folder) : S_OK;
    }

protected:
    CString PathOf(const CItemIdList& child) const override {
        const RootEntry* entry = Find(child);
        if (!entry)
            return CString();
        CString path = entry->path;
        const CItemIdList rest = child.Rest();
        for (const CString& id : rest.Ids())
            path = Join(path, id);
        return path;
    }

private:
    // The returned pointer points into m_entries and holds only until the next Find on this
    // object, which rebuilds the list.
    const RootEntry* Find(const CItemIdList& child) const {
        if (child.IsEmpty())
            return nullptr;
        m_entries = RootEntries();
        for (const RootEntry& entry : m_entries)
            if (entry.id == child.Ids().front())
                return &entry;
        return nullptr;
    }
    // The bound folder's absolute list is just the entry id, so ids it adds keep the root-relative
    // form.
    static std::shared_ptr<CShellFolder> Bind(const RootEntry& entry) {
        return std::make_shared<FileSystemFolder>(CItemIdList({entry.id}), entry.path);
    }

    // mutable so that const lookups can refresh the entries.
    mutable std::vector<RootEntry> m_entries;
};

} // namespace

// Pass nullptr to go back to the real mount folders.
void SetShellVolumeFoldersForTesting(std::vector<CString>* folders) {
    g_volumeFoldersForTesting = folders;
}

CItemIdList CItemIdList::First() const {
    return m_ids.empty() ? CItemIdList() : CItemIdList(std::vector<CString>{m_ids.front()});
}

// Lists of zero or one id have no rest and give an empty list.
CItemIdList CItemIdList::Rest() const {
    if (m_ids.size() < 2)
        return CItemIdList();
    return CItemIdList(std::vector<CString>(m_ids.begin() + 1, m_ids.end()));
}

CItemIdList CItemIdList::Last() const {
    return m_ids.empty() ? CItemIdList() : CItemIdList(std::vector<CString>{m_ids.back()});
}

// Concatenation: {"home"} + {"a","b"} is {"home","a","b"}.
CItemIdList CItemIdList::operator+(const CItemIdList& tail) const {
    std::vector<CString> ids = m_ids;
    ids.insert(ids.end(), tail.m_ids.begin(), tail.m_ids.end());
    return CItemIdList(std::move(ids));
}

// Each call makes a new root object. Roots share nothing, because entries are rebuilt on every
// lookup.
std::shared_ptr<CShellFolder> CShellFolder::GetDesktopFolder() {
    return std::make_shared<DesktopFolder>();
}

HRESULT CShellFolder::CompareIDs(LPARAM, const CItemIdList& a, const CItemIdList& b) const {
    int order = 0;
    // Only two single ids under the root are ordered by position. Deeper or nested lists are
    // compared by name.
    if (m_absolute.IsEmpty() && a.GetCount() == 1 && b.GetCount() == 1) {
        // The root's children keep their fixed order.
        const std::vector<RootEntry> entries = RootEntries();
        auto indexOf = [&](const CItemIdList& id) {
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].id == id.Ids().front())
                    return static_cast<int>(i);
            // An id not among the current entries, such as a volume since removed, sorts after all
            // known ones.
            return static_cast<int>(entries.size());
        };
        order = indexOf(a) - indexOf(b);
    } else {
        // A failed lookup leaves a name empty, so unknown items compare as the empty string.
        CString nameA, nameB;
        GetDisplayNameOf(a, SHGDN_INFOLDER, nameA);
        GetDisplayNameOf(b, SHGDN_INFOLDER, nameB);
        // Making a collator costs far more than a comparison: each thread keeps one.
        thread_local const QCollator collator = [] {
            QCollator german(QLocale(QLocale::German, QLocale::Germany));
            german.setCaseSensitivity(Qt::CaseInsensitive);
            german.setNumericMode(true);
            return german;
        }();
        order = collator.compare(ToQString(nameA), ToQString(nameB));
    }
    // The sign goes in the low 16 bits of a success code: -1 becomes 0x0000FFFF. Callers read it
    // back as (short)HRESULT_CODE.
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return static_cast<HRESULT>(static_cast<USHORT>(static_cast<SHORT>(sign)));
}

HRESULT CShellFolder::ParseDisplayName(const CString& path, CItemIdList& absolute) const {
    const CString target = CleanAbsolutePath(path);
    struct stat info {};
    // Only a path that exists is parsed. stat follows links, so a link's own path is kept as
    // written.
    if (target.IsEmpty() || stat(target.GetString(), &info) != 0)
        return kShellNotFound;
    const RootEntry* best = nullptr;
    const std::vector<RootEntry> entries = RootEntries();
    for (const RootEntry& entry : entries) {
        // The "/" after the entry path keeps "/home/user2" from matching an entry at "/home/user".
        const bool holds = entry.path == "/" || target == entry.path ||
                           target.Left(entry.path.GetLength() + 1) == entry.path + "/";
        // The longest matching entry wins. A pictures folder inside home therefore gives
        // {"pictures", ...} rather than {"home", "Pictures", ...}.
        if (holds && (!best || entry.path.GetLength() > best->path.GetLength()))
            best = &entry;
    }
    std::vector<CString> ids = {best->id};
    // The target is cleaned, so no part is empty. Example: home "/home/u" and target
    // "/home/u/docs/a.txt" give {"home","docs","a.txt"}, and "/" alone gives just {"root"}.
    const CString rest = target.Mid(best->path == "/" ? 1 : best->path.GetLength() + 1);
    for (int start = 0; start < rest.GetLength();) {
        int end = rest.Find('/', start);
        if (end < 0)
            end = rest.GetLength();
        ids.push_back(rest.Mid(start, end - start));
        start = end + 1;
    }
    absolute = CItemIdList(std::move(ids));
    return S_OK;
}

// Items with the same key share an icon. Folders all get "inode/directory", and other files get
// the MIME type QMimeDatabase reports for them.
BOOL CShellFolder::GetIconKey(const CItemIdList& child, CString& key) const {
    const CString path = PathOf(child);
    if (path.IsEmpty())
        return FALSE;
    key = IsFolder(path) ? CString("inode/directory")
                         : ToCString(QMimeDatabase().mimeTypeForFile(ToQString(path)).name());
    return TRUE;
}

// Asks Qt's file icon provider for the item's icon and renders it at size by size pixels. FALSE
// when the path is unknown or nothing could be drawn.
BOOL CShellFolder::ExtractIcon(const CItemIdList& child, int size, QImage& icon) const {
    const CString path = PathOf(child);
    if (path.IsEmpty())
        return FALSE;
    const QIcon shellIcon = QFileIconProvider().icon(QFileInfo(ToQString(path)));
    icon = shellIcon.pixmap(size, size).toImage();
    return icon.isNull() ? FALSE : TRUE;
}
