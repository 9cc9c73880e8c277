// The changes of a tree view's items that the parent hears of: expansion, selection, deletion, label
// edits; and the item fields, states, walks and sorting behind the tree view messages.

#include "platform/ui/LabelEditor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TreeCtrlState.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowRecord.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

// Builds the item snapshot that notifications carry. A null item gives an all-zero record with an
// empty mask. cChildren is 1 when the item has kids or a nonzero children field, so a parent that
// fills children on demand still sees a button.
TVITEM Describe(HTREEITEM item) {
    TVITEM info{};
    if (!item)
        return info;
    info.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    info.hItem = item;
    info.state = item->state;
    info.stateMask = 0xFFFF;
    info.iImage = item->image;
    info.iSelectedImage = item->selectedImage;
    info.cChildren = HasChildren(item) ? 1 : 0;
    info.lParam = item->data;
    return info;
}

// Invalidates the whole client area without erasing, because WM_ERASEBKGND is answered without
// painting and the paint covers everything.
void Repaint(HWND tree) {
    InvalidateWindow(tree, ClientArea(tree), false);
}

// Any message sent to the parent may destroy the tree or delete the item. Callers check this after
// each send. The window is tested first, so TreeStateOf never runs on a dead window.
bool Alive(HWND tree, HTREEITEM item) {
    return IsLiveWindow(tree) && IsTreeItem(TreeStateOf(tree), item);
}

// Gives the parent the item and a text pointer, which is null when an edit is cancelled. Returns 0
// when the parent is gone. For TVN_BEGINLABELEDIT a nonzero answer stops the edit; for
// TVN_ENDLABELEDIT it keeps the new text.
LRESULT NotifyLabelEdit(HWND tree, UINT code, HTREEITEM item, LPTSTR text) {
    NMTVDISPINFO record{{tree, tree->id, code}, Describe(item)};
    record.item.mask |= TVIF_TEXT;
    record.item.pszText = text;
    if (!IsLiveWindow(tree->parent))
        return 0;
    return SendToWindow(tree->parent, WM_NOTIFY, tree->id, reinterpret_cast<LPARAM>(&record));
}

// The item the selection moves to when the selected item goes with the subtree of item.
HTREEITEM Successor(HTREEITEM item) {
    // The next sibling is preferred, then the previous one, then the parent. ParentOf is null for
    // a top-level item, so deleting a lone top-level item leaves nothing selected.
    if (HTREEITEM next = NextSibling(item))
        return next;
    if (HTREEITEM previous = PreviousSibling(item))
        return previous;
    return ParentOf(item);
}

// Clears every tree pointer that refers to item or to anything under it, so no pointer survives
// into freed records. IsDescendantOf looks only strictly above a candidate, so the item itself is
// matched separately. The top item moves to the successor, or becomes null when the whole root is
// cleared.
void ForgetDeleted(TreeState& state, TreeItemRecord* item) {
    const auto gone = [&](HTREEITEM candidate) {
        return candidate && (candidate == item || IsDescendantOf(candidate, item));
    };
    if (gone(state.selected))
        state.selected = nullptr;
    if (gone(state.dropTarget))
        state.dropTarget = nullptr;
    if (gone(state.pressedItem))
        state.pressedItem = nullptr;
    if (gone(state.topItem))
        state.topItem = item == &state.root ? nullptr : Successor(item);
}

template <typename Before>
bool SortChildren(HWND tree, TreeItemRecord* parent, Before before, bool recurse) {
    // The comparison may call back into the tree: sort handles, then put the items in place.
    std::vector<HTREEITEM> order;
    for (const auto& kid : parent->kids)
        order.push_back(kid.get());
    // A stable sort keeps items that compare equal in their current order.
    std::stable_sort(order.begin(), order.end(), before);
    TreeState& state = TreeStateOf(tree);
    // The comparisons may have destroyed the tree, deleted the parent, or added or removed kids
    // while they ran. A change in the number of kids is caught by the size test.
    if (!IsLiveWindow(tree) || (parent != &state.root && !IsTreeItem(state, parent)) ||
        order.size() != parent->kids.size())
        return false;
    std::vector<std::unique_ptr<TreeItemRecord>> sorted;
    // Moves each owning pointer out of the kids in sorted order. This relies on every sorted
    // handle still being one of the parent's kids.
    for (HTREEITEM item : order) {
        const auto place =
            std::find_if(parent->kids.begin(), parent->kids.end(),
                         [item](const std::unique_ptr<TreeItemRecord>& kid) { return kid.get() == item; });
        if (place == parent->kids.end())
            return false;
        sorted.push_back(std::move(*place));
        parent->kids.erase(place);
    }
    parent->kids = std::move(sorted);
    if (recurse) {
        // Each child is sorted with the same comparison. Because that may call back again, each
        // child is checked for liveness before its turn.
        for (HTREEITEM item : order) {
            if (!IsTreeItem(state, item) || !SortChildren(tree, item, before, true))
                return false;
        }
    }
    return true;
}

// The tree takes the keyboard back from its editor before the editor goes, as a window does whose focused
// child hides; else Qt would hand it to the next control in the tab order (a dialog's button, which the
// next Return presses). An editor that lost the keyboard to another window leaves it there. In a window
// that is not active the tree becomes the control that gets the keyboard when the window is activated.
void TakeKeyboardFromEditor(HWND tree, HWND editor) {
    QWidget* treeWidget = WidgetOf(tree);
    QWidget* topLevel = treeWidget->window();
    // Acts only when the editor holds the window's focus widget and the tree could be shown. For a
    // window that is not active, the focus widget is the one that gets the keyboard on activation,
    // so setting it here covers that case too.
    if (topLevel->focusWidget() == WidgetOf(editor) && treeWidget->isVisibleTo(topLevel))
        treeWidget->setFocus(Qt::OtherFocusReason);
}

} // namespace

// Fills the header and sends WM_NOTIFY to the parent. Returns the parent's answer, or 0 when there
// is no live parent. The caller fills the item parts of the record.
LRESULT NotifyTree(HWND tree, UINT code, NMTREEVIEW& record) {
    record.hdr = NMHDR{tree, tree->id, code};
    if (!IsLiveWindow(tree->parent))
        return 0;
    return SendToWindow(tree->parent, WM_NOTIFY, tree->id, reinterpret_cast<LPARAM>(&record));
}

BOOL ExpandTreeItem(HWND tree, HTREEITEM item, UINT code) {
    TreeState& state = TreeStateOf(tree);
    if (!IsTreeItem(state, item))
        return FALSE;
    const bool expanded = (item->state & TVIS_EXPANDED) != 0;
    // TVE_TOGGLE covers both the expand bit and the collapse bit, so this keeps just the action. A
    // toggle becomes the opposite of the current state. Other flags in code are ignored.
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == 0)
        return FALSE;
    // Asking for the state the item already has succeeds without notifying anyone. For example,
    // TVE_EXPAND on an expanded item returns TRUE at once.
    if ((action == TVE_EXPAND) == expanded)
        return TRUE;
    if (action == TVE_EXPAND && !HasChildren(item))
        return FALSE;
    NMTREEVIEW record{{}, action, {}, Describe(item), {}};
    // A nonzero answer to TVN_ITEMEXPANDING vetoes the change, as does the tree or item going
    // during the send.
    if (NotifyTree(tree, TVN_ITEMEXPANDING, record) || !Alive(tree, item))
        return FALSE;
    // The parent may have found no children after all: the item stays closed.
    if (action == TVE_EXPAND && !HasChildren(item))
        return FALSE;
    // A label that is about to hide ends its edit as a loss of the focus does.
    if (action == TVE_COLLAPSE && IsDescendantOf(state.editedItem, item)) {
        // Ending the edit notifies the parent, which may delete the item, so the item is checked
        // again afterwards.
        EndTreeLabelEdit(tree, false);
        if (!Alive(tree, item))
            return FALSE;
    }
    if (action == TVE_EXPAND)
        item->state |= TVIS_EXPANDED;
    else
        item->state &= ~TVIS_EXPANDED;
    Repaint(tree);
    // Collapsing hides a selected descendant, so the selection moves up to the collapsed item. A
    // null selection is never a descendant.
    if (action == TVE_COLLAPSE && IsDescendantOf(state.selected, item))
        SelectTreeItem(tree, item, TVC_UNKNOWN);
    // The expansion has already happened, so TRUE is returned even when a selection notification
    // took the item away.
    if (!Alive(tree, item))
        return TRUE;
    // The record is refreshed so that TVN_ITEMEXPANDED reports the new expanded state.
    record.itemNew = Describe(item);
    NotifyTree(tree, TVN_ITEMEXPANDED, record);
    return TRUE;
}

// A null item clears the selection. Any other item must be live.
BOOL SelectTreeItem(HWND tree, HTREEITEM item, UINT action) {
    TreeState& state = TreeStateOf(tree);
    if (item && !IsTreeItem(state, item))
        return FALSE;
    // Reselecting the current item only scrolls it into view. Clearing an already empty selection
    // succeeds.
    if (item == state.selected)
        return !item || EnsureTreeItemVisible(tree, item);
    const HTREEITEM old = state.selected;
    NMTREEVIEW record{{}, action, Describe(old), Describe(item), {}};
    if (NotifyTree(tree, TVN_SELCHANGING, record) || !IsLiveWindow(tree) ||
        (item && !IsTreeItem(state, item)))
        return FALSE;
    // The old selection may have been deleted during TVN_SELCHANGING, so its flags are cleared
    // only when it is still live.
    if (IsTreeItem(state, state.selected))
        state.selected->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
    state.selected = item;
    Repaint(tree);
    // Clearing the selection returns here, so no TVN_SELCHANGED is sent for it.
    if (!item)
        return TRUE;
    item->state |= TVIS_SELECTED | TVIS_FOCUSED;
    // This may expand ancestors, which sends expansion notifications that can delete the item.
    EnsureTreeItemVisible(tree, item);
    if (!Alive(tree, item))
        return TRUE;
    // An old item deleted in the meantime is reported as empty.
    record.itemOld = Describe(IsTreeItem(state, old) ? old : nullptr);
    record.itemNew = Describe(item);
    NotifyTree(tree, TVN_SELCHANGED, record);
    return TRUE;
}

BOOL EnsureTreeItemVisible(HWND tree, HTREEITEM item) {
    TreeState& state = TreeStateOf(tree);
    if (!IsTreeItem(state, item))
        return FALSE;
    // Ancestors are gathered outermost first. For C under B under A, closed is [A, B], so each is
    // opened from the top down.
    std::vector<HTREEITEM> closed;
    for (HTREEITEM above = ParentOf(item); above; above = ParentOf(above))
        closed.insert(closed.begin(), above);
    // An expansion can be vetoed, or the ancestor can be deleted or closed again during its
    // TVN_ITEMEXPANDED. Any of these ends the walk with FALSE.
    for (HTREEITEM above : closed) {
        if (!Alive(tree, above) || !ExpandTreeItem(tree, above, TVE_EXPAND) ||
            !(above->state & TVIS_EXPANDED))
            return FALSE;
    }
    if (!Alive(tree, item))
        return FALSE;
    ScrollRowIntoView(tree, RowOf(VisibleRows(state), item));
    return TRUE;
}

BOOL DeleteTreeItem(HWND tree, HTREEITEM item) {
    TreeState& state = TreeStateOf(tree);
    // A null item means TVI_ROOT, which deletes every item while keeping the root record.
    TreeItemRecord* doomed = Resolve(state, item ? item : TVI_ROOT);
    if (!doomed)
        return FALSE;
    // An edit on a label that is going ends cancelled, before any deletion notice.
    if (state.editedItem && (state.editedItem == doomed || IsDescendantOf(state.editedItem, doomed)))
        EndTreeLabelEdit(tree, true);
    // Children come before their parents, so the parent hears of leaves first. The root record
    // comes last and is dropped, because it is not an item and gets no notice.
    std::vector<HTREEITEM> going = SubtreeChildrenFirst(doomed);
    if (doomed == &state.root)
        going.pop_back();
    // A notification may destroy the tree or delete other items. Items already gone are skipped.
    for (HTREEITEM each : going) {
        if (!IsLiveWindow(tree))
            return FALSE;
        if (!IsTreeItem(state, each))
            continue;
        NMTREEVIEW record{{}, 0, Describe(each), {}, {}};
        NotifyTree(tree, TVN_DELETEITEM, record);
    }
    // Resolving again fails if the parent deleted the item itself while it was being notified.
    if (!IsLiveWindow(tree) || Resolve(state, item ? item : TVI_ROOT) != doomed)
        return FALSE;
    const bool selectionGoes =
        doomed == &state.root || state.selected == doomed || IsDescendantOf(state.selected, doomed);
    // The successor is found now, while the siblings are still in place. Clearing the root, or
    // deleting outside the selection, leaves no successor.
    const HTREEITEM successor = doomed == &state.root || !selectionGoes ? nullptr : Successor(doomed);
    // Pointers into the subtree are cleared before its records are freed.
    ForgetDeleted(state, doomed);
    if (doomed == &state.root) {
        // Clearing the kids frees every item record, and the item set is emptied with them.
        state.root.kids.clear();
        state.items.clear();
    } else {
        TreeItemRecord* parent = doomed->parent;
        RemoveTreeItem(state, doomed);
        // An item that lost its last child closes, so that opening it again asks for children.
        if (parent->kids.empty())
            parent->state &= ~TVIS_EXPANDED;
    }
    Repaint(tree);
    // ForgetDeleted already cleared the selection, so TVN_SELCHANGING reports an empty old item
    // here.
    if (successor)
        SelectTreeItem(tree, successor, TVC_UNKNOWN);
    return TRUE;
}

// Merges only the bits in mask. For example, old 0x0A with state 0x01 and mask 0x03 gives
// (0x08)|(0x01) = 0x09. Callers pass a live item, because nothing here checks it. A drop-highlight
// change also updates the tree's drop target.
void SetTreeItemState(HWND tree, HTREEITEM item, UINT state, UINT mask) {
    TreeState& data = TreeStateOf(tree);
    const UINT old = item->state;
    item->state = (old & ~mask) | (state & mask);
    if (mask & TVIS_DROPHILITED) {
        if (item->state & TVIS_DROPHILITED)
            data.dropTarget = item;
        else if (data.dropTarget == item)
            data.dropTarget = nullptr;
    }
    if (item->state != old)
        Repaint(tree);
}

// At most one item carries the drop highlight. The old one is cleared first, and a null item only
// clears it.
void SetDropTarget(HWND tree, HTREEITEM item) {
    TreeState& state = TreeStateOf(tree);
    if (IsTreeItem(state, state.dropTarget))
        SetTreeItemState(tree, state.dropTarget, 0, TVIS_DROPHILITED);
    state.dropTarget = nullptr;
    if (item)
        SetTreeItemState(tree, item, TVIS_DROPHILITED, TVIS_DROPHILITED);
}

// With TVIF_TEXT, a null pszText gives an empty label. State goes through SetTreeItemState, so
// drop-target tracking follows the mask. The tree repaints even when the mask is empty.
BOOL SetTreeItem(HWND tree, const TVITEM& info) {
    TreeState& state = TreeStateOf(tree);
    if (!IsTreeItem(state, info.hItem))
        return FALSE;
    TreeItemRecord& item = *info.hItem;
    if (info.mask & TVIF_TEXT)
        item.text = info.pszText ? info.pszText : "";
    if (info.mask & TVIF_IMAGE)
        item.image = info.iImage;
    if (info.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = info.iSelectedImage;
    if (info.mask & TVIF_CHILDREN)
        item.children = info.cChildren;
    if (info.mask & TVIF_PARAM)
        item.data = info.lParam;
    if (info.mask & TVIF_STATE)
        SetTreeItemState(tree, info.hItem, info.state, info.stateMask);
    Repaint(tree);
    return TRUE;
}

// The text is cut to cchTextMax - 1 and then terminated. For example, with cchTextMax 4 the label
// "Apple" comes back as "App". cChildren is reported as 0 or 1, and state holds only the bits
// asked for in stateMask.
BOOL GetTreeItem(HWND tree, TVITEM& info) {
    const TreeState& state = TreeStateOf(tree);
    if (!IsTreeItem(state, info.hItem))
        return FALSE;
    const TreeItemRecord& item = *info.hItem;
    if ((info.mask & TVIF_TEXT) && info.pszText && info.cchTextMax > 0) {
        const size_t length = std::min<size_t>(static_cast<size_t>(item.text.GetLength()),
                                               static_cast<size_t>(info.cchTextMax) - 1);
        std::memcpy(info.pszText, item.text.GetString(), length);
        info.pszText[length] = '\0';
    }
    if (info.mask & TVIF_IMAGE)
        info.iImage = item.image;
    if (info.mask & TVIF_SELECTEDIMAGE)
        info.iSelectedImage = item.selectedImage;
    if (info.mask & TVIF_CHILDREN)
        info.cChildren = HasChildren(info.hItem) ? 1 : 0;
    if (info.mask & TVIF_PARAM)
        info.lParam = item.data;
    if (info.mask & TVIF_STATE)
        info.state = item.state & info.stateMask;
    return TRUE;
}

// Structural codes work on the item tree, and a handle that is not live gives null. TVGN_ROOT, and
// TVGN_CHILD with a null item or TVI_ROOT, give the first top-level item.
HTREEITEM NextTreeItem(HWND tree, HTREEITEM item, UINT code) {
    TreeState& state = TreeStateOf(tree);
    const bool valid = IsTreeItem(state, item);
    switch (code) {
    case TVGN_ROOT:
        return FirstChild(&state.root);
    case TVGN_CARET:
        return state.selected;
    case TVGN_DROPHILITE:
        return state.dropTarget;
    case TVGN_NEXT:
        return valid ? NextSibling(item) : nullptr;
    case TVGN_PREVIOUS:
        return valid ? PreviousSibling(item) : nullptr;
    case TVGN_PARENT:
        return valid ? ParentOf(item) : nullptr;
    case TVGN_CHILD:
        return item == TVI_ROOT || !item ? FirstChild(&state.root) : valid ? FirstChild(item) : nullptr;
    default:
        break;
    }
    // Visible-row codes use the flattened list of rows whose ancestors are all expanded. The at
    // helper turns any out-of-range row into null, so TVGN_NEXTVISIBLE on the last row gives null.
    const std::vector<HTREEITEM> rows = VisibleRows(state);
    const int count = static_cast<int>(rows.size());
    const auto at = [&](int row) {
        return row >= 0 && row < count ? rows[static_cast<size_t>(row)] : nullptr;
    };
    switch (code) {
    case TVGN_FIRSTVISIBLE:
        return at(TopRow(tree, rows));
    case TVGN_LASTVISIBLE:
        return at(count - 1);
    case TVGN_NEXTVISIBLE:
        // An item under a collapsed ancestor has no row, so it has no visible neighbours.
        return valid && RowOf(rows, item) >= 0 ? at(RowOf(rows, item) + 1) : nullptr;
    case TVGN_PREVIOUSVISIBLE:
        return valid && RowOf(rows, item) >= 0 ? at(RowOf(rows, item) - 1) : nullptr;
    default:
        return nullptr;
    }
}

BOOL SortTreeChildren(HWND tree, HTREEITEM parent, PFNTVCOMPARE compare, LPARAM sortData, bool recurse) {
    // A null parent sorts the top-level items.
    TreeItemRecord* item = Resolve(TreeStateOf(tree), parent ? parent : TVI_ROOT);
    if (!item)
        return FALSE;
    bool sorted = false;
    // With a callback, a negative result puts a before b; the callback gets each item's lParam and
    // sortData. Without one, labels are compared case-insensitively as UTF-8.
    if (compare)
        sorted = SortChildren(
            tree, item, [&](HTREEITEM a, HTREEITEM b) { return compare(a->data, b->data, sortData) < 0; },
            recurse);
    else
        sorted = SortChildren(
            tree, item,
            [](HTREEITEM a, HTREEITEM b) {
                return QString::fromUtf8(a->text.GetString())
                           .compare(QString::fromUtf8(b->text.GetString()), Qt::CaseInsensitive) < 0;
            },
            recurse);
    // The tree repaints even after a failed sort, because the order may have partly changed.
    if (IsLiveWindow(tree))
        Repaint(tree);
    return sorted;
}

HWND BeginTreeLabelEdit(HWND tree, HTREEITEM item) {
    TreeState& state = TreeStateOf(tree);
    // Only one editor exists at a time.
    if (!IsTreeItem(state, item) || IsLiveWindow(state.editor))
        return nullptr;
    // The item is selected and scrolled into view first. Either step can be vetoed, or can delete
    // the item.
    if (!SelectTreeItem(tree, item, TVC_UNKNOWN) || !Alive(tree, item) || !EnsureTreeItemVisible(tree, item))
        return nullptr;
    // The parent gets a copy of the label. The editor itself is filled from item->text.
    CString label = item->text;
    // A nonzero answer to TVN_BEGINLABELEDIT cancels the edit.
    if (NotifyLabelEdit(tree, TVN_BEGINLABELEDIT, item, label.GetBuffer()) || !Alive(tree, item))
        return nullptr;
    const QRect area = PartsOf(tree, item, RowOf(VisibleRows(state), item)).label;
    auto* editor = new LabelEditor;
    // The editor is the label's width plus kLabelEditorRoom, but never narrower than
    // kLabelEditorMinimum.
    const int width = std::max(area.width() + kLabelEditorRoom, kLabelEditorMinimum);
    if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                        CRect(area.left(), area.top(), area.left() + width, area.bottom() + 1),
                        CWnd::FromHandle(tree), 1)) {
        delete editor;
        return nullptr;
    }
    // The tree records the edit only after the editor window exists.
    state.editedItem = item;
    state.editor = editor->m_hWnd;
    editor->SetWindowText(item->text);
    // The whole label is selected, so typing replaces it.
    editor->SetSel(0, -1);
    editor->SetFocus();
    return state.editor;
}

void EndTreeLabelEdit(HWND tree, bool cancelled) {
    TreeState& state = TreeStateOf(tree);
    const HWND editor = state.editor;
    const HTREEITEM item = state.editedItem;
    // The state is cleared before anything is sent, so a nested end request finds no editor and
    // does nothing.
    state.editor = nullptr;
    state.editedItem = nullptr;
    if (!IsLiveWindow(editor))
        return;
    // The text is read before the editor is destroyed.
    CString text;
    CWnd::FromHandle(editor)->GetWindowText(text);
    TakeKeyboardFromEditor(tree, editor);
    CWnd::FromHandle(editor)->DestroyWindow();
    if (!Alive(tree, item))
        return;
    // A cancelled edit gives the parent a null text. The new label is stored only when the edit
    // was not cancelled, the parent answers nonzero, and the item still lives.
    const bool keep =
        NotifyLabelEdit(tree, TVN_ENDLABELEDIT, item, cancelled ? nullptr : text.GetBuffer()) != 0;
    if (keep && !cancelled && Alive(tree, item)) {
        item->text = text;
        Repaint(tree);
    }
}
