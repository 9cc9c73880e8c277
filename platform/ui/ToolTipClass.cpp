// The tool-tip window class: a list of tools, the relayed mouse messages that decide which one the
// pointer rests on, and a small top-most window that shows its text.

#include "platform/base/AppServices.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <algorithm>
#include <cstring>

namespace {

// One timer delays showing a tip; the other hides a shown tip after the autopop time.
constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutopopTimer = 2;
constexpr UINT kDefaultInitial = 500;
constexpr UINT kDefaultAutopop = 5000;
// Room around the text, and where the tip stands below the pointer.
constexpr int kPadding = 3;
// The tip window is placed this many pixels below the pointer.
constexpr int kBelowPointer = 20;

// A tool's identity is window plus id, except with TTF_IDISHWND, where the id is itself the tool's
// window handle. rect is used only for tools without that flag. text is resolved when the tool is
// added or updated.
struct Tool {
    UINT flags;
    HWND window;
    UINT_PTR id;
    RECT rect;
    CString text;
};

// pending, shown and silenced are indices into tools, with -1 for none.
struct ToolTipState final : WindowClassData {
    std::vector<Tool> tools;
    bool active = true;
    UINT initial = kDefaultInitial;
    UINT autopop = kDefaultAutopop;
    int pending = -1; // the tool the pointer rests on, until the tip shows
    int shown = -1;
    int silenced = -1; // the tool clicked: no tip until the pointer leaves it
};

ToolTipState& ToolTipStateOf(HWND window) {
    if (!window->classData)
        window->classData = std::make_unique<ToolTipState>();
    return static_cast<ToolTipState&>(*window->classData);
}

// The TTF_IDISHWND flag must match. With the flag, the id alone identifies the tool; without it,
// both window and id must match.
bool SameTool(const Tool& tool, const TOOLINFO& info) {
    if ((tool.flags & TTF_IDISHWND) != (info.uFlags & TTF_IDISHWND))
        return false;
    return (tool.flags & TTF_IDISHWND) ? tool.id == info.uId
                                       : tool.window == info.hwnd && tool.id == info.uId;
}

int FindTool(const ToolTipState& state, const TOOLINFO* info) {
    if (!info)
        return -1;
    const auto it = std::find_if(state.tools.begin(), state.tools.end(),
                                 [&](const Tool& t) { return SameTool(t, *info); });
    return it == state.tools.end() ? -1 : static_cast<int>(it - state.tools.begin());
}

// Null and callback text give an empty string, which Show treats as nothing to show. The
// AppServices fallback is used only when no hinst was given.
CString ToolTextOf(const TOOLINFO& info) {
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACK)
        return CString();
    if (IS_INTRESOURCE(info.lpszText)) {
        const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText));
        const CString text = LoadWholeString(info.hinst ? info.hinst : AfxGetResourceHandle(), id, 255);
        // The string table lives in the text module, not in the resource module that is the handle.
        return text.IsEmpty() && !info.hinst ? AppServices().LoadString(id) : text;
    }
    return info.lpszText;
}

// A window tool is hit when the message came from its window. A rectangle tool also needs the
// message's point inside its rect. The first tool in the list wins where tools overlap.
int ToolUnder(const ToolTipState& state, const MSG& msg) {
    const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    for (size_t i = 0; i < state.tools.size(); ++i) {
        const Tool& tool = state.tools[i];
        const bool hit = (tool.flags & TTF_IDISHWND)
                             ? reinterpret_cast<HWND>(tool.id) == msg.hwnd
                             : tool.window == msg.hwnd && CRect(tool.rect).PtInRect(point);
        if (hit)
            return static_cast<int>(i);
    }
    return -1;
}

// Hide leaves pending alone; Cancel also clears pending and its timer.
void Hide(HWND window) {
    ToolTipState& state = ToolTipStateOf(window);
    state.shown = -1;
    KillWindowTimer(window, kAutopopTimer);
    CWnd::FromHandle(window)->ShowWindow(SW_HIDE);
}

void Cancel(HWND window) {
    ToolTipStateOf(window).pending = -1;
    KillWindowTimer(window, kInitialTimer);
    Hide(window);
}

// Runs when the initial timer fires. With no pending tool, or empty text, nothing shows. The text
// is measured with the same font PaintTip uses, so 100x13 of text gives a 106x19 window. The
// autopop timer starts only when the tip shows.
void Show(HWND window) {
    ToolTipState& state = ToolTipStateOf(window);
    const int tool = state.pending;
    KillWindowTimer(window, kInitialTimer);
    state.pending = -1;
    if (tool < 0 || state.tools[static_cast<size_t>(tool)].text.IsEmpty())
        return;
    CWnd* tip = CWnd::FromHandle(window);
    window->text = state.tools[static_cast<size_t>(tool)].text;
    CDC* dc = tip->GetDC();
    CFont* previous = dc->SelectObject(CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT)));
    CRect extent(0, 0, 0, 0);
    dc->DrawText(window->text, &extent, DT_CALCRECT | DT_NOPREFIX);
    dc->SelectObject(previous);
    tip->ReleaseDC(dc);
    POINT pointer;
    GetCursorPos(&pointer);
    tip->SetWindowPos(nullptr, pointer.x, pointer.y + kBelowPointer, extent.Width() + 2 * kPadding,
                      extent.Height() + 2 * kPadding, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    tip->Invalidate(TRUE);
    state.shown = tool;
    SetWindowTimer(window, kAutopopTimer, state.autopop, nullptr);
}

// Button messages and mouse moves are handled; other relayed messages are ignored.
void Relay(HWND window, const MSG& msg) {
    ToolTipState& state = ToolTipStateOf(window);
    if (!state.active)
        return;
    const int tool = ToolUnder(state, msg);
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) {
        // Any left, right or middle button message, up or down, silences the tool under the
        // pointer and cancels the tip.
        if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) {
            state.silenced = tool;
            Cancel(window);
        }
        return;
    }
    // Silence ends once the pointer is over a different tool or over none.
    if (tool != state.silenced)
        state.silenced = -1;
    if (tool < 0 || tool == state.silenced) {
        Cancel(window);
        return;
    }
    // Moves within the pending or shown tool do not restart the delay. Moving to another tool
    // cancels and starts a fresh delay.
    if (tool == state.shown || tool == state.pending)
        return;
    Cancel(window);
    state.pending = tool;
    SetWindowTimer(window, kInitialTimer, state.initial, nullptr);
}

// Copies into the caller's buffer, whose size is wParam, truncating so the terminator fits. With
// size 10, a 15-character text gives 9 characters and a zero.
void CopyText(const CString& text, TOOLINFO* info, WPARAM size) {
    if (!info || !info->lpszText || IS_INTRESOURCE(info->lpszText) || info->lpszText == LPSTR_TEXTCALLBACK)
        return;
    const size_t capacity = size ? size : 80; // the system's limit for a buffer of unknown size
    const size_t length = std::min<size_t>(static_cast<size_t>(text.GetLength()), capacity - 1);
    std::memcpy(info->lpszText, text.GetString(), length);
    info->lpszText[length] = '\0';
}

// Fills the background, draws a one-pixel frame in the text colour, and draws the text inset by
// kPadding.
void PaintTip(HWND window) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(window, &paint));
    QWidget* widget = WidgetOf(window);
    CRect client(0, 0, widget->width(), widget->height());
    dc->FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    CBrush frame(GetSysColor(COLOR_INFOTEXT));
    dc->FrameRect(&client, &frame);
    CFont* previous = dc->SelectObject(CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT)));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_INFOTEXT));
    client.DeflateRect(kPadding, kPadding);
    dc->DrawText(window->text, &client, DT_NOPREFIX);
    dc->SelectObject(previous);
    EndPaint(window, &paint);
}

LRESULT ToolTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ToolTipState& state = ToolTipStateOf(window);
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
    // A tool that matches an existing one is refused with FALSE.
    case TTM_ADDTOOL:
        if (!info || FindTool(state, info) >= 0)
            return FALSE;
        state.tools.push_back({info->uFlags, info->hwnd, info->uId, info->rect, ToolTextOf(*info)});
        return TRUE;
    case TTM_DELTOOL:
        // Cancels the tip and clears silence before erasing, because the indices of later tools
        // shift.
        if (const int index = FindTool(state, info); index >= 0) {
            Cancel(window);
            state.silenced = -1;
            state.tools.erase(state.tools.begin() + index);
        }
        return 0;
    case TTM_ACTIVATE:
        state.active = wParam != 0;
        if (!state.active)
            Cancel(window);
        return 0;
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(window, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(state.tools.size());
    case TTM_GETTEXT:
        if (const int index = FindTool(state, info); index >= 0)
            CopyText(state.tools[static_cast<size_t>(index)].text, info, wParam);
        return 0;
    case TTM_UPDATETIPTEXT:
        if (const int index = FindTool(state, info); index >= 0)
            state.tools[static_cast<size_t>(index)].text = ToolTextOf(*info);
        return 0;
    case TTM_SETDELAYTIME: {
        // The low word of lParam is read as a signed 16-bit value.
        const auto time = static_cast<UINT>(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
        if (wParam == TTDT_INITIAL) {
            state.initial = time;
        } else if (wParam == TTDT_AUTOPOP) {
            state.autopop = time;
        } else if (wParam == TTDT_AUTOMATIC) {
            state.initial = time;
            state.autopop = time * 10;
        }
        return 0;
    }
    case TTM_POP:
        Cancel(window);
        return 0;
    case WM_TIMER:
        if (wParam == kInitialTimer)
            Show(window);
        else if (wParam == kAutopopTimer)
            Hide(window);
        return 0;
    case WM_PAINT:
        PaintTip(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// The creation flags are ignored. The window is a frameless, top-most tool tip that is not
// activated when shown, and mouse events pass through it.
WindowHost* MakeToolTipWidget(const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags) {
    auto* widget =
        new WindowWidget<QWidget>(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

CWnd* MakeToolTipWrapper() {
    return new CToolTipCtrl;
}

} // namespace

const WindowClass kToolTipClass{.name = TOOLTIPS_CLASS,
                                .proc = ToolTipWindowProc,
                                .makeWidget = MakeToolTipWidget,
                                .makeWrapper = MakeToolTipWrapper};
