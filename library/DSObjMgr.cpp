/*
 * Holds the program's resource manager. It reads from the profile's Settings section which kinds
 * are installed (pictures, clipart, frames, stencils, print templates), builds each kind's albums,
 * and resolves the disk paths of entries and resources against the data folder and the install
 * folder. The constructor puts the instance into a global that GetDSObjMgr returns, and the
 * destructor clears it; kinds exist only after LoadInstallSettings has run. The manager also lists
 * the loaded albums and entries and trims the oldest when a list grows past its limit. It tracks
 * the current photo album and the album each window shows, so that LoadAlbum never unloads those.
 */
#include "library/DSObjMgr.h"

#include "library/KindClasses.h"
#include "library/ResType.h"
#include "library/zip/Crc32Static.h"
#include "platform/base/AppServices.h"
#include "platform/base/FileApi.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Profile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDSObjMgr, CObjMgr)

namespace {

// Points to the most recently constructed manager. A destructor clears it only while it still
// points to the dying instance.
CDSObjMgr* g_manager = nullptr;

constexpr char kObjMgrSettingsSection[] = "Settings";
// Resource ids of the four built-in album titles, in the order BuildAlbums indexes them.
constexpr UINT kBuiltInTitleIds[] = {31548, 31447, 31448, 31549};
constexpr UINT kIdsKindNamePictures = 31443;
constexpr UINT kIdsKindNameClipart = 278;
constexpr UINT kIdsKindNameFrames = 31441;
constexpr UINT kIdsKindNameStencils = 31444;
constexpr UINT kIdsKindSortChoices = 65400;  // 65400 .. 65402: own order, by producer, by title
constexpr UINT kIdsAlbumSortChoices = 65512; // 65512, 65513: own order, by title

// A stored path as the program holds it: '/' as separator.
CString StoredPath(LPCTSTR section, LPCTSTR entry) {
    // A missing profile value gives an empty path.
    return BackslashesToSlashes(GetProfileString(section, entry, ""));
}

bool IsExistingFile(const CString& path) {
    // The case of the path is resolved before the check, and a directory does not count as a file.
    const DWORD attributes = GetFileAttributes(ResolvePathCase(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Joins a folder and a name with exactly one separator.
CString JoinPath(const CString& folder, const CString& name) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '/')
        return !name.IsEmpty() && name[0] == '/' ? folder + name.Mid(1) : folder + name;
    return !name.IsEmpty() && name[0] == '/' ? folder + name : folder + "/" + name;
}

} // namespace

CDSObjMgr* GetDSObjMgr() {
    return g_manager;
}

CDSObjMgr::CDSObjMgr() {
    g_manager = this;
    // Loads each title with a limit of 255 characters, in the order of kBuiltInTitleIds.
    for (int i = 0; i < 4; ++i)
        m_strBuiltInTitles[i] = AppServices().LoadString(kBuiltInTitleIds[i], 255);
    const CString dataPath = GetProfileString(kObjMgrSettingsSection, "DataPath", "");
    // Told apart before the separators are converted: "\Data" from Windows is relative to the program.
    m_bAbsoluteDataPath = !dataPath.IsEmpty() && dataPath[0] == '/';
    // Example: "\Data" stays relative and becomes "/Data", so GetDataDir gives the program folder
    // followed by "/Data".
    m_strDataPath = BackslashesToSlashes(dataPath);
    m_strAppDir = GetProgramFolder();
}

CDSObjMgr::~CDSObjMgr() {
    // The manager deletes the kinds, because AddKind marked them as its own. The album and entry
    // lists are only emptied, and their members are not deleted.
    while (!m_resTypes.IsEmpty())
        delete m_resTypes.RemoveHead();
    m_loadedAlbums.RemoveAll();
    m_loadedObjects.RemoveAll();
    if (g_manager == this)
        g_manager = nullptr;
}

bool CDSObjMgr::LoadInstallSettings() {
    m_strInstallPath = StoredPath(kObjMgrSettingsSection, "InstallPath");
    // Kinds are added in this order, and GetResType returns the first match. A kind whose install
    // type is missing (-1) is skipped.
    LoadKind(kResTypePictures, "PictureInstallType", "PhotoName", kIdsKindNamePictures, "PictureDataPath");
    LoadKind(kResTypeClipart, "ClipartInstallType", "ClipartName", kIdsKindNameClipart, "ClipartDataPath");
    LoadKind(kResTypeFrames, "FrameInstallType", "FrameName", kIdsKindNameFrames, "FrameDataPath");
    LoadKind(kResTypeStencils, "StencilInstallType", "StencilName", kIdsKindNameStencils, "StencilDataPath");

    // Print templates get no album extension and no albums, and their name comes only from the
    // profile.
    const int printInstallType =
        static_cast<int>(GetProfileInt(kObjMgrSettingsSection, "PrnTplInstallType", -1));
    if (printInstallType != -1) {
        auto* kind = new CResType(kResTypePrintTemplates,
                                  GetProfileString(kObjMgrSettingsSection, "Vorlagen", ""), printInstallType);
        kind->SetSubDirectory(StoredPath(kObjMgrSettingsSection, "PrnTplDataPath"));
        AddKind(kind);
    }
    // Web templates are only recorded here; no kind is made for them.
    m_nWebTplInstallType = static_cast<int>(GetProfileInt(kObjMgrSettingsSection, "WebTplInstallType", -1));
    m_strWebTplArchive = GetProfileString(kObjMgrSettingsSection, "archive", "");
    return true;
}

void CDSObjMgr::LoadKind(int typeId, LPCTSTR installTypeValue, LPCTSTR nameValue, UINT nameStringId,
                         LPCTSTR folderValue) {
    const int installType = static_cast<int>(GetProfileInt(kObjMgrSettingsSection, installTypeValue, -1));
    // A kind whose install type is -1 is not installed, so it gets no kind and no albums.
    if (installType == -1)
        return;
    CString name = GetProfileString(kObjMgrSettingsSection, nameValue, "");
    // An empty profile name falls back to the kind's name string.
    if (name.IsEmpty())
        name = AppServices().LoadString(nameStringId, 255);
    auto* kind = new CResType(typeId, name, installType);
    kind->SetSubDirectory(StoredPath(kObjMgrSettingsSection, folderValue));
    kind->SetAlbumExtension("zip");
    AddKind(kind);
    // The albums found on disk are built first, then the built-in ones.
    BuildAlbums(kind, false);
    BuildAlbums(kind, true);
}

void CDSObjMgr::AddKind(CResType* kind) {
    kind->SetOwnedByManager();
    m_resTypes.AddTail(kind);
}

bool CDSObjMgr::BuildAlbums(CResType* kind, bool builtIn) {
    if (kind == nullptr)
        return false;
    // The kind's own albums come from the kind itself; the titles below apply only to the built-in
    // ones.
    if (!builtIn)
        return kind->LoadAlbums();
    // Indexes into the built-in titles: hard disk, scanner, camera, recently used.
    std::vector<int> titles;
    switch (kind->GetTypeId()) {
    case kResTypePictures:
        titles = {0, 1, 2, 3};
        break;
    case kResTypeClipart:
        titles = {0, 3};
        break;
    case kResTypeFrames:
    case kResTypeStencils:
        titles = {3};
        break;
    default:
        break;
    }
    // A kind without built-in titles returns true and adds nothing.
    for (const int title : titles) {
        CDSAlbum* album = kind->NewAlbum();
        // When an album cannot be made, the call gives false, and the albums already added stay in
        // place.
        if (album == nullptr)
            return false;
        album->SetTitle(m_strBuiltInTitles[title]);
        kind->AddAlbum(album, true);
    }
    return true;
}

CResType* CDSObjMgr::GetResType(int typeId) const {
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos != nullptr;) {
        CResType* kind = m_resTypes.GetNext(pos);
        // Returns the first kind in list order with that id, or null when there is none.
        if (kind->GetTypeId() == typeId)
            return kind;
    }
    return nullptr;
}

CResType* CDSObjMgr::GetResTypeOfAlbum(const CDSAlbum* album) const {
    const int typeId = GetKindOfAlbum(album);
    // A negative kind id means the album belongs to no kind.
    return typeId >= 0 ? GetResType(typeId) : nullptr;
}

CResType* CDSObjMgr::GetResTypeOfObject(const CDSObj* entry) const {
    const int typeId = GetKindOfEntry(entry);
    // A negative kind id means the entry belongs to no kind.
    return typeId >= 0 ? GetResType(typeId) : nullptr;
}

CTypedPtrList<CObList, CDSAlbum*>* CDSObjMgr::GetAlbumList(CResType* kind, bool builtIn) const {
    return kind != nullptr ? &kind->GetAlbumList(builtIn) : nullptr;
}

bool CDSObjMgr::UsesInstallDirectory() const {
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos != nullptr;) {
        // True as soon as one kind is installed under the program data folder or in either place.
        const int installType = m_resTypes.GetNext(pos)->GetInstallType();
        if (installType == kInstallProgramData || installType == kInstallEither)
            return true;
    }
    return false;
}

CString CDSObjMgr::GetDataDir() const {
    // A relative data path is appended to the program folder as it is, so its own leading
    // separator joins the two.
    return m_bAbsoluteDataPath ? m_strDataPath : m_strAppDir + m_strDataPath;
}

CString CDSObjMgr::GetInstallDataDir() const {
    // With an absolute data path the install path stands alone. Otherwise the relative data path
    // is appended to it.
    return m_bAbsoluteDataPath ? m_strInstallPath : m_strInstallPath + m_strDataPath;
}

CString CDSObjMgr::ComposeKindPath(const CResType* kind, const CString& storedName) const {
    // The parts are concatenated as they are, so the separators stored in them decide the joins;
    // FindResourceFile uses JoinPath instead.
    const CString sub = kind->GetSubDirectory();
    const CString name = BackslashesToSlashes(storedName);
    switch (kind->GetInstallType()) {
    case kInstallData:
        return ResolvePathCase(GetDataDir() + sub + name);
    case kInstallProgramData:
        return ResolvePathCase(GetInstallDataDir() + sub + name);
    case kInstallEither: {
        const CString inData = GetDataDir() + sub + name;
        // Prefers the data folder when the file exists there. Otherwise it gives the install
        // folder's path even when no file is there.
        return ResolvePathCase(IsExistingFile(inData) ? inData : GetInstallDataDir() + sub + name);
    }
    default:
        // An unknown install type gives an empty path.
        return CString();
    }
}

CString CDSObjMgr::GetObjectFilePath(const CDSObj* entry) const {
    if (entry == nullptr)
        return CString();
    // An absolute entry path is used as stored, with only its case resolved.
    if (!entry->IsRelative())
        return ResolvePathCase(entry->GetFilePath());
    const CResType* kind = GetResTypeOfObject(entry);
    // A relative entry with no kind gives an empty path.
    return kind != nullptr ? ComposeKindPath(kind, entry->GetFilePath()) : CString();
}

CString CDSObjMgr::GetResourceFilePath(const CResType* kind, const CString& name, bool resolve) const {
    if (!resolve)
        return name;
    return kind != nullptr ? ComposeKindPath(kind, name) : CString();
}

CString CDSObjMgr::FindResourceFile(const CResType* kind, const CString& name) const {
    const CString stored = BackslashesToSlashes(name);
    if (IsExistingFile(stored))
        return name;
    if (kind == nullptr)
        return CString();
    const CString sub = kind->GetSubDirectory();
    CString path;
    switch (kind->GetInstallType()) {
    case kInstallData:
        path = JoinPath(GetDataDir() + sub, stored);
        break;
    case kInstallProgramData:
        path = JoinPath(GetInstallDataDir() + sub, stored);
        break;
    case kInstallEither:
        path = JoinPath(GetDataDir() + sub, stored);
        if (!IsExistingFile(path))
            path = JoinPath(GetInstallDataDir() + sub, stored);
        break;
    default:
        return CString();
    }
    // A path is returned only when the file exists; otherwise the result is empty.
    return IsExistingFile(path) ? ResolvePathCase(path) : CString();
}

CString CDSObjMgr::MakeNumberedBitmapPath() const {
    const CResType* pictures = GetResType(kResTypePictures);
    if (pictures == nullptr)
        return CString();
    const CString folder = ResolvePathCase(GetDataDir() + pictures->GetSubDirectory());
    // The folder is created first, so that CreateFile can succeed in it.
    MakeFolderPath(folder);
    // Tries 0.bmp, 1.bmp and so on, and takes the first one that can be newly created.
    for (int number = 0; number >= 0; ++number) {
        CString path;
        path.Format("%s/%d.bmp", folder, number);
        // Made exclusively, so that two pictures acquired at once never share a file.
        const HANDLE file =
            CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            // The file is left on disk, empty and closed, which reserves the name for the caller.
            CloseHandle(file);
            return path;
        }
        // Any failure other than a taken name stops the search and gives an empty path.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return CString();
    }
    return CString();
}

CString CDSObjMgr::GetObjectPath(const CDSObj* entry) const {
    // Gives the stored path unresolved, unlike GetObjectFilePath.
    return entry != nullptr ? entry->GetFilePath() : CString();
}

CString CDSObjMgr::GetAlbumPath(const CDSAlbum* album) const {
    const CResType* kind = GetResTypeOfAlbum(album);
    return kind != nullptr ? kind->GetAlbumPath(album, GetDataDir()) : CString();
}

CDSAlbum* CDSObjMgr::CreateAlbum(CResType* kind, const CString& name) {
    return kind != nullptr ? kind->CreateAlbum(name, GetDataDir(), false) : nullptr;
}

bool CDSObjMgr::DeleteAlbum(CDSAlbum* album) {
    CResType* kind = GetResTypeOfAlbum(album);
    // An album that belongs to a kind is deleted by that kind.
    if (kind != nullptr)
        return kind->DeleteAlbum(album);
    if (album != nullptr)
        AnnounceAlbumGoing(album, true);
    delete album;
    return true;
}

bool CDSObjMgr::RenameAlbum(CResType* kind, const CString& oldTitle, const CString& newTitle) {
    // Titles that differ only in letter case count as the same, so such a rename does nothing and
    // reports success.
    if (oldTitle.CompareNoCase(newTitle) == 0)
        return true;
    return kind != nullptr && kind->RenameAlbum(oldTitle, newTitle);
}

CDSAlbum* CDSObjMgr::DuplicateAlbumFile(CDSAlbum* album) {
    CResType* kind = GetResTypeOfAlbum(album);
    return kind != nullptr ? kind->DuplicateAlbumFile(album) : nullptr;
}

bool CDSObjMgr::IsTitleUnused(CResType* kind, const CString& name) const {
    return kind != nullptr && kind->IsTitleUnused(name);
}

CString CDSObjMgr::MakeAlbumFileName(CResType* kind) const {
    return kind != nullptr ? kind->MakeAlbumFileName(GetDataDir()) : CString();
}

bool CDSObjMgr::LoadAlbum(CDSAlbum* album, AlbumProgressCallback callback, void* context) {
    // A null album counts as loaded.
    if (album == nullptr)
        return true;
    // Loading an album twice would list every entry twice.
    if (album->IsIndexOpen())
        return true;
    if (!album->Load(callback, context))
        return false;
    // An album that is still listed is not added a second time.
    if (m_loadedAlbums.Find(album) != nullptr)
        return true;
    m_loadedAlbums.AddTail(album);
    // At most one album is unloaded per call. When no album qualifies, the list stays over its
    // limit.
    if (m_loadedAlbums.GetCount() <= kAlbumCacheLimit)
        return true;
    // The oldest album goes, unless the program still works with it: the current photo album, the shown
    // one, one with an entry in use, the one just loaded.
    for (POSITION pos = m_loadedAlbums.GetHeadPosition(); pos != nullptr;) {
        // The list is walked from its head, so the oldest album that qualifies goes first.
        const POSITION at = pos;
        CDSAlbum* oldest = m_loadedAlbums.GetNext(pos);
        if (oldest != album && oldest != m_pCurrentPhotoAlbum && !IsShown(oldest) && oldest->IsDeletable()) {
            m_loadedAlbums.RemoveAt(at);
            AnnounceAlbumGoing(oldest, false);
            oldest->Unload();
            break;
        }
    }
    return true;
}

bool CDSObjMgr::SaveCurrentPhotoAlbum() {
    const CString path = m_pCurrentPhotoAlbum != nullptr ? m_pCurrentPhotoAlbum->GetPath() : CString();
    // Without a current photo album, an empty path is written. The call always returns true.
    WriteProfileString(kObjMgrSettingsSection, "PhotoAlbum", path);
    return true;
}

void CDSObjMgr::ForgetAlbum(const CDSAlbum* album) {
    // Removes every reference the manager holds to the album: the loaded list, the current photo
    // album and every window that shows it.
    if (const POSITION pos = m_loadedAlbums.Find(const_cast<CDSAlbum*>(album)))
        m_loadedAlbums.RemoveAt(pos);
    if (m_pCurrentPhotoAlbum == album)
        m_pCurrentPhotoAlbum = nullptr;
    std::erase_if(m_shownAlbums, [album](const auto& shown) { return shown.second == album; });
}

void CDSObjMgr::SetShownAlbum(const void* window, const CDSAlbum* album) {
    // Each window shows at most one album; a null album clears that window's entry.
    if (album)
        m_shownAlbums[window] = album;
    else
        m_shownAlbums.erase(window);
}

bool CDSObjMgr::IsShown(const CDSAlbum* album) const {
    // True when at least one window shows the album.
    return std::any_of(m_shownAlbums.begin(), m_shownAlbums.end(),
                       [album](const auto& shown) { return shown.second == album; });
}

void CDSObjMgr::ForgetObject(const CDSObj* entry) {
    // Drops the entry from the list of loaded entries only.
    if (const POSITION pos = m_loadedObjects.Find(const_cast<CDSObj*>(entry)))
        m_loadedObjects.RemoveAt(pos);
}

CDSObj* CDSObjMgr::NewEntryOfKind(CResType* kind) const {
    if (kind == nullptr)
        return nullptr;
    // Only stencils, frames and clipart get a new entry here; pictures and the other kinds give
    // null.
    switch (kind->GetTypeId()) {
    case kResTypeStencils:
    case kResTypeFrames:
    case kResTypeClipart:
        return CreateKindEntry(kind->GetTypeId());
    default:
        return nullptr;
    }
}

CDSObj* CDSObjMgr::CloneObject(const CDSObj* entry) const {
    return entry != nullptr ? entry->Clone() : nullptr;
}

bool CDSObjMgr::DeleteObject(CDSObj* entry) {
    if (entry == nullptr)
        return false;
    // Entries owned by an album are left alone here, because the album deletes them itself, as
    // RemoveObjects does. The call gives true for any non-null entry.
    if (!entry->IsAlbumOwned()) {
        ForgetObject(entry);
        delete entry;
    }
    return true;
}

bool CDSObjMgr::VerifyObjectCrc(const CDSObj* entry) const {
    if (entry == nullptr)
        return false;
    DWORD crc = 0;
    // An unreadable file and a CRC that differs both give false.
    return CCrc32Static::FileCrcByReadFile(GetObjectFilePath(entry), crc) == 0 && crc == entry->GetCrc();
}

bool CDSObjMgr::UpdateObjectCrc(CDSObj* entry) const {
    if (entry == nullptr)
        return false;
    DWORD crc = 0;
    // When the file cannot be read, the entry keeps its CRC.
    if (CCrc32Static::FileCrcByReadFile(GetObjectFilePath(entry), crc) != 0)
        return false;
    entry->SetCrc(crc);
    return true;
}

bool CDSObjMgr::LoadObject(CDSObj* entry) {
    if (entry == nullptr)
        return true;
    if (!entry->LoadData())
        return false;
    // Entries not owned by an album are loaded but never listed.
    if (entry->IsAlbumOwned() && m_loadedObjects.Find(entry) == nullptr) {
        m_loadedObjects.AddTail(entry);
        if (m_loadedObjects.GetCount() > kObjectCacheLimit)
            m_loadedObjects.RemoveHead();
    }
    return true;
}

void CDSObjMgr::GetItemChoices(const CObject* item, std::vector<ItemChoice>& choices) const {
    if (DYNAMIC_DOWNCAST(CResType, item) != nullptr) {
        // Choices are appended to whatever the vector already holds, in descending id: 2, 1, 0 for
        // a kind and 1, 0 for an album. Any other item adds nothing.
        for (int id = 2; id >= 0; --id)
            choices.push_back(
                {id, AppServices().LoadString(kIdsKindSortChoices + static_cast<UINT>(id), 255)});
    } else if (DYNAMIC_DOWNCAST(CDSAlbum, item) != nullptr) {
        for (int id = 1; id >= 0; --id)
            choices.push_back(
                {id, AppServices().LoadString(kIdsAlbumSortChoices + static_cast<UINT>(id), 255)});
    }
}

CDSObj* CDSObjMgr::GetDefaultObject(const CResType* /*kind*/) const {
    // Gives no default entry for any kind.
    return nullptr;
}
