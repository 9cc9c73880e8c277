// The object view's own drag of entries onto an album in the tree (a mouse capture with a drag image),
// and drops of picture files from the desktop.

#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/base/Resource.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageList.h"
#include "resmanager/DroppedFiles.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/RefusedEntry.h"
#include "resmanager/ResManagerMessages.h"

namespace {

constexpr UINT kRefusedCursorId = 148;
constexpr UINT kMoveCursorId = 149;
constexpr UINT kCopyCursorId = 717;

void ShowCursor(UINT id) {
    SetCursor(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
}

// The high bit of GetAsyncKeyState is set while the key is down at the moment of the call, not
// when the current message was queued.
bool IsControlDown() {
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Packs the screen point into the low and high words, each coordinate cut to 16 bits; for example
// (-5, 300) becomes 0xFFFB in the low word and 300 in the high word.
LPARAM ScreenPointParam(CPoint point) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

} // namespace

// A drag starts only from an item of a shown album. Only a single selection gets a drag image,
// made from that item; several selected entries are dragged with the cursor alone. The refused
// cursor stays until the first move finds a target. The capture keeps mouse messages coming here
// while the pointer is over the tree.
LRESULT CObjectsView::OnBeginDrag(const NMLISTVIEW& start) {
    if (m_bDragBlocked)
        return 1;
    if (!GetShownAlbum() || start.iItem == -1)
        return 0;
    CListCtrl& list = GetListCtrl();
    const UINT selected = list.GetSelectedCount();
    if (selected == 0)
        return 0;
    if (selected == 1) {
        CPoint origin;
        m_pDragImage.reset(list.CreateDragImage(list.GetNextItem(-1, LVNI_SELECTED), &origin));
        if (m_pDragImage) {
            CImageList::DragShowNolock(TRUE);
            m_pDragImage->SetDragCursorImage(0, CPoint(0, 0));
            m_pDragImage->BeginDrag(0, CPoint(0, 0));
            CPoint screen(start.ptAction);
            ClientToScreen(&screen);
            CImageList::DragEnter(nullptr, screen);
        }
    }
    ShowCursor(kRefusedCursorId);
    SetCapture();
    SetFocus();
    m_bDragging = 1;
    return 0;
}

// An album is a target only if it differs from the shown one, has the same resource type and is
// not a secondary album of that type. A null target, no shown album or no manager refuses the
// drop.
bool CObjectsView::IsValidDragTarget(CDSAlbum* target) const {
    CDSAlbum* shown = GetShownAlbum();
    CDSObjMgr* manager = GetDSObjMgr();
    if (!target || !shown || !manager || target == shown)
        return false;
    CResType* targetKind = manager->GetResTypeOfAlbum(target);
    CResType* shownKind = manager->GetResTypeOfAlbum(shown);
    return targetKind && targetKind->IsSameType(shownKind) && !targetKind->IsSecondaryAlbum(target);
}

// The tree gets the screen point and the drag image, and its reply is read as the album under the
// point, or null. The cursor then shows refusal, copy or move.
void CObjectsView::ShowDragFeedback(CPoint screenPoint, bool copy) {
    auto* target = reinterpret_cast<CDSAlbum*>(Notify(WM_RM_TREEDRAGOVER, ScreenPointParam(screenPoint),
                                                      reinterpret_cast<LPARAM>(m_pDragImage.get())));
    if (!IsValidDragTarget(target))
        ShowCursor(kRefusedCursorId);
    else
        ShowCursor(copy ? kCopyCursorId : kMoveCursorId);
}

// With nothing selected, the move is swallowed: neither the image nor the cursor changes, and the
// base handler never sees it.
void CObjectsView::OnMouseMove(UINT flags, CPoint point) {
    if (m_bDragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (GetListCtrl().GetSelectedCount() == 0)
            return;
        if (m_pDragImage)
            CImageList::DragMove(screen);
        ShowDragFeedback(screen, IsControlDown());
    }
    CListView::OnMouseMove(flags, point);
}

// Ctrl pressed or released during a drag switches the cursor at once, from the key message itself,
// without waiting for the next mouse move.
void CObjectsView::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if (m_bDragging && key == VK_CONTROL) {
        CPoint screen;
        GetCursorPos(&screen);
        ShowDragFeedback(screen, true);
    }
    CListView::OnKeyDown(key, repeatCount, flags);
}

void CObjectsView::OnKeyUp(UINT key, UINT repeatCount, UINT flags) {
    if (m_bDragging && key == VK_CONTROL) {
        CPoint screen;
        GetCursorPos(&screen);
        ShowDragFeedback(screen, false);
    }
    CListView::OnKeyUp(key, repeatCount, flags);
}

// Returns RM_E_NOTARGET when no drag is on. Otherwise it releases the capture, takes down and
// frees any drag image and restores the arrow.
LRESULT CObjectsView::EndDrag() {
    if (!m_bDragging)
        return RM_E_NOTARGET;
    ReleaseCapture();
    if (m_pDragImage) {
        CImageList::DragLeave(nullptr);
        CImageList::EndDrag();
        m_pDragImage.reset();
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_bDragging = 0;
    return 0;
}

// A new press clears the block, so the next begin-drag notification starts a drag again.
void CObjectsView::OnLButtonDown(UINT flags, CPoint point) {
    m_bDragBlocked = 0;
    CListView::OnLButtonDown(flags, point);
}

// A right press during a drag cancels it with no drop, and the press does not reach the list.
void CObjectsView::OnRButtonDown(UINT flags, CPoint point) {
    if (m_bDragging) {
        EndDrag();
        return;
    }
    CListView::OnRButtonDown(flags, point);
}

// The capture and image are given up before the tree is asked for the album under the release
// point. Only a valid target receives the entries.
void CObjectsView::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bDragging) {
        EndDrag();
        auto* target = reinterpret_cast<CDSAlbum*>(Notify(WM_RM_TREEDROP));
        if (IsValidDragTarget(target))
            DropOnAlbum(target, IsControlDown());
    }
    CListView::OnLButtonUp(flags, point);
}

// Each selected entry is cloned and offered to the target. A clone the target refuses goes to
// ReleaseRefusedEntry, and only accepted items are remembered for the move step.
void CObjectsView::DropOnAlbum(CDSAlbum* target, bool copyWanted) {
    CDSObjMgr* manager = GetDSObjMgr();
    CDSAlbum* shown = GetShownAlbum();
    const std::vector<int> selected = GetSelectedItems();
    BeginProgress(static_cast<int>(selected.size()));
    std::vector<int> accepted;
    for (int item : selected) {
        CDSObj* entry = EntryOfItem(item);
        CDSObj* clone = entry ? entry->Clone() : nullptr;
        if (clone && target->AddObjects(clone))
            accepted.push_back(item);
        else if (clone)
            ReleaseRefusedEntry(*manager, clone);
        StepProgress();
    }
    EndProgress(1);
    Notify(WM_RM_TREEUPDATEALBUM, 0, reinterpret_cast<LPARAM>(static_cast<CObject*>(target)));
    // Ctrl is read again at the release: held, the entries stay where they are.
    if (copyWanted || accepted.empty())
        return;
    BeginProgress(GetListCtrl().GetItemCount());
    Notify(WM_RM_SHOWDETAILS, MAKELONG(1, kDetailsNothing), 0);
    // Removal runs from the last accepted index back, so earlier indices stay valid. With {2, 5},
    // item 5 goes first and 2 still names the same item, while going forward would make 5 point at
    // the former item 6.
    for (auto it = accepted.rbegin(); it != accepted.rend(); ++it) {
        CDSObj* entry = EntryOfItem(*it);
        if (entry && shown->RemoveObjects(entry))
            RemoveItemWithImage(*it);
        StepProgress();
    }
    GetListCtrl().Update(0);
    EndProgress(1);
}

// -1 means no item carries the drop highlight.
void CObjectsView::ClearDropHighlight() {
    if (m_nDropIndex != -1)
        GetListCtrl().SetItemState(m_nDropIndex, 0, LVIS_DROPHILITED);
    m_nDropIndex = -1;
}

// Over a shown album, files can only be copied in, and only if its kind is writable; nothing is
// highlighted. In a listing of albums, the album under the point is highlighted, and the old
// highlight is cleared when the point moves to another item. Empty space and secondary albums get
// the base handler's effect.
DROPEFFECT CObjectsView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
    if (CDSAlbum* album = GetShownAlbum())
        return GetWritableKind(album) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    CResType* kind = GetShownKind();
    if (!kind)
        return CListView::OnDragOver(data, keyState, point);
    const int hit = GetListCtrl().HitTest(point);
    if (hit != m_nDropIndex)
        ClearDropHighlight();
    CDSAlbum* album = hit != -1 ? AlbumOfItem(hit) : nullptr;
    if (!album || kind->IsSecondaryAlbum(album))
        return CListView::OnDragOver(data, keyState, point);
    GetListCtrl().SetItemState(hit, LVIS_DROPHILITED, LVIS_DROPHILITED);
    m_nDropIndex = hit;
    return DROPEFFECT_COPY;
}

void CObjectsView::OnDragLeave() {
    ClearDropHighlight();
    CListView::OnDragLeave();
}

// The target is chosen as in OnDragOver, but in an album listing the point must lie on the item
// itself. The highlight is cleared whether or not the files were taken.
BOOL CObjectsView::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
    bool taken = false;
    if (m_pCurrentItem) {
        const std::vector<CString> files = ReadDroppedFiles(data);
        CDSAlbum* target = nullptr;
        CResType* kind = nullptr;
        if (CDSAlbum* shown = GetShownAlbum()) {
            // A built-in album is the shipped library's: nothing is written into it.
            kind = GetWritableKind(shown);
            target = kind ? shown : nullptr;
        } else if ((kind = GetShownKind()) != nullptr) {
            UINT flags = 0;
            const int hit = GetListCtrl().HitTest(point, &flags);
            CDSAlbum* album = hit != -1 && (flags & LVHT_ONITEM) ? AlbumOfItem(hit) : nullptr;
            target = album && !kind->IsSecondaryAlbum(album) ? album : nullptr;
        }
        if (!files.empty() && target) {
            const int added = AddFilesToAlbum(target, kind, files);
            taken = added > 0;
            ShowCountText(GetShownKind() ? kAlbumCountTextId : kEntryCountTextId, 0);
            // Some files were not added, for example 2 of 5, so a report is shown.
            if (added < static_cast<int>(files.size()))
                ReportFilesNotAddedAfterDrop(this);
        }
    }
    ClearDropHighlight();
    // The dragging program learns that the drop was taken when an entry was added, else the base answers.
    const BOOL answer = CListView::OnDrop(data, effect, point);
    return taken ? TRUE : answer;
}

// A message that ShowReportAfterDrop takes is answered with 0 and is kept from the base.
BOOL CObjectsView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!ShowReportAfterDrop(message))
        return CListView::OnWndMsg(message, wParam, lParam, result);
    *result = 0;
    return TRUE;
}
