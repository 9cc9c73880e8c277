// The drop-down list of a combo box: a top-level window below the field that holds the pointer while it
// is open. Moving over an item highlights it; releasing the button on an item chooses it; a press
// outside closes the list without a choice. The release of the press that opened the list keeps it open.
// A list with more items than rows shows a scroll bar, and the wheel scrolls it.

#include "platform/gdi/Dc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowScrollBars.h"
#include "platform/ui/WindowWidget.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr UINT kListId = 1000;

struct ComboListState final : WindowClassData {
    HWND combo = nullptr;
    int highlight = -1;
    int top = 0;
    bool tracking = false; // a press is under way; its release may choose
    bool closing = false;
    bool onBar = false; // a press on the scroll bar is under way: the list keeps the pointer after it
};

ComboListState& ComboListStateOf(HWND list) {
    if (!list->classData)
        list->classData = std::make_unique<ComboListState>();
    return static_cast<ComboListState&>(*list->classData);
}

int ComboListRows(HWND list) {
    const ComboState& combo = ComboStateOf(ComboListStateOf(list).combo);
    return std::max(1, (ClientSize(list).height() - 2) / combo.itemHeight);
}

int ItemAt(HWND list, LPARAM point) {
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    const QSize size = ClientSize(list);
    if (x < 1 || y < 1 || x >= size.width() - 1 || y >= size.height() - 1)
        return -2; // outside the list
    const ComboListState& state = ComboListStateOf(list);
    const ComboState& combo = ComboStateOf(state.combo);
    const int index = state.top + (y - 1) / combo.itemHeight;
    return index < static_cast<int>(combo.items.size()) ? index : -1;
}

int ComboListCount(HWND list) {
    return static_cast<int>(ComboStateOf(ComboListStateOf(list).combo).items.size());
}

// The first row shows the item top, within the items; the bar follows.
void ScrollComboList(HWND list, int top) {
    ComboListState& state = ComboListStateOf(list);
    const int rows = ComboListRows(list);
    top = std::clamp(top, 0, std::max(0, ComboListCount(list) - rows));
    if (top == state.top)
        return;
    state.top = top;
    SetScrollPos(list, SB_VERT, top, TRUE);
    InvalidateWindow(list, ClientArea(list), false);
}

void EnsureComboItemVisible(HWND list, int index) {
    const ComboListState& state = ComboListStateOf(list);
    if (index < 0)
        return;
    if (index < state.top)
        ScrollComboList(list, index);
    else if (index >= state.top + ComboListRows(list))
        ScrollComboList(list, index - ComboListRows(list) + 1);
}

void FollowComboListBar(HWND list, UINT code) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &info);
    const int top = ComboListStateOf(list).top;
    const int page = std::max(1, ComboListRows(list) - 1);
    switch (code) {
    case SB_LINEUP:
        ScrollComboList(list, top - 1);
        break;
    case SB_LINEDOWN:
        ScrollComboList(list, top + 1);
        break;
    case SB_PAGEUP:
        ScrollComboList(list, top - page);
        break;
    case SB_PAGEDOWN:
        ScrollComboList(list, top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollComboList(list, info.nTrackPos);
        break;
    case SB_TOP:
        ScrollComboList(list, 0);
        break;
    case SB_BOTTOM:
        ScrollComboList(list, ComboListCount(list));
        break;
    default:
        break;
    }
}

// A press on the list's bar: the list holds the pointer, so the press comes as a client press outside
// the client area.
bool PressComboListBar(HWND list, LPARAM point) {
    POINT screen{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    CWnd::FromHandle(list)->ClientToScreen(&screen);
    const int hit = ScrollBarHitTest(list, screen);
    if (hit != HTVSCROLL)
        return false;
    ComboListStateOf(list).onBar = true;
    PressWindowScrollBar(list, hit, screen);
    return true;
}

void Highlight(HWND list, int index) {
    ComboListState& state = ComboListStateOf(list);
    if (state.highlight == index)
        return;
    state.highlight = index;
    EnsureComboItemVisible(list, index);
    InvalidateWindow(list, ClientArea(list), false);
    // The combo box hears of it as of a list box's selection change.
    SendToWindow(state.combo, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kListId), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

void PaintList(HWND list) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(list, &paint);
    CDC* dc = CDC::FromHandle(hdc);
    const QSize size = ClientSize(list);
    CRect client(0, 0, size.width(), size.height());
    CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
    dc->FrameRect(&client, &frame);
    client.DeflateRect(1, 1);
    dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const ComboListState& state = ComboListStateOf(list);
    const ComboState& combo = ComboStateOf(state.combo);
    const int count = static_cast<int>(combo.items.size());
    for (int index = state.top; index < count && index < state.top + ComboListRows(list); ++index) {
        const int y = 1 + (index - state.top) * combo.itemHeight;
        const RECT item{1, y, size.width() - 1, y + combo.itemHeight};
        const UINT itemState = index == state.highlight ? ODS_SELECTED | ODS_FOCUS : 0;
        DrawComboItem(state.combo, hdc, index, item, itemState, ODA_DRAWENTIRE);
    }
    EndPaint(list, &paint);
}

LRESULT ListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboListState& state = ComboListStateOf(list);
    switch (message) {
    case WM_PAINT:
        PaintList(list);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (const int index = ItemAt(list, lParam); index >= 0)
            Highlight(list, index);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (PressComboListBar(list, lParam))
            return 0;
        if (ItemAt(list, lParam) == -2)
            CloseComboList(state.combo, -1);
        else
            state.tracking = true;
        return 0;
    case WM_LBUTTONUP: {
        const int index = ItemAt(list, lParam);
        if (index >= 0)
            CloseComboList(state.combo, index);
        else
            state.tracking = false;
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // A line a notch; a part of a notch (a fine wheel) still a line.
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        const int lines = std::max(1, std::abs(delta) / WHEEL_DELTA);
        ScrollComboList(list, state.top + (delta > 0 ? -lines : lines));
        return 0;
    }
    case WM_VSCROLL:
        FollowComboListBar(list, LOWORD(static_cast<DWORD>(wParam)));
        return 0;
    case WM_SETREDRAW:
        // The combo box passes its redraw switch on, and a skinned box turns it off at each highlight
        // to keep the standard drawing off its face: the open list goes on showing its highlight and
        // what the wheel and the bar scroll.
        return 0;
    case WM_CAPTURECHANGED:
        // The bar lets the pointer go at the end of its press: the open list takes it back.
        if (state.onBar && !lParam && !state.closing) {
            state.onBar = false;
            SetCapture(list);
            return 0;
        }
        state.onBar = false;
        EndWindowScrollBarPress(list);
        // Another window took the pointer: the list closes as if pressed outside.
        if (!state.closing && reinterpret_cast<HWND>(lParam) != list)
            CloseComboList(state.combo, -1);
        return 0;
    default:
        return DefWindowProc(list, message, wParam, lParam);
    }
}

WindowHost* MakeListWidget(const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags | Qt::Tool | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    return widget;
}

CWnd* MakeListWrapper() {
    return new CWnd;
}

} // namespace

const WindowClass kComboListClass{.name = "ComboLBox",
                                  .style = CS_DBLCLKS | CS_SAVEBITS,
                                  .standardCursor = IDC_ARROW,
                                  .proc = ListWindowProc,
                                  .makeWidget = MakeListWidget,
                                  .makeWrapper = MakeListWrapper};

HWND OpenComboList(HWND combo, bool tracking) {
    ComboState& state = ComboStateOf(combo);
    if (state.list)
        return state.list;
    NotifyComboParent(combo, CBN_DROPDOWN);
    if (!IsLiveWindow(combo))
        return nullptr;
    CRect field;
    CWnd::FromHandle(combo)->GetWindowRect(&field);
    const int count = static_cast<int>(state.items.size());
    const int room = std::max(1, (state.droppedHeight - field.Height() - 2) / state.itemHeight);
    const int rows = std::clamp(count, 1, room);
    const int width = std::max(static_cast<int>(field.Width()), static_cast<int>(state.horizontalExtent) + 2);
    const HWND list =
        CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP, field.left, field.bottom,
                       width, rows * state.itemHeight + 2, combo, nullptr, nullptr, nullptr);
    if (!list)
        return nullptr;
    ComboListState& listState = ComboListStateOf(list);
    listState.combo = combo;
    listState.tracking = tracking;
    state.list = list;
    listState.highlight = state.selection;
    if (count > rows) {
        const SCROLLINFO bar{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, static_cast<UINT>(rows), 0, 0};
        SetScrollInfo(list, SB_VERT, &bar, FALSE);
    }
    EnsureComboItemVisible(list, state.selection);
    CWnd::FromHandle(list)->ShowWindow(SW_SHOWNA);
    SetCapture(list);
    InvalidateWindow(combo, ClientArea(combo), false);
    return list;
}

void CloseComboList(HWND combo, int choice) {
    ComboState& state = ComboStateOf(combo);
    const HWND list = state.list;
    if (!list)
        return;
    ComboListStateOf(list).closing = true;
    state.list = nullptr;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    InvalidateWindow(combo, ClientArea(combo), false);
    NotifyComboParent(combo, CBN_CLOSEUP);
    if (choice >= 0 && IsLiveWindow(combo))
        ChooseComboItem(combo, choice, true);
}

int ComboListHighlight(HWND combo) {
    const HWND list = ComboStateOf(combo).list;
    return list ? ComboListStateOf(list).highlight : -1;
}

void SetComboListHighlight(HWND combo, int index) {
    if (const HWND list = ComboStateOf(combo).list)
        Highlight(list, index);
}
