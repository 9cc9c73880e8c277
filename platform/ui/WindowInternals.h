#pragma once
// What the files of the window layer call of each other. Private to platform/ui.

#include "platform/ui/WindowRecord.h"

#include <QMargins>
#include <QRect>
#include <QRegion>
#include <memory>

class CDC;
class CRect;
class CRgn;
class QCursor;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;

// Lifetime (WindowLifetime.cpp).
HWND CreateWindowFor(CREATESTRUCT create, CWnd* object);
// The top-level window of a window (itself when it is one).
HWND TopLevelOf(HWND window);
// This layer's windows among the widget's children, topmost first: child windows and owned top-level
// windows alike.
std::vector<HWND> ChildWindowsOf(HWND window, bool owned);
// The desktop window once GetDesktopWindow has made it, else null.
HWND DesktopWindowIfMade();
// Drops the notes this layer keeps of a window that is gone (the desktop, the last focus window).
void ForgetGoneWindow(HWND window);

// Frames of child windows (WindowFrame.cpp): their width on each side, where the client area starts in
// the window's widget and pixels, where the parent's client area starts in its widget, and the frame's
// drawing into the window's pixels.
QMargins FrameMargins(HWND window);
QPoint ClientOffset(HWND window);
QSize ClientSize(HWND window);
QPoint ParentClientOffset(HWND window);
void DrawWindowFrame(HWND window);

// A rectangle of this layer (right and bottom outside it) as Qt's.
inline QRect ToQRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Painting (Painting.cpp). Regions are in client coordinates.
void InvalidateWindow(HWND window, const QRegion& region, bool erase);
void ValidateWindow(HWND window, const QRegion& region);
void PaintNow(HWND window);
void ProcessPaintRequest(HWND window);
void PaintWidget(HWND window, QPaintEvent* event);
void ResizeSurface(HWND window);
// Draws the frame again and places the client area's pixels inside it, after the frame changed.
void LayOutFrame(HWND window);
QRegion ClientArea(HWND window);
QRegion RegionOf(const CRgn* region);

// Mouse (MouseInput.cpp).
void RouteMouseEvent(HWND receiver, QMouseEvent* event);
void RouteWheelEvent(HWND receiver, QWheelEvent* event);
void OnWidgetLeave(HWND window);
// A top-level window that stops being the active one (a dialog or message box over it, another program's
// window) ends the mouse mode held in it: the window with the capture hears WM_CANCELMODE and loses it.
void OnWidgetDeactivate(HWND window);
void StartCaptionDrag(HWND window, POINT screenPoint);
// The window is going: it loses the capture, the hover and any drag.
void ForgetMouseState(HWND window);
UINT CurrentKeyFlags();
// Shows the shape over the window under the pointer, or the one with the capture; null hides it.
void ShowCursorShape(const QCursor* cursor);
// The picture of an icon or cursor with its alpha; null for standard shapes, which have none of their own.
QImage CursorPicture(HCURSOR cursor);

// Whether a control draws itself enabled (Wnd.cpp): by its own state, as on the system, so that a dialog
// disabled under a modal one keeps the looks of its controls.
bool DrawsEnabled(HWND window);

// Control colours (ControlColors.cpp): the brush the parent answers to a WM_CTLCOLOR* request, erasing
// with it (a hollow brush shows the parent's pixels below), and the default answer.
HBRUSH RequestControlBrush(HWND control, HDC dc, UINT message);
void EraseControl(HWND control, CDC* dc, const CRect& area, UINT message);
HBRUSH DefaultControlBrush(UINT message);

// Synchronous paints (PaintServing.cpp). ShowPixelsNow puts what the window has painted on the screen
// before it returns: a top-level window just shown is first waited for, serving paint messages only,
// until the window system shows it; then Qt draws and flushes the window's pending pixels. Inside a Qt
// paint (a QtPaintScope) that paint flushes them instead.
void ShowPixelsNow(HWND window);
class QtPaintScope {
public:
    QtPaintScope();
    ~QtPaintScope();
    QtPaintScope(const QtPaintScope&) = delete;
    QtPaintScope& operator=(const QtPaintScope&) = delete;
};
// Makes blocking socket waits serve paint messages; called when the first window is made.
void ServePaintWhileBlocked();

// Keyboard and focus (KeyInput.cpp).
void RouteKeyEvent(HWND receiver, QKeyEvent* event);
// Whether a key that is not a modifier is down, as of the last key message.
bool IsKeyHeldDown(int virtualKey);
// The Qt key press that a key message sent to a Qt-drawn control stands for, as the control would take
// the key (WM_KEYDOWN for keys that type nothing, WM_CHAR for characters and Backspace); null for any
// other message.
std::unique_ptr<QKeyEvent> KeyPressOfMessage(UINT message, WPARAM wParam);

// WM_SIZE with the client size, WM_MOVE with the position in the parent's client area (Wnd.cpp).
void SendClientSize(HWND window);
void SendClientPosition(HWND window);

// Focus (Wnd.cpp): the window that last received WM_SETFOCUS.
void NoteFocusWindow(HWND window);
HWND LastFocusWindow();
// The view that holds window, if any, becomes its frame's active view (FrameWnd.cpp): after a click in
// it, and whenever the focus moves into it.
void ActivateViewHolding(HWND window);

// Timers (Timers.cpp).
UINT_PTR SetWindowTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillWindowTimer(HWND window, UINT_PTR id);
bool DeliverQtTimer(HWND window, int qtTimerId);
void KillAllTimers(HWND window);
void StartHoverTimer(HWND window, UINT milliseconds);
void StopHoverTimer(HWND window);
// The repeat of a held scroll bar arrow or track; each tick calls RepeatScrollPress.
void StartScrollRepeatTimer(HWND window, UINT milliseconds);
void StopScrollRepeatTimer(HWND window);
void RepeatScrollPress(HWND window);
