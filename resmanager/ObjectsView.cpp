// The object view's window, its two modes, the frame messages it sends and the list's notifications.

#include "resmanager/ObjectsView.h"

#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WaitCursor.h"
#include "resmanager/EntryThumbnail.h"
#include "resmanager/ProgressStepCallback.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerThumbnailSettings.h"

IMPLEMENT_DYNCREATE(CObjectsView, CListView)

namespace {

constexpr UINT kAlbumUnreadableId = 62060;
constexpr COLORREF kIconMask = 0xFF00FF;
constexpr int kAlbumIconSide = 32;

} // namespace

CObjectsView::CObjectsView() : m_settings(ReadResManagerThumbnailSettings()) {}

CObjectsView::~CObjectsView() = default;

CSize CObjectsView::GetThumbSize() const {
    return CSize(m_settings.thumbWidth, m_settings.thumbHeight);
}

CSize CObjectsView::GetSpacing() const {
    return CSize(m_settings.spacingX, m_settings.spacingY);
}

// Labels can be edited in place, which OnBeginLabelEdit and OnEndLabelEdit govern, and the
// selection stays drawn while the view does not have the focus.
BOOL CObjectsView::PreCreateWindow(CREATESTRUCT& create) {
    create.style |= LVS_EDITLABELS | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(create);
}

// The list control paints itself; the view draws nothing of its own.
void CObjectsView::OnDraw(CDC*) {}

int CObjectsView::OnCreate(LPCREATESTRUCT create) {
    if (CListView::OnCreate(create) == -1)
        return -1;
    m_pAlbumIcons = std::make_unique<CImageList>();
    // The album icons are kAlbumIconSide pixels square, built from the named bitmap resource with
    // kIconMask as the transparent colour. On failure the pointer is reset, so kind mode sets a
    // null image list.
    if (!m_pAlbumIcons->Create("RES_MANAGER_LIST", kAlbumIconSide, 1, kIconMask))
        m_pAlbumIcons.reset();
    // The thumbnail list exists before any album can be shown; if it cannot be made, m_pThumbnails
    // stays null and entries get no image.
    MakeThumbnailList();
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(m_settings.backgroundColor);
    // The text background equals the list background, so labels sit on the same colour as the
    // cells.
    list.SetTextBkColor(m_settings.backgroundColor);
    list.SetTextColor(m_settings.textColor);
    // Drops and album reports are registered last, once both image lists exist; OnDestroy undoes
    // both before anything else.
    m_dropTarget.Register(this);
    ListenToAlbums(this);
    return 0;
}

// The cells carry alpha, so the list's background shows around every picture.
void CObjectsView::MakeThumbnailList() {
    m_pThumbnails = std::make_unique<CImageList>();
    if (!m_pThumbnails->Create(m_settings.thumbWidth, m_settings.thumbHeight, ILC_COLOR32 | ILC_MASK, 0, 1))
        m_pThumbnails.reset();
}

void CObjectsView::OnDestroy() {
    // Teardown runs roughly in reverse: listening and the drag stop first, and the list lets go of
    // the image list's handle before either image list is freed.
    StopListeningToAlbums(this);
    EndDrag();
    m_dropTarget.Revoke();
    GetListCtrl().SetImageList(nullptr, LVSIL_NORMAL);
    m_pAlbumIcons.reset();
    m_pThumbnails.reset();
    m_pCurrentItem = nullptr;
    // Releases the shown album so the manager may unload it again.
    ShowAlbumEntries(nullptr);
    CListView::OnDestroy();
}

void CObjectsView::OnSize(UINT type, int cx, int cy) {
    CListView::OnSize(type, cx, cy);
    GetListCtrl().Update(0);
}

LRESULT CObjectsView::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Every frame message goes through here; without a parent frame nothing is sent and the answer
    // is 0.
    CFrameWnd* frame = GetParentFrame();
    return frame ? frame->SendMessage(message, wParam, lParam) : 0;
}

void* CObjectsView::FrameHandle() const {
    // The frame's window handle is handed to the load callbacks; it is null without a frame.
    CFrameWnd* frame = GetParentFrame();
    return frame ? static_cast<void*>(frame->GetSafeHwnd()) : nullptr;
}

void CObjectsView::BeginProgress(int count) const {
    // The count goes into the high word of wParam, with 0 in the low word; lParam pairs 1 with
    // SW_SHOW. For 40 entries wParam is MAKELONG(0, 40).
    Notify(WM_RM_PROGRESSBEGIN, MAKELONG(0, static_cast<WORD>(count)), MAKELONG(1, SW_SHOW));
}

void CObjectsView::EndProgress(int step) const {
    // Ending reuses the begin message with a zero wParam and the step in lParam; the callers pass
    // 0 or 1.
    Notify(WM_RM_PROGRESSBEGIN, 0, step);
}

void CObjectsView::StepProgress() const {
    Notify(WM_RM_PROGRESSSTEP);
}

void CObjectsView::ShowCountText(UINT formatId, int selected) const {
    CString text;
    // The format takes two integers: the number of items listed, then the number selected. With 12
    // albums and 3 selected it gets 12 and 3.
    text.Format(AppServices().LoadString(formatId), GetListCtrl().GetItemCount(), selected);
    Notify(WM_RM_STATUSTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

int CObjectsView::SelectedCount() const {
    return static_cast<int>(GetListCtrl().GetSelectedCount());
}

void CObjectsView::ShowCountText(int selected) const {
    // The mode picks the format: a shown kind means albums are listed, and anything else,
    // including no mode at all, uses the entries' text.
    ShowCountText(GetShownKind() ? kAlbumCountTextId : kEntryCountTextId, selected);
}

CResType* CObjectsView::GetShownKind() const {
    // m_pCurrentItem holds a kind, an album or null; its run-time class tells the mode.
    return m_pCurrentItem && m_pCurrentItem->IsKindOf(RUNTIME_CLASS(CResType))
               ? static_cast<CResType*>(m_pCurrentItem)
               : nullptr;
}

CDSAlbum* CObjectsView::GetShownAlbum() const {
    return m_pCurrentItem && m_pCurrentItem->IsKindOf(RUNTIME_CLASS(CDSAlbum))
               ? static_cast<CDSAlbum*>(m_pCurrentItem)
               : nullptr;
}

CResType* CObjectsView::GetWritableKind(CDSAlbum* album) const {
    // The result is null when there is no manager or no album, when the manager knows no kind for
    // the album, or when the album is one of its kind's secondary albums. Callers treat all of
    // these as read-only.
    CDSObjMgr* manager = GetDSObjMgr();
    CResType* kind = manager && album ? manager->GetResTypeOfAlbum(album) : nullptr;
    return kind && !kind->IsSecondaryAlbum(album) ? kind : nullptr;
}

CDSAlbum* CObjectsView::AlbumOfItem(int item) const {
    // Item data is an album, an entry, or 0 for an item being removed. The run-time check gives
    // null for anything but an album.
    auto* data = reinterpret_cast<CObject*>(GetListCtrl().GetItemData(item));
    return data && data->IsKindOf(RUNTIME_CLASS(CDSAlbum)) ? static_cast<CDSAlbum*>(data) : nullptr;
}

CDSObj* CObjectsView::EntryOfItem(int item) const {
    auto* data = reinterpret_cast<CObject*>(GetListCtrl().GetItemData(item));
    return data && data->IsKindOf(RUNTIME_CLASS(CDSObj)) ? static_cast<CDSObj*>(data) : nullptr;
}

// Linear search by pointer identity; -1 when no item holds the pointer.
int CObjectsView::FindItemOfData(const void* data) const {
    const CListCtrl& list = GetListCtrl();
    for (int item = 0; item < list.GetItemCount(); ++item) {
        if (reinterpret_cast<const void*>(list.GetItemData(item)) == data)
            return item;
    }
    return -1;
}

std::vector<int> CObjectsView::GetSelectedItems() const {
    // Indices come in ascending order, which the back-to-front loops in DeleteAlbums and
    // RemoveEntries rely on.
    std::vector<int> items;
    const CListCtrl& list = GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item != -1;
         item = list.GetNextItem(item, LVNI_SELECTED))
        items.push_back(item);
    return items;
}

int CObjectsView::CountUsableSelected() const {
    // In album mode every selected entry counts, or none when the album is read-only. In kind mode
    // only selected albums outside the secondary list count, so 5 selected with 2 secondary gives
    // 3. With nothing shown the answer is 0.
    if (CDSAlbum* album = GetShownAlbum())
        return GetWritableKind(album) ? static_cast<int>(GetListCtrl().GetSelectedCount()) : 0;
    CResType* kind = GetShownKind();
    if (!kind)
        return 0;
    int usable = 0;
    for (int item : GetSelectedItems()) {
        CDSAlbum* album = AlbumOfItem(item);
        if (album && !kind->IsSecondaryAlbum(album))
            ++usable;
    }
    return usable;
}

LRESULT CObjectsView::ShowResType(CResType* kind) {
    if (!kind)
        return RM_E_NULLARG;
    // Switching to kind mode empties the status and details, deletes every item and releases the
    // shown album. After that no item still points at an entry of the album that was listed.
    Notify(WM_RM_STATUSTEXT, 0, reinterpret_cast<LPARAM>(""));
    Notify(WM_RM_SHOWDETAILS, 0, 0);
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    ShowAlbumEntries(nullptr);
    m_pCurrentItem = kind;
    // Every album item uses image 0 of the album icons. Spacing -1, -1 restores the list's default
    // icon spacing in place of album mode's thumbnail spacing.
    list.SetImageList(m_pAlbumIcons.get(), LVSIL_NORMAL);
    list.SetIconSpacing(-1, -1);
    // Only the kind's main album list (argument false) is listed; the progress steps once per
    // album.
    auto& albums = kind->GetAlbumList(false);
    BeginProgress(static_cast<int>(albums.GetCount()));
    for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;) {
        AppendAlbumItem(albums.GetNext(pos));
        StepProgress();
    }
    list.Update(0);
    EndProgress(0);
    ShowCountText(kAlbumCountTextId, 0);
    // The frame fills its sort choices for the kind, which is passed as a CObject pointer.
    Notify(WM_RM_FILLSORTCHOICES, 0, reinterpret_cast<LPARAM>(static_cast<CObject*>(kind)));
    return 0;
}

// An item outside the visible area shows nothing yet; the list's next paint covers it.
void CObjectsView::PaintVisibleItem(int index) {
    // Items are redrawn one by one as they are inserted, so a long listing fills the screen while
    // the loop still runs.
    CListCtrl& list = GetListCtrl();
    CRect bounds;
    CRect client;
    GetClientRect(&client);
    // IntersectRect writes the overlap into bounds and is false when there is none.
    if (list.GetItemRect(index, &bounds, LVIR_BOUNDS) && bounds.IntersectRect(bounds, client)) {
        list.RedrawItems(index, index);
        UpdateWindow();
    }
}

int CObjectsView::AppendAlbumItem(CDSAlbum* album) {
    CListCtrl& list = GetListCtrl();
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = list.GetItemCount();
    // The text pointer is only read during InsertItem, which copies the label; the cast drops
    // const for LVITEM's sake.
    item.pszText = const_cast<LPTSTR>(album->GetTitle().GetString());
    item.iImage = 0;
    item.lParam = reinterpret_cast<LPARAM>(static_cast<CObject*>(album));
    const int index = list.InsertItem(&item);
    PaintVisibleItem(index);
    return index;
}

int CObjectsView::AppendEntryItem(CDSObj* entry) {
    CListCtrl& list = GetListCtrl();
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = list.GetItemCount();
    item.pszText = const_cast<LPTSTR>(entry->GetTitle().GetString());
    // The thumbnail is appended to the image list, so item order and image order agree until a
    // sort. Without a thumbnail list, or without a stored thumbnail, the item gets image -1.
    item.iImage = m_pThumbnails ? AddEntryThumbnail(*m_pThumbnails, *entry, GetThumbSize()) : -1;
    item.lParam = reinterpret_cast<LPARAM>(static_cast<CObject*>(entry));
    const int index = list.InsertItem(&item);
    PaintVisibleItem(index);
    return index;
}

void CObjectsView::RemoveItemWithImage(int item) {
    CListCtrl& list = GetListCtrl();
    LVITEM removed{};
    removed.mask = LVIF_IMAGE;
    removed.iItem = item;
    // The removed item's image index is read before anything changes.
    list.GetItem(&removed);
    // Sorting leaves images out of item order, so every item behind the removed image moves down.
    if (removed.iImage >= 0) {
        // Example: removing the item with image 4 while other items show 2, 5 and 7 leaves them at
        // 2, 4 and 6. That matches the image list once Remove(4) shifts its later images down.
        for (int other = 0; other < list.GetItemCount(); ++other) {
            LVITEM shown{};
            shown.mask = LVIF_IMAGE;
            shown.iItem = other;
            if (other == item || !list.GetItem(&shown) || shown.iImage <= removed.iImage)
                continue;
            --shown.iImage;
            list.SetItem(&shown);
        }
    }
    // The data is cleared before the item is deleted, so from here on AlbumOfItem and EntryOfItem
    // give null for it.
    list.SetItemData(item, 0);
    list.DeleteItem(item);
    // The image leaves the list last, after every index pointing past it has been lowered.
    if (removed.iImage >= 0 && m_pThumbnails)
        m_pThumbnails->Remove(removed.iImage);
}

// The items hold the album's entries: the manager must not unload it while they are listed.
void CObjectsView::ShowAlbumEntries(const CDSAlbum* album) {
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->SetShownAlbum(this, album);
}

bool CObjectsView::LoadAlbumWithProgress(CDSAlbum* album) {
    // An open index means the album is already loaded, and no progress is shown.
    if (album->IsIndexOpen())
        return true;
    CDSObjMgr* manager = GetDSObjMgr();
    int count = 0;
    // LoadProperties supplies the entry count that sizes the progress bar. If it fails, or there
    // is no manager, nothing is loaded.
    if (!manager || !album->LoadProperties(count))
        return false;
    BeginProgress(count);
    const bool loaded = manager->LoadAlbum(album, &ProgressStepCallback, FrameHandle());
    // A failed load ends the progress too, so no bar is left standing.
    EndProgress(1);
    return loaded;
}

LRESULT CObjectsView::ShowAlbum(CDSAlbum* album) {
    if (!album)
        return RM_E_NULLARG;
    Notify(WM_RM_SHOWDETAILS, 0, 0);
    Notify(WM_RM_STATUSTEXT, 0, reinterpret_cast<LPARAM>(""));
    CListCtrl& list = GetListCtrl();
    // The old items go before anything loads, and the window repaints at once, so no old thumbnail
    // stays on screen during a long load.
    list.DeleteAllItems();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_pCurrentItem = album;
    // Remove(-1) empties the whole thumbnail list, so new images start again at index 0, in step
    // with the new items.
    if (m_pThumbnails)
        m_pThumbnails->Remove(-1);
    CDSObjMgr* manager = GetDSObjMgr();
    // The album is registered as shown before loading, and it stays registered on the early
    // returns below.
    ShowAlbumEntries(album);
    CResType* kind = manager ? manager->GetResTypeOfAlbum(album) : nullptr;
    if (!kind)
        return RM_E_NOTARGET;
    // A secondary album is shown with no items and no error.
    if (kind->IsSecondaryAlbum(album))
        return 0;
    if (!LoadAlbumWithProgress(album)) {
        // Without a word the damaged album would look empty.
        CString message;
        message.Format(AppServices().LoadString(kAlbumUnreadableId), album->GetTitle().GetString());
        AppServices().MessageBoxText(message, MB_OK);
        return RM_E_NOTARGET;
    }
    list.SetImageList(m_pThumbnails.get(), LVSIL_NORMAL);
    // Album mode uses the spacing derived from the settings instead of kind mode's default icon
    // spacing.
    const CSize spacing = ResManagerIconSpacing(m_settings);
    list.SetIconSpacing(spacing.cx, spacing.cy);
    const int count = album->GetObjectCount();
    // Two progress runs of the same length follow: one while the album loads its thumbnails, one
    // while the items are appended.
    BeginProgress(count);
    album->LoadThumbnails(&ProgressStepCallback, FrameHandle());
    BeginProgress(count);
    POSITION pos = nullptr;
    for (CDSObj* entry = album->GetFirstObject(pos); entry != nullptr; entry = album->GetNextObject(pos)) {
        AppendEntryItem(entry);
        StepProgress();
    }
    list.Update(0);
    EndProgress(1);
    ShowCountText(kEntryCountTextId, 0);
    Notify(WM_RM_FILLSORTCHOICES, 0, reinterpret_cast<LPARAM>(static_cast<CObject*>(album)));
    return 0;
}

LRESULT CObjectsView::UpdateAlbumLabel(CDSAlbum* album) {
    // Only kind mode lists albums; in album mode the call returns RM_E_NULLARG, as for a null
    // album.
    if (!album || !GetShownKind())
        return RM_E_NULLARG;
    const int item = FindItemOfData(static_cast<CObject*>(album));
    // An album that is not listed is left alone, and the call still answers 0.
    if (item >= 0)
        GetListCtrl().SetItemText(item, 0, album->GetTitle());
    return 0;
}

void CObjectsView::OnAlbumChanged(CDSAlbum* album) {
    if (GetShownKind())
        UpdateAlbumLabel(album);
}

// The kind's list has it at its end, and so has the view.
void CObjectsView::OnAlbumCreated(CDSAlbum* album) {
    // Albums of another kind are ignored, and so is an album already listed, so a second report of
    // the same album adds no second item.
    CResType* kind = GetShownKind();
    CDSObjMgr* manager = GetDSObjMgr();
    if (!kind || !manager || manager->GetResTypeOfAlbum(album) != kind ||
        FindItemOfData(static_cast<CObject*>(album)) >= 0)
        return;
    AppendAlbumItem(album);
    ShowCountText(SelectedCount());
}

void CObjectsView::OnAlbumGoing(CDSAlbum* album, bool deleted) {
    if (GetShownAlbum() == album) {
        // The details show one of its entries: they let go first.
        Notify(WM_RM_SHOWDETAILS, 0, 0);
        GetListCtrl().DeleteAllItems();
        // Thumbnails not drawn yet are made from the entries that go.
        if (m_pThumbnails)
            m_pThumbnails->Remove(-1);
        // With no mode left, the commands that need an item are disabled until the tree shows
        // something.
        m_pCurrentItem = nullptr;
        ShowAlbumEntries(nullptr);
        return;
    }
    // In kind mode only a deleted album leaves the list; one that goes without being deleted keeps
    // its item. In album mode, another album's going changes nothing.
    const int item = deleted && GetShownKind() ? FindItemOfData(static_cast<CObject*>(album)) : -1;
    if (item < 0)
        return;
    // The data is cleared before deletion, as in RemoveItemWithImage.
    GetListCtrl().SetItemData(item, 0);
    GetListCtrl().DeleteItem(item);
}

LRESULT CObjectsView::UpdateObjectLabel(CDSObj* entry) {
    if (!entry || !GetShownAlbum())
        return RM_E_NULLARG;
    const int item = FindItemOfData(static_cast<CObject*>(entry));
    if (item >= 0)
        GetListCtrl().SetItemText(item, 0, entry->GetTitle());
    return 0;
}

LRESULT CObjectsView::SetDragBlocked(BYTE blocked) {
    m_bDragBlocked = blocked;
    return 0;
}

void CObjectsView::RunCommand(UINT commandId) {
    // The command is sent, not posted, so it runs through OnCommand and the command table before
    // this returns.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(commandId), 0), 0);
}

BOOL CObjectsView::IsEditingLabel() {
    return GetListCtrl().GetEditControl() != nullptr;
}

void CObjectsView::CancelLabelEdit() {
    // Escape ends the edit with the label unchanged, and OnEndLabelEdit then sees no text.
    if (CEdit* edit = GetListCtrl().GetEditControl())
        edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
}

int CObjectsView::CompareItems(LPARAM first, LPARAM second, LPARAM sortData) {
    // sortData is the shown kind or album, as MoveSelected and OnSort pass it, and first and
    // second are item data, so the list ends up in the model's own order. A null or other sortData
    // answers 0 and leaves the order alone.
    auto* item = reinterpret_cast<CObject*>(sortData);
    if (!item)
        return 0;
    if (item->IsKindOf(RUNTIME_CLASS(CResType)))
        return static_cast<CResType*>(item)->CompareAlbumOrder(reinterpret_cast<CDSAlbum*>(first),
                                                               reinterpret_cast<CDSAlbum*>(second));
    if (item->IsKindOf(RUNTIME_CLASS(CDSAlbum)))
        return static_cast<CDSAlbum*>(item)->CompareObjectOrder(reinterpret_cast<CDSObj*>(first),
                                                                reinterpret_cast<CDSObj*>(second));
    return 0;
}

BOOL CObjectsView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY)
        return CListView::OnChildNotify(message, wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT answer = 0;
    switch (header->code) {
    case LVN_ITEMCHANGED:
        answer = OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        break;
    case LVN_BEGINLABELEDIT:
        answer = OnBeginLabelEdit(*reinterpret_cast<const NMLVDISPINFO*>(lParam));
        break;
    case LVN_ENDLABELEDIT:
        answer = OnEndLabelEdit(*reinterpret_cast<const NMLVDISPINFO*>(lParam));
        break;
    case LVN_BEGINDRAG:
        answer = OnBeginDrag(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        break;
    case LVN_BEGINRDRAG:
        // Right-button drags are answered here and never reach the base class.
        answer = 1;
        break;
    case NM_DBLCLK:
        // A double click opens the selected album in kind mode and starts the slide show in album
        // mode; with nothing shown it does nothing.
        if (m_pCurrentItem)
            RunCommand(GetShownKind() ? ID_RM_OPEN : ID_RM_SLIDESHOW);
        break;
    default:
        return CListView::OnChildNotify(message, wParam, lParam, result);
    }
    // result may be null, so the answer is stored only when a pointer was given.
    if (result)
        *result = answer;
    return TRUE;
}

LRESULT CObjectsView::OnItemChanged(const NMLISTVIEW& change) {
    constexpr UINT kCounted = LVIF_STATE | LVIF_TEXT | LVIF_PARAM;
    // Only state, text and data changes matter. iItem -1 stands for a change to every item and is
    // ignored.
    if (change.iItem == -1 || !(change.uChanged & kCounted))
        return 0;
    const bool stateChanged = (change.uChanged & LVIF_STATE) != 0;
    const bool selected = (change.uNewState & LVIS_SELECTED) != 0;
    const bool wasSelected = (change.uOldState & LVIS_SELECTED) != 0;
    // Gaining and losing the selection are told apart from other state changes, such as focus.
    const bool selectionGained = stateChanged && selected && !wasSelected;
    const bool selectionLost = stateChanged && !selected && wasSelected;
    const bool textOrData = (change.uChanged & (LVIF_TEXT | LVIF_PARAM)) != 0;
    WPARAM notice = 0;
    LPARAM item = 0;
    if (CDSAlbum* album = AlbumOfItem(change.iItem)) {
        if (selectionGained) {
            CWaitCursor wait;
            // Selecting an album loads it under a wait cursor with progress. If the load fails,
            // the handler returns without telling the details or updating the count.
            if (!LoadAlbumWithProgress(album))
                return 1;
            notice = MAKELONG(0, kDetailsAlbum);
            item = reinterpret_cast<LPARAM>(static_cast<CObject*>(album));
        } else if (selectionLost) {
            // When an album loses the selection, the details move to the next selected album after
            // it. Only later items are searched; if none is found, the notice stays 0 and the
            // details are emptied.
            const int next = GetListCtrl().GetNextItem(change.iItem, LVNI_SELECTED);
            if (CDSAlbum* nextAlbum = next != -1 ? AlbumOfItem(next) : nullptr) {
                notice = MAKELONG(0, kDetailsAlbum);
                item = reinterpret_cast<LPARAM>(static_cast<CObject*>(nextAlbum));
            }
        } else if (textOrData) {
            // A changed label or data of an album whose selection did not change refreshes its
            // details.
            notice = MAKELONG(0, kDetailsAlbum);
            item = reinterpret_cast<LPARAM>(static_cast<CObject*>(album));
        }
    } else if (CDSObj* entry = EntryOfItem(change.iItem)) {
        // An entry's details show when it is selected, or when its label or data changes without a
        // deselection. Otherwise the zero notice empties them.
        if (selectionGained || (!selectionLost && textOrData)) {
            notice = MAKELONG(1, kDetailsObject);
            // The details get a newly allocated reference that pairs the shown album with the
            // entry.
            item = reinterpret_cast<LPARAM>(new ObjectRef{GetShownAlbum(), entry});
        }
    }
    // The frame is always told, even when the notice is 0.
    Notify(WM_RM_SHOWDETAILS, notice, item);
    if (m_pCurrentItem)
        ShowCountText(SelectedCount());
    return 0;
}

LRESULT CObjectsView::OnBeginLabelEdit(const NMLVDISPINFO& info) const {
    // A nonzero answer refuses the edit. That happens with nothing shown, or for a secondary album
    // in kind mode; entries can always be edited.
    if (!m_pCurrentItem)
        return 1;
    CResType* kind = GetShownKind();
    CDSAlbum* album = AlbumOfItem(info.item.iItem);
    return kind && album && kind->IsSecondaryAlbum(album) ? 1 : 0;
}

LRESULT CObjectsView::OnEndLabelEdit(const NMLVDISPINFO& info) {
    // The editor had the keyboard and is gone: the list takes it back, as the system's list does, unless
    // the user ended the edit by moving into another pane. Keys typed next act on the list, and Return
    // does not reach the sheet's button.
    const CWnd* focus = GetFocus();
    CFrameWnd* frame = GetParentFrame();
    if (!focus || !frame || !frame->IsChild(focus))
        SetFocus();
    // pszText is null when the edit was cancelled; answering 0 keeps the old label.
    if (!m_pCurrentItem || !info.item.pszText)
        return 0;
    const CString title(info.item.pszText);
    // A rename that answers 1 lets the list keep the typed label.
    if (GetShownKind()) {
        CDSAlbum* album = AlbumOfItem(info.item.iItem);
        return album ? RenameAlbum(album, title) : 0;
    }
    CDSObj* entry = EntryOfItem(info.item.iItem);
    return entry ? RenameEntry(entry, title) : 0;
}

// A title equal but for letter case counts as no change: nothing is written and the label keeps the title.
LRESULT CObjectsView::RenameAlbum(CDSAlbum* album, const CString& title) {
    // kind is non-null here, because OnEndLabelEdit calls this only in kind mode.
    CResType* kind = GetShownKind();
    if (title.CompareNoCase(album->GetTitle()) == 0)
        return 0;
    // A name the kind refuses is reported with its text, and the label stays as it was.
    if (!kind->IsValidAlbumName(title)) {
        CString message;
        message.Format(AppServices().LoadString(62058), title.GetString());
        AppServices().MessageBoxText(message, MB_OK);
        return 0;
    }
    // The old title is kept so a failed save can put it back; the properties are then exchanged
    // again so they agree with the restored title.
    const CString oldTitle = album->GetTitle();
    album->SetTitle(title);
    album->ExchangeProperty(FALSE);
    if (!album->SaveIndex()) {
        album->SetTitle(oldTitle);
        album->ExchangeProperty(FALSE);
        return 0;
    }
    // After a successful save, the tree relabels the album and the details show it afresh.
    Notify(WM_RM_TREEUPDATEALBUM, 0, reinterpret_cast<LPARAM>(static_cast<CObject*>(album)));
    Notify(WM_RM_SHOWDETAILS, MAKELONG(1, kDetailsAlbum),
           reinterpret_cast<LPARAM>(static_cast<CObject*>(album)));
    return 1;
}

LRESULT CObjectsView::RenameEntry(CDSObj* entry, const CString& title) {
    // Works like RenameAlbum, but with no name check: the title goes into the entry's XML, and the
    // shown album saves the entry's info.
    CDSAlbum* album = GetShownAlbum();
    if (title.CompareNoCase(entry->GetTitle()) == 0)
        return 0;
    const CString oldTitle = entry->GetTitle();
    entry->SetTitle(title);
    entry->ExchangeXml(FALSE);
    // On a failed save the old title comes back, and the label keeps it.
    if (!album->SaveObjectInfo(entry)) {
        entry->SetTitle(oldTitle);
        entry->ExchangeXml(FALSE);
        return 0;
    }
    Notify(WM_RM_SHOWDETAILS, MAKELONG(1, kDetailsObject),
           reinterpret_cast<LPARAM>(new ObjectRef{album, entry}));
    return 1;
}
