// The receiving side of real drops under an X server: drop_target_peer shows a window whose view is
// registered with a COleDropTarget and takes files only in its right half, prints "ready RX RY TX TY"
// with a screen point of the refusing half and one of the taking half, and then prints the view's log and
// the dropped files as they come, one a line, until its standard input closes (60 seconds at most).

#include "platform/ui/OleDropTarget.h"
#include "platform/ui/WindowRecord.h"
#include "tests/platform/ui/FileDropView.h"
#include "tests/support/UiTestSupport.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <unistd.h>

int main() {
    EnsureUiApplication();
    MessageLog log;
    LoggingWnd main(&log, "main");
    FileDropView view(&log, 140);
    COleDropTarget target;
    if (!main.CreatePopup(CRect(400, 100, 700, 300)) ||
        !view.CreateChild(&main, CRect(10, 10, 290, 190), 1) || !target.Register(&view))
        return 1;
    main.ShowWindow(SW_SHOW);
    if (!QTest::qWaitForWindowExposed(WidgetOf(main.m_hWnd)))
        return 1;
    CPoint refusing(70, 90);
    CPoint taking(210, 90);
    view.ClientToScreen(&refusing);
    view.ClientToScreen(&taking);
    log.clear();
    std::cout << "ready " << refusing.x << ' ' << refusing.y << ' ' << taking.x << ' ' << taking.y
              << std::endl;

    size_t printedLines = 0;
    size_t printedFiles = 0;
    QTimer printer;
    QObject::connect(&printer, &QTimer::timeout, [&] {
        for (; printedLines < log.size(); ++printedLines)
            std::cout << log[printedLines] << '\n';
        for (; printedFiles < view.m_files.size(); ++printedFiles)
            std::cout << "file " << view.m_files[printedFiles] << '\n';
        std::cout << std::flush;
    });
    printer.start(50);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    const int result = QCoreApplication::exec();
    main.DestroyWindow();
    PumpMessages();
    return result;
}
