// The list view window class: items laid out as a grid of large icons or as rows under column headings,
// painted by our code; selection by the mouse with Ctrl and Shift, each state change reported to the
// parent as LVN_ITEMCHANGED.

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/LabelEditor.h"
#include "platform/ui/ListCtrlInternals.h"
#include "platform/ui/ListCtrlScroll.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace listview {

// Pixel height of one line of label text; it is both the smallest report row height and the label
// height under each large icon.
constexpr int kTextHeight = 16;
// Side of the icon box when no LVSIL_NORMAL image list is set, so the icon views still lay out
// 32-by-32 pictures.
constexpr int kDefaultIconSide = 32;

// The per-window state is made on first use, so every handler can call this without a separate
// create step; the reference stays valid as long as classData holds the object.
ListState& StateOf(HWND list) {
    if (!list->classData)
        list->classData = std::make_unique<ListState>();
    return static_cast<ListState&>(*list->classData);
}

bool IsReport(HWND list) {
    return (list->style & LVS_TYPEMASK) == LVS_REPORT;
}

bool IsItem(const ListState& state, int item) {
    return item >= 0 && item < static_cast<int>(state.items.size());
}

// Both sides take the fallback when there is no image list. RowHeight passes 0, so a report
// without small images has rows exactly kTextHeight tall.
QSize ImageSize(HIMAGELIST images, int fallback) {
    int cx = fallback;
    int cy = fallback;
    if (images)
        ImageList_GetIconSize(images, &cx, &cy);
    return QSize(cx, cy);
}

// Small icons 20 pixels high give 20-pixel rows; icons 12 high, or none, give 16.
int RowHeight(const ListState& state) {
    return std::max(kTextHeight, ImageSize(state.images[LVSIL_SMALL], 0).height());
}

// A spacing set through LVM_SETICONSPACING wins. An empty size, which is what that message stores
// for non-positive values, falls back to the system icon spacing.
QSize IconCell(const ListState& state) {
    if (!state.spacing.isEmpty())
        return state.spacing;
    return QSize(GetSystemMetrics(SM_CXICONSPACING), GetSystemMetrics(SM_CYICONSPACING));
}

// Large icons sit in cells of the icon spacing, as many in a row as the client holds.
int IconsPerRow(HWND list) {
    // For example, a 500-pixel client with 75-pixel cells holds 6 per row. A client narrower than
    // one cell still gets 1, so callers that divide by this never divide by zero.
    return std::max(1, ClientSize(list).width() / IconCell(StateOf(list)).width());
}

// CLR_DEFAULT means the system colour, looked up again at each call rather than stored.
COLORREF Resolved(COLORREF color, int systemColor) {
    return color == CLR_DEFAULT ? GetSysColor(systemColor) : color;
}

// A report with no columns still gets rows of kDefaultColumnWidth, so the label has room.
int ReportWidth(const ListState& state) {
    int width = 0;
    for (const ListColumn& column : state.columns)
        width += column.width;
    return std::max(width, kDefaultColumnWidth);
}

// Rectangles are in client coordinates, with the scroll position already taken off. In a report
// the vertical scroll counts whole rows and the horizontal scroll counts pixels.
ItemParts PartsOf(HWND list, int item) {
    const ListState& state = StateOf(list);
    ItemParts parts;
    if (IsReport(list)) {
        const int height = RowHeight(state);
        // Rows start under the headings when there are columns. For example, with 16-pixel rows,
        // item 3 starts 48 pixels below the headings before scrolling.
        const int top = (state.columns.empty() ? 0 : kHeadingHeight) + item * height;
        const int iconWidth = ImageSize(state.images[LVSIL_SMALL], 0).width();
        const int firstWidth = state.columns.empty() ? ReportWidth(state) : state.columns.front().width;
        const QPoint scrolled = ListScrollPosition(list);
        const int left = -scrolled.x();
        // Scrolling down by one row moves that same item up by 16 pixels.
        const int row = top - scrolled.y() * height;
        parts.bounds = QRect(left, row, ReportWidth(state), height);
        parts.icon = QRect(left, row, iconWidth, height);
        // The label fills the rest of the first column after the small icon. Its width is clamped
        // to 0 when the column is narrower than the icon.
        parts.label = QRect(left + iconWidth, row, std::max(firstWidth - iconWidth, 0), height);
        return parts;
    }
    const QSize cell = IconCell(state);
    const int perRow = IconsPerRow(list);
    // An item moved by LVM_SETITEMPOSITION32 keeps its own point; the others take grid slots by
    // index. For example, with 4 per row and 75-by-75 cells, item 6 sits at (150, 75).
    const QPoint origin = state.items[static_cast<size_t>(item)].placed.value_or(
                              QPoint((item % perRow) * cell.width(), (item / perRow) * cell.height())) -
                          ListScrollPosition(list);
    const QSize icon = ImageSize(state.images[LVSIL_NORMAL], kDefaultIconSide);
    parts.bounds = QRect(origin, cell);
    // The icon is centred across the cell, 2 pixels below its top, and the label runs the full
    // cell width just under the icon.
    parts.icon =
        QRect(origin.x() + (cell.width() - icon.width()) / 2, origin.y() + 2, icon.width(), icon.height());
    parts.label = QRect(origin.x(), parts.icon.bottom() + 3, cell.width(), kTextHeight);
    return parts;
}

// The size of the content that the scroll bars cover in the icon views, in unscrolled coordinates;
// it is empty when there are no items.
QSize IconViewExtent(HWND list) {
    const ListState& state = StateOf(list);
    const int count = static_cast<int>(state.items.size());
    if (count == 0)
        return {};
    const QSize cell = IconCell(state);
    const int perRow = IconsPerRow(list);
    if (state.placedCount == 0)
        return {std::min(count, perRow) * cell.width(), ((count - 1) / perRow + 1) * cell.height()};
    const QPoint scrolled = ListScrollPosition(list);
    QSize extent;
    for (int item = 0; item < count; ++item) {
        // Adding the scroll position back undoes the offset PartsOf took off, so the extent does
        // not change as the view scrolls.
        const QRect bounds = PartsOf(list, item).bounds.translated(scrolled);
        extent = extent.expandedTo(QSize(bounds.right() + 1, bounds.bottom() + 1));
    }
    return extent;
}

// Items are tested in index order and the first hit wins, so overlapping placed icons resolve to
// the lower index. In a report, anywhere in the row counts as the label.
int HitItem(HWND list, QPoint point, UINT* flags) {
    const ListState& state = StateOf(list);
    *flags = LVHT_NOWHERE;
    // Rows scrolled up under the headings are hidden there.
    if (IsReport(list) && !state.columns.empty() && point.y() < kHeadingHeight)
        return -1;
    for (int item = 0; item < static_cast<int>(state.items.size()); ++item) {
        const ItemParts parts = PartsOf(list, item);
        if (parts.icon.contains(point)) {
            *flags = LVHT_ONITEMICON;
            return item;
        }
        if (parts.label.contains(point) || (IsReport(list) && parts.bounds.contains(point))) {
            *flags = LVHT_ONITEMLABEL;
            return item;
        }
    }
    return -1;
}

// Callers fill in only the code; the sender fields are set here. Nothing is sent once the parent
// is gone.
void Notify(HWND list, NMLISTVIEW& record) {
    record.hdr = NMHDR{list, list->id, record.hdr.code};
    if (IsLiveWindow(list->parent))
        SendToWindow(list->parent, WM_NOTIFY, list->id, reinterpret_cast<LPARAM>(&record));
}

// Only the bits in the mask change. For example, old SELECTED|FOCUSED with state 0 and mask
// FOCUSED gives SELECTED. An unchanged state sends no LVN_ITEMCHANGED.
void ChangeState(HWND list, int item, UINT state, UINT mask) {
    ListState& data = StateOf(list);
    // The entry is read only before Notify, because the parent's handler can change the items or
    // destroy the list. For the same reason, callers check IsLiveWindow and IsItem again after
    // every call.
    ListItem& entry = data.items[static_cast<size_t>(item)];
    const UINT old = entry.state;
    const UINT next = (old & ~mask) | (state & mask);
    if (next == old)
        return;
    entry.state = next;
    InvalidateWindow(list, ClientArea(list), false);
    NMLISTVIEW record{{nullptr, 0, LVN_ITEMCHANGED}, item, 0, next, old, LVIF_STATE, {}, entry.data};
    Notify(list, record);
}

// The bit is taken from every other item before the item gets it, so the parent never sees two
// holders at once. An item of -1 just clears the bit everywhere.
void GiveOnly(HWND list, int item, UINT bit) {
    ListState& state = StateOf(list);
    for (int other = 0; other < static_cast<int>(state.items.size()); ++other) {
        // A notification can delete items or the window partway through the loop, so each step is
        // checked again.
        if (other != item && IsLiveWindow(list) && IsItem(state, other))
            ChangeState(list, other, 0, bit);
    }
    if (IsItem(state, item) && IsLiveWindow(list))
        ChangeState(list, item, bit, bit);
}

// The target gets focus plus whatever selection the predicate gives it. Every other item loses
// focus and takes its own predicate value. Others are done first, so focus has left them before
// the target gains it.
void SelectAndFocus(HWND list, int target, const std::function<bool(int)>& selected) {
    ListState& state = StateOf(list);
    constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
    const auto selection = [&selected](int item) { return selected(item) ? LVIS_SELECTED : 0U; };
    // The target's new state is worked out before any notification can change the items.
    const UINT targetState = IsItem(state, target) ? selection(target) | LVIS_FOCUSED : 0;
    for (int other = 0; other < static_cast<int>(state.items.size()) && IsLiveWindow(list); ++other) {
        if (other != target)
            ChangeState(list, other, selection(other), kBoth);
    }
    if (IsItem(state, target) && IsLiveWindow(list))
        ChangeState(list, target, targetState, kBoth);
}

// Item -1 applies the change to all items, without the single-holder rule. Giving focus, or
// selection on an LVS_SINGLESEL list, first goes through GiveOnly. For example, selecting item 2
// on a single-selection list deselects the rest and selects 2; the ChangeState after it then
// applies any other masked bits.
void SetState(HWND list, int item, UINT state, UINT mask) {
    ListState& data = StateOf(list);
    if (item == -1) {
        for (int each = 0; each < static_cast<int>(data.items.size()) && IsLiveWindow(list); ++each)
            ChangeState(list, each, state, mask);
        return;
    }
    if ((mask & state & LVIS_FOCUSED) || ((list->style & LVS_SINGLESEL) && (mask & state & LVIS_SELECTED)))
        GiveOnly(list, item, mask & state & (LVIS_FOCUSED | LVIS_SELECTED));
    if (IsLiveWindow(list) && IsItem(data, item))
        ChangeState(list, item, state, mask);
}

// Whether the plain press lies on one of several selected items.
bool PressKeepsSelection(HWND list, WPARAM keys, QPoint point) {
    // Used on a left press: if it returns true, the selection is left alone so a drag can carry
    // every selected item, and the press is narrowed to one item on release instead.
    const ListState& state = StateOf(list);
    UINT flags = 0;
    const int item = HitItem(list, point, &flags);
    if ((list->style & LVS_SINGLESEL) || (keys & (MK_CONTROL | MK_SHIFT)) || !IsItem(state, item) ||
        !(state.items[static_cast<size_t>(item)].state & LVIS_SELECTED))
        return false;
    return std::count_if(state.items.begin(), state.items.end(),
                         [](const ListItem& each) { return (each.state & LVIS_SELECTED) != 0; }) > 1;
}

// Ctrl toggles the hit item, keeps the rest, and moves the anchor and focus there; a Ctrl press on
// empty space does nothing. Shift selects from the anchor to the item. A plain press selects only
// the hit item; on empty space it clears the selection, keeps the focus where it was, and sets the
// anchor to -1.
void Click(HWND list, WPARAM keys, QPoint point) {
    ListState& state = StateOf(list);
    UINT flags = 0;
    const int item = HitItem(list, point, &flags);
    const bool single = (list->style & LVS_SINGLESEL) != 0;
    if (!single && (keys & MK_CONTROL)) {
        if (item < 0)
            return;
        const bool wasSelected = (state.items[static_cast<size_t>(item)].state & LVIS_SELECTED) != 0;
        // The wanted states are copied before any change, because SelectAndFocus changes states as
        // it goes and the predicate must read the intended ones.
        std::vector<bool> selected;
        for (const ListItem& each : state.items)
            selected.push_back((each.state & LVIS_SELECTED) != 0);
        selected[static_cast<size_t>(item)] = !wasSelected;
        state.anchor = item;
        SelectAndFocus(list, item, [&selected](int each) { return selected[static_cast<size_t>(each)]; });
        return;
    }
    // The anchor stays put, so with the anchor at 2, Shift on 5 selects 2 to 5 and then Shift on 0
    // selects 0 to 2. Without a valid anchor, Shift acts as a plain press.
    if (!single && (keys & MK_SHIFT) && item >= 0 && IsItem(state, state.anchor)) {
        const int from = std::min(state.anchor, item);
        const int to = std::max(state.anchor, item);
        SelectAndFocus(list, item, [from, to](int each) { return each >= from && each <= to; });
        return;
    }
    state.anchor = item;
    if (item < 0)
        GiveOnly(list, item, LVIS_SELECTED);
    else
        SelectAndFocus(list, item, [item](int each) { return each == item; });
}

// Only subitem 0 can be inserted. An index past the end appends, so inserting at 100 into 3 items
// returns 3. The initial state takes only the bits in stateMask and sends no LVN_ITEMCHANGED.
int InsertItem(HWND list, const LVITEM& info) {
    ListState& state = StateOf(list);
    if (info.iSubItem != 0 || info.iItem < 0)
        return -1;
    const int at = std::min(info.iItem, static_cast<int>(state.items.size()));
    ListItem item;
    // Every item has a text slot for each column and at least one, so texts[0] can always be read.
    item.texts.resize(std::max<size_t>(1, state.columns.size()));
    if ((info.mask & LVIF_TEXT) && info.pszText)
        item.texts[0] = info.pszText;
    if (info.mask & LVIF_IMAGE)
        item.image = info.iImage;
    if (info.mask & LVIF_PARAM)
        item.data = info.lParam;
    if (info.mask & LVIF_STATE)
        item.state = info.state & info.stateMask;
    state.items.insert(state.items.begin() + at, std::move(item));
    // The anchor and the edited index move along with the items they named.
    if (state.anchor >= at)
        ++state.anchor;
    if (state.editedItem >= at)
        ++state.editedItem;
    InvalidateWindow(list, ClientArea(list), false);
    return at;
}

// Text can be set for any subitem. The image, data and state belong to subitem 0 only.
BOOL SetItem(HWND list, const LVITEM& info) {
    ListState& state = StateOf(list);
    if (!IsItem(state, info.iItem) || info.iSubItem < 0)
        return FALSE;
    ListItem& item = state.items[static_cast<size_t>(info.iItem)];
    if (info.mask & LVIF_TEXT) {
        if (static_cast<size_t>(info.iSubItem) >= item.texts.size())
            item.texts.resize(static_cast<size_t>(info.iSubItem) + 1);
        item.texts[static_cast<size_t>(info.iSubItem)] = info.pszText ? info.pszText : "";
    }
    if (info.iSubItem == 0 && (info.mask & LVIF_IMAGE))
        item.image = info.iImage;
    if (info.iSubItem == 0 && (info.mask & LVIF_PARAM))
        item.data = info.lParam;
    InvalidateWindow(list, ClientArea(list), false);
    if (info.iSubItem == 0 && (info.mask & LVIF_STATE))
        SetState(list, info.iItem, info.state, info.stateMask);
    return TRUE;
}

// A subitem beyond the stored texts reads as empty. The text is cut to cchTextMax - 1 characters
// and always terminated, so "Report" with cchTextMax 4 gives "Rep".
BOOL GetItem(HWND list, LVITEM& info) {
    const ListState& state = StateOf(list);
    if (!IsItem(state, info.iItem) || info.iSubItem < 0)
        return FALSE;
    const ListItem& item = state.items[static_cast<size_t>(info.iItem)];
    if ((info.mask & LVIF_TEXT) && info.pszText && info.cchTextMax > 0) {
        const size_t column = static_cast<size_t>(info.iSubItem);
        const CString text = column < item.texts.size() ? item.texts[column] : CString();
        const size_t length =
            std::min<size_t>(static_cast<size_t>(text.GetLength()), static_cast<size_t>(info.cchTextMax) - 1);
        std::memcpy(info.pszText, text.GetString(), length);
        info.pszText[length] = '\0';
    }
    if (info.mask & LVIF_IMAGE)
        info.iImage = item.image;
    if (info.mask & LVIF_PARAM)
        info.lParam = item.data;
    if (info.mask & LVIF_STATE)
        info.state = item.state & info.stateMask;
    return TRUE;
}

// The search runs forward from after + 1, so -1 starts at item 0. Flags with neither LVNI_FOCUSED
// nor LVNI_SELECTED want no bits and return the very next item; other LVNI bits are not looked at.
int NextItem(HWND list, int after, UINT flags) {
    const ListState& state = StateOf(list);
    const UINT wanted =
        ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0) | ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0);
    for (int item = std::max(after + 1, 0); item < static_cast<int>(state.items.size()); ++item) {
        if ((state.items[static_cast<size_t>(item)].state & wanted) == wanted)
            return item;
    }
    return -1;
}

// Returns the parent's reply, or 0 when there is no parent to ask. The text pointer is passed
// through as given.
LRESULT NotifyLabelEdit(HWND list, UINT code, int item, LPTSTR text) {
    const ListState& state = StateOf(list);
    NMLVDISPINFO record{{list, list->id, code}, {}};
    record.item.mask = LVIF_TEXT | LVIF_PARAM;
    record.item.iItem = item;
    record.item.pszText = text;
    record.item.lParam = state.items[static_cast<size_t>(item)].data;
    if (!IsLiveWindow(list->parent))
        return 0;
    return SendToWindow(list->parent, WM_NOTIFY, list->id, reinterpret_cast<LPARAM>(&record));
}

namespace {

// The label with room for the editor's frame and a few more letters: about the label's centre in the
// icon views, to its right in a report, within the client area.
CRect LabelEditorArea(HWND list, const QRect& label) {
    // The editor is never narrower than kLabelEditorMinimum. When it is wider than the client,
    // clamping puts it at 0.
    const int width = std::max(label.width() + kLabelEditorRoom, kLabelEditorMinimum);
    const int clientWidth = ClientSize(list).width();
    int left = IsReport(list) ? label.left() : label.center().x() - width / 2;
    left = std::max(0, std::min(left, clientWidth - width));
    return CRect(left, label.top(), left + width, label.bottom() + 1);
}

} // namespace

// Returns the editor window, or null when the item is invalid, an edit is already open, the parent
// refuses, or creation fails. A nonzero reply to LVN_BEGINLABELEDIT refuses the edit.
HWND BeginLabelEdit(HWND list, int item) {
    ListState& state = StateOf(list);
    if (!IsItem(state, item) || IsLiveWindow(state.editor))
        return nullptr;
    // The edited item becomes the only selected one and takes the focus, as on the system's list.
    SelectAndFocus(list, item, [item](int each) { return each == item; });
    // The selection notifications may have removed the item or the list.
    if (!IsLiveWindow(list) || !IsItem(state, item))
        return nullptr;
    // The parent gets a copy of the label to look at. The editor's text is taken from the item
    // again afterwards.
    CString label = state.items[static_cast<size_t>(item)].texts[0];
    if (NotifyLabelEdit(list, LVN_BEGINLABELEDIT, item, label.GetBuffer()) || !IsLiveWindow(list) ||
        !IsItem(state, item))
        return nullptr;
    const CRect area = LabelEditorArea(list, PartsOf(list, item).label);
    auto* editor = new LabelEditor;
    if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, area, CWnd::FromHandle(list),
                        1)) {
        delete editor;
        return nullptr;
    }
    // The edit is recorded only once the editor exists, so a failed creation leaves no edit open.
    state.editedItem = item;
    state.editor = editor->m_hWnd;
    editor->SetWindowText(state.items[static_cast<size_t>(item)].texts[0]);
    editor->SetSel(0, -1);
    editor->SetFocus();
    return state.editor;
}

// The edit is cleared from the state before anything else, so any call made meanwhile, for example
// while the editor is being destroyed or by the parent's handler, finds no edit and returns.
void EndLabelEdit(HWND list, bool cancelled) {
    ListState& state = StateOf(list);
    const HWND editor = state.editor;
    const int item = state.editedItem;
    state.editor = nullptr;
    state.editedItem = -1;
    if (!IsLiveWindow(editor))
        return;
    CString text;
    // The text is read before the editor is destroyed.
    CWnd::FromHandle(editor)->GetWindowText(text);
    CWnd::FromHandle(editor)->DestroyWindow();
    if (!IsItem(state, item))
        return;
    const bool keep =
        NotifyLabelEdit(list, LVN_ENDLABELEDIT, item, cancelled ? nullptr : text.GetBuffer()) != 0;
    if (keep && !cancelled && IsLiveWindow(list) && IsItem(state, item)) {
        state.items[static_cast<size_t>(item)].texts[0] = text;
        InvalidateWindow(list, ClientArea(list), false);
    }
}

// pressedItem is -1 when the press missed every item, and then no drag can start.
void NotePress(HWND list, LPARAM point) {
    ListState& state = StateOf(list);
    UINT flags = 0;
    state.pressPoint = QPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    state.pressedItem = HitItem(list, state.pressPoint, &flags);
}

// A drag begins once the pointer has moved beyond SM_CXDRAG or SM_CYDRAG from the press. For
// example, with a 4-pixel limit, going from (10,10) to (15,11) starts it.
void DetectDrag(HWND list, UINT code, LPARAM point) {
    ListState& state = StateOf(list);
    const QPoint at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    if (!IsItem(state, state.pressedItem) ||
        (std::abs(at.x() - state.pressPoint.x()) <= GetSystemMetrics(SM_CXDRAG) &&
         std::abs(at.y() - state.pressPoint.y()) <= GetSystemMetrics(SM_CYDRAG)))
        return;
    const int item = state.pressedItem;
    // Clearing the pressed item means one begin-drag per press, and it stops WM_LBUTTONUP from
    // applying a deferred selection after a drag.
    state.pressedItem = -1;
    NMLISTVIEW record{{nullptr, 0, code},
                      item,
                      0,
                      0,
                      0,
                      0,
                      {state.pressPoint.x(), state.pressPoint.y()},
                      state.items[static_cast<size_t>(item)].data};
    Notify(list, record);
}

void DrawItem(HWND list, CDC* dc, int index, bool focused) {
    const ListState& state = StateOf(list);
    const ListItem& item = state.items[static_cast<size_t>(index)];
    const ItemParts parts = PartsOf(list, index);
    // Reports draw small images, and the icon views draw normal ones.
    const HIMAGELIST images = state.images[IsReport(list) ? LVSIL_SMALL : LVSIL_NORMAL];
    if (images)
        ImageList_Draw(images, item.image, *dc, parts.icon.left(), parts.icon.top(), ILD_TRANSPARENT);
    // A selection shows only while the list has focus or LVS_SHOWSELALWAYS is set. A drop
    // highlight always shows.
    const bool highlighted =
        (item.state & (LVIS_SELECTED | LVIS_DROPHILITED)) &&
        (focused || (list->style & LVS_SHOWSELALWAYS) || (item.state & LVIS_DROPHILITED));
    // QRect's right and bottom are inclusive while CRect's are exclusive, hence the +1.
    CRect label(parts.label.left(), parts.label.top(), parts.label.right() + 1, parts.label.bottom() + 1);
    if (highlighted)
        dc->FillSolidRect(&label, GetSysColor(COLOR_HIGHLIGHT));
    else if (state.textBackground != CLR_NONE)
        dc->FillSolidRect(&label, state.textBackground);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Resolved(state.text, COLOR_WINDOWTEXT));
    const UINT alignment = IsReport(list) ? DT_LEFT : DT_CENTER;
    dc->DrawText(item.texts[0], &label,
                 alignment | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!IsReport(list))
        return;
    // Only the label shows the selection: the other columns keep the plain text colour.
    dc->SetTextColor(Resolved(state.text, COLOR_WINDOWTEXT));
    // Later columns start where the first ends. A column without a text is left blank but still
    // takes its width.
    int left = parts.bounds.left() + (state.columns.empty() ? 0 : state.columns.front().width);
    for (size_t column = 1; column < state.columns.size(); ++column) {
        CRect cell(left, parts.bounds.top(), left + state.columns[column].width, parts.bounds.bottom() + 1);
        if (column < item.texts.size())
            dc->DrawText(item.texts[column], &cell,
                         DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        left += state.columns[column].width;
    }
}

// The run [first, last) of items whose rows or cells can meet the area.
std::pair<int, int> ItemsMeeting(HWND list, const QRect& area) {
    // The estimate assumes every row is the first item's height. Rows are counted from the first
    // item's top, which is already scrolled.
    const ListState& state = StateOf(list);
    const int count = static_cast<int>(state.items.size());
    if (count == 0 || area.isEmpty())
        return {0, 0};
    const ItemParts first = PartsOf(list, 0);
    const int rowHeight = first.bounds.height();
    const int perRow = IsReport(list) ? 1 : IconsPerRow(list);
    // Icons placed by hand lie anywhere: all of them are looked at.
    if (rowHeight <= 0 || state.placedCount > 0)
        return {0, count};
    // A picture taller than its cell reaches into the rows below.
    const int reach = std::max(first.bounds.bottom(), first.label.bottom()) - first.bounds.top();
    // Division truncates toward zero for areas above the first row, and the result is then clamped
    // to 0.
    const int firstRow = std::max(0, (area.top() - first.bounds.top() - reach) / rowHeight);
    const int lastRow = std::max(0, (area.bottom() - first.bounds.top()) / rowHeight + 1);
    return {std::min(count, firstRow * perRow),
            static_cast<int>(std::min<long long>(count, static_cast<long long>(lastRow) * perRow))};
}

// Only the items meeting the update area are drawn. The whole client is filled first, because
// WM_ERASEBKGND leaves erasing to this function.
void Paint(HWND list) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(list, &paint));
    const ListState& state = StateOf(list);
    const QSize size = ClientSize(list);
    CRect client(0, 0, size.width(), size.height());
    dc->FillSolidRect(&client, Resolved(state.background, COLOR_WINDOW));
    CFont* previous =
        dc->SelectObject(CFont::FromHandle(list->font ? list->font : GetStockObject(DEFAULT_GUI_FONT)));
    const bool focused = GetFocus() == list;
    // Rows scrolled up under the headings are not painted there.
    if (IsReport(list) && !state.columns.empty())
        dc->IntersectClipRect(0, kHeadingHeight, size.width(), size.height());
    const auto [first, last] = ItemsMeeting(list, QRect(paint.rcPaint.left, paint.rcPaint.top,
                                                        paint.rcPaint.right - paint.rcPaint.left,
                                                        paint.rcPaint.bottom - paint.rcPaint.top));
    for (int item = first; item < last; ++item)
        DrawItem(list, dc, item, focused);
    dc->SelectObject(previous);
    EndPaint(list, &paint);
}

LRESULT ListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState& state = StateOf(list);
    switch (message) {
    case WM_PAINT:
        UpdateListScrollBars(list);
        Paint(list);
        return 0;
    case WM_ERASEBKGND:
        // A nonzero reply says the background is handled; Paint fills it.
        return 1;
    case WM_LBUTTONDOWN: {
        SetFocus(list);
        const QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A plain press on one of several selected items waits for the release, so the group can
        // be dragged.
        state.selectOnRelease = PressKeepsSelection(list, wParam, point);
        if (!state.selectOnRelease)
            Click(list, wParam, point);
        // The press is recorded on both paths, which gives WM_LBUTTONUP and drag detection their
        // item and point.
        NotePress(list, lParam);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        SetFocus(list);
        // An item that is not selected yet becomes the selection the context menu is about.
        const QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        UINT flags = 0;
        const int item = HitItem(list, point, &flags);
        // Right-pressing an item that is already selected keeps a multiple selection. A press with
        // no keys acts as a plain click.
        if (IsItem(state, item) && !(state.items[static_cast<size_t>(item)].state & LVIS_SELECTED))
            Click(list, 0, point);
        NotePress(list, lParam);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (wParam & (MK_LBUTTON | MK_RBUTTON))
            DetectDrag(list, (wParam & MK_LBUTTON) ? LVN_BEGINDRAG : LVN_BEGINRDRAG, lParam);
        return 0;
    case WM_LBUTTONUP: {
        // No drag began: the press was a click on its item.
        const bool select = state.selectOnRelease && state.pressedItem != -1;
        state.selectOnRelease = false;
        state.pressedItem = -1;
        if (select)
            Click(list, 0, state.pressPoint);
        return 0;
    }
    case WM_RBUTTONUP:
        state.pressedItem = -1;
        // The context menu is asked for as with any window.
        return DefWindowProc(list, message, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        NMHDR record{list, list->id, NM_DBLCLK};
        if (IsLiveWindow(list->parent))
            SendToWindow(list->parent, WM_NOTIFY, list->id, reinterpret_cast<LPARAM>(&record));
        return 0;
    }
    case WM_KEYDOWN: {
        // The parent sees the key first; the list's own handling runs only if the list survived
        // that.
        NMLVKEYDOWN record{{list, list->id, LVN_KEYDOWN}, static_cast<WORD>(wParam), 0};
        if (IsLiveWindow(list->parent))
            SendToWindow(list->parent, WM_NOTIFY, list->id, reinterpret_cast<LPARAM>(&record));
        if (IsLiveWindow(list))
            HandleListKey(list, static_cast<UINT>(wParam));
        return 0;
    }
    case WM_SIZE:
        PlaceHeader(list);
        return DefWindowProc(list, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateWindow(list, ClientArea(list), false);
        return 0;
    case WM_GETDLGCODE:
        // Arrow keys and characters go to the list rather than to dialog navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_SETIMAGELIST: {
        // Only LVSIL_NORMAL and LVSIL_SMALL are kept, as indexes up to LVSIL_SMALL; any other
        // index returns 0 and changes nothing.
        if (wParam > LVSIL_SMALL)
            return 0;
        const HIMAGELIST previous = state.images[wParam];
        state.images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateWindow(list, ClientArea(list), false);
        return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETIMAGELIST:
        return wParam <= LVSIL_SMALL ? reinterpret_cast<LRESULT>(state.images[wParam]) : 0;
    case LVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(BeginLabelEdit(list, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(IsLiveWindow(state.editor) ? state.editor : nullptr);
    case kEndLabelEdit:
        if (reinterpret_cast<HWND>(lParam) == state.editor)
            EndLabelEdit(list, wParam != 0);
        return 0;
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        // The one case serves all three setters by picking the field by message.
        COLORREF& color = message == LVM_SETBKCOLOR     ? state.background
                          : message == LVM_SETTEXTCOLOR ? state.text
                                                        : state.textBackground;
        color = static_cast<COLORREF>(lParam);
        InvalidateWindow(list, ClientArea(list), false);
        return TRUE;
    }
    case LVM_GETBKCOLOR:
        // The getters return the colour in use, turning CLR_DEFAULT into the system colour. The
        // text background is returned as stored, CLR_NONE included.
        return Resolved(state.background, COLOR_WINDOW);
    case LVM_GETTEXTCOLOR:
        return Resolved(state.text, COLOR_WINDOWTEXT);
    case LVM_GETTEXTBKCOLOR:
        return state.textBackground;
    case LVM_SETICONSPACING: {
        const QSize previous = IconCell(state);
        // The low and high words are read as signed. A non-positive value in either, such as -1,
        // goes back to the system spacing. The reply packs the previous cell size, even when it
        // came from the system metrics.
        const int cx = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        const int cy = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        state.spacing = cx <= 0 || cy <= 0 ? QSize() : QSize(cx, cy);
        InvalidateWindow(list, ClientArea(list), false);
        return MAKELONG(static_cast<WORD>(previous.width()), static_cast<WORD>(previous.height()));
    }
    case LVM_SORTITEMS: {
        const auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare)
            return FALSE;
        // Any open edit is cancelled first, since its item index would name a different item after
        // sorting.
        EndLabelEdit(list, true);
        // The comparison may call back into the list: sort a copy and put it in place afterwards.
        std::vector<ListItem> sorted = state.items;
        // The comparison gets each item's data and the caller's wParam. The sort is stable, so
        // items it rates equal keep their order.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const ListItem& a, const ListItem& b) {
            return compare(a.data, b.data, static_cast<LPARAM>(wParam)) < 0;
        });
        if (!IsLiveWindow(list))
            return FALSE;
        state.items = std::move(sorted);
        // Indexes have moved, so the old anchor no longer names its item.
        state.anchor = -1;
        InvalidateWindow(list, ClientArea(list), false);
        return TRUE;
    }
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        InvalidateWindow(list, ClientArea(list), false);
        return TRUE;
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.items.size());
    case LVM_INSERTITEM:
        return lParam ? InsertItem(list, *reinterpret_cast<const LVITEM*>(lParam)) : -1;
    case LVM_SETITEM:
        return lParam && SetItem(list, *reinterpret_cast<const LVITEM*>(lParam));
    case LVM_GETITEM:
        return lParam && GetItem(list, *reinterpret_cast<LVITEM*>(lParam));
    case LVM_DELETEITEM: {
        const int item = static_cast<int>(wParam);
        if (!IsItem(state, item))
            return FALSE;
        if (item == state.editedItem) {
            // Cancelling notifies the parent, which may remove items or the list, so both are
            // checked again before erasing.
            EndLabelEdit(list, true);
            if (!IsLiveWindow(list) || !IsItem(state, item))
                return FALSE;
        }
        // The edit stays on its item as the items after it move down one place.
        if (state.editedItem > item)
            --state.editedItem;
        // placedCount counts items with a placed point. It must stay in step, because at 0 layout
        // and painting use the fast grid formulas.
        if (state.items[static_cast<size_t>(item)].placed)
            --state.placedCount;
        state.items.erase(state.items.begin() + item);
        if (state.anchor == item)
            state.anchor = -1;
        else if (state.anchor > item)
            --state.anchor;
        InvalidateWindow(list, ClientArea(list), false);
        return TRUE;
    }
    case LVM_DELETEALLITEMS:
        EndLabelEdit(list, true);
        state.items.clear();
        state.placedCount = 0;
        state.anchor = -1;
        InvalidateWindow(list, ClientArea(list), false);
        return TRUE;
    case LVM_INSERTCOLUMN:
    case LVM_DELETECOLUMN:
    case LVM_GETCOLUMNWIDTH:
    case LVM_SETCOLUMNWIDTH:
    case LVM_GETHEADER:
        return ColumnMessage(list, message, wParam, lParam);
    case LVM_SETITEMSTATE: {
        const auto* info = reinterpret_cast<const LVITEM*>(lParam);
        const int item = static_cast<int>(wParam);
        // Item -1 is allowed and means every item.
        if (!info || (item != -1 && !IsItem(state, item)))
            return FALSE;
        SetState(list, item, info->state, info->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        const int item = static_cast<int>(wParam);
        // lParam is the mask of state bits wanted.
        return IsItem(state, item) ? state.items[static_cast<size_t>(item)].state & static_cast<UINT>(lParam)
                                   : 0;
    }
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(state.items.begin(), state.items.end(),
                             [](const ListItem& item) { return (item.state & LVIS_SELECTED) != 0; });
    case LVM_GETNEXTITEM:
        return NextItem(list, static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const int item = static_cast<int>(wParam);
        if (!rect || !IsItem(state, item))
            return FALSE;
        const ItemParts parts = PartsOf(list, item);
        // On input, rect->left picks the part; any value other than LVIR_ICON or LVIR_LABEL gives
        // the whole bounds.
        const QRect part = rect->left == LVIR_ICON    ? parts.icon
                           : rect->left == LVIR_LABEL ? parts.label
                                                      : parts.bounds;
        *rect = CRect(part.left(), part.top(), part.right() + 1, part.bottom() + 1);
        return TRUE;
    }
    case LVM_SETITEMPOSITION32: {
        const auto* point = reinterpret_cast<const POINT*>(lParam);
        const int item = static_cast<int>(wParam);
        // Reports lay items out in rows only, so positions are refused there.
        if (!point || !IsItem(state, item) || IsReport(list))
            return FALSE;
        std::optional<QPoint>& placed = state.items[static_cast<size_t>(item)].placed;
        // Only the first placement of an item adds to the count.
        if (!placed)
            ++state.placedCount;
        placed = QPoint(point->x, point->y);
        InvalidateWindow(list, ClientArea(list), true);
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        info->iItem = HitItem(list, QPoint(info->pt.x, info->pt.y), &info->flags);
        info->iSubItem = 0;
        return info->iItem;
    }
    default:
        // Messages handled nowhere above go to the scrolling code, then to the default procedure.
        if (LRESULT result = 0; HandleListScrolling(list, message, wParam, lParam, &result))
            return result;
        return DefWindowProc(list, message, wParam, lParam);
    }
}

WindowHost* MakeListWidget(const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    return new WindowWidget<QWidget>(parent, flags);
}

CWnd* MakeListWrapper() {
    return new CListCtrl;
}

} // namespace listview

// CS_DBLCLKS asks for the double-click messages that the NM_DBLCLK case relies on.
const WindowClass kListViewClass{.name = WC_LISTVIEW,
                                 .style = CS_DBLCLKS,
                                 .standardCursor = IDC_ARROW,
                                 .proc = listview::ListWindowProc,
                                 .makeWidget = listview::MakeListWidget,
                                 .makeWrapper = listview::MakeListWrapper};
