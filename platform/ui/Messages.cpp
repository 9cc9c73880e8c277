/*
 * Delivers window messages by calling each window's WindowProc, either directly or by blocking on
 * the GUI thread when called from another thread. Queued messages go first to the innermost
 * message filter, then to PreTranslateMessage up the parent chain, and only then to the window. A
 * per-thread stack records each message while it is handled, so GetCurrentMessage sees the
 * innermost one. Exceptions from handlers are caught and reported rather than passed on to Qt.
 */
#include "platform/ui/Messages.h"

#include "platform/base/AppServices.h"
#include "platform/base/Exception.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <exception>
#include <vector>

namespace {

// Nested sends push onto this stack, and the back entry is the innermost message.
thread_local std::vector<CurrentMessage> t_messages;

// Keeps the message on the stack and the window's widget alive while the window handles it.
class MessageScope {
public:
    MessageScope(HWND window, const MSG& msg, QEvent* native) : m_window(window) {
        ++m_window->dispatchDepth;
        t_messages.push_back({msg, native});
    }
    ~MessageScope() {
        t_messages.pop_back();
        --m_window->dispatchDepth;
    }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

private:
    HWND m_window;
};

// Offers the message to the window and each ancestor, stopping after the first top-level window.
// An exception thrown by a PreTranslateMessage counts as swallowed, so the message goes no
// further.
bool WalkPreTranslate(MSG& msg) {
    for (HWND window = msg.hwnd; window && IsLiveWindow(window); window = window->parent) {
        CWnd* object = window->permanent;
        BOOL swallowed = FALSE;
        if (object && !Guarded([&] { swallowed = object->PreTranslateMessage(&msg); }))
            return true;
        if (swallowed)
            return true;
        if (!window->IsChild())
            break;
    }
    return false;
}

LRESULT SendOnThisThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam, QEvent* native) {
    if (!IsLiveWindow(window))
        return 0;
    CWnd* object = WndOf(window);
    const MSG msg{window, message, wParam, lParam, GetTickCount(), {}};
    MessageScope scope(window, msg, native);
    LRESULT result = 0;
    // The object may delete itself while it handles the message: nothing touches it afterwards.
    if (!Guarded([&] { result = object->WindowProc(message, wParam, lParam); }))
        result = message == WM_CREATE ? -1 : 0;
    return result;
}

} // namespace

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, QEvent* native) {
    // Compares with the application's main thread, not the window's own thread.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return SendOnThisThread(window, message, wParam, lParam, native);
    // From another thread the caller waits until the window's thread has handled the message.
    LRESULT result = 0;
    QPointer<QWidget> widget;
    WithLiveWindow(window, [&](bool live) { widget = live ? WidgetOf(window) : nullptr; });
    if (!widget)
        return 0;
    // The Qt event lives on the caller's thread, so none is passed across; references to locals
    // stay valid because the call blocks until the lambda has run.
    QMetaObject::invokeMethod(
        widget.data(), [&] { result = SendOnThisThread(window, message, wParam, lParam, nullptr); },
        Qt::BlockingQueuedConnection);
    return result;
}

bool DeliverQueued(HWND window, UINT message, WPARAM wParam, LPARAM lParam, QEvent* native) {
    MSG msg{window, message, wParam, lParam, GetTickCount(), {}};
    GetCursorPos(&msg.pt);
    // The filter short-circuits pre-translation: a message it takes never reaches
    // PreTranslateMessage.
    const bool swallowed = OfferToMessageFilter(msg) || WalkPreTranslate(msg);
    if (!swallowed)
        SendToWindow(window, message, wParam, lParam, native);
    // Runs whether or not the message was swallowed, so a filtered loop can end on a message it
    // took.
    AfterQueuedMessage();
    return swallowed;
}

const CurrentMessage* TopMessage() {
    return t_messages.empty() ? nullptr : &t_messages.back();
}

// Must run inside a catch handler, since the bare throw rethrows the active exception. A
// CException supplies its own text and is deleted here; a std::exception appends what() to the
// default; anything else keeps the default.
void ReportUnhandledException() {
    CString text = "Ein interner Fehler ist aufgetreten.";
    try {
        throw;
    } catch (CException* e) {
        char buffer[512];
        if (e->GetErrorMessage(buffer, sizeof buffer))
            text = buffer;
        e->Delete();
    } catch (const std::exception& e) {
        text += CString(" (") + e.what() + ")";
    } catch (...) {
    }
    AppServices().MessageBoxText(text, MB_ICONEXCLAMATION);
}

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM w, LPARAM l)
    : QEvent(EventType()), message(msg), wParam(w), lParam(l) {}

QEvent::Type PostedMessageEvent::EventType() {
    // Registered once, on first use; the paint request type below registers a distinct type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type PaintRequestEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendToWindow(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL posted = FALSE;
    WithLiveWindow(window, [&](bool live) {
        if (!live)
            return;
        // Qt takes ownership of the event; a window that is not live gets nothing and FALSE is
        // returned.
        QCoreApplication::postEvent(WidgetOf(window), new PostedMessageEvent(message, wParam, lParam));
        posted = TRUE;
    });
    return posted;
}

const MSG* CWnd::GetCurrentMessage() {
    const CurrentMessage* current = TopMessage();
    // The pointer stays valid only while that message is being handled.
    return current ? &current->msg : nullptr;
}

void PostQuitMessage(int exitCode) {
    // Queued, so the exit happens once control returns to the event loop, not inside this call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
