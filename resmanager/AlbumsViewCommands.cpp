// The album tree's commands: new, rename, delete and copy of albums, the context menu, and the object
// view's commands passed on.

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/FrameMessage.h"
#include "resmanager/ResManagerMessages.h"

namespace {

// String resource ids for the menu entries, the delete question and the relative-objects message.
constexpr UINT kNewText = 62019;
constexpr UINT kRenameText = 62020;
constexpr UINT kDeleteText = 62021;
constexpr UINT kCopyText = 62024;
constexpr UINT kDeleteQuestion = 62017;
constexpr UINT kRelativeObjectsMessage = 65519;

// Pixels from the top-left of the selected node's text where a keyboard-opened menu appears.
constexpr int kContextMenuOffset = 5;

// HasCommandHandler claims these ids; the sort and thumbnail ids reach the default branch of
// OnCommand and are relayed to the object view.
constexpr UINT kHandledCommands[] = {ID_RM_NEW,           ID_RM_RENAME,       ID_RM_DELETE,
                                     ID_RM_DUPLICATE,     ID_RM_OPEN,         ID_RM_SORTDESCENDING,
                                     ID_RM_SORTASCENDING, ID_RM_THUMBSETTINGS};

} // namespace

BOOL CAlbumsView::HasCommandHandler(UINT id) const {
    for (const UINT handled : kHandledCommands)
        if (handled == id)
            return TRUE;
    return CTreeView::HasCommandHandler(id);
}

BOOL CAlbumsView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only commands with lParam 0, from menus and accelerators rather than controls, are switched
    // on here.
    if (lParam != 0)
        return CTreeView::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case ID_RM_NEW:
        OnNewItem();
        return TRUE;
    case ID_RM_RENAME:
        OnRename();
        return TRUE;
    case ID_RM_DELETE:
        OnDeleteAlbum();
        return TRUE;
    case ID_RM_DUPLICATE:
        OnCopyAlbum();
        return TRUE;
    case ID_RM_OPEN:
        // Return ends an open label edit and keeps the typed text; with no editor open this does
        // nothing.
        OnEndEdit();
        return TRUE;
    case ID_RM_SELECTALL:
        // The editor's text while a label is edited; the object view's items otherwise.
        if (CEdit* editor = GetTreeCtrl().GetEditControl()) {
            editor->SetSel(0, -1);
            return TRUE;
        }
        // The base sees the command only when the relay returns false.
        return RelayObjectViewCommand(this, ID_RM_SELECTALL) || CTreeView::OnCommand(wParam, lParam);
    default:
        return RelayObjectViewCommand(this, LOWORD(wParam)) || CTreeView::OnCommand(wParam, lParam);
    }
}

BOOL CAlbumsView::OnUpdateCommandUI(CCmdUI* cmdUI) {
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    switch (cmdUI->m_nID) {
    case ID_RM_NEW:
        // New needs any selected node, kind or album.
        cmdUI->Enable(selected != nullptr);
        return TRUE;
    case ID_RM_RENAME:
    case ID_RM_DELETE:
    case ID_RM_DUPLICATE:
        // Any album node enables these; OnBeginLabelEdit and SelectedUserAlbum apply the stricter
        // checks later.
        cmdUI->Enable(AlbumOf(selected) != nullptr);
        return TRUE;
    case ID_RM_OPEN:
    case ID_RM_SORTDESCENDING:
    case ID_RM_SORTASCENDING:
    case ID_RM_THUMBSETTINGS:
        // These are always enabled, whatever is selected.
        cmdUI->Enable(TRUE);
        return TRUE;
    default:
        return CTreeView::OnUpdateCommandUI(cmdUI);
    }
}

void CAlbumsView::OnNewItem() {
    SendToParentFrame(this, WM_RM_NEWITEM);
}

void CAlbumsView::OnRename() {
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    // Kind nodes never open an editor; the begin-edit notification still checks the album.
    if (AlbumOf(selected))
        GetTreeCtrl().EditLabel(selected);
}

void CAlbumsView::OnEndEdit() {
    SendKeyToEditor(VK_RETURN);
}

void CAlbumsView::OnDeleteAlbum() {
    if (IsEditingLabel()) {
        // While a label is edited, Delete goes to the editor and removes text, not the album.
        SendKeyToEditor(VK_DELETE);
        return;
    }
    CResType* kind = nullptr;
    CDSAlbum* album = nullptr;
    const HTREEITEM node = SelectedUserAlbum(&kind, &album);
    CDSObjMgr* manager = GetDSObjMgr();
    if (!node || !manager)
        return;
    // An album with relative objects is not deleted: only the message shows, with no question.
    if (album->HasRelativeObjects()) {
        AppServices().MessageBox(kRelativeObjectsMessage, MB_OK);
        return;
    }
    CString question;
    // The question is formatted with a count of 1 and the kind's name.
    question.Format(AppServices().LoadString(kDeleteQuestion), 1, kind->GetName().GetString());
    if (AppServices().MessageBoxText(question, MB_YESNO) != IDYES)
        return;
    // The details view and the object view let go of the album first: the object view lists the kind,
    // whose list still holds the album until it is deleted.
    SendToParentFrame(this, WM_RM_SHOWDETAILS, MAKEWPARAM(1, kDetailsNothing), 0);
    const HTREEITEM kindNode = GetTreeCtrl().GetParentItem(node);
    GetTreeCtrl().SelectItem(kindNode);
    // The node goes when the manager tells of the deleted album.
    if (!manager->DeleteAlbum(album)) {
        // When the manager refuses, reselecting the album node has the object view list the album
        // again.
        GetTreeCtrl().SelectItem(node);
        return;
    }
    // The object view lists the kind again once the deletion is done.
    SendToParentFrame(this, WM_RM_SHOWRESTYPE, 0, reinterpret_cast<LPARAM>(kind));
}

void CAlbumsView::OnCopyAlbum() {
    const CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM node = tree.GetSelectedItem();
    const HTREEITEM kindNode = node ? tree.GetParentItem(node) : nullptr;
    CResType* kind = KindOf(kindNode);
    CDSAlbum* album = AlbumOf(node);
    CDSObjMgr* manager = GetDSObjMgr();
    if (!kind || !album || !manager)
        return;
    CDSAlbum* copy = manager->DuplicateAlbumFile(album);
    if (!copy)
        return;
    // Its node came when the manager told of the copy; its label follows the title saved now.
    copy->SetTitle(kind->MakeUniqueAlbumName(album->GetTitle()));
    copy->ExchangeProperty(FALSE);
    copy->SaveIndex();
}

void CAlbumsView::OnContextMenu(CWnd* window, CPoint point) {
    if (window != this)
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM node = nullptr;
    // Both coordinates at -1 mean the menu was opened from the keyboard, so it is placed at the
    // selected node's text; no selection or no visible rectangle means no menu.
    if (point.x == -1 && point.y == -1) {
        node = tree.GetSelectedItem();
        CRect text;
        if (!node || !tree.GetItemRect(node, &text, TRUE))
            return;
        point = CPoint(text.left + kContextMenuOffset, text.top + kContextMenuOffset);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        // A mouse click is hit-tested in client coordinates; empty space gets no menu.
        node = tree.HitTest(client);
    }
    if (!node)
        return;
    // The node under the menu becomes selected first, so the commands act on it.
    if (tree.GetSelectedItem() != node)
        tree.SelectItem(node);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    IAppServices& app = AppServices();
    menu.AppendMenu(MF_STRING, ID_RM_NEW, app.LoadString(kNewText));
    // Only child nodes get copy, rename and delete; kind nodes offer New alone.
    if (tree.GetParentItem(node)) {
        menu.AppendMenu(MF_STRING, ID_RM_DUPLICATE, app.LoadString(kCopyText));
        menu.AppendMenu(MF_STRING, ID_RM_RENAME, app.LoadString(kRenameText));
        menu.AppendMenu(MF_STRING, ID_RM_DELETE, app.LoadString(kDeleteText));
    }
    // The chosen command comes back to this view as WM_COMMAND with lParam 0, which OnCommand
    // handles.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}
