#include "library/ResType.h"

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/KindClasses.h"
#include "library/xml/XmlHelpers.h"
#include "platform/base/AppServices.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/FileApi.h"
#include "platform/base/FileFind.h"
#include "platform/base/Path.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

IMPLEMENT_DYNAMIC(CResType, CObject)

namespace {

// The kind without a list file.
constexpr int kKindWithoutAlbumList = 9;
// "The file could not be opened or written."
constexpr UINT kIdsAlbumListNotWritten = 155;
// "The album list of %s was damaged and has been made anew from the albums in its folder."
constexpr UINT kIdsAlbumListRebuilt = 7060;
// "The album %s cannot be read and is not shown." and the zip layer's reason.
constexpr UINT kIdsAlbumRefused = 62070;

void DeleteAlbums(CTypedPtrList<CObList, CDSAlbum*>& albums) {
    while (!albums.IsEmpty())
        delete albums.RemoveHead();
}

CDSAlbum* FindTitle(const CTypedPtrList<CObList, CDSAlbum*>& albums, const CString& title) {
    for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;) {
        CDSAlbum* album = albums.GetNext(pos);
        if (album->GetTitle().CompareNoCase(title) == 0)
            return album;
    }
    return nullptr;
}

bool IsExisting(const CString& path) {
    return GetFileAttributes(ResolvePathCase(path)) != INVALID_FILE_ATTRIBUTES;
}

CString DataDir() {
    CDSObjMgr* manager = GetDSObjMgr();
    return manager != nullptr ? manager->GetDataDir() : CString();
}

void AnnounceCreated(CDSAlbum* album) {
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->AnnounceAlbumCreated(album);
}

// The number n of an album file "/album<n>.<extension>" that IsAlbumFileName accepts; the largest value
// for a number beyond 64 bits.
unsigned long long AlbumNumber(const CString& path) {
    constexpr unsigned long long kLargest = std::numeric_limits<unsigned long long>::max();
    constexpr int kDigitsStart = 6; // behind "/album"
    unsigned long long number = 0;
    for (int i = kDigitsStart; i < path.GetLength() && std::isdigit(static_cast<unsigned char>(path[i]));
         ++i) {
        const auto digit = static_cast<unsigned long long>(path[i] - '0');
        if (number > (kLargest - digit) / 10)
            return kLargest;
        number = number * 10 + digit;
    }
    return number;
}

} // namespace

CResType::CResType(int typeId, const CString& name, int installType)
    : m_strName(name), m_nTypeId(typeId), m_nInstallType(installType) {}

CResType::~CResType() {
    DeleteAlbums(m_userAlbums);
    DeleteAlbums(m_builtInAlbums);
}

void CResType::SetSubDirectory(const CString& subDirectory) {
    m_strSubDirectory = BackslashesToSlashes(subDirectory);
}

CResType* CResType::AddRef() {
    ++m_nRefCount;
    return this;
}

void CResType::Release() {
    if (m_nRefCount > 0)
        --m_nRefCount;
    else if (!m_bOwnedByManager)
        delete this;
}

bool CResType::AddAlbum(CDSAlbum* album, bool builtIn) {
    GetAlbumList(builtIn).AddTail(album);
    return true;
}

bool CResType::IsSecondaryAlbum(const CDSAlbum* album) const {
    return m_builtInAlbums.Find(const_cast<CDSAlbum*>(album)) != nullptr;
}

bool CResType::HasAlbum(const CDSAlbum* album) const {
    return m_userAlbums.Find(const_cast<CDSAlbum*>(album)) != nullptr || IsSecondaryAlbum(album);
}

CDSAlbum* CResType::NewAlbum() const {
    return CreateKindAlbum(m_nTypeId);
}

CDSAlbum* CResType::FindAlbumByTitle(const CString& title) const {
    return FindTitle(m_userAlbums, title);
}

bool CResType::IsValidAlbumName(const CString& name) const {
    return FindTitle(m_userAlbums, name) == nullptr && FindTitle(m_builtInAlbums, name) == nullptr;
}

bool CResType::IsTitleUnused(const CString& name) const {
    return FindTitle(m_builtInAlbums, name) == nullptr && FindTitle(m_userAlbums, name) == nullptr;
}

CString CResType::MakeUniqueAlbumName(const CString& name) const {
    CString unique = name;
    for (int counter = 2; !IsValidAlbumName(unique); ++counter)
        unique.Format("%s (%d)", name, counter);
    return unique;
}

bool CResType::RenameAlbum(const CString& oldTitle, const CString& newTitle) {
    CDSAlbum* album = FindAlbumByTitle(oldTitle);
    return album != nullptr && RenameAlbumObject(album, newTitle);
}

bool CResType::RenameAlbumObject(CDSAlbum* album, const CString& newTitle) {
    if (album == nullptr || !IsValidAlbumName(newTitle) || m_userAlbums.Find(album) == nullptr)
        return false;
    CDSObjMgr* manager = GetDSObjMgr();
    if (!album->IsIndexOpen() && manager != nullptr)
        manager->LoadAlbum(album);
    // The title lives in the album's own index: without writing it there, the next start would show the
    // old one.
    const CString oldTitle = album->GetTitle();
    album->SetTitle(newTitle);
    album->ExchangeProperty(FALSE);
    if (album->IsIndexOpen() && album->SaveIndex())
        return true;
    album->SetTitle(oldTitle);
    album->ExchangeProperty(FALSE);
    return false;
}

CString CResType::MakeAlbumFileName(const CString& baseDirectory) const {
    CString name;
    for (int number = 0;; ++number) {
        name.Format("/album%d.%s", number, m_strAlbumExtension);
        if (!IsExisting(baseDirectory + m_strSubDirectory + name))
            return name;
    }
}

CString CResType::GetAlbumPath(const CDSAlbum* album, const CString& dataDirectory) const {
    return album != nullptr ? ResolvePathCase(dataDirectory + m_strSubDirectory + album->GetPath())
                            : CString();
}

CString CResType::GetAlbumFullPath(const CDSAlbum* album) const {
    return GetAlbumPath(album, DataDir());
}

CString CResType::GetAlbumFolder() const {
    return ResolvePathCase(DataDir() + m_strSubDirectory);
}

CString CResType::GetListFilePath() const {
    // A library from Windows may hold "ALBUMS.DAT": the list is rewritten where it is.
    return ResolvePathCase(GetAlbumFolder() + "/albums.dat");
}

CDSAlbum* CResType::CreateAlbum(const CString& name, const CString& dataDirectory, bool builtIn) {
    if (!IsValidAlbumName(name))
        return nullptr;
    CDSAlbum* album = NewAlbum();
    if (album == nullptr)
        return nullptr;
    album->SetTitle(name);
    album->SetProducer("DS");
    album->SetPath(MakeAlbumFileName(dataDirectory));
    if (builtIn) {
        AddAlbum(album, true);
        return album;
    }
    album->CreateIndex();
    MakeFolderPath(dataDirectory + m_strSubDirectory);
    if (!album->CreateArchive(GetAlbumPath(album, dataDirectory))) {
        delete album;
        return nullptr;
    }
    AddAlbum(album, false);
    if (SaveAlbums()) {
        AnnounceCreated(album);
        return album;
    }
    // An archive that the list does not name would be taken back at the next start: remove it.
    DeleteFile(GetAlbumPath(album, dataDirectory));
    m_userAlbums.RemoveTail();
    delete album;
    return nullptr;
}

bool CResType::DeleteAlbum(CDSAlbum* album) {
    if (album == nullptr)
        return true;
    if (!album->IsDeletable()) {
        AppServices().MessageBoxText("Album contains objects in use and cannot be deleted", MB_OK, 0);
        return false;
    }
    const POSITION pos = m_userAlbums.Find(album);
    if (pos == nullptr)
        return false;
    const CString path = GetAlbumFullPath(album);
    if (IsExisting(path) && !DeleteFile(path))
        return false;
    m_userAlbums.RemoveAt(pos);
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->AnnounceAlbumGoing(album, true);
    delete album;
    // The album is gone whatever the list says: a list that keeps its line drops it at the next write,
    // as its archive no longer exists.
    if (!SaveAlbums())
        AppServices().MessageBox(kIdsAlbumListNotWritten);
    return true;
}

bool CResType::DeleteAlbumByTitle(const CString& title) {
    CDSAlbum* album = FindAlbumByTitle(title);
    return album != nullptr && DeleteAlbum(album);
}

CDSAlbum* CResType::DuplicateAlbumFile(CDSAlbum* album) {
    CDSObjMgr* manager = GetDSObjMgr();
    if (album == nullptr || manager == nullptr)
        return nullptr;
    const CString name = MakeAlbumFileName(manager->GetDataDir());
    const CString copy = GetAlbumFolder() + name;
    if (!CopyFile(GetAlbumFullPath(album), copy, TRUE))
        return nullptr;
    CDSAlbum* duplicate = NewAlbum();
    duplicate->SetPath(name);
    manager->LoadAlbum(duplicate);
    AddAlbum(duplicate, false);
    if (SaveAlbums()) {
        AnnounceCreated(duplicate);
        return duplicate;
    }
    m_userAlbums.RemoveTail();
    delete duplicate;
    DeleteFile(copy);
    return nullptr;
}

bool CResType::LoadAlbums() {
    if (m_nTypeId == kKindWithoutAlbumList)
        return true;
    // Copies that writers killed on the way left beside the list and the archives.
    RemoveStaleReplacementsIn(GetAlbumFolder());
    std::vector<CString> paths;
    // A list that is there but cannot be read names nothing: the folder's archives make it anew, and the
    // damaged one is kept aside when the new one is written.
    const bool damaged =
        !ReadAlbumList(GetListFilePath(), m_strAlbumExtension, paths) && IsExisting(GetListFilePath());
    m_bDamagedList = damaged;
    for (const CString& path : paths) {
        CDSAlbum* album = NewAlbum();
        if (album == nullptr)
            return false;
        album->SetPath(path);
        int entries = 0;
        CString refusal;
        if (album->LoadProperties(entries, refusal)) {
            AddAlbum(album, false);
        } else {
            // Hidden while it cannot be read, but never dropped from the list for that.
            m_hiddenAlbumPaths.push_back(path);
            ReportRefusedAlbum(album, refusal);
            delete album;
        }
    }
    if (TakeBackUnlistedAlbums() || damaged)
        SaveAlbums();
    if (damaged) {
        CString text;
        text.Format(AppServices().LoadString(kIdsAlbumListRebuilt), m_strName.GetString());
        AppServices().MessageBoxText(text, MB_OK | MB_ICONINFORMATION, 0);
    }
    return true;
}

bool CResType::IsListed(const CString& path) const {
    // A line from Windows may name the archive in another letter case; one that names another archive,
    // which differs from this one in case only, does not list it.
    const CString folder = GetAlbumFolder();
    const auto named = [&](const CString& listed) { return IsSameFile(folder + listed, folder + path); };
    if (std::any_of(m_hiddenAlbumPaths.begin(), m_hiddenAlbumPaths.end(), named))
        return true;
    for (POSITION pos = m_userAlbums.GetHeadPosition(); pos != nullptr;) {
        if (named(m_userAlbums.GetNext(pos)->GetPath()))
            return true;
    }
    return false;
}

bool CResType::TakeBackUnlistedAlbums() {
    std::vector<std::pair<unsigned long long, CString>> unlisted;
    CFileFind find;
    for (BOOL more = find.FindFile(GetAlbumFolder() + "/*"); more;) {
        more = find.FindNextFile();
        const CString path = "/" + find.GetFileName();
        if (!find.IsDirectory() && IsAlbumFileName(path, m_strAlbumExtension) && !IsListed(path))
            unlisted.emplace_back(AlbumNumber(path), path);
    }
    std::sort(unlisted.begin(), unlisted.end());
    bool tookBack = false;
    for (const auto& [number, path] : unlisted) {
        CDSAlbum* album = NewAlbum();
        if (album == nullptr)
            return tookBack;
        album->SetPath(path);
        int entries = 0;
        CString refusal;
        // One whose index cannot be read stays on disk, as the user may still want it.
        if (!album->LoadProperties(entries, refusal)) {
            ReportRefusedAlbum(album, refusal);
            delete album;
            continue;
        }
        // Two albums of one title would be one for every window that finds albums by title: a creation
        // cut short and made again leaves two.
        const CString title = MakeUniqueAlbumName(album->GetTitle());
        AddAlbum(album, false);
        tookBack = true;
        if (title != album->GetTitle() && !RenameAlbumObject(album, title))
            album->SetTitle(title);
    }
    return tookBack;
}

void CResType::ReportRefusedAlbum(const CDSAlbum* album, const CString& refusal) const {
    // Its title is in the archive that cannot be read: the message names the archive.
    if (refusal.IsEmpty())
        return;
    CString text;
    text.Format(AppServices().LoadString(kIdsAlbumRefused), GetAlbumFullPath(album).GetString(),
                refusal.GetString());
    AppServices().MessageBoxText(text, MB_OK | MB_ICONEXCLAMATION, 0);
}

bool CResType::KeepDamagedListAside() {
    const CString list = GetListFilePath();
    if (IsExisting(list)) {
        CString aside = list + ".damaged";
        for (int number = 2; IsExisting(aside); ++number)
            aside.Format("%s.damaged%d", list.GetString(), number);
        if (!MoveFile(list, aside))
            return false;
    }
    m_bDamagedList = false;
    return true;
}

bool CResType::SaveAlbums() {
    CXmlDocument* created = nullptr;
    if (!XmlCreateDocument(&created))
        return false;
    CXmlPtr<CXmlDocument> document(created);
    XmlCreateDocumentWithRoot(document.Get(), "ALBUMS");
    CXmlPtr<CXmlElement> root(XmlGetRoot(document.Get()));
    std::vector<CString> paths;
    for (POSITION pos = m_userAlbums.GetHeadPosition(); pos != nullptr;)
        paths.push_back(m_userAlbums.GetNext(pos)->GetPath());
    // A hidden album whose archive was deleted meanwhile is gone for good, and so is its file name when a
    // new album has taken it.
    std::erase_if(m_hiddenAlbumPaths, [this, &paths](const CString& path) {
        return !IsExisting(GetAlbumFolder() + path) ||
               std::find(paths.begin(), paths.end(), path) != paths.end();
    });
    paths.insert(paths.end(), m_hiddenAlbumPaths.begin(), m_hiddenAlbumPaths.end());
    long index = 0;
    for (const CString& path : paths) {
        CXmlPtr<CXmlElement> item(XmlCreateElement(document.Get(), kXmlElementType, "ALBUM"));
        XmlSetAttribute(item.Get(), "path", path);
        if (!XmlAddChild(root.Get(), item.Get(), index++))
            return false;
    }
    MakeFolderPath(GetAlbumFolder());
    if (m_bDamagedList && !KeepDamagedListAside())
        return false;
    return XmlSaveToFile(document.Get(), GetListFilePath());
}

bool CResType::SortAlbums(int key, bool ascending) {
    const auto field = [key](const CDSAlbum* album) -> const CString& {
        return key == 1 ? album->GetProducer() : album->GetTitle();
    };
    if (key == 1 || key == 2) {
        for (POSITION i = m_userAlbums.GetHeadPosition(); i != nullptr; m_userAlbums.GetNext(i)) {
            POSITION j = i;
            for (m_userAlbums.GetNext(j); j != nullptr; m_userAlbums.GetNext(j)) {
                CDSAlbum* first = m_userAlbums.GetAt(i);
                CDSAlbum* second = m_userAlbums.GetAt(j);
                const int order = field(first).CollateNoCase(field(second));
                if (ascending ? order > 0 : order < 0) {
                    m_userAlbums.SetAt(i, second);
                    m_userAlbums.SetAt(j, first);
                }
            }
        }
    }
    return SaveAlbums();
}

bool CResType::MoveAlbum(CDSAlbum* album, bool towardsFront, bool oneStep) {
    const POSITION pos = m_userAlbums.Find(album);
    if (pos == nullptr ||
        pos == (towardsFront ? m_userAlbums.GetHeadPosition() : m_userAlbums.GetTailPosition()))
        return false;
    POSITION neighbour = pos;
    if (towardsFront)
        m_userAlbums.GetPrev(neighbour);
    else
        m_userAlbums.GetNext(neighbour);
    m_userAlbums.RemoveAt(pos);
    if (!oneStep)
        towardsFront ? m_userAlbums.AddHead(album) : m_userAlbums.AddTail(album);
    else
        towardsFront ? m_userAlbums.InsertBefore(neighbour, album)
                     : m_userAlbums.InsertAfter(neighbour, album);
    return SaveAlbums();
}

bool CResType::MoveAlbumToFront(CDSAlbum* album) {
    return MoveAlbum(album, true, false);
}

bool CResType::MoveAlbumUp(CDSAlbum* album) {
    return MoveAlbum(album, true, true);
}

bool CResType::MoveAlbumDown(CDSAlbum* album) {
    return MoveAlbum(album, false, true);
}

bool CResType::MoveAlbumToBack(CDSAlbum* album) {
    return MoveAlbum(album, false, false);
}

int CResType::CompareAlbumOrder(const CDSAlbum* a, const CDSAlbum* b) const {
    auto* first = const_cast<CDSAlbum*>(a);
    auto* second = const_cast<CDSAlbum*>(b);
    if (const POSITION userA = m_userAlbums.Find(first)) {
        if (m_userAlbums.Find(second, userA) != nullptr || IsSecondaryAlbum(b))
            return -1;
        return 1;
    }
    if (const POSITION builtInA = m_builtInAlbums.Find(first))
        return m_builtInAlbums.Find(second, builtInA) != nullptr ? -1 : 1;
    return 1;
}

bool IsAlbumFileName(const CString& path, const CString& extension) {
    if (path.GetLength() < 2 || (path[0] != '/' && path[0] != '\\'))
        return false;
    const CString name = path.Mid(1);
    const CString prefix = "album";
    const CString suffix = "." + extension;
    // Windows and old media give the names in any case ("ALBUM0.ZIP").
    if (name.GetLength() <= prefix.GetLength() + suffix.GetLength() ||
        name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0 ||
        name.Right(suffix.GetLength()).CompareNoCase(suffix) != 0)
        return false;
    const CString number =
        name.Mid(prefix.GetLength(), name.GetLength() - prefix.GetLength() - suffix.GetLength());
    for (const char ch : number.view()) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return false;
    }
    return true;
}

bool ReadAlbumList(const CString& listPath, const CString& extension, std::vector<CString>& paths) {
    CXmlPtr<CXmlDocument> document(XmlParseFile(listPath));
    if (!document)
        return false;
    CXmlPtr<CXmlElement> root(XmlGetRoot(document.Get()));
    // Another document in the list's place (an album's index, say) is no list.
    if (!root || root->GetTagName().CompareNoCase("ALBUMS") != 0)
        return false;
    CXmlPtr<CXmlElementCollection> items(XmlGetChildren(root.Get()));
    for (CXmlPtr<CXmlElement> item(XmlGetItemByIndex(items.Get(), 0)); item;
         item = CXmlPtr<CXmlElement>(XmlGetNextSibling(item.Get()))) {
        CString path;
        XmlGetAttribute(item.Get(), "path", path);
        if (IsAlbumFileName(path, extension))
            paths.push_back(BackslashesToSlashes(path));
    }
    return true;
}
