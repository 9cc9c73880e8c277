// Drops from other programs through Qt's drag and drop: the dropped addresses become a COleDataObject
// of local files, and each step goes to the target's handlers.

#include "platform/ui/OleDropTarget.h"

#include "platform/ui/UiTypes.h"
#include "platform/ui/WindowRecord.h"
#include "platform/ui/Wnd.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

COleDataObject DataOf(const QMimeData* mime) {
    std::vector<CString> files;
    if (mime && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile())
                files.emplace_back(url.toLocalFile().toUtf8().constData());
        }
    }
    return COleDataObject(std::move(files));
}

DWORD KeyStateOf(const QDropEvent* event) {
    DWORD state = 0;
    state |= event->buttons() & Qt::LeftButton ? MK_LBUTTON : 0;
    state |= event->buttons() & Qt::RightButton ? MK_RBUTTON : 0;
    state |= event->modifiers() & Qt::ShiftModifier ? MK_SHIFT : 0;
    state |= event->modifiers() & Qt::ControlModifier ? MK_CONTROL : 0;
    return state;
}

CPoint DropPointOf(const QDropEvent* event) {
    const QPoint point = event->position().toPoint();
    return {point.x(), point.y()};
}

Qt::DropAction ActionOf(DROPEFFECT effect) {
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::CopyAction;
}

} // namespace

// Qt's steps delivered as OLE delivers them. A Qt widget gets moves only after it took the enter, while OLE
// asks DragOver on every move whatever DragEnter answered: so the enter is always taken at Qt's level, and
// each move answers for its own point only, so that the source keeps sending positions over a window whose
// answer changes from place to place. A drop after a refusing answer reaches the window as a leave.
// Once the window's end has begun, no step reaches the target or the window: a view deletes itself with
// its window, while its widget may still be there (its deletion can wait for Qt) and the target may live on.
class COleDropTarget::CDropFilter : public QObject {
public:
    CDropFilter(COleDropTarget& target, CWnd* window, QWidget* widget)
        : m_target(target), m_window(window), m_handle(window->m_hWnd), m_widget(widget) {}

    // The widget the filter watches, while it is there; it may outlive its window.
    QWidget* Widget() const { return m_widget; }
    bool WindowAlive() const {
        return IsLiveWindow(m_handle) && m_handle->phase == WindowRecord::Phase::Alive;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
            type != QEvent::Drop)
            return false;
        if (!WindowAlive()) {
            event->ignore();
            return true;
        }
        switch (type) {
        case QEvent::DragEnter:
            Enter(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            Over(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::DragLeave:
            m_effect = DROPEFFECT_NONE;
            m_target.OnDragLeave(m_window);
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void Enter(QDragEnterEvent* enter) {
        COleDataObject data = DataOf(enter->mimeData());
        m_effect = m_target.OnDragEnter(m_window, &data, KeyStateOf(enter), DropPointOf(enter));
        enter->setDropAction(m_effect == DROPEFFECT_NONE ? Qt::IgnoreAction : ActionOf(m_effect));
        enter->accept();
    }

    void Over(QDragMoveEvent* move) {
        COleDataObject data = DataOf(move->mimeData());
        m_effect = m_target.OnDragOver(m_window, &data, KeyStateOf(move), DropPointOf(move));
        const QRect point(move->position().toPoint(), QSize(1, 1));
        if (m_effect == DROPEFFECT_NONE) {
            move->ignore(point);
            return;
        }
        move->setDropAction(ActionOf(m_effect));
        move->accept(point);
    }

    void Drop(QDropEvent* drop) {
        const DROPEFFECT effect = m_effect;
        m_effect = DROPEFFECT_NONE;
        if (effect == DROPEFFECT_NONE) {
            m_target.OnDragLeave(m_window);
            drop->ignore();
            return;
        }
        COleDataObject data = DataOf(drop->mimeData());
        if (!m_target.OnDrop(m_window, &data, effect, DropPointOf(drop))) {
            drop->ignore();
            return;
        }
        drop->setDropAction(ActionOf(effect));
        drop->accept();
    }

    COleDropTarget& m_target;
    CWnd* m_window;
    HWND m_handle;
    QPointer<QWidget> m_widget;
    // What the last enter or over step answered.
    DROPEFFECT m_effect = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() {
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* window) {
    QWidget* widget = window ? WidgetOf(window->m_hWnd) : nullptr;
    if (!widget || m_window)
        return FALSE;
    m_window = window;
    m_filter = std::make_unique<CDropFilter>(*this, window, widget);
    widget->setAcceptDrops(true);
    widget->installEventFilter(m_filter.get());
    return TRUE;
}

// Touches neither the window object nor its window once the window's end has begun: the object may be
// gone by then.
void COleDropTarget::Revoke() {
    if (!m_window)
        return;
    if (QWidget* widget = m_filter->Widget()) {
        widget->removeEventFilter(m_filter.get());
        if (m_filter->WindowAlive())
            widget->setAcceptDrops(false);
    }
    m_filter.reset();
    m_window = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    auto* handler = dynamic_cast<IDropTargetWindow*>(window);
    return handler ? handler->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    auto* handler = dynamic_cast<IDropTargetWindow*>(window);
    return handler ? handler->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* window) {
    if (auto* handler = dynamic_cast<IDropTargetWindow*>(window))
        handler->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
    auto* handler = dynamic_cast<IDropTargetWindow*>(window);
    return handler ? handler->OnDrop(data, effect, point) : FALSE;
}
