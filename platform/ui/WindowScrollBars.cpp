// The bars of WS_HSCROLL and WS_VSCROLL, drawn by this layer in the window's frame, and the scroll bar
// functions that reach them or a scroll bar control (SB_CTL). The style bit is the bar's visibility:
// a range that needs no scrolling hides the bar, unless SIF_DISABLENOSCROLL keeps it, disabled.

#include "platform/ui/WindowScrollBars.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBarState.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"

#include <QWidget>

namespace {

// Made on first use by BarsOf and held in the record's scrollBars slot. The array is indexed
// directly by SB_HORZ and SB_VERT.
struct WindowBars final : WindowClassData {
    WindowBars() {
        // A window's bars start with the range 0 to 100, as the system gives them.
        for (ScrollBarState& bar : bars)
            bar.max = 100;
    }
    ScrollBarState bars[2]; // SB_HORZ, SB_VERT
};

// Any query through WindowBar creates the data, even for a window that never shows a bar.
WindowBars& BarsOf(HWND window) {
    if (!window->scrollBars)
        window->scrollBars = std::make_unique<WindowBars>();
    return static_cast<WindowBars&>(*window->scrollBars);
}

DWORD StyleBit(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Qt-drawn controls scroll themselves, and a combo box's WS_VSCROLL is meant for its list.
bool TakesScrollBars(HWND window) {
    // For these windows both the margins and the bar rectangles are empty, so the style bits
    // change nothing on screen.
    return !window->windowClass->nativeWidget && window->windowClass != &kComboBoxClass;
}

// The window's pixels inside its border (the window less FrameMargins' border part).
QRect InsideBorder(HWND window) {
    // Subtracting the bar margins from the full frame margins leaves only the border. With 19
    // pixels of frame on the right, 17 of them for the bar, the inside stops 2 pixels from the
    // right edge.
    const QMargins all = FrameMargins(window);
    const QMargins bars = ScrollBarMargins(window);
    return WidgetOf(window)->rect().marginsRemoved(all - bars);
}

// The bar's rectangle in the window's pixels; empty while hidden.
CRect WindowBarRect(HWND window, int bar) {
    // QRect's right() and bottom() are inclusive, hence the +1 for CRect's exclusive edges. In a
    // 200-pixel-wide inside with a 17-pixel bar, the vertical bar runs from 183 to 200. Each bar
    // stops short of the other's thickness, which leaves the corner free; with one bar alone, that
    // shortening is 0.
    if (!(window->style & StyleBit(bar)) || !TakesScrollBars(window))
        return {};
    const QRect inside = InsideBorder(window);
    const QMargins bars = ScrollBarMargins(window);
    if (bar == SB_VERT)
        return CRect(inside.right() + 1 - bars.right(), inside.top(), inside.right() + 1,
                     inside.bottom() + 1 - bars.bottom());
    return CRect(inside.left(), inside.bottom() + 1 - bars.bottom(), inside.right() + 1 - bars.right(),
                 inside.bottom() + 1);
}

// Any bar other than SB_HORZ and SB_VERT gives null.
ScrollBarState* WindowBar(HWND window, int bar) {
    if (!IsLiveWindow(window) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &BarsOf(window).bars[bar];
}

// SB_CTL means the window is itself a scroll bar control, whose state lives elsewhere.
ScrollBarState* WindowBarStateOf(HWND window, int bar) {
    if (!IsLiveWindow(window))
        return nullptr;
    return bar == SB_CTL ? ScrollControlState(window) : WindowBar(window, bar);
}

// The style bit changes even for windows that take no bars. Layout, repaint and WM_SIZE follow
// only when it really changed, since the client area then grew or shrank.
void ShowBar(HWND window, int bar, bool show) {
    const DWORD before = window->style;
    if (show)
        window->style |= StyleBit(bar);
    else
        window->style &= ~StyleBit(bar);
    if (window->style == before || !TakesScrollBars(window))
        return;
    LayOutFrame(window);
    WidgetOf(window)->update();
    SendClientSize(window);
}

// Both bars are drawn into the surface again, but only this bar's rectangle is scheduled for the
// screen.
void RedrawWindowBar(HWND window, int bar) {
    if (bar == SB_CTL) {
        RedrawScrollControl(window);
        return;
    }
    const CRect rect = WindowBarRect(window, bar);
    if (rect.IsRectEmpty())
        return;
    DrawWindowScrollBars(window);
    WidgetOf(window)->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

// After a change of range or page, a window's bar shows exactly while it has something to scroll.
void FollowNeed(HWND window, int bar) {
    // Scroll bar controls never hide by need.
    if (bar == SB_CTL)
        return;
    const ScrollBarState& state = *WindowBar(window, bar);
    ShowBar(window, bar, ScrollBarNeeded(state) || state.keepWhenUnneeded);
}

// Any hit other than HTVSCROLL counts as the horizontal bar.
int BarOfHit(int hit) {
    return hit == HTVSCROLL ? SB_VERT : SB_HORZ;
}

CPoint InWindow(HWND window, POINT screenPoint) {
    const QPoint local = WidgetOf(window)->mapFromGlobal(QPoint(screenPoint.x, screenPoint.y));
    return {local.x(), local.y()};
}

UINT MessageOf(int bar) {
    return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
}

} // namespace

// Bars take only the right and bottom edges, sized by the system metrics.
QMargins ScrollBarMargins(HWND window) {
    if (!window || !TakesScrollBars(window))
        return {};
    return {0, 0, (window->style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0,
            (window->style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0};
}

void DrawWindowScrollBars(HWND window) {
    // Without a surface there is nothing to draw into. The corner is filled only when both bars
    // show.
    if (window->surface.isNull())
        return;
    CDC dc;
    dc.CreateImageDC(&window->surface);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        const CRect rect = WindowBarRect(window, bar);
        if (!rect.IsRectEmpty())
            DrawScrollBar(&dc, rect, bar == SB_VERT, *WindowBar(window, bar));
    }
    const CRect vertical = WindowBarRect(window, SB_VERT);
    const CRect horizontal = WindowBarRect(window, SB_HORZ);
    if (vertical.IsRectEmpty() || horizontal.IsRectEmpty())
        return;
    // The corner between two bars.
    CRect corner(vertical.left, horizontal.top, vertical.right, horizontal.bottom);
    CBrush face(GetSysColor(COLOR_3DFACE));
    dc.FillRect(&corner, &face);
}

// Both bar rectangles are in the window's widget pixels, hence the mapping from screen
// coordinates.
int ScrollBarHitTest(HWND window, POINT screenPoint) {
    const CPoint point = InWindow(window, screenPoint);
    if (WindowBarRect(window, SB_VERT).PtInRect(point))
        return HTVSCROLL;
    if (WindowBarRect(window, SB_HORZ).PtInRect(point))
        return HTHSCROLL;
    return HTCLIENT;
}

// A press that hits no part does nothing, not even capture. Capture keeps the drag's moves and the
// release coming to this window when the pointer leaves it. Parts that repeat wait
// kScrollRepeatDelay before their first repeat.
void PressWindowScrollBar(HWND window, int hit, POINT screenPoint) {
    const int bar = BarOfHit(hit);
    ScrollBarState& state = *WindowBar(window, bar);
    const std::vector<ScrollRequest> requests =
        PressScrollBar(state, WindowBarRect(window, bar), bar == SB_VERT, InWindow(window, screenPoint));
    if (state.pressed == ScrollPart::None)
        return;
    SetCapture(window);
    if (RepeatsWhileHeld(state.pressed))
        StartScrollRepeatTimer(window, kScrollRepeatDelay);
    RedrawWindowBar(window, bar);
    SendScrollRequests(window, MessageOf(bar), nullptr, requests);
}

// Returns true whenever a bar is pressed, claiming every mouse event type while the press lasts,
// though only moves and releases act. The horizontal bar is checked first, and only one bar is
// served per event.
bool FollowWindowScrollBar(HWND window, QEvent::Type type, QPoint screenPoint) {
    if (!IsLiveWindow(window) || !window->scrollBars)
        return false;
    for (const int bar : {SB_HORZ, SB_VERT}) {
        ScrollBarState& state = *WindowBar(window, bar);
        if (state.pressed == ScrollPart::None)
            continue;
        if (type == QEvent::MouseMove) {
            const std::vector<ScrollRequest> requests =
                DragScrollBar(state, WindowBarRect(window, bar), bar == SB_VERT,
                              InWindow(window, POINT{screenPoint.x(), screenPoint.y()}));
            RedrawWindowBar(window, bar);
            SendScrollRequests(window, MessageOf(bar), nullptr, requests);
        } else if (type == QEvent::MouseButtonRelease) {
            const std::vector<ScrollRequest> requests = ReleaseScrollBar(state);
            StopScrollRepeatTimer(window);
            ReleaseCapture();
            RedrawWindowBar(window, bar);
            SendScrollRequests(window, MessageOf(bar), nullptr, requests);
        }
        return true;
    }
    return false;
}

// A bar whose release yields no requests is left as is: its timer runs on and it is not redrawn.
void EndWindowScrollBarPress(HWND window) {
    if (!window->scrollBars)
        return;
    for (const int bar : {SB_HORZ, SB_VERT}) {
        const std::vector<ScrollRequest> requests = ReleaseScrollBar(*WindowBar(window, bar));
        if (requests.empty())
            continue;
        StopScrollRepeatTimer(window);
        RedrawWindowBar(window, bar);
        SendScrollRequests(window, MessageOf(bar), nullptr, requests);
    }
}

// Scroll bar controls keep their own press state. Each tick restarts the timer at
// kScrollRepeatInterval and repeats with the pointer's current position. When no bar holds a
// repeating part, the timer stops.
void RepeatScrollPress(HWND window) {
    if (window->windowClass == &kScrollBarClass) {
        RepeatScrollControlPress(window);
        return;
    }
    POINT pointer;
    GetCursorPos(&pointer);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        ScrollBarState& state = *WindowBar(window, bar);
        if (!RepeatsWhileHeld(state.pressed))
            continue;
        StartScrollRepeatTimer(window, kScrollRepeatInterval);
        SendScrollRequests(
            window, MessageOf(bar), nullptr,
            RepeatScrollBar(state, WindowBarRect(window, bar), bar == SB_VERT, InWindow(window, pointer)));
        return;
    }
    StopScrollRepeatTimer(window);
}

void ShowScrollBarMenu(HWND window, int hit, POINT screenPoint) {
    const int bar = BarOfHit(hit);
    const bool vertical = bar == SB_VERT;
    ScrollBarState& state = *WindowBar(window, bar);
    if (!ScrollBarUsable(state))
        return;
    // Commands are the request codes plus one, so that 0 stays "cancelled".
    constexpr UINT kScrollHere = 100;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kScrollHere, "Hier scrollen");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SB_TOP + 1, vertical ? "Oben" : "Linker Rand");
    menu.AppendMenu(MF_STRING, SB_BOTTOM + 1, vertical ? "Unten" : "Rechter Rand");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SB_PAGEUP + 1, vertical ? "Seite nach oben" : "Seite nach links");
    menu.AppendMenu(MF_STRING, SB_PAGEDOWN + 1, vertical ? "Seite nach unten" : "Seite nach rechts");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SB_LINEUP + 1, vertical ? "Nach oben scrollen" : "Nach links scrollen");
    menu.AppendMenu(MF_STRING, SB_LINEDOWN + 1, vertical ? "Nach unten scrollen" : "Nach rechts scrollen");
    // TPM_RETURNCMD hands the choice back here instead of sending a command. The window is checked
    // afterwards because it may have been destroyed while the menu was open.
    const UINT chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screenPoint.x,
                                            screenPoint.y, CWnd::FromHandle(window));
    if (!chosen || !IsLiveWindow(window))
        return;
    if (chosen != kScrollHere) {
        // Choosing the bottom entry returns SB_BOTTOM + 1, which is sent as SB_BOTTOM followed by
        // SB_ENDSCROLL.
        SendScrollRequests(window, MessageOf(bar), nullptr, {{chosen - 1, 0}, {SB_ENDSCROLL, 0}});
        return;
    }
    // The thumb's middle goes to the point.
    const CRect rect = WindowBarRect(window, bar);
    const ScrollBarGeometry geometry(rect, vertical, state);
    const CRect thumb = geometry.PartRect(ScrollPart::Thumb);
    // With a 20-pixel thumb and the point 100 pixels along the bar, the thumb would start at 90,
    // and the position comes from that start. trackPos is set first so the bar's state agrees with
    // the requests sent.
    const int half = (vertical ? thumb.Height() : thumb.Width()) / 2;
    const int position = geometry.PositionAtThumbStart(geometry.Along(InWindow(window, screenPoint)) - half);
    state.trackPos = position;
    SendScrollRequests(window, MessageOf(bar), nullptr,
                       {{SB_THUMBTRACK, position}, {SB_THUMBPOSITION, position}, {SB_ENDSCROLL, 0}});
}

// Only range or page changes re-decide the bar's visibility; a change of position alone leaves it.
// Without redraw the pixels stay stale until the bar is next drawn.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    ScrollBarState* state = WindowBarStateOf(window, bar);
    if (!state || !info)
        return 0;
    const int position = ApplyScrollInfo(*state, *info);
    if (info->fMask & (SIF_RANGE | SIF_PAGE))
        FollowNeed(window, bar);
    if (redraw)
        RedrawWindowBar(window, bar);
    return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    const ScrollBarState* state = WindowBarStateOf(window, bar);
    if (!state || !info)
        return FALSE;
    ReadScrollInfo(*state, *info);
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    const ScrollBarState* state = WindowBarStateOf(window, bar);
    if (!state)
        return 0;
    // The previous position is read before the change. Because only SIF_POS is set, the bar's
    // visibility is left alone.
    const int previous = state->pos;
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    const ScrollBarState* state = WindowBarStateOf(window, bar);
    return state ? state->pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!WindowBarStateOf(window, bar))
        return FALSE;
    // SIF_RANGE is set, so the bar may appear or vanish with the new range.
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
    const ScrollBarState* state = WindowBarStateOf(window, bar);
    if (!state)
        return FALSE;
    *minPos = state->min;
    *maxPos = state->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    if (!IsLiveWindow(window))
        return FALSE;
    // SB_CTL shows or hides the control window itself, and SB_BOTH shows or hides both frame bars.
    // The next range or page change decides visibility anew through FollowNeed.
    if (bar == SB_CTL) {
        CWnd::FromHandle(window)->ShowWindow(show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    for (const int each : {SB_HORZ, SB_VERT}) {
        if (bar == each || bar == SB_BOTH)
            ShowBar(window, each, show != FALSE);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND window, int bar, UINT arrows) {
    if (!IsLiveWindow(window))
        return FALSE;
    // SB_BOTH covers the two frame bars but never SB_CTL. The first bar without state returns
    // FALSE, and bars handled before it keep their change. Only the ESB_DISABLE_BOTH bits of the
    // arrows are kept.
    for (const int each : {SB_HORZ, SB_VERT, SB_CTL}) {
        if (bar != each && !(bar == SB_BOTH && each != SB_CTL))
            continue;
        ScrollBarState* state = WindowBarStateOf(window, each);
        if (!state)
            return FALSE;
        state->disabledArrows = arrows & ESB_DISABLE_BOTH;
        RedrawWindowBar(window, each);
    }
    return TRUE;
}

int CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    return ::SetScrollInfo(m_hWnd, bar, info, redraw);
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
    if (!info)
        return FALSE;
    // The mask passed in replaces whatever fMask the caller left in info.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw) {
    return ::SetScrollPos(m_hWnd, bar, position, redraw);
}

int CWnd::GetScrollPos(int bar) const {
    return ::GetScrollPos(m_hWnd, bar);
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const {
    ::GetScrollRange(m_hWnd, bar, minPos, maxPos);
}

int CWnd::GetScrollLimit(int bar) {
    const ScrollBarState* state = WindowBarStateOf(m_hWnd, bar);
    return state ? ScrollLimit(*state) : 0;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}

BOOL CWnd::EnableScrollBar(int bar, UINT arrows) {
    return ::EnableScrollBar(m_hWnd, bar, arrows);
}
