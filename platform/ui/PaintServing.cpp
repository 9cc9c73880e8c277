// Paint messages served alone, and pixels put on the screen at once: the window system's events are
// handled without user input, timers or socket notifiers, while the program's posted messages are held
// back and posted again afterwards in their order.

#include "platform/ui/PaintServing.h"

#include "platform/base/BlockingWait.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowInternals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

// A window just shown is on the screen within this time on any display seen so far; past it the
// pixels wait for the message loop.
constexpr int kExposeWaitMs = 2000;

// Takes the program's posted messages out of the way while the window system's events are handled, and
// with holdPaints the windows' pending paints (this layer's and Qt's) as well; all are posted again
// afterwards, in their order.
class HeldMessages final : public QObject {
public:
    explicit HeldMessages(bool holdPaints) : m_holdPaints(holdPaints) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~HeldMessages() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const Held& held : m_held) {
            if (!held.receiver)
                continue;
            if (held.paint != QEvent::None)
                QCoreApplication::postEvent(held.receiver, new QEvent(held.paint), Qt::LowEventPriority);
            else
                QCoreApplication::postEvent(held.receiver,
                                            new PostedMessageEvent(held.message, held.wParam, held.lParam));
        }
    }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (m_holdPaints &&
            (event->type() == PaintRequestEventType() || event->type() == QEvent::UpdateRequest)) {
            m_held.push_back({receiver, event->type(), 0, 0, 0});
            return true;
        }
        if (event->type() != PostedMessageEvent::EventType())
            return false;
        const auto* posted = static_cast<const PostedMessageEvent*>(event);
        m_held.push_back({receiver, QEvent::None, posted->message, posted->wParam, posted->lParam});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        QEvent::Type paint; // a paint request of this layer or of Qt; None for a posted message
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    bool m_holdPaints;
    std::vector<Held> m_held;
};

void HandleWindowSystemEvents(bool holdPaints) {
    const HeldMessages held(holdPaints);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

// Paints that put pixels on the screen themselves, or Qt's drawing of a window, in progress: a
// synchronous paint inside them leaves the flush to them.
int g_showing = 0;

bool IsShown(const QPointer<QWidget>& top) {
    return top && top->isVisible() && top->windowHandle();
}

bool IsExposed(const QPointer<QWidget>& top) {
    return IsShown(top) && top->windowHandle()->isExposed();
}

bool OnUserInterfaceThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

void ServePaintMessages() {
    if (OnUserInterfaceThread())
        HandleWindowSystemEvents(false);
}

void ServePaintWhileBlocked() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SetBlockingWaitService(ServePaintMessages);
}

QtPaintScope::QtPaintScope() {
    ++g_showing;
}

QtPaintScope::~QtPaintScope() {
    --g_showing;
}

void ShowPixelsNow(HWND window) {
    if (g_showing || !OnUserInterfaceThread() || !IsLiveWindow(window))
        return;
    const QPointer<QWidget> top = WidgetOf(window)->window();
    if (!IsShown(top))
        return;
    const QtPaintScope showing;
    // A window just shown is drawn once the window system has put it on the screen; meanwhile the other
    // windows' paints wait, as they do for a synchronous paint of one window.
    const QDeadlineTimer deadline(kExposeWaitMs);
    while (IsShown(top) && !IsExposed(top) && !deadline.hasExpired()) {
        HandleWindowSystemEvents(true);
        if (IsShown(top) && !IsExposed(top))
            QThread::msleep(1);
    }
    if (!IsExposed(top))
        return;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(top, &request);
}
