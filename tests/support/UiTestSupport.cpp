/*
 * Drives the offscreen Qt application that hosts the window layer. Input goes through QTest to the
 * top-level QWindow, at a point mapped from a window's client area. Message pumping, activation
 * waits and a timer-driven watch let a test see what that input caused. Tests derived from UiTest
 * run on manual timers from SetUp to TearDown, start with the pointer parked, and have every
 * leftover top-level window destroyed at the end. RecordingMessageBoxPresenter installs itself as
 * the presenter for its lifetime, so UiTest's member records every message box of a test.
 */
#include "tests/support/UiTestSupport.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/TimerTesting.h"
#include "platform/ui/WindowInternals.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Returns the QWindow of the top-level widget that holds window, and through position the client
// point in that top-level widget's coordinates. Every mouse helper below sends to that QWindow, so
// Qt itself picks the widget that receives the input.
QWindow* TopLevelWindow(const CWnd* window, QPoint* position, CPoint point) {
    QWidget* widget = WidgetOf(window->m_hWnd);
    QWidget* top = widget->window();
    // Client points start inside a window's frame.
    *position = widget->mapTo(top, QPoint(point.x, point.y) + ClientOffset(window->m_hWnd));
    return top->windowHandle();
}

} // namespace

void EnsureUiApplication() {
    if (QApplication::instance())
        return;
    // A platform already named in the environment wins; otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using argc and argv after construction, so they are statics that live for
    // the whole process, and the instance itself is never deleted.
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Without this, closing the last top-level window during a test would quit the application's
    // event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

void PumpMessages() {
    // Handling one batch of events may post more, such as a deletion after a close, so four rounds
    // drain chains a few steps deep. Anything posted during the fourth round stays queued.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        // The plain call leaves deferred deletions alone, so they are sent by their own type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void PressAt(const CWnd* window, CPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QPoint position;
    QWindow* top = TopLevelWindow(window, &position, point);
    QTest::mousePress(top, button, modifiers, position);
}

void ReleaseAt(const CWnd* window, CPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QPoint position;
    QWindow* top = TopLevelWindow(window, &position, point);
    QTest::mouseRelease(top, button, modifiers, position);
}

void ClickAt(const CWnd* window, CPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QPoint position;
    QWindow* top = TopLevelWindow(window, &position, point);
    QTest::mouseClick(top, button, modifiers, position);
}

void DoubleClickAt(const CWnd* window, CPoint point) {
    QPoint position;
    QWindow* top = TopLevelWindow(window, &position, point);
    QTest::mouseDClick(top, Qt::LeftButton, {}, position);
}

void MoveTo(const CWnd* window, CPoint point) {
    QPoint position;
    QWindow* top = TopLevelWindow(window, &position, point);
    QTest::mouseMove(top, position);
}

void TypeKey(const CWnd* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(window->m_hWnd)->window()->windowHandle(), key, modifiers);
}

void TypeText(const CWnd* window, const char* text) {
    for (const char* key = text; *key; ++key)
        QTest::keyClick(WidgetOf(window->m_hWnd)->window()->windowHandle(), *key);
}

void PressKey(const CWnd* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(WidgetOf(window->m_hWnd)->window()->windowHandle(), key, modifiers);
}

void ReleaseKey(const CWnd* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyRelease(WidgetOf(window->m_hWnd)->window()->windowHandle(), key, modifiers);
}

void ShowActive(CWnd* window) {
    window->ShowWindow(SW_SHOW);
    QWidget* widget = WidgetOf(window->m_hWnd);
    widget->activateWindow();
    // ASSERT_TRUE returns from this function on failure, so the pump after it runs only once the
    // window is active.
    ASSERT_TRUE(WaitUntilActive(window));
    PumpMessages();
}

void ActivateAnotherWindow() {
    CWnd other;
    // An unowned visible popup stands for the other program. Showing it active takes activation
    // from the test's windows, and destroying it leaves activation to wherever the platform moves
    // it.
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Anderes Programm", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr));
    ShowActive(&other);
    other.DestroyWindow();
    PumpMessages();
}

bool WaitUntilActive(CWnd* window) {
    // Qt's own wait trusts the platform window, which reports active before the application knows.
    QWidget* widget = WidgetOf(window->m_hWnd)->window();
    return QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget; });
}

ActiveWindowWatch::ActiveWindowWatch(const CString& title, std::function<void(CWnd&)> act)
    : m_timer(std::make_unique<QTimer>()) {
    // The slot captures this, and the watch can be neither copied nor moved. The timer is
    // destroyed with the watch, which ends the checks.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, title, act = std::move(act)] {
        CWnd* active = CWnd::GetActiveWindow();
        CString text;
        if (active)
            active->GetWindowText(text);
        // No active window, or one with a different title, just waits for the next tick.
        if (!active || text != title)
            return;
        // Stopping before act runs keeps a modal loop started inside act from firing the slot
        // again, so act runs at most once.
        m_timer->stop();
        m_acted = true;
        act(*active);
    });
    // A running timer fires from whatever event loop is current, including a modal dialog's own.
    m_timer->start(10);
}

ActiveWindowWatch::~ActiveWindowWatch() = default;

COLORREF WindowPixel(CWnd* window, CPoint point) {
    // Pending paint is done first, so the pixel read shows the window's current state.
    window->UpdateWindow();
    CDC* dc = window->GetDC();
    const COLORREF color = dc->GetPixel(point);
    window->ReleaseDC(dc);
    return color;
}

RecordingMessageBoxPresenter::RecordingMessageBoxPresenter() {
    SetMessageBoxPresenter(this);
}

RecordingMessageBoxPresenter::~RecordingMessageBoxPresenter() {
    SetMessageBoxPresenter(nullptr);
}

int RecordingMessageBoxPresenter::Show(HWND owner, const CString& text, const CString& caption, UINT style) {
    // Every box is recorded, whether or not an answer was queued for it.
    m_boxes.push_back({owner, text, caption, style});
    if (m_answers.empty())
        return DefaultMessageBoxButton(style);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// Qt drops a move to where the pointer already is: each test starts with the pointer parked far from
// its windows, so that its first move is seen wherever it goes.
void ParkPointer() {
    // Made once per process and kept, at a place far outside where tests put their windows.
    static QWidget* park = [] {
        auto* widget = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        widget->setGeometry(4000, 4000, 2, 2);
        widget->show();
        return widget;
    }();
    QTest::mouseMove(park->windowHandle(), QPoint(1, 1));
}

void UiTest::SetUp() {
    // Timers stay on the manual clock for the whole test, so a test advances them itself.
    UseManualTimersForTesting(true);
    ParkPointer();
}

void UiTest::TearDown() {
    // Destroying one window may take others (the windows it owns) with it: collect the handles first.
    std::vector<HWND> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows.push_back(WindowOfWidget(widget));
    for (const HWND window : windows) {
        // Handles destroyed along with an earlier window in this loop are no longer windows and
        // are skipped.
        if (IsWindow(window))
            DestroyWindow(window);
    }
    // Messages and deletions that the destruction posted are handled before timers return to real
    // time.
    PumpMessages();
    UseManualTimersForTesting(false);
}
