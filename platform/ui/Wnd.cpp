// CWnd: state, geometry, visibility, focus, text and the dialog-item helpers.

#include "platform/ui/Wnd.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/QtInterop.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace {

// Placeholders of SetWindowPos's insert-after argument, as the system numbers them.
const auto kHwndTop = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0));
const auto kHwndBottom = reinterpret_cast<HWND>(static_cast<std::intptr_t>(1));
const auto kHwndTopMost = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
const auto kHwndNoTopMost = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));

// Desktop window made lazily by GetDesktopWindow; ForgetGoneWindow clears it, so a handle reused
// by a later window is never taken for the desktop.
HWND g_desktop = nullptr;
// Set by NoteFocusWindow and read only through LastFocusWindow, which checks that it still names a
// live window.
HWND g_lastFocus = nullptr;

// Gives the widget only for a live handle, so a null or destroyed handle yields nullptr and
// callers take their early-out path.
QWidget* LiveWidget(HWND window) {
    return IsLiveWindow(window) ? WidgetOf(window) : nullptr;
}

// Screen position of the client area's top-left corner: the widget's own origin moved by
// ClientOffset, which skips frame and bars drawn inside the widget, then mapped to global
// coordinates. A dead window gives (0,0), so the conversions below leave points unchanged.
QPoint ClientOrigin(HWND window) {
    QWidget* widget = LiveWidget(window);
    return widget ? widget->mapToGlobal(ClientOffset(window)) : QPoint();
}

// Turns SetWindowPos's insert-after placeholders into Qt stacking calls; the stays-on-top hint
// only applies to top-level widgets.
void ApplyZOrder(QWidget* widget, HWND insertAfter) {
    if (insertAfter == kHwndTop) {
        widget->raise();
    } else if (insertAfter == kHwndBottom) {
        widget->lower();
    } else if (insertAfter == kHwndTopMost || insertAfter == kHwndNoTopMost) {
        // Changing a window flag hides a visible Qt widget, so it is shown again when it was
        // visible before.
        if (widget->isWindow()) {
            const bool visible = widget->isVisible();
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == kHwndTopMost);
            if (visible)
                widget->show();
        }
        // Both topmost and no-topmost also raise the widget among its siblings.
        widget->raise();
    } else if (QWidget* above = LiveWidget(insertAfter);
               above && above->parentWidget() == widget->parentWidget()) {
        // Reached only when insertAfter is a live widget with the same parent widget; any other
        // handle leaves the stacking as it was.
        widget->stackUnder(above);
    }
}

// WM_SIZE goes before WM_MOVE; the move is skipped when the size handler destroyed the window.
void SendSizeAndMove(HWND window, bool moved, bool sized) {
    if (sized)
        SendClientSize(window);
    if (moved && IsLiveWindow(window))
        SendClientPosition(window);
}

// Null when the dialog has no child with that id.
HWND ControlOf(const CWnd* dialog, int id) {
    CWnd* control = dialog->GetDlgItem(id);
    return control ? control->m_hWnd : nullptr;
}

} // namespace

// Client width goes in the low word and height in the high word of lParam, each cut to 16 bits.
void SendClientSize(HWND window) {
    const QSize client = ClientSize(window);
    SendToWindow(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}

// Position is relative to the parent's client area: widget position minus the parent's client
// offset. Going through SHORT keeps negative values as 16-bit two's complement, so x = -5 is sent
// as 0xFFFB.
void SendClientPosition(HWND window) {
    const QPoint position = WidgetOf(window)->pos() - ParentClientOffset(window);
    SendToWindow(window, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(position.x())),
                            static_cast<WORD>(static_cast<SHORT>(position.y()))));
}

// CWnd wrappers of the placeholders, so callers can pass &CWnd::wndTop and the rest to
// SetWindowPos.
const CWnd CWnd::wndTop(kHwndTop);
const CWnd CWnd::wndBottom(kHwndBottom);
const CWnd CWnd::wndTopMost(kHwndTopMost);
const CWnd CWnd::wndNoTopMost(kHwndNoTopMost);

// Never creates the desktop: null until GetDesktopWindow has made it, and again after
// ForgetGoneWindow clears it.
HWND DesktopWindowIfMade() {
    return g_desktop;
}

// A handle of a window that is gone may soon be a new window's.
void ForgetGoneWindow(HWND window) {
    if (window == g_desktop)
        g_desktop = nullptr;
    if (window == g_lastFocus)
        g_lastFocus = nullptr;
}

void NoteFocusWindow(HWND window) {
    g_lastFocus = window;
}

// A noted window that has since been destroyed reads as null.
HWND LastFocusWindow() {
    return IsLiveWindow(g_lastFocus) ? g_lastFocus : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBox(m_hWnd, text, caption, type);
}

// The visible and disabled bits come from the widget, not the stored style. isHidden is true only
// when this widget itself was hidden, so a child of a hidden parent still reports WS_VISIBLE.
// WA_ForceDisabled is set only by disabling this widget, not by a disabled parent.
DWORD CWnd::GetStyle() const {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return 0;
    DWORD style = m_hWnd->style & ~(WS_VISIBLE | WS_DISABLED);
    if (!widget->isHidden())
        style |= WS_VISIBLE;
    if (widget->testAttribute(Qt::WA_ForceDisabled))
        style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const {
    return IsLiveWindow(m_hWnd) ? m_hWnd->exStyle : 0;
}

// Only stores the bits, so changing WS_VISIBLE or WS_DISABLED here neither shows nor disables:
// GetStyle reads those from the widget. Nonzero flags run SetWindowPos without size, move, z-order
// or activation, e.g. SWP_FRAMECHANGED to lay the frame out again. Returns TRUE only if the stored
// value changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    if (!IsLiveWindow(m_hWnd))
        return FALSE;
    const DWORD before = m_hWnd->style;
    m_hWnd->style = (before & ~remove) | add;
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return before != m_hWnd->style;
}

// Same as ModifyStyle for the extended style, which ShowWindow and KeepTopmostWindowsAbove read
// for WS_EX_TOPMOST and WS_EX_NOACTIVATE.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    if (!IsLiveWindow(m_hWnd))
        return FALSE;
    const DWORD before = m_hWnd->exStyle;
    m_hWnd->exStyle = (before & ~remove) | add;
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return before != m_hWnd->exStyle;
}

int CWnd::GetDlgCtrlID() const {
    return IsLiveWindow(m_hWnd) ? static_cast<int>(m_hWnd->id) : 0;
}

// Returns the previous id, or 0 without change for a dead window.
int CWnd::SetDlgCtrlID(int id) {
    if (!IsLiveWindow(m_hWnd))
        return 0;
    const int previous = static_cast<int>(m_hWnd->id);
    m_hWnd->id = static_cast<UINT>(id);
    return previous;
}

// Null when either the window or its parent is gone. For a window that is not a child this field
// is its owner (see GW_OWNER in GetWindow).
HWND GetParent(HWND window) {
    return IsLiveWindow(window) && IsLiveWindow(window->parent) ? window->parent : nullptr;
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const {
    return IsLiveWindow(m_hWnd) ? FromHandle(TopLevelOf(m_hWnd)) : nullptr;
}

// Looks through the windows ChildWindowsOf returns; with duplicate ids the first in that order
// wins.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!IsLiveWindow(m_hWnd))
        return nullptr;
    for (HWND child : ChildWindowsOf(m_hWnd, false)) {
        if (child->id == static_cast<UINT>(id))
            return FromHandle(child);
    }
    return nullptr;
}

// GW_CHILD gives the first child and GW_OWNER is answered only for windows that are not children.
// The sibling relations need a child window with a parent and follow the order of ChildWindowsOf.
CWnd* CWnd::GetWindow(UINT relation) const {
    if (!IsLiveWindow(m_hWnd))
        return nullptr;
    if (relation == GW_CHILD) {
        const std::vector<HWND> children = ChildWindowsOf(m_hWnd, false);
        return children.empty() ? nullptr : FromHandle(children.front());
    }
    if (relation == GW_OWNER)
        return m_hWnd->IsChild() ? nullptr : FromHandle(m_hWnd->parent);
    if (!m_hWnd->IsChild() || !m_hWnd->parent)
        return nullptr;
    const std::vector<HWND> siblings = ChildWindowsOf(m_hWnd->parent, false);
    const auto self = std::find(siblings.begin(), siblings.end(), m_hWnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return FromHandle(siblings.front());
    case GW_HWNDLAST:
        return FromHandle(siblings.back());
    case GW_HWNDNEXT:
        return self + 1 < siblings.end() ? FromHandle(*(self + 1)) : nullptr;
    case GW_HWNDPREV:
        return self > siblings.begin() ? FromHandle(*(self - 1)) : nullptr;
    default:
        return nullptr;
    }
}

// Climbs from the other window while each link is a child window, so an owned popup is never
// counted as a descendant. Example: a button in a panel in this dialog goes button→panel, then the
// panel's parent is this window, giving TRUE.
BOOL CWnd::IsChild(const CWnd* window) const {
    if (!window || !IsLiveWindow(m_hWnd))
        return FALSE;
    for (HWND w = window->m_hWnd; IsLiveWindow(w) && w->IsChild(); w = w->parent) {
        if (w->parent == m_hWnd)
            return TRUE;
    }
    return FALSE;
}

// isVisible is false when any ancestor is hidden, unlike the WS_VISIBLE bit from GetStyle.
BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = LiveWidget(m_hWnd);
    return widget && widget->isVisible();
}

// True unless this window was disabled itself; a window disabled only through its parent still
// draws as enabled.
bool DrawsEnabled(HWND window) {
    QWidget* widget = LiveWidget(window);
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

// isEnabled also reflects disabled ancestors.
BOOL CWnd::IsWindowEnabled() const {
    QWidget* widget = LiveWidget(m_hWnd);
    return widget && widget->isEnabled();
}

// Returns TRUE when the window was disabled before. With no change in state it returns early and
// sends no WM_ENABLE. Example: disabled window, enable = FALSE, so !enable is TRUE and matches
// wasDisabled.
BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return FALSE;
    const BOOL wasDisabled = (GetStyle() & WS_DISABLED) ? TRUE : FALSE;
    if (wasDisabled == !enable)
        return wasDisabled;
    widget->setEnabled(enable != FALSE);
    // Qt disables the windows a widget owns with it; the window system does not (a modal dialog stays
    // usable over its disabled owner).
    if (!enable) {
        // findChildren searches all descendants; owned top-level windows are enabled again unless
        // they were disabled themselves.
        for (QWidget* owned : widget->findChildren<QWidget*>()) {
            if (owned->isWindow() && !owned->testAttribute(Qt::WA_ForceDisabled))
                owned->setEnabled(true);
        }
    }
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

namespace {

// Windows made topmost stay above every other top-level window, also where no window manager keeps
// them there (Qt's stays-on-top hint is a request to one).
void KeepTopmostWindowsAbove() {
    // Raises each visible top-level whose window has WS_EX_TOPMOST, in the order Qt lists them.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        const HWND window = WindowOfWidget(topLevel);
        if (window && (window->exStyle & WS_EX_TOPMOST) && topLevel->isVisible())
            topLevel->raise();
    }
}

} // namespace

// Returns the earlier visibility of this widget itself. WM_SHOWWINDOW goes out before the change
// and only when visibility flips; its handler may destroy the window, hence the check that
// follows.
BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return FALSE;
    const BOOL wasVisible = !widget->isHidden();
    const bool show = command != SW_HIDE;
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsLiveWindow(m_hWnd))
        return wasVisible;
    // Activation is withheld for the no-activate commands and for WS_EX_NOACTIVATE windows; the
    // attribute is set on every call so an earlier value never lingers.
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                          command != SW_SHOWMINNOACTIVE && !(m_hWnd->exStyle & WS_EX_NOACTIVATE);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    switch (command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Maximize, minimize and restore act only on top-level widgets; a child is simply shown.
        widget->isWindow() ? widget->showMaximized() : widget->show();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget->isWindow() ? widget->showMinimized() : widget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget->isWindow() ? widget->showNormal() : widget->show();
        break;
    default:
        widget->show();
        break;
    }
    // Only on a hidden-to-shown change: the whole client area is repainted, the window may be
    // activated, and a newly shown ordinary top-level gets the topmost windows raised back above
    // it.
    if (show && !wasVisible) {
        InvalidateWindow(m_hWnd, ClientArea(m_hWnd), true);
        if (activate && widget->isWindow())
            widget->activateWindow();
        if (widget->isWindow() && !(m_hWnd->exStyle & WS_EX_TOPMOST))
            KeepTopmostWindowsAbove();
    }
    return wasVisible;
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = LiveWidget(m_hWnd);
    return widget && widget->isMinimized();
}

BOOL CWnd::IsZoomed() const {
    QWidget* widget = LiveWidget(m_hWnd);
    return widget && widget->isMaximized();
}

// A null text is sent as an empty string.
void CWnd::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// A negative maxCount is sent as 0; the result is whatever the WM_GETTEXT handler returns.
int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(std::max(maxCount, 0)),
                                        reinterpret_cast<LPARAM>(buffer)));
}

// The buffer holds the reported length plus a terminator, so length + 1 is passed as the room.
// Example: "Hello" has length 5 and is fetched with a count of 6. ReleaseBuffer then sets the
// length from the terminator.
void CWnd::GetWindowText(CString& text) const {
    const int length = GetWindowTextLength();
    char* buffer = text.GetBufferSetLength(length);
    GetWindowText(buffer, length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(SendMessage(WM_GETTEXTLENGTH, 0, 0));
}

// The redraw flag travels in lParam.
void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
}

HWND GetFocus() {
    return WindowOfWidget(QApplication::focusWidget());
}

// Returns the earlier focus even when the target is dead and nothing changes. Before taking focus,
// a visible but inactive top-level holding the target is activated.
HWND SetFocus(HWND window) {
    const HWND previous = GetFocus();
    QWidget* widget = LiveWidget(window);
    if (!widget)
        return previous;
    if (!widget->window()->isActiveWindow() && widget->window()->isVisible())
        widget->window()->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(WindowOfWidget(QApplication::activeWindow()));
}

// Made lazily as a zero-sized popup and made again if destroyed. Its geometry is reset to the
// primary screen on every call.
CWnd* CWnd::GetDesktopWindow() {
    if (!IsLiveWindow(g_desktop)) {
        g_desktop = CreateWindowEx(0, "#32769", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (!g_desktop)
            return nullptr;
    }
    // The screen may change while the program runs.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        WidgetOf(g_desktop)->setGeometry(screen->geometry());
    return FromHandle(g_desktop);
}

// widgetAt takes global screen coordinates.
CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(WindowOfWidget(QApplication::widgetAt(point.x, point.y)));
}

// Always at origin (0,0) with the client size. A dead window gets an empty rect and FALSE.
BOOL GetClientRect(HWND window, LPRECT rect) {
    QWidget* widget = LiveWidget(window);
    const QSize client = widget ? ClientSize(window) : QSize();
    *rect = RECT{0, 0, client.width(), client.height()};
    return widget ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}

// A top-level includes the frame the window system draws; a child uses its widget's screen
// position and size. Right and bottom are exclusive: a frame at (10,20) of 100×50 gives
// {10,20,110,70}.
void CWnd::GetWindowRect(LPRECT rect) const {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget) {
        *rect = RECT{};
        return;
    }
    const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::ClientToScreen(LPPOINT point) const {
    const QPoint origin = ClientOrigin(m_hWnd);
    point->x += origin.x();
    point->y += origin.y();
}

void CWnd::ClientToScreen(LPRECT rect) const {
    const QPoint origin = ClientOrigin(m_hWnd);
    rect->left += origin.x(), rect->right += origin.x();
    rect->top += origin.y(), rect->bottom += origin.y();
}

void CWnd::ScreenToClient(LPPOINT point) const {
    const QPoint origin = ClientOrigin(m_hWnd);
    point->x -= origin.x();
    point->y -= origin.y();
}

void CWnd::ScreenToClient(LPRECT rect) const {
    const QPoint origin = ClientOrigin(m_hWnd);
    rect->left -= origin.x(), rect->right -= origin.x();
    rect->top -= origin.y(), rect->bottom -= origin.y();
}

// Shifts each point by the difference of the two client origins; a null target means screen
// coordinates. Example: origins (100,50) and (30,10) take (5,5) to (75,45).
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    const QPoint from = ClientOrigin(m_hWnd);
    const QPoint target = to ? ClientOrigin(to->m_hWnd) : QPoint();
    for (UINT i = 0; i < count; ++i) {
        points[i].x += from.x() - target.x();
        points[i].y += from.y() - target.y();
    }
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    // A RECT is read as two POINTs, top-left and bottom-right.
    MapWindowPoints(to, reinterpret_cast<LPPOINT>(rect), 2);
}

// x and y are relative to the parent's client area and become a widget position by adding the
// parent's client offset. A negative width or height becomes 0.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return FALSE;
    const QPoint oldPos = widget->pos();
    const QSize oldSize = widget->size();
    const QPoint newPos = (flags & SWP_NOMOVE) ? oldPos : QPoint(x, y) + ParentClientOffset(m_hWnd);
    const QSize newSize = (flags & SWP_NOSIZE) ? oldSize : QSize(std::max(width, 0), std::max(height, 0));
    if (newPos != oldPos)
        widget->move(newPos);
    if (newSize != oldSize) {
        widget->resize(newSize);
        // Qt tells a hidden widget of its new size only when it shows; the pixels follow at once.
        ResizeSurface(m_hWnd);
    }
    // Z-order changes only with an insertAfter window and without SWP_NOZORDER.
    if (!(flags & SWP_NOZORDER) && insertAfter)
        ApplyZOrder(widget, insertAfter->m_hWnd);
    const HWND window = m_hWnd;
    // A changed style moves the frame and the bars: the client area follows.
    const bool frameChanged = (flags & SWP_FRAMECHANGED) && newSize == oldSize;
    if (frameChanged)
        LayOutFrame(window);
    if (newSize != oldSize && !(flags & SWP_NOREDRAW))
        InvalidateWindow(window, ClientArea(window), true);
    // Messages follow the geometry change; their handlers may destroy the window, so it is checked
    // before showing.
    SendSizeAndMove(window, newPos != oldPos, newSize != oldSize || frameChanged);
    if (!IsLiveWindow(window))
        return TRUE;
    // SWP_SHOWWINDOW wins when both show and hide are set.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    // Never reorders or activates; repaint = FALSE adds SWP_NOREDRAW so a resized client area is
    // not invalidated.
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// Centers on the window rect of the alternate owner or parent when visible, otherwise on the
// desktop, which covers the primary screen. Example: an area of 1920×1080 at (0,0) and a 400×300
// window give x = 760, y = 390.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return;
    CRect area;
    CWnd* owner = alternateOwner ? alternateOwner : GetParent();
    if (owner && owner->IsWindowVisible())
        owner->GetWindowRect(&area);
    else if (CWnd* desktop = GetDesktopWindow())
        desktop->GetWindowRect(&area);
    CRect own;
    GetWindowRect(&own);
    int x = area.left + (area.Width() - own.Width()) / 2;
    int y = area.top + (area.Height() - own.Height()) / 2;
    // A child is positioned in its parent's client coordinates, so the screen corner is converted
    // first.
    if (m_hWnd->IsChild()) {
        CPoint corner(x, y);
        GetParent()->ScreenToClient(&corner);
        x = corner.x, y = corner.y;
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() {
    if (QWidget* widget = LiveWidget(m_hWnd)) {
        widget->raise();
        if (widget->isWindow() && widget->isVisible())
            widget->activateWindow();
    }
}

// Takes the region: an earlier different region is deleted, and passing the same one again keeps
// it. A null region clears the mask. Returns 1 for any live window.
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) {
    QWidget* widget = LiveWidget(m_hWnd);
    if (!widget)
        return 0;
    if (m_hWnd->windowRegion && m_hWnd->windowRegion != region)
        DeleteObject(m_hWnd->windowRegion);
    m_hWnd->windowRegion = region;
    if (region)
        widget->setMask(RegionToQRegion(region));
    else
        widget->clearMask();
    if (redraw)
        InvalidateWindow(m_hWnd, ClientArea(m_hWnd), true);
    return 1;
}

// Copies the stored region into the caller's, which the caller still owns. ERROR when there is
// none.
int CWnd::GetWindowRgn(HRGN region) const {
    if (!IsLiveWindow(m_hWnd) || !m_hWnd->windowRegion || !region)
        return ERROR;
    return ::CombineRgn(region, m_hWnd->windowRegion, nullptr, RGN_COPY);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    return SetWindowTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return KillWindowTimer(m_hWnd, id);
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

// Returns the fetched length; the text is empty when there is no such control.
int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

// A signed value is read back as int, so 0xFFFFFFFF is written as "-1".
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

// The trimmed text must parse in base 10 with nothing left over, so "12abc" fails. Signed input
// accepts INT_MIN to INT_MAX, and "-1" returns 0xFFFFFFFF. Unsigned input rejects negatives and
// anything above UINT_MAX. strtoll clamps overflow, and the range check then fails. Failure
// returns 0 with translated set to FALSE.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    char* end = nullptr;
    const long long value = std::strtoll(text.GetString(), &end, 10);
    const bool valid = !text.IsEmpty() && end && *end == '\0' &&
                       (isSigned ? value >= INT_MIN && value <= INT_MAX : value >= 0 && value <= UINT_MAX);
    if (translated)
        *translated = valid ? TRUE : FALSE;
    return valid ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (const HWND control = ControlOf(this, id))
        SendToWindow(control, BM_SETCHECK, check, 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    const HWND control = ControlOf(this, id);
    return control ? static_cast<UINT>(SendToWindow(control, BM_GETCHECK, 0, 0)) : 0;
}

// Every id in the inclusive range is set, and ids with no control are skipped. A checkId outside
// the range leaves all unchecked.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the lowest checked id in the range, or 0 when none is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}
