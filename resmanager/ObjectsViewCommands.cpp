// The object view's commands on albums (kind mode) and entries (album mode), their states, and the
// context menu that offers them.

#include "albums/BrowseFileDlg.h"
#include "albums/BrowseFileSettingsDlg.h"
#include "albums/DiaShowViewer.h"
#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandMap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "resmanager/DroppedFiles.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/RefusedEntry.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerThumbnailSettings.h"

namespace {

constexpr UINT kNewAlbumNameId = 62016;
constexpr UINT kDeleteAlbumsQuestionId = 62017;
constexpr UINT kRemoveEntriesQuestionId = 62018;
constexpr UINT kNewMenuId = 62019;
constexpr UINT kRenameMenuId = 62020;
constexpr UINT kDeleteMenuId = 62021;
constexpr UINT kSelectAllMenuId = 62022;
constexpr UINT kDuplicateMenuId = 62024;
constexpr UINT kNewEntryNameId = 62053;
// These messages are shown when an album has relative objects or an entry is relative, and so
// stays.
constexpr UINT kAlbumKeptId = 65519;
constexpr UINT kEntryKeptId = 65520;
// The filter string of the file dialog in OnNew.
constexpr UINT kPictureFilterId = 251;

// Item data and frame messages carry objects as CObject pointers turned into LPARAM.
LPARAM AsParam(CObject* object) {
    return reinterpret_cast<LPARAM>(object);
}

} // namespace

// Each command id maps to a handler; ids not found here fall through to CListView in OnCommand and
// HasCommandHandler.
const CommandEntry<CObjectsView> CObjectsView::kCommands[] = {
    {ID_RM_NEW, 0, &CObjectsView::OnNew},
    {ID_RM_RENAME, 0, &CObjectsView::OnRename},
    {ID_RM_DELETE, 0, &CObjectsView::OnDelete},
    {ID_RM_SELECTALL, 0, &CObjectsView::OnSelectAll},
    {ID_RM_DUPLICATE, 0, &CObjectsView::OnDuplicate},
    {ID_RM_OPEN, 0, &CObjectsView::OnOpen},
    {ID_RM_TOFRONT, 0, &CObjectsView::OnMoveToFront},
    {ID_RM_UP, 0, &CObjectsView::OnMoveUp},
    {ID_RM_DOWN, 0, &CObjectsView::OnMoveDown},
    {ID_RM_TOBACK, 0, &CObjectsView::OnMoveToBack},
    {ID_RM_SORTASCENDING, 0, &CObjectsView::OnSortAscending},
    {ID_RM_SORTDESCENDING, 0, &CObjectsView::OnSortDescending},
    {ID_RM_SLIDESHOW, 0, &CObjectsView::OnSlideShow},
    {ID_RM_THUMBSETTINGS, 0, &CObjectsView::OnThumbnailSettings},
};

// Commands without an update entry here, such as the move and sort commands, get their state from
// the base class.
const UpdateEntry<CObjectsView> CObjectsView::kUpdates[] = {
    {ID_RM_NEW, &CObjectsView::OnUpdateNeedsItem},
    {ID_RM_SELECTALL, &CObjectsView::OnUpdateNeedsItem},
    {ID_RM_OPEN, &CObjectsView::OnUpdateNeedsSelection},
    {ID_RM_RENAME, &CObjectsView::OnUpdateNeedsSelection},
    {ID_RM_DELETE, &CObjectsView::OnUpdateNeedsSelection},
    {ID_RM_DUPLICATE, &CObjectsView::OnUpdateNeedsSelection},
};

BOOL CObjectsView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A command handled from the table never reaches the base class.
    return DispatchCommand(*this, kCommands, wParam) || CListView::OnCommand(wParam, lParam);
}

BOOL CObjectsView::HasCommandHandler(UINT id) const {
    return HasCommand<CObjectsView>(kCommands, id) || CListView::HasCommandHandler(id);
}

BOOL CObjectsView::OnUpdateCommandUI(CCmdUI* cmdUI) {
    return DispatchUpdate(*this, kUpdates, cmdUI) || CListView::OnUpdateCommandUI(cmdUI);
}

void CObjectsView::OnUpdateNeedsItem(CCmdUI* cmdUI) {
    // New and Select All need only a mode, not a selection.
    cmdUI->Enable(m_pCurrentItem != nullptr);
}

void CObjectsView::OnUpdateNeedsSelection(CCmdUI* cmdUI) {
    // Open, Rename, Delete and Duplicate need a usable selection. Selecting only secondary albums,
    // or entries of a read-only album, leaves them disabled.
    cmdUI->Enable(m_pCurrentItem != nullptr && CountUsableSelected() != 0);
}

void CObjectsView::OnNew() {
    SetFocus();
    if (CResType* kind = GetShownKind()) {
        NewAlbum(kind);
    } else if (CDSAlbum* album = GetShownAlbum()) {
        // A kind without a file of its own (type 12) is not among the library's kinds 0 to 3, so every
        // kind shown here takes files.
        CResType* albumKind = GetWritableKind(album);
        // A read-only album takes no files.
        if (!albumKind)
            return;
        const CString filter = AppServices().LoadString(kPictureFilterId);
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, filter, this);
        if (dialog.DoModal() != IDOK)
            return;
        std::vector<CString> paths;
        // GetSelectedPaths advances pos to the next selected file.
        for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
            paths.push_back(dialog.GetSelectedPaths(pos));
        const int added = AddFilesToAlbum(album, albumKind, paths);
        ShowCountText(kEntryCountTextId, SelectedCount());
        // If any file did not become an entry, the report of files left out is shown.
        if (added < static_cast<int>(paths.size()))
            ReportFilesNotAdded();
    }
    GetListCtrl().Update(0);
}

void CObjectsView::NewAlbum(CResType* kind) {
    CDSObjMgr* manager = GetDSObjMgr();
    // The name is made unique within the kind from the base string, and it is also the key
    // FindAlbumByTitle looks up afterwards.
    const CString name = kind->MakeUniqueAlbumName(AppServices().LoadString(kNewAlbumNameId));
    if (!manager || !manager->CreateAlbum(kind, name))
        return;
    CDSAlbum* album = kind->FindAlbumByTitle(name);
    if (!album)
        return;
    Notify(WM_RM_TREEUPDATEALBUM, 0, AsParam(album));
    // The view listed it when the manager told of it.
    const int item = FindItemOfData(static_cast<CObject*>(album));
    if (item >= 0)
        GetListCtrl().EditLabel(item);
    ShowCountText(kAlbumCountTextId, SelectedCount());
}

int CObjectsView::AddFilesToAlbum(CDSAlbum* album, CResType* kind, const std::vector<CString>& paths) {
    CDSObjMgr* manager = GetDSObjMgr();
    if (!manager || paths.empty())
        return 0;
    // Items are appended only when the album is the one shown; otherwise the entries are added
    // without touching the list.
    const bool listed = GetShownAlbum() == album;
    BeginProgress(static_cast<int>(paths.size()));
    const CString name = AppServices().LoadString(kNewEntryNameId);
    int added = 0;
    for (const CString& path : paths) {
        // Each path becomes a new entry of the kind, and the progress steps once per path whether
        // or not the file was added.
        CDSObj* entry = manager->NewObjectOfKind(kind, true, true, path);
        if (entry && AddNamedEntry(*manager, album, entry, name)) {
            ++added;
            if (listed)
                AppendEntryItem(entry);
        }
        StepProgress();
    }
    GetListCtrl().Update(0);
    EndProgress(0);
    return added;
}

void CObjectsView::OnRename() {
    // Only the first selected item is edited.
    const int item = GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
    if (item != -1)
        GetListCtrl().EditLabel(item);
}

void CObjectsView::OnDelete() {
    // While a label is edited, Delete acts on the label's text, as in OnSelectAll.
    if (CEdit* edit = GetListCtrl().GetEditControl()) {
        edit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    if (CResType* kind = GetShownKind())
        DeleteAlbums(kind);
    else if (CDSAlbum* album = GetShownAlbum(); album && GetWritableKind(album))
        RemoveEntries(album);
}

void CObjectsView::DeleteAlbums(CResType* kind) {
    CDSObjMgr* manager = GetDSObjMgr();
    // The question states the usable count, which leaves out secondary albums: 4 selected with 1
    // secondary asks about 3.
    const int usable = CountUsableSelected();
    if (!manager || usable == 0)
        return;
    CString question;
    question.Format(AppServices().LoadString(kDeleteAlbumsQuestionId), usable, kind->GetName().GetString());
    if (AppServices().MessageBoxText(question, MB_YESNO) != IDYES)
        return;
    BeginProgress(usable);
    // The details view lets go of whatever it shows before any album goes.
    Notify(WM_RM_SHOWDETAILS, MAKELONG(1, kDetailsNothing), 0);
    std::vector<int> deleted;
    for (int item : GetSelectedItems()) {
        CDSAlbum* album = AlbumOfItem(item);
        if (!album || kind->IsSecondaryAlbum(album))
            continue;
        // An album with relative objects stays, with one message for each such album.
        if (album->HasRelativeObjects()) {
            AppServices().MessageBox(kAlbumKeptId, MB_OK);
            continue;
        }
        // The tree lets go of the node while the album still exists: it finds the node by the pointer.
        Notify(WM_RM_TREEDELETEALBUM, 0, AsParam(album));
        // The item's data is cleared while the manager deletes the album, so no lookup by pointer
        // finds the item meanwhile, and the indices collected in deleted stay valid.
        GetListCtrl().SetItemData(item, 0);
        if (manager->DeleteAlbum(album)) {
            deleted.push_back(item);
        } else {
            // On failure the item gets its album back, and the tree lists again the album it had
            // let go.
            GetListCtrl().SetItemData(item, static_cast<DWORD_PTR>(AsParam(album)));
            Notify(WM_RM_TREEUPDATEALBUM, 0, AsParam(album));
        }
    }
    // Items are deleted from the back. With items 2 and 5, deleting 5 first leaves 2 in place,
    // whereas deleting 2 first would move 5 to 4.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
        GetListCtrl().DeleteItem(*it);
        StepProgress();
    }
    GetListCtrl().Update(0);
    EndProgress(0);
    ShowCountText(kAlbumCountTextId, SelectedCount());
}

void CObjectsView::RemoveEntries(CDSAlbum* album) {
    CListCtrl& list = GetListCtrl();
    // Every selected item is counted, since OnDelete calls this only for a writable album.
    const std::vector<int> noted = GetSelectedItems();
    if (noted.empty())
        return;
    CString question;
    question.Format(AppServices().LoadString(kRemoveEntriesQuestionId), static_cast<int>(noted.size()),
                    album->GetTitle().GetString());
    if (AppServices().MessageBoxText(question, MB_YESNO) != IDYES)
        return;
    BeginProgress(static_cast<int>(noted.size()));
    Notify(WM_RM_SHOWDETAILS, MAKELONG(1, kDetailsNothing), 0);
    // Deselecting everything first lets the kept entries be reselected on their own once the
    // removal is done.
    for (int item : noted)
        list.SetItemState(item, 0, LVIS_SELECTED);
    std::vector<CDSObj*> kept;
    bool keptShown = false;
    // The back-to-front walk keeps the indices still to come valid while RemoveItemWithImage
    // deletes items.
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
        CDSObj* entry = EntryOfItem(*it);
        if (entry && entry->IsRelative()) {
            kept.push_back(entry);
            // One message for the whole command, however many entries stay.
            if (!keptShown)
                AppServices().MessageBox(kEntryKeptId, MB_OK);
            keptShown = true;
        } else if (entry && album->RemoveObjects(entry)) {
            RemoveItemWithImage(*it);
        }
        StepProgress();
    }
    // Kept entries are found again by pointer, because removals have moved their indices. From
    // items 1, 3 and 6 with 3 kept, it now sits at 2.
    for (CDSObj* entry : kept) {
        const int item = FindItemOfData(static_cast<CObject*>(entry));
        if (item != -1)
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    list.Update(0);
    EndProgress(0);
    // The entries' count text: the albums' one would name the entries albums.
    ShowCountText(kEntryCountTextId, SelectedCount());
}

// While a label is edited, the keys of the label's text are meant: a Delete after them takes text, not
// every item.
void CObjectsView::OnSelectAll() {
    CListCtrl& list = GetListCtrl();
    if (CEdit* edit = list.GetEditControl()) {
        edit->SetSel(0, -1);
        return;
    }
    for (int item = 0; item < list.GetItemCount(); ++item)
        list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
}

void CObjectsView::OnDuplicate() {
    CDSObjMgr* manager = GetDSObjMgr();
    const int usable = CountUsableSelected();
    // Nothing happens without a manager, a mode or a usable selection.
    if (!manager || !m_pCurrentItem || usable == 0)
        return;
    BeginProgress(usable);
    CResType* kind = GetShownKind();
    CDSAlbum* shownAlbum = GetShownAlbum();
    // The pointers are gathered before any copy is made, so the loop works from the selection as
    // it stood while copies add items.
    std::vector<CObject*> sources;
    for (int item : GetSelectedItems())
        sources.push_back(reinterpret_cast<CObject*>(GetListCtrl().GetItemData(item)));
    for (CObject* source : sources) {
        if (kind) {
            auto* album = static_cast<CDSAlbum*>(source);
            // Secondary albums are skipped, as CountUsableSelected leaves them out.
            if (!album || kind->IsSecondaryAlbum(album))
                continue;
            CDSAlbum* copy = manager->DuplicateAlbumFile(album);
            if (!copy)
                continue;
            // The copy gets a unique title built from the source's title; a failed save skips the
            // tree update and the progress step.
            copy->SetTitle(kind->MakeUniqueAlbumName(album->GetTitle()));
            copy->ExchangeProperty(FALSE);
            // Listed already, when the manager told of the copy; its title follows when the index is saved.
            if (!copy->SaveIndex())
                continue;
            Notify(WM_RM_TREEUPDATEALBUM, 0, AsParam(copy));
            StepProgress();
        } else {
            auto* entry = static_cast<CDSObj*>(source);
            CDSObj* clone = entry ? entry->Clone() : nullptr;
            if (!clone)
                continue;
            CString name;
            // The clone's title is made unique within the shown album from the source's title.
            shownAlbum->MakeUniqueObjectName(name, entry->GetTitle());
            clone->SetTitle(name);
            // A clone the album refuses is handed to ReleaseRefusedEntry; an accepted one is
            // listed at the end with its thumbnail.
            if (!shownAlbum->AddObjects(clone))
                ReleaseRefusedEntry(*manager, clone);
            else
                AppendEntryItem(clone);
            StepProgress();
            GetListCtrl().Update(0);
        }
    }
    EndProgress(0);
    ShowCountText(kind ? kAlbumCountTextId : kEntryCountTextId, SelectedCount());
}

void CObjectsView::OnOpen() {
    // While a label is edited, Return commits the edit instead of opening.
    if (CEdit* edit = GetListCtrl().GetEditControl()) {
        edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    CResType* kind = GetShownKind();
    if (!kind)
        return;
    // Only kind mode opens anything. The first selected album, unless it is secondary, is selected
    // in the tree after the details are emptied.
    const int item = GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
    CDSAlbum* album = item != -1 ? AlbumOfItem(item) : nullptr;
    if (!album || kind->IsSecondaryAlbum(album))
        return;
    Notify(WM_RM_SHOWDETAILS, 0, 0);
    Notify(WM_RM_TREESELECTALBUM, 0, AsParam(album));
}

void CObjectsView::MoveSelected(UINT commandId) {
    CListCtrl& list = GetListCtrl();
    // Moves need exactly one selected item.
    if (list.GetSelectedCount() != 1)
        return;
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    bool moved = false;
    if (CResType* kind = GetShownKind()) {
        CDSAlbum* album = AlbumOfItem(item);
        if (!album || kind->IsSecondaryAlbum(album))
            return;
        using Move = bool (CResType::*)(CDSAlbum*);
        // The tables' order (front, up, down, back) must match the four consecutive command ids
        // from ID_RM_TOFRONT on, because the difference picks the move. The second id, for
        // example, gives index 1, up.
        static constexpr Move kMoves[] = {&CResType::MoveAlbumToFront, &CResType::MoveAlbumUp,
                                          &CResType::MoveAlbumDown, &CResType::MoveAlbumToBack};
        // Taken out before the call: gcc's bounds check misreads an index inside a member call.
        const Move move = kMoves[commandId - ID_RM_TOFRONT];
        moved = (kind->*move)(album);
        // The tree reorders only when the kind's album order actually changed.
        if (moved)
            Notify(WM_RM_TREESORTALBUMS, 0, AsParam(kind));
    } else if (CDSAlbum* album = GetShownAlbum()) {
        CDSObj* entry = EntryOfItem(item);
        if (!entry)
            return;
        using Move = bool (CDSAlbum::*)(CDSObj*);
        static constexpr Move kMoves[] = {&CDSAlbum::MoveObjectToFront, &CDSAlbum::MoveObjectUp,
                                          &CDSAlbum::MoveObjectDown, &CDSAlbum::MoveObjectToBack};
        const Move move = kMoves[commandId - ID_RM_TOFRONT];
        moved = (album->*move)(entry);
    }
    // Resorting by CompareItems makes the list follow the model's new order.
    if (moved)
        list.SortItems(&CObjectsView::CompareItems, reinterpret_cast<DWORD_PTR>(m_pCurrentItem));
}

void CObjectsView::OnSort(bool ascending) {
    // The sort key is whatever the frame answers for its current sort choice.
    const int key = static_cast<int>(Notify(WM_RM_GETSORTCHOICE));
    if (CResType* kind = GetShownKind()) {
        kind->SortAlbums(key, ascending);
        GetListCtrl().SortItems(&CObjectsView::CompareItems, reinterpret_cast<DWORD_PTR>(m_pCurrentItem));
        // In kind mode the tree reorders its albums too.
        Notify(WM_RM_TREESORTALBUMS, 0, AsParam(kind));
    } else if (CDSAlbum* album = GetShownAlbum()) {
        album->Sort(key, ascending);
        GetListCtrl().SortItems(&CObjectsView::CompareItems, reinterpret_cast<DWORD_PTR>(m_pCurrentItem));
    }
}

void CObjectsView::OnSlideShow() {
    const int item = GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
    // The slide show starts at the first selected entry. In kind mode that item is an album, so
    // nothing happens.
    CDSObj* entry = item != -1 ? EntryOfItem(item) : nullptr;
    if (entry)
        CDiaShowViewer::Start(GetShownAlbum(), entry, this);
}

void CObjectsView::OnThumbnailSettings() {
    CBrowseFileSettingsDlg dialog(this);
    // The dialog starts from the current settings and the resource manager's profile section.
    dialog.SetSettings(m_settings);
    dialog.SetSection(kResManagerThumbnailSection);
    if (dialog.DoModal() != IDOK)
        return;
    const BrowseThumbnailSettings chosen = dialog.GetSettings();
    CListCtrl& list = GetListCtrl();
    // New colours apply at once, with a full repaint.
    if (chosen.backgroundColor != m_settings.backgroundColor || chosen.textColor != m_settings.textColor) {
        m_settings.backgroundColor = chosen.backgroundColor;
        m_settings.textColor = chosen.textColor;
        list.SetBkColor(m_settings.backgroundColor);
        list.SetTextBkColor(m_settings.backgroundColor);
        list.SetTextColor(m_settings.textColor);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    bool newLayout = false;
    if (chosen.spacingX != m_settings.spacingX || chosen.spacingY != m_settings.spacingY) {
        m_settings.spacingX = chosen.spacingX;
        m_settings.spacingY = chosen.spacingY;
        newLayout = true;
    }
    // A new size needs a new thumbnail list, which MakeThumbnailList builds at that size.
    if (chosen.thumbWidth != m_settings.thumbWidth || chosen.thumbHeight != m_settings.thumbHeight) {
        m_settings.thumbWidth = chosen.thumbWidth;
        m_settings.thumbHeight = chosen.thumbHeight;
        // The list must not keep the handle of the list that goes.
        if (GetShownAlbum())
            list.SetImageList(nullptr, LVSIL_NORMAL);
        MakeThumbnailList();
        newLayout = true;
    }
    // In album mode, a new spacing or size reloads the album so every thumbnail is made again. In
    // kind mode the values are only stored, and they take effect when an album is next shown.
    if (CDSAlbum* album = GetShownAlbum(); newLayout && album) {
        const CSize spacing = ResManagerIconSpacing(m_settings);
        list.SetIconSpacing(spacing.cx, spacing.cy);
        list.SetImageList(m_pThumbnails.get(), LVSIL_NORMAL);
        ShowAlbum(album);
    }
}

void CObjectsView::OnContextMenu(CWnd* window, CPoint point) {
    // No menu appears with nothing shown, during the view's own drag, or for a click in another
    // window.
    if (!m_pCurrentItem || m_bDragging || window != this)
        return;
    CListCtrl& list = GetListCtrl();
    // (-1, -1) means the menu was called up from the keyboard. It then opens 5 pixels inside the
    // first selected item's label, or inside the client area when nothing is selected.
    if (point.x == -1 && point.y == -1) {
        CRect anchor;
        const int item = list.GetNextItem(-1, LVNI_SELECTED);
        if (item == -1 || !list.GetItemRect(item, &anchor, LVIR_LABEL))
            GetClientRect(&anchor);
        point = anchor.TopLeft();
        ClientToScreen(&point);
        point.Offset(5, 5);
    }
    CDSAlbum* album = GetShownAlbum();
    // A read-only album offers no menu.
    if (album && !GetWritableKind(album))
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    auto add = [&menu](UINT textId, UINT command) {
        menu.AppendMenu(MF_STRING, command, AppServices().LoadString(textId));
    };
    add(kNewMenuId, ID_RM_NEW);
    // Without a usable selection only New and Select All are offered; with one, Duplicate, Rename
    // and Delete come between them.
    if (CountUsableSelected() == 0) {
        menu.AppendMenu(MF_SEPARATOR);
        add(kSelectAllMenuId, ID_RM_SELECTALL);
    } else {
        add(kDuplicateMenuId, ID_RM_DUPLICATE);
        add(kRenameMenuId, ID_RM_RENAME);
        add(kDeleteMenuId, ID_RM_DELETE);
        menu.AppendMenu(MF_SEPARATOR);
        add(kSelectAllMenuId, ID_RM_SELECTALL);
    }
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}
