// A plain Qt program that drags files: drag_source_helper FILE... shows a window, prints "ready X Y"
// with the screen point of its middle, starts a drag of the files as text/uri-list when the mouse is
// pressed on it, and prints "copied" or "refused" each time a drag ends. Qt ends the drag as soon as it
// has sent the drop; "finished 1" (or 0 when the target did not take it) follows once the target has
// handled the drop and answered with XdndFinished. The target fetches the files only on the drop, so the
// helper serves them until its standard input closes, or five minutes at most.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The target's answer to a drop, seen in the xcb events: Qt handles XdndFinished without telling anyone.
class FinishWatch : public QAbstractNativeEventFilter {
public:
    explicit FinishWatch(xcb_connection_t* connection) {
        const char name[] = "XdndFinished";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        m_finished = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // The flags' bit 0: the target took the drop.
        if (client->type == m_finished)
            std::cout << "finished " << (client->data.data32[1] & 1) << std::endl;
        return false;
    }

private:
    xcb_atom_t m_finished;
};

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* mime = new QMimeData;
        mime->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::cout << (action == Qt::CopyAction ? "copied" : "refused") << std::endl;
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: drag_source_helper FILE...\n");
        return 2;
    }
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(argv[i])));
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 1;
    FinishWatch watch(x11->connection());
    application.installNativeEventFilter(&watch);
    DragSource source(urls);
    source.setWindowFlags(Qt::FramelessWindowHint);
    source.setGeometry(40, 100, 200, 200);
    source.show();
    if (!QTest::qWaitForWindowExposed(&source))
        return 1;
    const QPoint middle = source.mapToGlobal(source.rect().center());
    std::cout << "ready " << middle.x() << ' ' << middle.y() << std::endl;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [] { QCoreApplication::quit(); });
    QTimer::singleShot(300000, &application, [] { QCoreApplication::exit(1); });
    return application.exec();
}
