// Node data belongs to the object manager: a kind node holds its CResType, an album node its CDSAlbum.
// The view tells them apart by class. Albums of a kind's second list (the built-in ones) are never shown
// here, and nothing here writes into them.

#include "resmanager/AlbumsView.h"

#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/ImageList.h"
#include "resmanager/DroppedFiles.h"
#include "resmanager/FrameMessage.h"
#include "resmanager/ResManagerMessages.h"

#include <vector>

// Lets the framework create the view at runtime from its class information, matching
// DECLARE_DYNCREATE in the header.
IMPLEMENT_DYNCREATE(CAlbumsView, CTreeView)

namespace {

// Kinds that the tree leaves out.
constexpr int kHiddenTypeIds[] = {9, 13};
// Both images are indices into the list loaded in OnCreate; every node, kind or album, gets 0 at
// rest and 1 while selected.
constexpr int kNodeImage = 0;
constexpr int kSelectedNodeImage = 1;
constexpr int kImageSize = 16;
// Pixels of this colour in the tree bitmap are drawn transparent.
constexpr COLORREF kImageMask = RGB(255, 0, 255);
// OnCustomDraw gives this colour to the text of every node.
constexpr COLORREF kItemText = RGB(255, 0, 0);

constexpr UINT kTitleRefused = 62058;
constexpr UINT kDroppedEntryTitle = 62053;

// Node data is a pointer to an object of a CObject-derived class, so dynamic_cast yields null when
// the object is of the other class; this is how KindOf and AlbumOf tell kind nodes from album
// nodes, and data of 0 also gives null.
template <typename T>
T* DataAs(DWORD_PTR data) {
    return dynamic_cast<T*>(reinterpret_cast<CObject*>(data));
}

// A null kind or album counts as no user album, so callers can pass the results of failed lookups
// straight in.
bool IsUserAlbum(const CResType* kind, const CDSAlbum* album) {
    return kind && album && !kind->IsSecondaryAlbum(album);
}

} // namespace

CAlbumsView::CAlbumsView() = default;

CAlbumsView::~CAlbumsView() = default;

BOOL CAlbumsView::PreCreateWindow(CREATESTRUCT& create) {
    // TVS_EDITLABELS allows renaming in place; TVS_DISABLEDRAGDROP keeps the tree from starting
    // drags of its own, so the view only takes drops through m_dropTarget; TVS_SHOWSELALWAYS keeps
    // the selected node marked while focus is in another pane.
    create.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP |
                    TVS_SHOWSELALWAYS;
    return CTreeView::PreCreateWindow(create);
}

int CAlbumsView::OnCreate(LPCREATESTRUCT create) {
    if (CTreeView::OnCreate(create) == -1)
        return -1;
    m_pImageList = std::make_unique<CImageList>();
    // When the list cannot be made, the pointer is reset and the tree gets a null list, so nodes
    // are drawn without icons.
    if (!m_pImageList->Create("res_manager_tree", kImageSize, 1, kImageMask))
        m_pImageList.reset();
    GetTreeCtrl().SetImageList(m_pImageList.get(), TVSIL_NORMAL);
    // Registering makes OnDragOver, OnDragLeave and OnDrop receive drags that cross this window.
    m_dropTarget.Register(this);
    ListenToAlbums(this);
    return 0;
}

void CAlbumsView::OnDestroy() {
    // Listening ends before the base destroys the window, because the callbacks work on the tree
    // control.
    StopListeningToAlbums(this);
    CTreeView::OnDestroy();
    // The tree lets go of the list before m_pImageList frees it.
    GetTreeCtrl().SetImageList(nullptr, TVSIL_NORMAL);
    m_pImageList.reset();
}

CResType* CAlbumsView::KindOf(HTREEITEM node) const {
    return node ? DataAs<CResType>(GetTreeCtrl().GetItemData(node)) : nullptr;
}

CDSAlbum* CAlbumsView::AlbumOf(HTREEITEM node) const {
    return node ? DataAs<CDSAlbum>(GetTreeCtrl().GetItemData(node)) : nullptr;
}

// Both outputs are written even when null is returned: a selected kind node has no parent, so
// *kind is null; an album whose kind reports it as secondary leaves both set but returns null.
HTREEITEM CAlbumsView::SelectedUserAlbum(CResType** kind, CDSAlbum** album) const {
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM node = tree.GetSelectedItem();
    const HTREEITEM parent = node ? tree.GetParentItem(node) : nullptr;
    *kind = KindOf(parent);
    *album = AlbumOf(node);
    return IsUserAlbum(*kind, *album) ? node : nullptr;
}

HTREEITEM CAlbumsView::SelectedKindNode(LRESULT* refusal) const {
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM node = tree.GetSelectedItem();
    if (!node) {
        *refusal = RM_E_NOSELECTION;
        return nullptr;
    }
    if (tree.GetParentItem(node)) {
        *refusal = RM_E_NOTAKIND;
        return nullptr;
    }
    return node;
}

// Compares the raw node data with the album pointer, without a class check, over the direct
// children only; the first match wins.
HTREEITEM CAlbumsView::FindChild(HTREEITEM parent, const CDSAlbum* album) const {
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        if (reinterpret_cast<const CDSAlbum*>(tree.GetItemData(child)) == album)
            return child;
    return nullptr;
}

// New album nodes go last; their order holds until SortAlbumNodes runs. The node keeps the album
// pointer as its data.
HTREEITEM CAlbumsView::InsertAlbumNode(HTREEITEM kindNode, CDSAlbum* album) {
    return GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                    album->GetTitle(), kNodeImage, kSelectedNodeImage, 0, 0,
                                    reinterpret_cast<LPARAM>(album), kindNode, TVI_LAST);
}

LRESULT CAlbumsView::AddResTypeNode(CResType* kind) {
    if (!kind)
        return RM_E_NULLARG;
    // A hidden kind returns 0, the success value, without getting a node.
    for (const int hidden : kHiddenTypeIds)
        if (kind->GetTypeId() == hidden)
            return 0;
    CTreeCtrl& tree = GetTreeCtrl();
    TVINSERTSTRUCT insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    CString name = kind->GetName();
    // pszText is a writable pointer, so the name's buffer is borrowed and released after
    // InsertItem has copied the text.
    insert.item.pszText = name.GetBuffer();
    insert.item.iImage = kNodeImage;
    insert.item.iSelectedImage = kSelectedNodeImage;
    // One child is claimed up front so the expand button shows even for a kind with no albums.
    insert.item.cChildren = 1;
    insert.item.lParam = reinterpret_cast<LPARAM>(kind);
    const HTREEITEM kindNode = tree.InsertItem(&insert);
    name.ReleaseBuffer();
    if (!kindNode)
        return RM_E_INSERTFAILED;
    // Only the list fetched with false gets nodes; albums of the other list never appear under the
    // kind.
    CTypedPtrList<CObList, CDSAlbum*>& albums = kind->GetAlbumList(false);
    for (POSITION position = albums.GetHeadPosition(); position;)
        InsertAlbumNode(kindNode, albums.GetNext(position));
    // Only the first kind added takes the selection, and through TVN_SELCHANGED the object view
    // lists it; later kinds leave the selection alone.
    if (!tree.GetSelectedItem())
        tree.SelectItem(kindNode);
    return 0;
}

LRESULT CAlbumsView::SelectAlbumNode(CDSAlbum* album) {
    if (!album)
        return RM_E_NULLARG;
    LRESULT refusal = 0;
    // Select, Update and Delete act only under the selected node, and only when it is a kind node;
    // with an album node selected they return RM_E_NOTAKIND.
    const HTREEITEM kindNode = SelectedKindNode(&refusal);
    if (!kindNode)
        return refusal;
    // An album with no node under the selected kind changes nothing, and 0 is still returned.
    if (const HTREEITEM child = FindChild(kindNode, album)) {
        GetTreeCtrl().Expand(kindNode, TVE_EXPAND);
        GetTreeCtrl().SelectItem(child);
    }
    return 0;
}

LRESULT CAlbumsView::UpdateAlbumNode(CDSAlbum* album) {
    if (!album)
        return RM_E_NULLARG;
    LRESULT refusal = 0;
    const HTREEITEM kindNode = SelectedKindNode(&refusal);
    if (!kindNode)
        return refusal;
    // An existing node only gets the new title; a missing one is appended and then the kind's
    // children are sorted again.
    if (const HTREEITEM child = FindChild(kindNode, album)) {
        GetTreeCtrl().SetItemText(child, album->GetTitle());
        return 0;
    }
    if (!InsertAlbumNode(kindNode, album))
        return RM_E_INSERTFAILED;
    return SortAlbumNodes(KindOf(kindNode));
}

LRESULT CAlbumsView::DeleteAlbumNode(CDSAlbum* album) {
    if (!album)
        return RM_E_NULLARG;
    LRESULT refusal = 0;
    const HTREEITEM kindNode = SelectedKindNode(&refusal);
    if (!kindNode)
        return refusal;
    // An album with no node here is not an error.
    if (const HTREEITEM child = FindChild(kindNode, album))
        GetTreeCtrl().DeleteItem(child);
    return 0;
}

LRESULT CAlbumsView::SortAlbumNodes(CResType* kind) {
    if (!kind)
        return RM_E_NOTARGET;
    CTreeCtrl& tree = GetTreeCtrl();
    // Only the first root node holding this kind is sorted; a kind without a node still returns 0.
    for (HTREEITEM node = tree.GetRootItem(); node; node = tree.GetNextSiblingItem(node)) {
        if (KindOf(node) != kind)
            continue;
        TVSORTCB sort{};
        sort.hParent = node;
        // The tree passes each child's data, the album pointer, as first and second, and
        // sort.lParam as data; the sign of CompareAlbumOrder orders the pair. The lambda captures
        // nothing, so it converts to the plain function pointer the tree needs.
        sort.lpfnCompare = [](LPARAM first, LPARAM second, LPARAM data) {
            return reinterpret_cast<const CResType*>(data)->CompareAlbumOrder(
                reinterpret_cast<const CDSAlbum*>(first), reinterpret_cast<const CDSAlbum*>(second));
        };
        sort.lParam = reinterpret_cast<LPARAM>(kind);
        tree.SortChildrenCB(&sort);
        break;
    }
    return 0;
}

BOOL CAlbumsView::IsEditingLabel() {
    return GetTreeCtrl().GetEditControl() != nullptr;
}

void CAlbumsView::CancelLabelEdit() {
    SendKeyToEditor(VK_ESCAPE);
}

void CAlbumsView::SendKeyToEditor(UINT key) {
    if (CEdit* editor = GetTreeCtrl().GetEditControl())
        editor->SendMessage(WM_KEYDOWN, key, 0);
}

// Drop highlighting.

CDSAlbum* CAlbumsView::HighlightAlbumAt(CPoint point, CImageList* dragImage) {
    CTreeCtrl& tree = GetTreeCtrl();
    UINT flags = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
    const HTREEITEM hit = tree.HitTest(point, &flags);
    // Moving to another node or off every node drops the old highlight; staying on the same node
    // keeps it.
    if (hit != m_hDropItem)
        ClearDropHighlight();
    CDSAlbum* album = AlbumOf(hit);
    // Kind nodes and empty space return null, leaving m_hDropItem null too.
    if (!album)
        return nullptr;
    tree.SetItemState(hit, TVIS_DROPHILITED, TVIS_DROPHILITED);
    m_hDropItem = hit;
    CRect row;
    // FALSE asks for the whole row, so the repaint covers the full highlighted line.
    if (tree.GetItemRect(hit, &row, FALSE))
        InvalidateRect(&row);
    if (dragImage) {
        // The drag image is hidden while the row is painted now, then shown again, so the paint
        // leaves no traces of the image.
        ImageList_DragShowNolock(FALSE);
        UpdateWindow();
        ImageList_DragShowNolock(TRUE);
    }
    return album;
}

void CAlbumsView::ClearDropHighlight() {
    if (m_hDropItem)
        GetTreeCtrl().SetItemState(m_hDropItem, 0, TVIS_DROPHILITED);
    m_hDropItem = nullptr;
}

CDSAlbum* CAlbumsView::DragOverAlbum(CPoint screenPoint, CImageList* dragImage) {
    // Callers pass screen coordinates, but HitTest needs client ones.
    ScreenToClient(&screenPoint);
    return HighlightAlbumAt(screenPoint, dragImage);
}

CDSAlbum* CAlbumsView::TakeDropAlbum() {
    if (!m_hDropItem)
        return nullptr;
    CDSAlbum* album = AlbumOf(m_hDropItem);
    const HTREEITEM parent = GetTreeCtrl().GetParentItem(m_hDropItem);
    // The node stays remembered until the next drag-over finds another.
    GetTreeCtrl().SetItemState(m_hDropItem, 0, TVIS_DROPHILITED);
    // The highlight is removed even when a second-list album or a kind-less node makes the result
    // null.
    return IsUserAlbum(KindOf(parent), album) ? album : nullptr;
}

DROPEFFECT CAlbumsView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
    // No drag image here: OLE draws its own drag feedback.
    CDSAlbum* album = HighlightAlbumAt(point, nullptr);
    CDSObjMgr* manager = GetDSObjMgr();
    // Copy is offered only over an album the manager places in a kind whose first list holds it;
    // anywhere else the base decides.
    if (album && manager && IsUserAlbum(manager->GetResTypeOfAlbum(album), album))
        return DROPEFFECT_COPY;
    return CTreeView::OnDragOver(data, keyState, point);
}

void CAlbumsView::OnDragLeave() {
    ClearDropHighlight();
    CTreeView::OnDragLeave();
}

BOOL CAlbumsView::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
    const std::vector<CString> files = ReadDroppedFiles(data);
    CDSObjMgr* manager = GetDSObjMgr();
    UINT flags = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
    // With no files, no hit test is made, album stays null, nothing is added and the base answers
    // the drop.
    CDSAlbum* album = files.empty() ? nullptr : AlbumOf(GetTreeCtrl().HitTest(point, &flags));
    CResType* kind = album && manager ? manager->GetResTypeOfAlbum(album) : nullptr;
    // The shipped albums take nothing. The dragging program learns that the drop was taken only when an
    // entry was added.
    int added = 0;
    if (IsUserAlbum(kind, album)) {
        const int count = static_cast<int>(files.size());
        // The frame gets the file count in the high word of wParam before the loop; after it, the
        // same message with zeros closes the progress.
        SendToParentFrame(this, WM_RM_PROGRESSBEGIN, MAKEWPARAM(0, count), MAKELPARAM(1, SW_SHOW));
        const CString title = AppServices().LoadString(kDroppedEntryTitle);
        for (const CString& file : files) {
            CDSObj* entry = manager->NewObjectOfKind(kind, true, true, file);
            // A file that makes no entry is skipped without a progress step, and still counts
            // against added.
            if (!entry)
                continue;
            // With 3 files, one making no entry and one refused by the album, added ends at 1: the
            // report is posted and the drop returns TRUE.
            added += AddNamedEntry(*manager, album, entry, title) ? 1 : 0;
            SendToParentFrame(this, WM_RM_PROGRESSSTEP);
        }
        // The object view is refreshed only when the album dropped on is the one it lists.
        if (AlbumOf(GetTreeCtrl().GetSelectedItem()) == album)
            SendToParentFrame(this, WM_RM_SHOWALBUM, 0, reinterpret_cast<LPARAM>(album));
        SendToParentFrame(this, WM_RM_PROGRESSBEGIN, 0, 0);
        if (added < count)
            ReportFilesNotAddedAfterDrop(this);
    }
    // The highlight goes on every path, whether files were added or not.
    ClearDropHighlight();
    return added > 0 ? TRUE : CTreeView::OnDrop(data, effect, point);
}

BOOL CAlbumsView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The posted report message is consumed here with a result of 0; every other message takes the
    // base's path.
    if (!ShowReportAfterDrop(message))
        return CTreeView::OnWndMsg(message, wParam, lParam, result);
    *result = 0;
    return TRUE;
}

// Notifications of the tree.

BOOL CAlbumsView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY)
        return CTreeView::OnChildNotify(message, wParam, lParam, result);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications from this view's own window, which is the tree, are handled here.
    if (header->hwndFrom != m_hWnd)
        return CTreeView::OnChildNotify(message, wParam, lParam, result);
    switch (header->code) {
    case TVN_SELCHANGED:
        OnSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam));
        *result = 0;
        return TRUE;
    case TVN_BEGINLABELEDIT:
        *result = OnBeginLabelEdit(reinterpret_cast<const NMTVDISPINFO*>(lParam));
        return TRUE;
    case TVN_ENDLABELEDIT:
        *result = OnEndLabelEdit(reinterpret_cast<const NMTVDISPINFO*>(lParam));
        return TRUE;
    case NM_CUSTOMDRAW:
        *result = OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        return TRUE;
    default:
        return CTreeView::OnChildNotify(message, wParam, lParam, result);
    }
}

void CAlbumsView::OnSelChanged(const NMTREEVIEW* change) {
    // Notifications where the new node is not in the selected state are ignored.
    if (!(change->itemNew.state & TVIS_SELECTED))
        return;
    const HTREEITEM node = change->itemNew.hItem;
    // The kind check comes first; a node whose data is neither class sends nothing.
    if (CResType* kind = KindOf(node))
        SendToParentFrame(this, WM_RM_SHOWRESTYPE, 0, reinterpret_cast<LPARAM>(kind));
    else if (CDSAlbum* album = AlbumOf(node))
        SendToParentFrame(this, WM_RM_SHOWALBUM, 0, reinterpret_cast<LPARAM>(album));
}

// TRUE refuses the edit.
BOOL CAlbumsView::OnBeginLabelEdit(const NMTVDISPINFO* info) {
    const HTREEITEM node = info->item.hItem;
    const HTREEITEM parent = GetTreeCtrl().GetParentItem(node);
    // Kind nodes have no parent and are refused, as are albums that IsUserAlbum rejects.
    return parent && IsUserAlbum(KindOf(parent), AlbumOf(node)) ? FALSE : TRUE;
}

// TRUE keeps the new label.
BOOL CAlbumsView::OnEndLabelEdit(const NMTVDISPINFO* info) {
    // A cancelled edit comes with null text; returning FALSE keeps the old label.
    if (!(info->item.mask & TVIF_TEXT) || !info->item.pszText)
        return FALSE;
    const HTREEITEM node = info->item.hItem;
    CResType* kind = KindOf(GetTreeCtrl().GetParentItem(node));
    CDSAlbum* album = AlbumOf(node);
    if (!IsUserAlbum(kind, album))
        return FALSE;
    const CString title = info->item.pszText;
    // The refused title is shown inside the loaded message, and the label goes back to the old
    // text.
    if (!kind->IsValidAlbumName(title)) {
        CString text;
        text.Format(AppServices().LoadString(kTitleRefused), title.GetString());
        AppServices().MessageBoxText(text, MB_OK);
        return FALSE;
    }
    const CString oldTitle = album->GetTitle();
    // The title goes into the album's properties before SaveIndex, so the saved index carries it.
    album->SetTitle(title);
    album->ExchangeProperty(FALSE);
    if (album->SaveIndex())
        return TRUE;
    // A title the archive did not take is not the album's.
    album->SetTitle(oldTitle);
    // The old title is exchanged back the same way so the properties match the label that stays.
    album->ExchangeProperty(FALSE);
    return FALSE;
}

LRESULT CAlbumsView::OnCustomDraw(NMTVCUSTOMDRAW* draw) const {
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        draw->clrText = kItemText;
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}
