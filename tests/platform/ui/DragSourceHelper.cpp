// A plain Qt program that drags files: drag_source_helper FILE... shows a window, prints "ready X Y"
// with the screen point of its middle, starts a drag of the files as text/uri-list when the mouse is
// pressed on it, and prints "copied" or "refused" each time a drag ends. While the drag goes on, each
// answer of the target to a position (XdndStatus) prints "status 1" when it would take a drop there, else
// "status 0", so that a test releases only once the answer for the last position has arrived. Qt ends the
// drag as soon as it has sent the drop; "finished 1" (or 0 when the target did not take it) follows once the
// target has handled the drop and answered with XdndFinished. The target fetches the files only on the drop,
// so the helper serves them until its standard input closes, or five minutes at most.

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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// The target's answers to the positions and to the drop, seen in the xcb events: Qt handles XdndStatus
// and XdndFinished without telling anyone.
class AnswerWatch : public QAbstractNativeEventFilter {
public:
    explicit AnswerWatch(xcb_connection_t* connection)
        : m_status(AtomOf(connection, "XdndStatus")), m_finished(AtomOf(connection, "XdndFinished")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // The flags' bit 0: the target would take a drop at the position, or took the drop.
        if (client->type == m_status)
            std::cout << "status " << (client->data.data32[1] & 1) << std::endl;
        if (client->type == m_finished)
            std::cout << "finished " << (client->data.data32[1] & 1) << std::endl;
        return false;
    }

private:
    xcb_atom_t m_status;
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
    AnswerWatch watch(x11->connection());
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
