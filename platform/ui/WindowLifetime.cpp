// Window creation and destruction, the registry of live handles, and the objects that receive a window's
// messages.

#include "platform/gdi/GdiObject.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TopLevelMessages.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/Wnd.h"

#include <QWidget>
#include <algorithm>
#include <unordered_set>

namespace {

// Read and changed only under WindowRegistryLock; IsLiveWindow answers from it, so a handle counts
// as live from RegisterWindow in CreateWindowFor until EndWindow unregisters it.
std::unordered_set<HWND>& LiveWindows() {
    static std::unordered_set<HWND> windows;
    return windows;
}

// Child windows become plain widgets inside their parent's widget; every other style becomes a Qt
// top-level window. A popup needs every bit of WS_CAPTION to keep the desktop's frame; with only
// some of them it is frameless.
Qt::WindowFlags WidgetFlags(const CREATESTRUCT& create) {
    if (create.style & WS_CHILD)
        return Qt::Widget;
    Qt::WindowFlags flags = Qt::Window;
    // Overlapped windows always have a caption; popups only when asked for one.
    if ((create.style & WS_POPUP) && (create.style & WS_CAPTION) != WS_CAPTION)
        flags |= Qt::FramelessWindowHint;
    if (create.dwExStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    if (create.dwExStyle & WS_EX_TOOLWINDOW)
        flags |= Qt::Tool;
    return flags;
}

// findChildren searches every depth, and WindowOfWidget climbs to the nearest window, so any
// widget in the subtree with an EventScope open (dispatchDepth above zero) counts, including plain
// Qt widgets inside a window.
bool SubtreeIsDispatching(QWidget* widget) {
    for (QWidget* w : widget->findChildren<QWidget*>()) {
        const HWND window = WindowOfWidget(w);
        if (window && window->dispatchDepth > 0)
            return true;
    }
    const HWND window = WindowOfWidget(widget);
    return window && window->dispatchDepth > 0;
}

// The widget goes with its window. Qt must not lose a widget from under its own event handling, so a
// widget that is handling an event (itself or a descendant) is deleted once control is back in the
// event loop.
void DeleteWidget(QWidget* widget) {
    // Hidden at once, so the widget leaves the screen even when deleteLater keeps it until the
    // event loop runs again.
    widget->hide();
    if (SubtreeIsDispatching(widget))
        widget->deleteLater();
    else
        delete widget;
}

// Marking the window Gone first makes HandleWindowEvent drop queued messages and paint requests
// from here on. The temporary wrapper only loses its handle; OnWindowWidgetDeleted frees it.
// Unregistering comes last, so IsLiveWindow turns false only after every note of the window is
// dropped.
void EndWindow(HWND window) {
    window->phase = WindowRecord::Phase::Gone;
    if (window->permanent) {
        window->permanent->m_hWnd = nullptr;
        window->permanent = nullptr;
    }
    if (window->temporary)
        window->temporary->m_hWnd = nullptr;
    if (window->windowRegion) {
        DeleteObject(window->windowRegion);
        window->windowRegion = nullptr;
    }
    ForgetGoneWindow(window);
    UnregisterWindow(window);
}

// WM_DESTROY to the window, then its children and owned windows, each completely, then WM_NCDESTROY.
void SendDestroyMessages(HWND window) {
    // Setting Destroying before any message makes a DestroyWindow called from a WM_DESTROY handler
    // return FALSE. It also keeps the loop below from visiting a window twice. A parent hears
    // WM_DESTROY before its children, and WM_NCDESTROY only after every child and owned window has
    // ended.
    window->phase = WindowRecord::Phase::Destroying;
    ForgetMouseState(window);
    KillAllTimers(window);
    SendToWindow(window, WM_DESTROY, 0, 0);
    for (HWND child : ChildWindowsOf(window, true)) {
        if (IsLiveWindow(child) && child->phase < WindowRecord::Phase::Destroying)
            SendDestroyMessages(child);
    }
    SendToWindow(window, WM_NCDESTROY, 0, 0);
    EndWindow(window);
}

// A window whose WM_CREATE refused goes without WM_DESTROY and WM_NCDESTROY of its own: its object
// stays as it was, without a window. Children made meanwhile are destroyed as usual.
void AbandonWindow(HWND window) {
    // The widget is deleted here because CreateWindowFor then returns null, and nothing else holds
    // the window.
    window->phase = WindowRecord::Phase::Destroying;
    ForgetMouseState(window);
    KillAllTimers(window);
    for (HWND child : ChildWindowsOf(window, true)) {
        if (IsLiveWindow(child) && child->phase < WindowRecord::Phase::Destroying)
            SendDestroyMessages(child);
    }
    EndWindow(window);
    DeleteWidget(WidgetOf(window));
}

} // namespace

// A function-local static, made on first use; IsLiveWindowLocked is for callers that already hold
// it.
std::mutex& WindowRegistryLock() {
    static std::mutex lock;
    return lock;
}

void RegisterWindow(HWND window) {
    std::lock_guard lock(WindowRegistryLock());
    LiveWindows().insert(window);
}

void UnregisterWindow(HWND window) {
    std::lock_guard lock(WindowRegistryLock());
    LiveWindows().erase(window);
}

bool IsLiveWindowLocked(HWND window) {
    return window && LiveWindows().count(window) != 0;
}

bool IsLiveWindow(HWND window) {
    std::lock_guard lock(WindowRegistryLock());
    return IsLiveWindowLocked(window);
}

BOOL IsWindow(HWND window) {
    return IsLiveWindow(window) ? TRUE : FALSE;
}

HWND WindowOfWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<WindowHost*>(const_cast<QWidget*>(w)))
            return host->Handle();
    }
    return nullptr;
}

QWidget* WidgetOf(HWND window) {
    return window && window->host ? window->host->Widget() : nullptr;
}

// A window made without an object, as through CreateWindowEx, gets a wrapper from its class on the
// first call. The record owns it, and it is reused until the widget is deleted. A permanent
// object, when present, always wins.
CWnd* WndOf(HWND window) {
    if (window->permanent)
        return window->permanent;
    if (!window->temporary) {
        window->temporary.reset(window->windowClass->makeWrapper());
        window->temporary->m_hWnd = window;
    }
    return window->temporary.get();
}

// Climbing stops at the first window that is not a child. A popup therefore is its own top level,
// even though its parent field names its owner.
HWND TopLevelOf(HWND window) {
    while (window && window->IsChild() && window->parent)
        window = window->parent;
    return window;
}

// With owned false only child windows are returned; with owned true, top-level windows whose
// widgets hang under this widget come too. Windows already Gone are skipped, since their widgets
// can linger until a deleteLater runs.
std::vector<HWND> ChildWindowsOf(HWND window, bool owned) {
    std::vector<HWND> children;
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return children;
    // Qt keeps siblings bottom first; windows count from the top.
    const QObjectList& objects = widget->children();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        auto* host = dynamic_cast<WindowHost*>(*it);
        if (!host)
            continue;
        const HWND child = host->Handle();
        if (child->phase == WindowRecord::Phase::Gone || (!owned && !child->IsChild()))
            continue;
        children.push_back(child);
    }
    return children;
}

// Each refusal comes before any widget is made: an unknown class, a parent that is not live, a
// child without a parent, or an object that already has a window. A non-child's parent becomes its
// top-level window, and the desktop as parent means no owner.
HWND CreateWindowFor(CREATESTRUCT create, CWnd* object) {
    const WindowClass* windowClass = FindWindowClass(create.lpszClass);
    if (!windowClass)
        return nullptr;
    HWND parent = create.hwndParent;
    if (parent && !IsLiveWindow(parent))
        return nullptr;
    if (parent && !(create.style & WS_CHILD))
        parent = TopLevelOf(parent); // a popup's owner is a top-level window
    if (parent && parent == DesktopWindowIfMade())
        parent = nullptr;
    if ((create.style & WS_CHILD) && !parent)
        return nullptr;
    if (object && object->m_hWnd)
        return nullptr;

    WatchApplicationActivation();
    WatchDisplayChanges();
    ServePaintWhileBlocked();
    WindowHost* host = windowClass->makeWidget(create, WidgetOf(parent), WidgetFlags(create));
    QWidget* widget = host->Widget();
    const HWND window = host->Handle();
    window->windowClass = windowClass;
    // WS_VISIBLE is kept out of the stored style; a visible window is shown only at the end
    // through ShowWindow, after WM_CREATE, WM_SIZE and WM_MOVE.
    window->style = static_cast<DWORD>(create.style) & ~WS_VISIBLE;
    window->exStyle = create.dwExStyle;
    // For children hMenu carries the control id; top-level windows get id 0.
    window->id =
        (create.style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(create.hMenu)) : 0;
    window->text = create.lpszName;
    window->parent = parent;
    // A top-level window's text is its title on the desktop (task bar, window list).
    if (!(create.style & WS_CHILD))
        widget->setWindowTitle(QString::fromUtf8(window->text.GetString()));
    // Registered and linked to its object before WM_CREATE, so IsLiveWindow and FromHandle already
    // work inside the handler.
    RegisterWindow(window);
    if (object) {
        object->m_hWnd = window;
        window->permanent = object;
    }

    if (!windowClass->nativeWidget) {
        // Windows this layer draws fill every pixel themselves, so Qt is told not to clear the
        // background first.
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
        widget->setAttribute(Qt::WA_NoSystemBackground);
    }
    // create.x and create.y count from the parent's client area. With x 10 and a parent whose
    // client area starts 2 pixels into its widget, the widget is placed at 12. Negative sizes
    // become 0.
    const QPoint inParent = QPoint(create.x, create.y) + ParentClientOffset(window);
    widget->setGeometry(inParent.x(), inParent.y(), std::max(create.cx, 0), std::max(create.cy, 0));
    if (create.style & WS_CHILD) {
        // New child windows go to the bottom of their siblings, so the first one made lies on top.
        widget->lower();
        widget->hide();
    }
    widget->setEnabled(!(create.style & WS_DISABLED));
    ResizeSurface(window);

    // A handler may also destroy the window itself during WM_CREATE; then it is no longer live and
    // only null is returned. Abandoning applies only while the window is still Creating.
    if (SendToWindow(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1 ||
        !IsLiveWindow(window)) {
        if (IsLiveWindow(window) && window->phase == WindowRecord::Phase::Creating)
            AbandonWindow(window);
        return nullptr;
    }
    // WM_SIZE, WM_MOVE and ShowWindow can each destroy the window, so liveness is checked again
    // after them and once more for the result.
    window->phase = WindowRecord::Phase::Alive;
    SendClientSize(window);
    SendClientPosition(window);
    if (IsLiveWindow(window) && (create.style & WS_VISIBLE))
        CWnd::FromHandle(window)->ShowWindow(SW_SHOW);
    return IsLiveWindow(window) ? window : nullptr;
}

// The initializer follows CREATESTRUCT's member order, which runs backwards from this function's
// parameters.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, LPVOID param) {
    const CREATESTRUCT create{
        param,      instance,  idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    return CreateWindowFor(create, nullptr);
}

// The window is hidden first, then hears its destroy messages, and its widget goes last. Deleting
// the widget also deletes the child widgets, whose records are already Gone by then.
BOOL DestroyWindow(HWND window) {
    if (!IsLiveWindow(window) || window->phase >= WindowRecord::Phase::Destroying)
        return FALSE;
    QWidget* widget = WidgetOf(window);
    widget->hide();
    SendDestroyMessages(window);
    DeleteWidget(widget);
    return TRUE;
}

// If Qt deletes a live window's widget, the window gets the full destroy messages. If the widget
// goes while those messages are being sent, the window just ends, without WM_NCDESTROY. A window
// already Gone only loses its wrapper.
void OnWindowWidgetDeleted(HWND window) {
    // Qt deletes a widget on its own when its parent widget goes; the window ends with it.
    if (window->phase < WindowRecord::Phase::Destroying)
        SendDestroyMessages(window);
    else if (window->phase == WindowRecord::Phase::Destroying)
        EndWindow(window);
    window->temporary.reset();
}

// Fails when this object already has a window, when the handle is not live, or when another object
// holds it.
BOOL CWnd::Attach(HWND window) {
    if (m_hWnd || !IsLiveWindow(window) || window->permanent)
        return FALSE;
    m_hWnd = window;
    window->permanent = this;
    return TRUE;
}

// Always clears this object's handle and returns it. The record forgets the object only if the
// record still points to it.
HWND CWnd::Detach() {
    const HWND window = m_hWnd;
    if (window && IsLiveWindow(window) && window->permanent == this)
        window->permanent = nullptr;
    m_hWnd = nullptr;
    return window;
}

// Only the object that holds the window destroys it. Detaching first sends the destroy messages to
// a wrapper from WndOf rather than to an object that is being torn down.
CWnd::~CWnd() {
    if (!m_hWnd || !IsLiveWindow(m_hWnd) || m_hWnd->permanent != this)
        return;
    // The window outlives its object: its last messages go to the class's stand-in.
    const HWND window = Detach();
    if (window->phase < WindowRecord::Phase::Destroying)
        ::DestroyWindow(window);
}

CWnd* CWnd::FromHandle(HWND window) {
    return IsLiveWindow(window) ? WndOf(window) : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return IsLiveWindow(window) ? window->permanent : nullptr;
}

// WS_CHILD is always added, so Create never makes a top-level window.
BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID /*createContext*/) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    const CRect r(rect);
    return CreateEx(exStyle, className, windowName, style, r.left, r.top, r.Width(), r.Height(),
                    parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

// PreCreateWindow may change the CREATESTRUCT. A Guarded call that reports failure, or an answer
// of FALSE, stops creation before any window is made.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    CREATESTRUCT create{
        param,      nullptr,   idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    BOOL accepted = FALSE;
    if (!Guarded([&] { accepted = PreCreateWindow(create); }) || !accepted)
        return FALSE;
    return CreateWindowFor(create, this) ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*create*/) {
    return TRUE;
}

void CWnd::PostNcDestroy() {}

// FALSE when there is no parent or no item with that id in it.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}
