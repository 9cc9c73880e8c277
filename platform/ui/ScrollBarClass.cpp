// The "ScrollBar" window class: the whole window is one bar (SBS_VERT upright, else lying). Presses and
// drags report to the parent with the control as sender; with the focus, the arrow keys scroll by a
// line, the page keys by a page, Home and End to the ends, each followed by SB_ENDSCROLL.

#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBarState.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

namespace {

// Per-control state lives in the window's classData, made on first use by BarOf, so every handler
// reads and changes the same ScrollBarState.
struct ScrollControl final : WindowClassData {
    ScrollBarState bar;
};

// Any classData already present must be a ScrollControl for this cast to hold.
ScrollBarState& BarOf(HWND control) {
    if (!control->classData)
        control->classData = std::make_unique<ScrollControl>();
    return static_cast<ScrollControl&>(*control->classData).bar;
}

bool IsVerticalScrollBar(HWND control) {
    return (control->style & SBS_VERT) != 0;
}

CRect ScrollBarControlRect(HWND control) {
    const QSize size = ClientSize(control);
    return {0, 0, size.width(), size.height()};
}

void Report(HWND control, const std::vector<ScrollRequest>& requests) {
    SendScrollRequests(control->parent, IsVerticalScrollBar(control) ? WM_VSCROLL : WM_HSCROLL, control,
                       requests);
}

void PaintScrollBar(HWND control) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(control, &paint));
    DrawScrollBar(dc, ScrollBarControlRect(control), IsVerticalScrollBar(control), BarOf(control));
    EndPaint(control, &paint);
}

// SB_ENDSCROLL doubles as "not a scroll key", so a left arrow on an upright bar is not handled;
// the page, Home and End codes share their values with the left/right ones, which lets them serve
// both orientations.
UINT KeyRequest(HWND control, UINT key) {
    const bool vertical = IsVerticalScrollBar(control);
    switch (key) {
    case VK_UP:
        return vertical ? SB_LINEUP : SB_ENDSCROLL;
    case VK_DOWN:
        return vertical ? SB_LINEDOWN : SB_ENDSCROLL;
    case VK_LEFT:
        return vertical ? SB_ENDSCROLL : SB_LINELEFT;
    case VK_RIGHT:
        return vertical ? SB_ENDSCROLL : SB_LINERIGHT;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return SB_ENDSCROLL; // not a scroll key
    }
}

LRESULT ScrollBarWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollBarState& bar = BarOf(control);
    // Coordinates are sign-extended through SHORT so that, while the bar holds the capture, a
    // pointer left of it gives x = -5 from 0xFFFB rather than 65531.
    const CPoint point(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                       static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
    switch (message) {
    case WM_PAINT:
        PaintScrollBar(control);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const std::vector<ScrollRequest> requests =
            PressScrollBar(bar, ScrollBarControlRect(control), IsVerticalScrollBar(control), point);
        // A press that hits no part starts nothing: no capture, no timer, no report.
        if (bar.pressed == ScrollPart::None)
            return 0;
        // Capture keeps moves and the release arriving after the pointer leaves the bar; the first
        // repeat waits kScrollRepeatDelay, later ones kScrollRepeatInterval.
        SetCapture(control);
        if (RepeatsWhileHeld(bar.pressed))
            StartScrollRepeatTimer(control, kScrollRepeatDelay);
        RedrawScrollControl(control);
        Report(control, requests);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const std::vector<ScrollRequest> requests =
            DragScrollBar(bar, ScrollBarControlRect(control), IsVerticalScrollBar(control), point);
        if (requests.empty())
            return 0;
        RedrawScrollControl(control);
        Report(control, requests);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        // Losing the capture ends a press just as a release does; empty requests mean nothing was
        // pressed, so timer and capture are left as they are.
        const std::vector<ScrollRequest> requests = ReleaseScrollBar(bar);
        if (requests.empty())
            return 0;
        StopScrollRepeatTimer(control);
        // After WM_CAPTURECHANGED the capture is already gone, so only a real button release gives
        // it up.
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        RedrawScrollControl(control);
        Report(control, requests);
        return 0;
    }
    case WM_KEYDOWN: {
        const UINT code = KeyRequest(control, static_cast<UINT>(wParam));
        // Keys on an unusable bar, and keys that are not scroll keys, get the default handling;
        // otherwise the one request is followed by SB_ENDSCROLL.
        if (code == SB_ENDSCROLL || !ScrollBarUsable(bar))
            return DefWindowProc(control, message, wParam, lParam);
        Report(control, {{code, 0}, {SB_ENDSCROLL, 0}});
        return 0;
    }
    case WM_GETDLGCODE:
        // Asking for arrows keeps dialog navigation from taking the arrow keys away from the bar.
        return DLGC_WANTARROWS;
    default:
        return DefWindowProc(control, message, wParam, lParam);
    }
}

WindowHost* MakeScrollBarWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags);
    if (create.style & WS_TABSTOP)
        widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

CWnd* MakeScrollBarWrapper() {
    return new CScrollBar;
}

} // namespace

// Handles of other classes yield null, so no classData is made for them.
ScrollBarState* ScrollControlState(HWND control) {
    return control->windowClass == &kScrollBarClass ? &BarOf(control) : nullptr;
}

void RepeatScrollControlPress(HWND control) {
    ScrollBarState& bar = BarOf(control);
    // Each timer tick re-arms at the interval and reports at the pointer's current place; once the
    // held part no longer repeats, the timer stops.
    if (!RepeatsWhileHeld(bar.pressed)) {
        StopScrollRepeatTimer(control);
        return;
    }
    StartScrollRepeatTimer(control, kScrollRepeatInterval);
    POINT pointer;
    GetCursorPos(&pointer);
    CWnd::FromHandle(control)->ScreenToClient(&pointer);
    Report(control,
           RepeatScrollBar(bar, ScrollBarControlRect(control), IsVerticalScrollBar(control), pointer));
}

void RedrawScrollControl(HWND control) {
    InvalidateWindow(control, ClientArea(control), false);
}

// CS_DBLCLKS makes a quick second click arrive as WM_LBUTTONDBLCLK, which is handled as a press.
const WindowClass kScrollBarClass{.name = WC_SCROLLBAR,
                                  .style = CS_DBLCLKS,
                                  .standardCursor = IDC_ARROW,
                                  .proc = ScrollBarWindowProc,
                                  .makeWidget = MakeScrollBarWidget,
                                  .makeWrapper = MakeScrollBarWrapper};
