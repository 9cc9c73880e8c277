// Message decoding into the handlers, their default processing, and the default window procedure.

#include "platform/gdi/Dc.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowScrollBars.h"
#include "platform/ui/Wnd.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>

// Run-time class information for CWnd, with CObject as its base.
IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

// GET_X_LPARAM and GET_Y_LPARAM sign-extend each 16-bit half, so a point left of or above the
// window stays negative. For example, lParam 0xFFFF0010 gives (16, -1).
CPoint MessagePointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Covers the client mouse range and the nonclient moves and button messages up to
// WM_NCMBUTTONDBLCLK. DefWindowProc uses it to choose which messages a Qt-drawn control gets back
// as native input.
bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// A key press that types text reaches a Qt editor with its WM_CHAR, so that a handler of WM_CHAR can
// still keep a character out.
bool TypesText(const QEvent* event) {
    // Only a key press whose first character is printable counts. Keys that give no text or a
    // control character, such as Return or Backspace, give false.
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The Qt event a message came from, handed back to a Qt-drawn control as its default processing. A key
// sent as a message, with no Qt event behind it, reaches the control as the key would.
LRESULT RunNativeDefault(HWND window, UINT message) {
    // Only the message now being dispatched has a Qt event to replay. If DefWindowProc runs for
    // another window or message than the top of the stack, nothing is run and the result is 0.
    const CurrentMessage* current = TopMessage();
    if (!current || current->msg.hwnd != window || current->msg.message != message)
        return 0;
    if (!current->native) {
        // A key message built in code has only its wParam to go on, so a key press is made from
        // it. When KeyPressOfMessage gives none, the result is 0.
        const std::unique_ptr<QKeyEvent> key = KeyPressOfMessage(message, current->msg.wParam);
        return key && window->host->RunNativeEvent(key.get()) ? 1 : 0;
    }
    // A key press that types text is held back at the key-down message and run only at WM_CHAR. A
    // handler that answers WM_CHAR without calling Default therefore keeps the character out of
    // the control. Together with the next check, each native key press runs at the key-down or at
    // the character message, never at both.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && TypesText(current->native))
        return 0;
    if (message == WM_CHAR && !TypesText(current->native))
        return 0;
    // 1 when the host ran the event, 0 when it did not.
    return window->host->RunNativeEvent(current->native) ? 1 : 0;
}

// size is the buffer length in bytes, including the terminator. The result is the number of bytes
// copied, without it. For example, text "aé" (61 C3 A9) with size 3: length = min(3, 2) = 2. The
// byte at index 2 is A9, a continuation byte, so length drops to 1, and "a" is copied with 1
// returned.
LRESULT CopyWindowText(HWND window, WPARAM size, LPTSTR buffer) {
    if (!buffer || size == 0)
        return 0;
    // Cut at a character boundary so that the copy stays valid UTF-8.
    size_t length = std::min<size_t>(window->text.GetLength(), size - 1);
    // When length reaches the end of the text nothing was cut, so no step back is needed. The loop
    // stops at 0 if every byte before it is a continuation byte.
    while (length > 0 && length < static_cast<size_t>(window->text.GetLength()) &&
           (static_cast<unsigned char>(window->text[static_cast<int>(length)]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, window->text.GetString(), length);
    // length is at most size - 1, so the terminator always fits in the buffer.
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

// The result follows WM_ERASEBKGND: 1 when the class background was painted, 0 when
// BackgroundColor yields no color and nothing is drawn. Only the device context's clip box is
// filled.
LRESULT EraseWithClassBackground(HWND window, HDC dc) {
    COLORREF color = 0;
    if (!BackgroundColor(window->windowClass->background, &color))
        return 0;
    CDC* context = CDC::FromHandle(dc);
    CRect box;
    context->GetClipBox(&box);
    CBrush brush(color);
    context->FillRect(&box, &brush);
    return 1;
}

// The result is TRUE once a cursor has been set and further processing should stop, FALSE
// otherwise.
LRESULT SetClassCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    // The parent may choose the cursor of its children first.
    if (window->IsChild() && window->parent && SendToWindow(window->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The low word of lParam is the hit-test code, read as SHORT because some hit-test codes are
    // negative. Outside the client area, or for a class with nativeWidget set, the cursor is left
    // as it is.
    if (static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))) != HTCLIENT ||
        window->windowClass->nativeWidget)
        return FALSE;
    const WindowClass& windowClass = *window->windowClass;
    // A cursor handle stored in the class wins. Otherwise the class's standardCursor id is loaded
    // as a system cursor.
    HCURSOR cursor =
        windowClass.cursor ? windowClass.cursor : LoadCursor(nullptr, windowClass.standardCursor);
    if (!cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

// After a right-button release at a client point, or from the menu key with (-1, -1).
void RequestContextMenu(HWND window, CPoint point, bool fromMouse) {
    // The native default or a handler that ran before this may have destroyed the window.
    if (!IsLiveWindow(window))
        return;
    // A mouse point is in client coordinates and goes out in screen coordinates. The keyboard case
    // keeps (-1, -1) unchanged.
    if (fromMouse)
        CWnd::FromHandle(window)->ClientToScreen(&point);
    // The WORD casts keep only 16 bits of each coordinate. -1 becomes 0xFFFF, which MessagePointOf
    // sign-extends back to -1 on the receiving side.
    SendToWindow(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

} // namespace

// Messages handled in the switch return at once. A right-button release and the context-menu key
// then get their own path. Any other input goes to the Qt control only for classes with
// nativeWidget set. Everything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window))
        return 0;
    switch (message) {
    // CWnd::OnClose reaches this through Default, so an unhandled close destroys the window.
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    // With no paint handler, the BeginPaint/EndPaint pair still runs, just as a handler's would,
    // with nothing drawn between.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        return SetClassCursor(window, wParam, lParam);
    case WM_NCHITTEST:
        // The only nonclient parts found by default are the window's own scroll bars.
        return ScrollBarHitTest(window, MessagePointOf(lParam));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A caption drag starts only on a single press. A scroll bar is pressed on a double click
        // as well, so a fast second click still scrolls.
        if (wParam == HTCAPTION && message == WM_NCLBUTTONDOWN)
            StartCaptionDrag(window, MessagePointOf(lParam));
        if (wParam == HTHSCROLL || wParam == HTVSCROLL)
            PressWindowScrollBar(window, static_cast<int>(wParam), MessagePointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse capture ends any scroll-bar press in progress, even one not finished by
        // a button release.
        EndWindowScrollBarPress(window);
        return 0;
    case WM_NCRBUTTONUP:
        if (wParam == HTHSCROLL || wParam == HTVSCROLL)
            ShowScrollBarMenu(window, static_cast<int>(wParam), MessagePointOf(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        // A child passes the wheel up and returns its parent's answer. Only a window with no
        // parent gives the wheel to its Qt event, whatever its class.
        if (window->IsChild() && window->parent)
            return SendToWindow(window->parent, message, wParam, lParam);
        return RunNativeDefault(window, message);
    case WM_SETTEXT:
        // lParam is read as a text pointer and copied into the window. A top-level window shows
        // the same text, read as UTF-8, as its Qt window title. The whole client area is then
        // repainted with erasing.
        window->text = reinterpret_cast<LPCTSTR>(lParam);
        if (!window->IsChild())
            WidgetOf(window)->setWindowTitle(QString::fromUtf8(window->text.GetString()));
        InvalidateWindow(window, ClientArea(window), true);
        return TRUE;
    case WM_GETTEXT:
        return CopyWindowText(window, wParam, reinterpret_cast<LPTSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return window->text.GetLength();
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the redraw flag. With 0 the font changes but nothing is
        // repainted.
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateWindow(window, ClientArea(window), true);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->font);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // All seven control-color messages get the framework's default brush for that message, not
        // the class background.
        return reinterpret_cast<LRESULT>(DefaultControlBrush(message));
    case WM_CONTEXTMENU:
        // A child's menu request goes up until a window takes it.
        if (window->IsChild() && IsLiveWindow(window->parent))
            SendToWindow(window->parent, message, wParam, lParam);
        return 0;
    case WM_SETREDRAW:
        // wParam 0 turns drawing off and any other value turns it on. redrawOff and the Qt
        // widget's updates are kept in step.
        window->redrawOff = !wParam;
        WidgetOf(window)->setUpdatesEnabled(wParam != 0);
        return 0;
    default:
        break;
    }
    // A right-button release, and the context-menu key on release, first go to a Qt control as its
    // own input. Then WM_CONTEXTMENU is sent, and the result of the native step is returned.
    if (message == WM_RBUTTONUP || (message == WM_KEYUP && wParam == VK_APPS)) {
        const LRESULT result = window->windowClass->nativeWidget ? RunNativeDefault(window, message) : 0;
        RequestContextMenu(window, message == WM_RBUTTONUP ? MessagePointOf(lParam) : CPoint(-1, -1),
                           message == WM_RBUTTONUP);
        return result;
    }
    // Mouse, keyboard and focus messages are the input a Qt-drawn control handles itself.
    const bool isInput = IsMouseMessage(message) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                         message == WM_SETFOCUS || message == WM_KILLFOCUS;
    if (isInput && window->windowClass->nativeWidget)
        return RunNativeDefault(window, message);
    return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A handler may delete this object: only the result is used afterwards.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Unpacks each message's parameters into its On handler. TRUE means handled, with *result holding
// the reply. FALSE, for unlisted messages or an unhandled WM_COMMAND, makes WindowProc fall back
// to DefWindowProc. The base handlers call Default themselves, so returning TRUE still runs the
// default processing unless a handler is overridden.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    // wParam as flags: the key state for mouse messages, the size type for WM_SIZE, the key code
    // for key messages.
    const auto flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_NCDESTROY:
        OnNcDestroy();
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_ERASEBKGND:
        *result = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case WM_SIZE:
        // Width and height are the unsigned low and high words of lParam.
        OnSize(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_MOVE:
        OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return TRUE;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return TRUE;
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_MBUTTONDOWN:
        OnMButtonDown(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_MBUTTONUP:
        OnMButtonUp(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_MOUSEWHEEL:
        *result = OnMouseWheel(LOWORD(static_cast<DWORD>(wParam)), GET_WHEEL_DELTA_WPARAM(wParam),
                               MessagePointOf(lParam));
        return TRUE;
    case WM_MOUSEHOVER:
        OnMouseHover(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return TRUE;
    case WM_KEYDOWN:
        // The low word of lParam is the repeat count and the high word is passed on as the key
        // flags.
        OnKeyDown(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_KEYUP:
        OnKeyUp(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_SYSKEYUP:
        OnSysKeyUp(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_CHAR:
        OnChar(flags, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_SETCURSOR:
        *result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)),
                              static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                              HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_DRAWITEM:
        // The owning control may draw the item itself. Either way the reply is TRUE, replacing any
        // result the reflection set.
        if (!ReflectToControl(message, wParam, lParam, result))
            OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        if (!ReflectToControl(message, wParam, lParam, result))
            OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_NOTIFY:
        // OnNotifyMessage decides both the result and whether the message counts as handled.
        return OnNotifyMessage(wParam, lParam, result);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        *result = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                       FromHandle(reinterpret_cast<HWND>(lParam)),
                                                       message - WM_CTLCOLORMSGBOX));
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The position is only the 16-bit high word of wParam.
        const UINT code = LOWORD(static_cast<DWORD>(wParam));
        const UINT position = HIWORD(static_cast<DWORD>(wParam));
        // Scroll bars, sliders and spin buttons alike, as the framework hands them over.
        auto* sender =
            reinterpret_cast<CScrollBar*>(lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr);
        // Only a sending control can have the message reflected. A window's own scroll bars send
        // lParam 0 and reach OnHScroll or OnVScroll with a null sender.
        if (lParam && ReflectToControl(message, wParam, lParam, result))
            return TRUE;
        if (message == WM_HSCROLL)
            OnHScroll(code, position, sender);
        else
            OnVScroll(code, position, sender);
        return TRUE;
    }
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), MessagePointOf(lParam));
        return TRUE;
    case WM_ACTIVATEAPP:
        OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return TRUE;
    case WM_GETDLGCODE:
        *result = OnGetDlgCode();
        return TRUE;
    case WM_NCHITTEST:
        *result = OnNcHitTest(MessagePointOf(lParam));
        return TRUE;
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDown(flags, MessagePointOf(lParam));
        return TRUE;
    case WM_COMMAND:
        // An unhandled command returns FALSE, so it still reaches DefWindowProc.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    default:
        return FALSE;
    }
}

// Goes through the window class's procedure, so a class with its own procedure supplies the
// default processing for its windows.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(m_hWnd))
        return 0;
    return m_hWnd->windowClass->proc(m_hWnd, message, wParam, lParam);
}

// Replays the message now being dispatched, with its stored wParam and lParam, not whatever a
// handler received. Called outside the dispatch of this window's message, it does nothing and
// gives 0.
LRESULT CWnd::Default() {
    const CurrentMessage* current = TopMessage();
    if (!current || current->msg.hwnd != m_hWnd)
        return 0;
    return DefWindowProc(current->msg.message, current->msg.wParam, current->msg.lParam);
}

// FALSE leaves every message to normal dispatch.
BOOL CWnd::PreTranslateMessage(MSG* /*message*/) {
    return FALSE;
}

// lParam names the sending control. Without a permanent object for it the command is not handled.
// The base OnChildNotify answers only control-color messages, so a command reflected to a control
// that does not override it gives FALSE.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Reflection: the control that sent the notification may handle it itself.
    CWnd* control = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    LRESULT result = 0;
    return control && control->OnChildNotify(WM_COMMAND, wParam, lParam, &result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT* result) {
    // Only the seven control-color messages are answered here. A null brush from CtlColor means
    // the control has no colors of its own, and the parent's handling goes on.
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
        return FALSE;
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
    if (!brush)
        return FALSE;
    *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

BOOL CWnd::ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Each message names its sender differently. WM_MEASUREITEM carries only a control id, so the
    // child is looked up through GetDlgItem. A message is never reflected to the window that
    // received it.
    HWND sender = nullptr;
    if (message == WM_NOTIFY) {
        sender = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
    } else if (message == WM_DRAWITEM) {
        sender = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
    } else if (message == WM_MEASUREITEM) {
        const CWnd* item = GetDlgItem(static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
        sender = item ? item->m_hWnd : nullptr;
    } else {
        sender = reinterpret_cast<HWND>(lParam);
    }
    CWnd* control = FromHandlePermanent(sender);
    return control && control != this && control->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnNotifyMessage(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Without an NMHDR there is no sender, and the message counts as unhandled.
    if (!lParam)
        return FALSE;
    if (ReflectToControl(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    return OnNotify(wParam, lParam, result);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) {
    return FALSE;
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) {
    // The control's own CtlColor is asked first, with the offset turned back into its message.
    // Otherwise Default gives the class procedure's brush. Called outside dispatch of this
    // message, that brush is null.
    LRESULT reflected = 0;
    if (control && ReflectToControl(WM_CTLCOLORMSGBOX + ctlColor, reinterpret_cast<WPARAM>(dc->m_hDC),
                                    reinterpret_cast<LPARAM>(control->m_hWnd), &reflected))
        return reinterpret_cast<HBRUSH>(reflected);
    return reinterpret_cast<HBRUSH>(Default());
}

// A null brush here makes OnChildNotify decline every control-color message.
HBRUSH CWnd::CtlColor(CDC* /*dc*/, UINT /*ctlColor*/) {
    return nullptr;
}

void CWnd::OnMeasureItem(int /*id*/, LPMEASUREITEMSTRUCT /*measureItem*/) {
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}

void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}

UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}

void CWnd::OnDrawItem(int /*id*/, LPDRAWITEMSTRUCT /*drawItem*/) {
    Default();
}

int CWnd::OnCreate(LPCREATESTRUCT /*create*/) {
    // The class procedure's answer to WM_CREATE is the creation result. With DefWindowProc as that
    // procedure it is 0.
    return static_cast<int>(Default());
}

void CWnd::OnDestroy() {
    Default();
}

void CWnd::OnNcDestroy() {
    // Default runs first, while the window is still attached. The object is detached only if the
    // window is still live and maps to this object, so a window already detached or mapped
    // elsewhere is left alone. Nothing of the object is used after PostNcDestroy.
    Default();
    const HWND window = m_hWnd;
    const bool attached = IsLiveWindow(window) && window->permanent == this;
    if (!attached)
        return;
    Detach();
    PostNcDestroy();
}

void CWnd::OnClose() {
    Default();
}

void CWnd::OnPaint() {
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/) {
    // With DefWindowProc as the class procedure, this is 1 only when the class background was
    // painted.
    return static_cast<BOOL>(Default());
}

void CWnd::OnSize(UINT, int, int) {
    Default();
}

void CWnd::OnMove(int, int) {
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}

void CWnd::OnEnable(BOOL) {
    Default();
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    // For a child window with DefWindowProc as its class procedure, this is its parent's answer to
    // the wheel.
    return static_cast<BOOL>(Default());
}

void CWnd::OnMouseHover(UINT, CPoint) {
    Default();
}

void CWnd::OnMouseLeave() {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSetFocus(CWnd*) {
    Default();
}

void CWnd::OnKillFocus(CWnd*) {
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    // By default the class cursor is set, after the parent has been asked first.
    return static_cast<BOOL>(Default());
}

void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}

LRESULT CWnd::OnNcHitTest(CPoint) {
    // By default only the window's scroll bars are found; any other point gives 0.
    return Default();
}

void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}
