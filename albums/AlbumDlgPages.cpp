// The album dialog's album list, its tiles in pages of twelve, the captions, the page buttons, the
// selection with its anchor and step counter, and the two ways out.

#include "albums/AlbumDlg.h"
#include "albums/CategWnd.h"
#include "albums/PhotoWnd.h"
#include "app/CategoryPanelHost.h"
#include "app/ProgressDlg.h"
#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/WaitCursor.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"

#include <algorithm>

namespace {

constexpr UINT kTooManyStepsId = 158;
constexpr UINT kLoadingCaptionId = 293;
constexpr DWORD kTileStyle = WS_CHILD | WS_VISIBLE | WS_DLGFRAME;
// New tiles are made off the page; the layout moves them into their slots.
constexpr CRect kCreationRect(-200, -200, -44, -46);
// These are the MK_SHIFT and MK_CONTROL bit values, as passed to SelectPhoto.
constexpr UINT kShiftKey = 0x0004;
constexpr UINT kControlKey = 0x0008;
// How far a Shift range reaches from its anchor.
constexpr int kRangeReach = 10000;

// Slot rectangles in the dialog's client coordinates, in three rows of four, left to right and top
// to bottom; slot n shows tile m_nFirstVisible + n.
constexpr RECT kSlotRects[CAlbumDlg::kTilesPerPage] = {
    {48, 61, 203, 213},  {229, 61, 384, 213},  {409, 61, 564, 215},  {589, 62, 744, 215},
    {48, 244, 203, 397}, {230, 244, 385, 396}, {409, 245, 564, 399}, {589, 245, 744, 398},
    {48, 432, 203, 584}, {230, 432, 385, 584}, {409, 432, 564, 585}, {590, 432, 745, 585}};

// A tile without its window yet is painted when it gets one.
void Repaint(CWnd* tile) {
    if (tile->GetSafeHwnd())
        tile->Invalidate(TRUE);
}

// The list entry of the main window's current album: its exact title first (a dot may belong to the
// title), else the part after its last backslash without its extension; CB_ERR for none.
int FindCurrentAlbumEntry(CComboBox& combo, const CString& title) {
    const int exact = combo.FindStringExact(-1, title);
    if (exact != CB_ERR)
        return exact;
    // With no backslash, ReverseFind gives -1 and the whole title is kept. For example,
    // D:\Pics\Holiday.alb becomes Holiday.
    CString name = title.Mid(title.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    return combo.FindStringExact(-1, name);
}

} // namespace

void CAlbumDlg::FillAlbumList() {
    // Rebuilds the list from the manager's picture albums, each entry carrying its album pointer
    // as item data. It then selects the main window's current album, or the first entry, and shows
    // it.
    m_combo->ResetContent();
    CDSObjMgr* manager = GetDSObjMgr();
    CResType* photos = manager ? manager->GetResType(kResTypePictures) : nullptr;
    if (auto* albums = photos ? manager->GetAlbumList(photos, false) : nullptr) {
        for (POSITION pos = albums->GetHeadPosition(); pos;) {
            CDSAlbum* album = albums->GetNext(pos);
            const int index = m_combo->AddString(album->GetTitle());
            m_combo->SetItemData(index, reinterpret_cast<DWORD_PTR>(album));
        }
    }
    int selection = 0;
    CDSAlbum* current = CategoryPanelHost().GetCurrentAlbum();
    if (current && !current->GetTitle().IsEmpty())
        selection = std::max(FindCurrentAlbumEntry(*m_combo, current->GetTitle()), 0);
    m_combo->SetCurSel(selection);
    // With an empty list the selection stays CB_ERR and OnSelchangeAlbum shows nothing.
    OnSelchangeAlbum();
}

void CAlbumDlg::OnSelchangeAlbum() {
    // Repaints the list at once, before a possibly long load.
    m_combo->Invalidate();
    m_combo->UpdateWindow();
    const int selection = m_combo->GetCurSel();
    if (selection == CB_ERR)
        return;
    // The tiles of the album shown so far go first: loading another album may unload that one.
    DeletePhotoWnds();
    SetShownAlbum(reinterpret_cast<CDSAlbum*>(m_combo->GetItemData(selection)));
    // An album whose index is not open is loaded through the manager before its thumbnails are
    // loaded.
    if (!m_pAlbum->IsIndexOpen())
        GetDSObjMgr()->LoadAlbum(m_pAlbum);
    m_pAlbum->LoadThumbnails();
    // A newly shown album starts unmodified.
    m_bModified = FALSE;
    CreatePhotoWnds();
    // PageBack sets both page buttons from the page start and lays out the tiles.
    PageBack();
}

void CAlbumDlg::SetShownAlbum(CDSAlbum* album) {
    // Every change of the shown album goes through here, so m_pAlbum and the manager's record of
    // this dialog's album stay the same.
    m_pAlbum = album;
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->SetShownAlbum(this, album);
}

void CAlbumDlg::OnAlbumChanged(CDSAlbum* album) {
    // Changes the dialog makes itself, which OwnChange marks, and changes to other albums are
    // ignored.
    if (m_bOwnChange || album != m_pAlbum)
        return;
    const int first = m_nFirstVisible;
    CreatePhotoWnds();
    const int count = GetPhotoWndCount();
    // Keeps the page start on a page boundary within the new count. For example, 30 tiles and a
    // start of 36 give 24, the last page; an empty album keeps the old start.
    m_nFirstVisible =
        count == 0 ? first : std::min(std::max(first, 0), (count - 1) / kTilesPerPage * kTilesPerPage);
    // The current index is clamped into 0 to count-1, or set to -1 with no tiles. The anchor and
    // steps restart because the tiles are new.
    m_nCurrentIndex = count == 0 ? -1 : std::min(std::max(m_nCurrentIndex, 0), count - 1);
    m_nAnchor = -1;
    m_nSteps = 0;
    LayoutPhotoWnds();
    UpdatePageButtons();
}

void CAlbumDlg::OnAlbumGoing(CDSAlbum* album, bool deleted) {
    if (m_bOwnChange)
        return;
    // When the shown album goes, its tiles are disposed first, then the dialog lets go of the
    // album and clears the page.
    if (album == m_pAlbum) {
        DeletePhotoWnds();
        SetShownAlbum(nullptr);
        LayoutPhotoWnds();
        UpdatePageButtons();
    }
    // Only a deleted album leaves the list; one that is merely unloaded keeps its entry.
    const int index = deleted ? FindAlbumEntry(album) : -1;
    if (index < 0)
        return;
    const int selection = m_combo->GetCurSel();
    m_combo->DeleteString(static_cast<UINT>(index));
    // The selection follows its entry. Removing the selected entry leaves none, and removing an
    // earlier one moves it up; for example, with selection 3, removing entry 1 gives 2.
    m_combo->SetCurSel(index == selection ? -1 : (index < selection ? selection - 1 : selection));
}

// A new photo album joins the list at its end, wherever it was made; the dialog's own selects it then.
void CAlbumDlg::OnAlbumCreated(CDSAlbum* album) {
    CDSObjMgr* manager = GetDSObjMgr();
    const CResType* kind = manager ? manager->GetResTypeOfAlbum(album) : nullptr;
    // Only picture albums not yet listed are added, so an album the manager reports twice gets one
    // entry.
    if (!kind || kind->GetTypeId() != kResTypePictures || FindAlbumEntry(album) >= 0)
        return;
    const int index = m_combo->AddString(album->GetTitle());
    m_combo->SetItemData(index, reinterpret_cast<DWORD_PTR>(album));
}

int CAlbumDlg::FindAlbumEntry(const CDSAlbum* album) const {
    // A linear search of the item data for the album pointer.
    for (int index = 0; index < m_combo->GetCount(); ++index) {
        if (m_combo->GetItemData(index) == reinterpret_cast<DWORD_PTR>(album))
            return index;
    }
    return -1;
}

// Rebuilds m_tiles from the shown album: the old tiles are disposed and one tile without a window
// is made per entry, leaving windows to LayoutPhotoWnds. It returns false at a null entry and
// keeps the tiles made so far.
bool CAlbumDlg::CreatePhotoWnds() {
    CWaitCursor wait;
    DeletePhotoWnds();
    const int count = m_pAlbum ? m_pAlbum->GetObjectCount() : 0;
    if (count == 0)
        return true;
    CProgressDlg progress(kLoadingCaptionId);
    // The progress window appears only after initialisation and only if it can be created;
    // otherwise the build runs without it.
    if (!m_bInitialising && progress.Create(this)) {
        progress.CenterWindow();
        progress.SetRange(0, 100);
        // This is an integer step: 7 photos give 14, and more than 100 photos give 0. An empty
        // album has already returned, so there is no division by zero.
        progress.SetStep(static_cast<float>(100 / count));
        progress.ShowWindow(SW_SHOW);
    }
    // Walked in list order: an entry found by its index walks the list from its head.
    int i = 0;
    for (POSITION pos = m_pAlbum->GetObjectList().GetHeadPosition(); pos != nullptr; ++i) {
        CDSObj* photo = m_pAlbum->GetObjectList().GetNext(pos);
        if (!photo)
            return false;
        m_tiles.push_back(new CPhotoWnd(photo));
        if (progress.GetSafeHwnd())
            progress.SetPos(i * 100 / count);
        // Set inside the loop, so the page start becomes 0 only when the album has at least one
        // entry.
        m_nFirstVisible = 0;
    }
    return true;
}

bool CAlbumDlg::AddPhotoWnd(CDSObj* photo) {
    auto* tile = new CPhotoWnd(photo);
    // A tile added by a command gets its window at once; if that fails, the tile is deleted and
    // never listed.
    if (!CreateTileWindow(tile, GetPhotoWndCount())) {
        delete tile;
        return false;
    }
    m_tiles.push_back(tile);
    // Shows the last page, where the new tile is. For example, 25 tiles start the page at 24.
    m_nFirstVisible = (GetPhotoWndCount() - 1) / kTilesPerPage * kTilesPerPage;
    LayoutPhotoWnds();
    return true;
}

// A tile gets its window when it first comes onto a page, so an album of a thousand photos makes twelve.
bool CAlbumDlg::CreateTileWindow(CPhotoWnd* tile, int index) {
    // A tile that already has a window keeps it; otherwise its id is kFirstTileId plus its index,
    // for example 5013 for index 13.
    return tile->GetSafeHwnd() ||
           tile->Create(nullptr, "PhotoWnd", kTileStyle, kCreationRect, this, kFirstTileId + index);
}

// A tile with a window deletes itself when the window goes.
void CAlbumDlg::DisposeTile(CPhotoWnd* tile) {
    // A tile is either destroyed or deleted, never both, since a tile with a window frees itself.
    if (tile->GetSafeHwnd())
        tile->DestroyWindow();
    else
        delete tile;
}

void CAlbumDlg::DeletePhotoWnds() {
    for (CPhotoWnd* tile : m_tiles)
        DisposeTile(tile);
    m_tiles.clear();
}

void CAlbumDlg::LayoutPhotoWnds() {
    // Places the twelve tiles from m_nFirstVisible in their slots, creating windows as they come
    // onto the page. Every other tile with a window shrinks to an empty rectangle, and tiles never
    // shown stay without a window.
    const int count = GetPhotoWndCount();
    for (int i = 0; i < count; ++i) {
        CPhotoWnd* tile = m_tiles[static_cast<size_t>(i)];
        // For example, with the page at 12, tile 17 goes to slot 5.
        const int slot = i - m_nFirstVisible;
        if (slot < 0 || slot >= kTilesPerPage) {
            if (tile->GetSafeHwnd())
                tile->MoveWindow(-1, -1, 0, 0, TRUE);
            continue;
        }
        // A tile whose window cannot be made is skipped, and its slot stays empty.
        if (!CreateTileWindow(tile, i))
            continue;
        const CRect rect(kSlotRects[slot]);
        tile->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
        Repaint(tile);
    }
    UpdateCaptions();
}

void CAlbumDlg::UpdateCaptions() {
    for (int slot = 0; slot < kTilesPerPage; ++slot) {
        CTransparentStatic* caption = GetCaption(slot);
        if (!caption)
            continue;
        const CPhotoWnd* tile = GetPhotoWnd(m_nFirstVisible + slot);
        // A slot past the last tile gets an empty caption.
        caption->SetText(tile ? tile->GetPhoto()->GetTitle() : CString());
    }
}

void CAlbumDlg::UpdatePageButtons() {
    // Previous is off only when the page start is 0. Next is on while the start is below count -
    // 12; for example, with 30 tiles it is on at starts 0 and 12 but off at 24.
    Button(kPrevPageId)->EnableWindow(m_nFirstVisible != 0);
    Button(kNextPageId)->EnableWindow(m_nFirstVisible < GetPhotoWndCount() - kTilesPerPage);
}

void CAlbumDlg::PageBack() {
    // Goes back one page unless already on the first; UpdatePageButtons then sets both buttons
    // from the new start.
    if (m_nFirstVisible > 0) {
        m_nFirstVisible -= kTilesPerPage;
        if (m_nFirstVisible == 0)
            Button(kPrevPageId)->EnableWindow(FALSE);
    } else {
        Button(kPrevPageId)->EnableWindow(FALSE);
    }
    if (GetPhotoWndCount() >= kTilesPerPage)
        Button(kNextPageId)->EnableWindow(TRUE);
    UpdatePageButtons();
    LayoutPhotoWnds();
}

void CAlbumDlg::OnPrevPage() {
    PlaySound("/blaetter.wav");
    PageBack();
}

void CAlbumDlg::OnNextPage() {
    PlaySound("/blaetter.wav");
    // lastStart is where Next stops. For example, 30 tiles give 18, so starts go 0, 12, 24, and
    // Next is then disabled.
    const int lastStart = GetPhotoWndCount() - kTilesPerPage;
    if (m_nFirstVisible < lastStart) {
        m_nFirstVisible += kTilesPerPage;
        if (m_nFirstVisible >= lastStart)
            Button(kNextPageId)->EnableWindow(FALSE);
    }
    LayoutPhotoWnds();
    Button(kPrevPageId)->EnableWindow(TRUE);
}

void CAlbumDlg::ShowInitialPhoto() {
    ICategoryPanel* panel = CategoryPanelHost().GetCategoryPanel();
    auto* categories = dynamic_cast<CCategWnd*>(panel);
    // Starts on the panel's current photo, or on index 0 when the panel is not a CCategWnd or its
    // index is negative; nothing is selected when that index has no tile.
    m_nCurrentIndex = std::max(categories ? categories->GetCurrentPhotoIndex() : 0, 0);
    CPhotoWnd* tile = GetPhotoWnd(m_nCurrentIndex);
    if (!tile)
        return;
    SelectPhoto(tile, 0);
    // An index past the first page moves the view to its page. For example, index 27 gives a page
    // start of 24.
    if (m_nCurrentIndex > kTilesPerPage - 1) {
        m_nFirstVisible = m_nCurrentIndex / kTilesPerPage * kTilesPerPage;
        LayoutPhotoWnds();
        UpdatePageButtons();
    }
}

void CAlbumDlg::SelectPhoto(CPhotoWnd* clicked, UINT keyFlags) {
    // Shift selects from the anchor to the clicked tile and clears the rest, Control toggles the
    // clicked tile, and a plain click selects only it. m_nSteps counts the steps, and OnOK refuses
    // to close at 2 or more.
    if (keyFlags & kShiftKey) {
        // The first Shift click anchors at the current photo; the anchor stays until a plain or
        // Control click clears it.
        if (m_nAnchor < 0)
            m_nAnchor = m_nCurrentIndex;
        // countdown drops by one per tile, and a tile is in range while it is not negative. For
        // example, with anchor 5 and a click on tile 2, countdown becomes 3 at tile 2 and reaches
        // 0 at tile 5, so tiles 2 to 5 end selected.
        int countdown = -1;
        for (int i = 0; i < GetPhotoWndCount(); ++i, --countdown) {
            CPhotoWnd* tile = m_tiles[static_cast<size_t>(i)];
            if (i == m_nAnchor && countdown < 0)
                countdown = kRangeReach;
            if (countdown >= 0) {
                // Each in-range tile adds one step.
                ++m_nSteps;
                if (!tile->IsSelected()) {
                    tile->SetSelected(TRUE);
                    Repaint(tile);
                }
            } else if (tile->IsSelected() && tile != clicked) {
                tile->SetSelected(FALSE);
                Repaint(tile);
            }
            if (tile == clicked) {
                m_nCurrentIndex = i;
                countdown = m_nAnchor > i ? m_nAnchor - i : -1;
            }
        }
        clicked->SetSelected(TRUE);
        Repaint(clicked);
        return;
    }
    if (keyFlags & kControlKey) {
        // Control leaves the other tiles and the current index alone but drops the anchor, so the
        // next Shift click anchors at the current photo.
        clicked->SetSelected(!clicked->IsSelected());
        Repaint(clicked);
        m_nAnchor = -1;
        ++m_nSteps;
        return;
    }
    for (int i = 0; i < GetPhotoWndCount(); ++i) {
        CPhotoWnd* tile = m_tiles[static_cast<size_t>(i)];
        if (tile == clicked)
            m_nCurrentIndex = i;
        else if (tile->IsSelected()) {
            tile->SetSelected(FALSE);
            Repaint(tile);
        }
    }
    clicked->SetSelected(TRUE);
    Repaint(clicked);
    m_nAnchor = -1;
    // A plain click restarts the step count at one.
    m_nSteps = 1;
}

void CAlbumDlg::UpdateCurrentFromSelection() {
    // More than one step gives no single photo (-1); otherwise the result is the first selected
    // tile, or 0 when none is selected.
    if (m_nSteps > 1 || m_tiles.empty()) {
        m_nCurrentIndex = -1;
        return;
    }
    m_nCurrentIndex = 0;
    for (int i = 0; i < GetPhotoWndCount(); ++i) {
        if (m_tiles[static_cast<size_t>(i)]->IsSelected()) {
            m_nCurrentIndex = i;
            return;
        }
    }
}

void CAlbumDlg::OnOK() {
    PlaySound("/click.wav");
    // Two or more selection steps block closing with message 158, and the dialog stays open.
    if (m_nSteps >= 2) {
        AppServices().MessageBox(kTooManyStepsId, MB_ICONINFORMATION);
        return;
    }
    UpdateCurrentFromSelection();
    EndDialog(IDOK);
}

void CAlbumDlg::OnExit() {
    EndDialog(IDCANCEL);
    ICategoryPanelHost& host = CategoryPanelHost();
    auto* panel = dynamic_cast<CCategWnd*>(host.GetCategoryPanel());
    // After cancelling, the panel's album list is reset to its photo album entry only when the
    // main window has a current album and the panel shows category 0.
    if (!host.GetCurrentAlbum() || !panel || panel->GetCurrentCategory() != 0)
        return;
    if (CComboBox* albums = panel->GetAlbumCombo()) {
        albums->SetCurSel(panel->GetPhotoAlbumIndex());
        albums->Invalidate();
        albums->UpdateWindow();
    }
}
