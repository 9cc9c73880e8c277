// List controls scroll with the bars of their own window. The content's extent comes from the list's
// layout; a scroll moves the bars' positions and repaints, and every rectangle and hit test then follows
// the new offset.

#include "platform/ui/ListCtrlScroll.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListCtrlInternals.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowInternals.h"

#include <algorithm>

namespace {

// A line of the icon view and of the horizontal bar, in pixels.
constexpr int kPixelLine = 16;
// Lines per notch of the wheel.
constexpr int kWheelLines = 3;

// Reads the view type from the style bits alone, so a change of style takes effect on the next
// call.
bool IsReport(HWND list) {
    return (list->style & LVS_TYPEMASK) == LVS_REPORT;
}

int ItemCount(HWND list) {
    return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
}

// LVM_GETITEMRECT takes the part wanted in the rectangle's left field, so LVIR_BOUNDS goes there
// before the call. The whole item comes back already moved by the scroll offset.
CRect ItemBounds(HWND list, int item) {
    CRect rect(LVIR_BOUNDS, 0, 0, 0);
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The report view's rows: their height and where the first one starts unscrolled (below the headings).
struct ReportRowLayout {
    int height = 1;
    int top = 0;
};

// Measures row 0. The height is at least 1 so callers can divide by it. The unscrolled top is
// found by adding back the rows scrolled past. Example: with 17-pixel rows, three rows scrolled
// and row 0 at -33, the top is -33 + 3*17 = 18. An empty list gives height 1 and top 0.
ReportRowLayout ReportRows(HWND list) {
    if (ItemCount(list) == 0)
        return {};
    const CRect first = ItemBounds(list, 0);
    const int height = std::max(1, first.Height());
    return {height, first.top + ListScrollPosition(list).y() * height};
}

// Only whole rows below the first row's unscrolled top count. A client shorter than that top gives
// 0, which EnsureListItemVisible raises to 1.
int ReportRowsPerPage(HWND list) {
    const ReportRowLayout rows = ReportRows(list);
    return std::max(0, (ClientSize(list).height() - rows.top) / rows.height);
}

// The content's extent from the view's origin: pixels, or for the report view's height, rows.
QSize ContentExtent(HWND list) {
    const int count = ItemCount(list);
    if (count == 0)
        return {};
    // The report view's vertical bar counts rows rather than pixels, so its height is the item
    // count; its width is row 0's width.
    if (IsReport(list))
        return {ItemBounds(list, 0).Width(), count};
    return listview::IconViewExtent(list);
}

// The range is 0 to extent - 1, with the visible amount as the page. An extent of 0 gives a range
// of 0 to 0. Only the range and page are set; the position is left alone.
void SetBar(HWND list, int bar, int extent, int page) {
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE,
                    0,
                    std::max(extent - 1, 0),
                    static_cast<UINT>(std::max(page, 0)),
                    0,
                    0};
    SetScrollInfo(list, bar, &info, TRUE);
}

// Sets both bars, then judges the change by the positions read back from them. Only a real change
// moves the header, which follows the horizontal offset, and repaints the whole client.
void ScrollTo(HWND list, QPoint position) {
    const QPoint before = ListScrollPosition(list);
    SetScrollPos(list, SB_HORZ, position.x(), TRUE);
    SetScrollPos(list, SB_VERT, position.y(), TRUE);
    if (ListScrollPosition(list) != before) {
        listview::PlaceHeader(list);
        InvalidateWindow(list, ClientArea(list), true);
    }
}

void ScrollBy(HWND list, QPoint delta) {
    ScrollTo(list, ListScrollPosition(list) + delta);
}

// On the report view's vertical bar a line is one row, because that bar counts rows; everywhere
// else it is kPixelLine pixels.
int LineOf(HWND list, int bar) {
    return bar == SB_VERT && IsReport(list) ? 1 : kPixelLine;
}

// Turns a bar's request code into a new position on that bar only. Lines use LineOf, pages use the
// bar's page (at least 1), the thumb codes use the tracked position, and top and bottom use the
// range ends. Any other code, such as SB_ENDSCROLL, changes nothing.
void FollowRequest(HWND list, int bar, UINT code) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, bar, &info);
    const int line = LineOf(list, bar);
    const int page = std::max(static_cast<int>(info.nPage), 1);
    int next = info.nPos;
    switch (code) {
    case SB_LINEUP:
        next -= line;
        break;
    case SB_LINEDOWN:
        next += line;
        break;
    case SB_PAGEUP:
        next -= page;
        break;
    case SB_PAGEDOWN:
        next += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = info.nTrackPos;
        break;
    case SB_TOP:
        next = info.nMin;
        break;
    case SB_BOTTOM:
        next = info.nMax;
        break;
    default:
        return;
    }
    QPoint position = ListScrollPosition(list);
    (bar == SB_VERT ? position.ry() : position.rx()) = next;
    ScrollTo(list, position);
}

// An item out of range gives false. Otherwise the bars are brought up to date first, so page sizes
// match the current client before the distance is worked out.
bool EnsureListItemVisible(HWND list, int item, bool partialOK) {
    if (item < 0 || item >= ItemCount(list))
        return false;
    UpdateListScrollBars(list);
    const QSize client = ClientSize(list);
    if (IsReport(list)) {
        const int top = ListScrollPosition(list).y();
        const int perPage = std::max(ReportRowsPerPage(list), 1);
        // An item above the top becomes the top row, and one below the page becomes the last whole
        // row; any other leaves the top alone. Example: top 10, 5 rows per page and item 17 give
        // 17 - 5 + 1 = 13, showing rows 13 to 17.
        const int next = item < top ? item : item >= top + perPage ? item - perPage + 1 : top;
        ScrollTo(list, QPoint(ListScrollPosition(list).x(), next));
        return true;
    }
    const CRect bounds = ItemBounds(list, item);
    // Works out the distance on one axis. It is 0 when partialOK and part of the item shows. It is
    // the negative start when the item begins before the view. When only the end is past the view,
    // it is enough to bring the end in but never more than the start. Example: start 90, end 130,
    // visible 100 gives min(30, 90) = 30.
    const auto shift = [partialOK](int start, int end, int visible) {
        if (partialOK && end > 0 && start < visible)
            return 0;
        if (start < 0)
            return start;
        return end > visible ? std::min(end - visible, start) : 0;
    };
    ScrollBy(list, QPoint(shift(bounds.left, bounds.right, client.width()),
                          shift(bounds.top, bounds.bottom, client.height())));
    return true;
}

} // namespace

QPoint ListScrollPosition(HWND list) {
    return {GetScrollPos(list, SB_HORZ), GetScrollPos(list, SB_VERT)};
}

// Recomputes both bars from the content's extent and the client size. The report view's vertical
// page is in rows, to match its row-counting extent.
void UpdateListScrollBars(HWND list) {
    // A bar that comes or goes changes the client area, and with it the icon view's rows: settle twice.
    for (int round = 0; round < 2; ++round) {
        const QSize extent = ContentExtent(list);
        const QSize client = ClientSize(list);
        SetBar(list, SB_HORZ, extent.width(), client.width());
        SetBar(list, SB_VERT, extent.height(), IsReport(list) ? ReportRowsPerPage(list) : client.height());
    }
}

// Returns false for messages it leaves to the caller. *result stays 0 unless a case sets it.
bool HandleListScrolling(HWND list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam)
            return false; // a scroll bar control's request for the parent
        FollowRequest(list, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(static_cast<DWORD>(wParam)));
        return true;
    case WM_MOUSEWHEEL: {
        // A notch is 120 units. The division drops any part of a notch, so smaller deltas scroll
        // nothing. A positive delta (away from the user) scrolls up by three lines per notch.
        const int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))) / 120;
        ScrollBy(list, QPoint(0, -notches * kWheelLines * LineOf(list, SB_VERT)));
        return true;
    }
    // Only the report view has a top row, and its vertical position is already in rows.
    case LVM_GETTOPINDEX:
        *result = IsReport(list) ? ListScrollPosition(list).y() : 0;
        return true;
    // The report view answers with the whole rows per page; the icon view answers with every item.
    case LVM_GETCOUNTPERPAGE:
        UpdateListScrollBars(list);
        *result = IsReport(list) ? ReportRowsPerPage(list) : ItemCount(list);
        return true;
    // The icon view gives its scroll offset in pixels and returns TRUE. The report view gives
    // (0,0) and FALSE. A null pointer leaves the result at 0.
    case LVM_GETORIGIN: {
        auto* origin = reinterpret_cast<POINT*>(lParam);
        if (!origin)
            return true;
        const QPoint scrolled = IsReport(list) ? QPoint() : ListScrollPosition(list);
        *origin = POINT{scrolled.x(), scrolled.y()};
        *result = !IsReport(list);
        return true;
    }
    case LVM_ENSUREVISIBLE:
        *result = EnsureListItemVisible(list, static_cast<int>(wParam), lParam != 0);
        return true;
    // dx is in pixels. In the report view, dy pixels become rows of row 0's height, truncated
    // toward zero, so less than a row scrolls nothing vertically. Example: dy 40 with 17-pixel
    // rows scrolls 2 rows.
    case LVM_SCROLL: {
        UpdateListScrollBars(list);
        const int dx = static_cast<int>(wParam);
        const int dy = static_cast<int>(lParam);
        ScrollBy(list, QPoint(dx, IsReport(list) ? dy / ReportRows(list).height : dy));
        *result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::GetOrigin(LPPOINT origin) const {
    return static_cast<BOOL>(SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(origin)));
}

// The position is passed as the address of the local copy, which lives until SendMessage returns.
BOOL CListCtrl::SetItemPosition(int item, POINT position) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMPOSITION32, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&position)));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK));
}

// size.cx and size.cy travel in wParam and lParam as pixel deltas.
BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}
