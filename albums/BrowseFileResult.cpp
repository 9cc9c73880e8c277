// The file browser's result: the folder and whole names, read as the file dialog's accessors read them.

#include "albums/BrowseFileResult.h"

namespace {

// Positions count names from 1, so that null stays "no more".
POSITION PositionOf(std::size_t index) {
    // Index 0 becomes position 1, and IndexOf subtracts the 1 again, so a null position never
    // stands for a name.
    return reinterpret_cast<POSITION>(index + 1);
}

std::size_t IndexOf(POSITION pos) {
    return reinterpret_cast<std::size_t>(pos) - 1;
}

bool IsWholePath(const CString& name) {
    return name.Left(1) == "/";
}

// The folder that holds path: "/" for a file at the top.
CString FolderOf(const CString& path) {
    // A slash at 0 or no slash at all both give the top: "/a" gives "/", "/a/b" gives "/a", and a
    // bare "a" also gives "/".
    const int slash = path.ReverseFind('/');
    return slash <= 0 ? CString("/") : path.Left(slash);
}

bool LiesIn(const CString& path, const CString& folder) {
    // The trailing slash keeps a sibling with a longer name out: "/ab/x" does not lie in "/a",
    // because its first three characters are "/ab", not "/a/".
    return folder == "/" || path.Left(folder.GetLength() + 1) == folder + "/";
}

} // namespace

CString JoinFolderAndName(const CString& folder, const CString& name) {
    // An empty folder takes the joining '/', so the name becomes "/name".
    if (!folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        return folder + name;
    return folder + "/" + name;
}

// Example: folder "/p" with names "a.jpg" and "/q/b.jpg" gives paths "/p/a.jpg" and "/q/b.jpg".
// The common folder starts at "/p", then climbs to "/" for the second path, so the folder becomes
// "/" and the names become "p/a.jpg" and "q/b.jpg".
void CBrowseFileResult::SetTypedNames(const std::vector<CString>& names) {
    std::vector<CString> paths;
    bool anyWhole = false;
    for (const CString& name : names) {
        anyWhole = anyWhole || IsWholePath(name);
        paths.push_back(IsWholePath(name) ? name : JoinFolderAndName(m_folder, name));
    }
    // Without a whole path the names stay as typed, relative to the folder already set.
    if (!anyWhole || paths.empty()) {
        m_names = names;
        return;
    }
    CString common = FolderOf(paths.front());
    // The climb always ends, because FolderOf reaches "/" and every path lies in "/".
    for (const CString& path : paths) {
        while (!LiesIn(path, common))
            common = FolderOf(common);
    }
    // The skip covers the folder and the slash after it; for "/" that slash is the folder itself,
    // so the skip is 1.
    const int skip = common == "/" ? 1 : common.GetLength() + 1;
    m_folder = common;
    m_names.clear();
    for (const CString& path : paths)
        m_names.push_back(path.Mid(skip));
}

CString CBrowseFileResult::FormatPath() const {
    if (m_folder.IsEmpty() || m_names.empty())
        return CString();
    return JoinFolderAndName(m_folder, m_names.front());
}

CString CBrowseFileResult::GetFileName() const {
    return m_names.empty() ? CString() : m_names.front();
}

CString CBrowseFileResult::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CBrowseFileResult::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

POSITION CBrowseFileResult::GetStartPosition() const {
    return m_folder.IsEmpty() ? nullptr : PositionOf(0);
}

// Cases in order: a null pos gives empty text. With no names, the folder is returned once,
// whatever multiSelect is. With one name allowed, the first call gives FormatPath and later calls
// give empty text. Otherwise each name is joined to the folder in turn.
CString CBrowseFileResult::GetNextPath(POSITION& pos, bool multiSelect) const {
    if (!pos)
        return CString();
    const std::size_t index = IndexOf(pos);
    if (m_names.empty() || (!multiSelect && index > 0)) {
        pos = nullptr;
        return m_names.empty() ? m_folder : CString();
    }
    if (!multiSelect) {
        pos = nullptr;
        return FormatPath();
    }
    if (index >= m_names.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index + 1 < m_names.size() ? PositionOf(index + 1) : nullptr;
    return JoinFolderAndName(m_folder, m_names[index]);
}

// Example: `"a.jpg" "b.jpg" ` becomes `"a.jpg|"b.jpg|`, then `|a.jpg||b.jpg|`, then
// `|a.jpg|b.jpg|`, which splits into "a.jpg" and "b.jpg". A bare name has no quotes and stays one
// piece.
std::vector<CString> SplitTypedFileNames(const CString& text) {
    CString marked = text;
    marked.Replace("\" ", "|");
    marked.Replace("\"", "|");
    marked.Replace("||", "|");
    std::vector<CString> names;
    for (int start = 0; start < marked.GetLength();) {
        int end = marked.Find('|', start);
        if (end < 0)
            end = marked.GetLength();
        // Pieces between neighbouring bars, or at either end, are empty and are skipped.
        if (end > start)
            names.push_back(marked.Mid(start, end - start));
        start = end + 1;
    }
    return names;
}

// No names give empty text; several names end with a blank, the form SplitTypedFileNames reads
// back.
CString JoinChosenFileNames(const std::vector<CString>& names) {
    if (names.size() == 1)
        return names.front();
    CString text;
    for (const CString& name : names)
        text += "\"" + name + "\" ";
    return text;
}
