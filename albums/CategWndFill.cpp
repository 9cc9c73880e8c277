// The category panel's two combos: the categories with the edit-mode entry, the albums (or template
// groups) of the chosen category, and the tiles the chosen album gets.

#include "albums/CategWnd.h"
#include "albums/ClipartWnd.h"
#include "albums/DSObjWnd.h"
#include "albums/PhotoWnd.h"
#include "albums/TemplateWnd.h"
#include "app/CategoryPanelHost.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "page/Template.h"
#include "page/TemplateList.h"
#include "platform/base/AppServices.h"
#include "platform/base/Profile.h"
#include "platform/base/StdioFile.h"
#include "platform/ui/WaitCursor.h"
#include "skin/MainComboBox.h"
#include "skin/TransparentStatic.h"

#include <memory>
#include <sys/stat.h>

namespace {

// The generic category's caption ("Seitenobjekte"); the clip-art kind's name is another string.
constexpr UINT kGenericCategoryId = 277;

// Returns null when there is no object manager. Callers pass the result straight on, and
// FillAlbumCombo and AlbumOfEntry treat a null kind as an empty list.
CResType* KindWithId(int kindId) {
    CDSObjMgr* manager = GetDSObjMgr();
    return manager ? manager->GetResType(kindId) : nullptr;
}

} // namespace

// The four album categories map to their own resource kinds. Every other code falls to the
// print-template kind, kTemplates and kGeneric included.
int CCategWnd::KindOfCode(int code) {
    switch (code) {
    case kPhotos:
        return kResTypePictures;
    case kMats:
        return kResTypeFrames;
    case kStencils:
        return kResTypeStencils;
    case kCliparts:
        return kResTypeClipart;
    default:
        return kResTypePrintTemplates;
    }
}

// Only these four codes store album pointers as the album combo's item data; template groups and
// the generic entry are bare strings. FindAlbumEntry relies on this before it compares item data
// with a pointer.
bool CCategWnd::ListsAlbums(int code) {
    return code == kPhotos || code == kMats || code == kStencils || code == kCliparts;
}

// Codes start at one, so the album for a code sits at code - 1. It is returned by reference so
// that FillAlbumCombo and ShowResourceAlbum can store into it. The code is not range-checked.
CDSAlbum*& CCategWnd::RememberedAlbum(int code) {
    return m_rememberedAlbums[static_cast<size_t>(code - 1)];
}

// Falls back to the first entry when the remembered album is null or no longer listed.
void CCategWnd::SelectRememberedAlbum(int code) {
    const int index = FindAlbumEntry(RememberedAlbum(code));
    m_albumCombo->SetCurSel(index < 0 ? 0 : index);
}

// Setting the same mode again does nothing, so the generic entry is appended at most once per
// switch into edit mode.
void CCategWnd::SetCategoryMode(BYTE editMode) {
    if (editMode == m_editMode)
        return;
    m_editMode = editMode;
    const CString caption = AppServices().LoadString(kGenericCategoryId);
    if (editMode) {
        const int index = m_categoryCombo->AddString(caption);
        // The item data is the entry's position plus one. The branch that leaves edit mode finds
        // the entry by comparing item data with kGeneric.
        m_categoryCombo->SetItemData(index, static_cast<DWORD_PTR>(index + 1));
        return;
    }
    // The entry is found by its code: its caption may equal a category's name.
    int index = -1;
    // The search starts at position 1, so the first entry is never taken. If several entries
    // match, the last one wins.
    for (int i = 1; i < m_categoryCombo->GetCount(); ++i) {
        if (m_categoryCombo->GetItemData(i) == static_cast<DWORD_PTR>(kGeneric))
            index = i;
    }
    if (index < 0)
        return;
    // If the generic entry is the current choice, the first category is chosen and filled before
    // the entry is deleted, so the album combo and tiles never belong to a category that no longer
    // exists.
    if (m_categoryCombo->GetCurSel() == index) {
        m_categoryCombo->SetCurSel(0);
        OnSelChangeCategory();
    }
    m_categoryCombo->DeleteString(static_cast<UINT>(index));
}

// Sets the choice without running OnSelChangeCategory, so the album combo is not refilled. Only
// the tiles of the other categories are dropped.
void CCategWnd::SelectCategory(int position) {
    m_categoryCombo->SetCurSel(position);
    ClearOtherTiles(GetCategoryCode());
}

// Walks every code from kPhotos to kCliparts. The tiles of the given code are left for its builder
// to clear.
void CCategWnd::ClearOtherTiles(int code) {
    for (int other = kPhotos; other <= kCliparts; ++other) {
        if (other != code)
            ClearTiles(other);
    }
}

// The combo is emptied first, so a missing manager, kind or list leaves it empty with no choice.
// Each entry's item data holds its album pointer, which FindAlbumEntry and AlbumOfEntry read back.
// When everyFill is set, the album whose title equals m_photoAlbumTitle is stored through
// remembered. With duplicate titles, the last match wins.
void CCategWnd::FillAlbumCombo(CResType* kind, bool everyFill, CDSAlbum** remembered) {
    m_albumCombo->ResetContent();
    CDSObjMgr* manager = GetDSObjMgr();
    auto* albums = manager && kind ? manager->GetAlbumList(kind, false) : nullptr;
    if (!albums)
        return;
    for (POSITION pos = albums->GetHeadPosition(); pos;) {
        CDSAlbum* album = albums->GetNext(pos);
        const int index = m_albumCombo->AddString(album->GetTitle());
        m_albumCombo->SetItemData(index, reinterpret_cast<DWORD_PTR>(album));
        if (everyFill && remembered && album->GetTitle() == m_photoAlbumTitle) {
            *remembered = album;
            m_defaultAlbumFound = 1;
        }
    }
}

// The photo category keeps the album it showed, wherever other windows have moved it in the list since.
void CCategWnd::FillPhotoAlbums() {
    m_counter->SetText("");
    // An empty title marks the first fill, and only then is the saved name read from the profile
    // and matched by title. Later fills keep the remembered pointer and find it by pointer, so the
    // album stays chosen even if it was moved in the list.
    const bool firstFill = m_photoAlbumTitle.IsEmpty();
    if (firstFill)
        m_photoAlbumTitle = GetProfileString("Settings", "Album", "");
    FillAlbumCombo(KindWithId(kResTypePictures), firstFill, &RememberedAlbum(kPhotos));
    SelectRememberedAlbum(kPhotos);
    ClearOtherTiles(kPhotos);
    // Builds the tiles of whichever album SelectRememberedAlbum chose.
    OnSelChangeAlbum();
}

// Each non-empty line's field 7 names a group. Each group appears once, in the order first seen,
// with no item data. If the list cannot be opened, the function returns with the combo empty and
// the other tiles untouched.
void CCategWnd::FillTemplateGroups() {
    m_albumCombo->ShowWindow(SW_SHOW);
    m_albumCombo->ResetContent();
    const CString path = GetTemplateListPath();
    CStdioFile list;
    if (path.IsEmpty() || !list.Open(path, CFile::modeRead))
        return;
    CString line;
    while (list.ReadString(line)) {
        if (line.IsEmpty())
            continue;
        const CString group = TemplateListField(SplitTemplateListLine(line), 7);
        if (m_albumCombo->FindStringExact(-1, group) < 0)
            m_albumCombo->AddString(group);
    }
    list.Close();
    // A preset group is used once: its position replaces m_templateIndex (0 when it is not found),
    // and the preset is emptied. After that, fills return to the group ListTemplates last
    // recorded.
    if (!m_presetTemplateGroup.IsEmpty()) {
        const int index = m_albumCombo->FindStringExact(-1, m_presetTemplateGroup);
        m_templateIndex = index < 0 ? 0 : index;
        m_presetTemplateGroup.Empty();
    }
    m_albumCombo->SetCurSel(m_templateIndex);
    ClearOtherTiles(kTemplates);
    OnSelChangeAlbum();
}

void CCategWnd::OnSelChangeCategory() {
    RedrawCombos();
    const int code = GetCategoryCode();
    switch (code) {
    case kPhotos:
        FillPhotoAlbums();
        return;
    case kTemplates:
        FillTemplateGroups();
        return;
    case kMats:
    case kStencils:
    case kCliparts: {
        m_albumCombo->ShowWindow(SW_SHOW);
        FillAlbumCombo(KindWithId(KindOfCode(code)), true, &RememberedAlbum(code));
        SelectRememberedAlbum(code);
        ClearOtherTiles(code);
        OnSelChangeAlbum();
        return;
    }
    // The single "Generic" entry is selected, but OnSelChangeAlbum's switch has no case for
    // kGeneric, so no tiles are built.
    case kGeneric:
        m_albumCombo->ResetContent();
        m_albumCombo->AddString("Generic");
        m_albumCombo->SetCurSel(0);
        OnSelChangeAlbum();
        return;
    default:
        return;
    }
}

// Refills the photo albums without matching titles or touching the remembered album. ResetContent
// leaves no entry chosen. The result is always TRUE.
BOOL CCategWnd::ReloadAlbums() {
    FillAlbumCombo(KindWithId(kResTypePictures), false, nullptr);
    return TRUE;
}

// Matches by title, so the first album with that title is chosen. The tiles come from the host's
// current album, which BuildPhotoTiles reads, not from this argument.
void CCategWnd::SelectItem(CDSAlbum* album, BOOL firstPage) {
    if (!album)
        return;
    const int index = m_albumCombo->FindStringExact(-1, album->GetTitle());
    if (index < 0)
        return;
    m_albumCombo->SetCurSel(index);
    RememberedAlbum(kPhotos) = album;
    BuildPhotoTiles(firstPage);
    SetCounter(0, static_cast<int>(GetTiles(kPhotos).size()));
}

// The pointer in the item data is compared with the manager's current list before it is used. An
// entry whose album has since left the list yields null instead of a stale pointer.
CDSAlbum* CCategWnd::AlbumOfEntry(int index, int kindId) const {
    auto* album = reinterpret_cast<CDSAlbum*>(m_albumCombo->GetItemData(index));
    CDSObjMgr* manager = GetDSObjMgr();
    CResType* kind = KindWithId(kindId);
    auto* albums = manager && kind ? manager->GetAlbumList(kind, false) : nullptr;
    if (!album || !albums)
        return nullptr;
    for (POSITION pos = albums->GetHeadPosition(); pos;) {
        if (albums->GetNext(pos) == album)
            return album;
    }
    return nullptr;
}

void CCategWnd::OnSelChangeAlbum() {
    RedrawCombos();
    const int code = GetCategoryCode();
    const int index = m_albumCombo->GetCurSel();
    // Code 0 means no category is chosen; a negative index means no album entry is chosen.
    if (code == 0 || index < 0)
        return;
    CString text;
    m_albumCombo->GetLBText(index, text);
    switch (code) {
    case kPhotos:
    case kMats:
    case kStencils:
    case kCliparts:
        ShowResourceAlbum(code, index);
        return;
    case kTemplates:
        ListTemplates(text, index);
        return;
    default:
        return;
    }
}

// An album whose index is not open is loaded before its thumbnails. For photos, the host's current
// album is set first because BuildPhotoTiles reads it from the host. The combo's text becomes the
// remembered photo title. The album is recorded as remembered only after its tiles exist.
void CCategWnd::ShowResourceAlbum(int code, int index) {
    CWaitCursor wait;
    CDSAlbum* album = AlbumOfEntry(index, KindOfCode(code));
    if (!album) {
        // Deleted since the combo was filled.
        OnSelChangeCategory();
        return;
    }
    CDSObjMgr* manager = GetDSObjMgr();
    // The manager is known to be present here, because AlbumOfEntry returns null without it.
    if (!album->IsIndexOpen())
        manager->LoadAlbum(album);
    album->LoadThumbnails();
    if (code == kPhotos) {
        CategoryPanelHost().SetCurrentAlbum(album);
        BuildPhotoTiles(TRUE);
        m_currentPhoto = 0;
        m_albumCombo->GetLBText(index, m_photoAlbumTitle);
    } else {
        BuildEntryTiles(code, album, TRUE);
        OnFirst();
    }
    SetCounter(0, static_cast<int>(GetTiles(code).size()));
    RememberedAlbum(code) = album;
}

// If these are the tiles whose album is registered as shown, the registration is dropped before
// the tiles go.
void CCategWnd::ClearTiles(int code) {
    if (code == m_tilesCode)
        SetTilesAlbum(0, nullptr);
    std::vector<CCategoryTile*>& tiles = m_tiles[code - 1];
    for (CCategoryTile* tile : tiles) {
        // A tile with a window deletes itself with it; one that never came onto a page has none.
        if (tile->GetSafeHwnd())
            tile->DestroyWindow();
        else
            delete tile;
    }
    tiles.clear();
}

// The tiles hold the album's entries: it must not be unloaded while they are shown.
void CCategWnd::SetTilesAlbum(int code, CDSAlbum* album) {
    // m_tilesCode falls to 0 with a null album. OnAlbumChanged and OnAlbumGoing compare against
    // this pair.
    m_tilesAlbum = album;
    m_tilesCode = album ? code : 0;
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->SetShownAlbum(this, album);
}

// Tiles are made without windows; MoveToSlot creates a tile's window when it lands on a page. Null
// entries are skipped. With no current album on the host, the photo tiles stay empty.
void CCategWnd::BuildPhotoTiles(BOOL firstPage) {
    CWaitCursor wait;
    ClearTiles(kPhotos);
    CDSAlbum* album = CategoryPanelHost().GetCurrentAlbum();
    if (!album)
        return;
    SetTilesAlbum(kPhotos, album);
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos;) {
        if (CDSObj* entry = album->GetObjectList().GetNext(pos))
            m_tiles[kPhotos - 1].push_back(new CPhotoWnd(entry));
    }
    // With FALSE (the RefillTiles path), the caller lays out the page itself.
    if (firstPage)
        OnFirst();
}

// The album must not be null, because it is dereferenced. Clip-art entries get CClipartWnd tiles,
// every other kind gets CDSObjWnd tiles, and null entries are not skipped.
void CCategWnd::BuildEntryTiles(int code, CDSAlbum* album, BOOL firstPage) {
    CWaitCursor wait;
    ClearTiles(code);
    SetTilesAlbum(code, album);
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos;) {
        CDSObj* entry = album->GetObjectList().GetNext(pos);
        m_tiles[code - 1].push_back(code == kCliparts ? static_cast<CThumbnailTile*>(new CClipartWnd(entry))
                                                      : new CDSObjWnd(entry));
    }
    if (firstPage)
        OnFirst();
}

// Lines of the group, in list order; a page file that is missing is skipped, a stream that is refused
// ends the listing with the tiles made so far left off the page.
void CCategWnd::ListTemplates(const CString& group, int index) {
    CWaitCursor wait;
    ClearTiles(kTemplates);
    CDSObjMgr* manager = GetDSObjMgr();
    const CString path = GetTemplateListPath();
    CStdioFile list;
    if (!manager || path.IsEmpty() || !list.Open(path, CFile::modeRead))
        return;
    CString line;
    while (list.ReadString(line)) {
        // A cheap substring test comes first; the exact comparison with field 7 decides.
        if (line.Find(group) < 0)
            continue;
        const std::vector<CString> fields = SplitTemplateListLine(line);
        if (TemplateListField(fields, 7) != group)
            continue;
        // The unique_ptr owns the template until a tile takes it, so a skipped or refused file
        // frees it.
        std::unique_ptr<CTemplate> page = TemplateFromListFields(fields);
        const CString file =
            manager->FindResourceFile(KindWithId(kResTypePrintTemplates), "\\" + page->GetName());
        struct stat status {};
        if (!file.IsEmpty() && ::stat(file.GetString(), &status) == 0)
            page->SetFileTime(status.st_mtime);
        const TemplateFileRead read = ReadTemplateFile(file, *page);
        if (read == TemplateFileRead::kRefused)
            return;
        if (read == TemplateFileRead::kNotOpened)
            continue;
        // Unlike the other kinds, template tiles get their windows at once, in SlotRect(kSlots),
        // one past the last slot.
        auto* tile = new CTemplateWnd(page.release());
        if (!tile->Create(nullptr, TileWindowName(kTemplates), CCategoryTile::kStyle, SlotRect(kSlots), this,
                          kTileId)) {
            delete tile;
            continue;
        }
        m_tiles[kTemplates - 1].push_back(tile);
    }
    list.Close();
    OnFirst();
    SetCounter(0, static_cast<int>(GetTiles(kTemplates).size()));
    // Recorded for the next FillTemplateGroups, which selects it again.
    m_templateIndex = index;
}
