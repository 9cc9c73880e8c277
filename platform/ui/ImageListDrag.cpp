// The drag image: a frameless window above all others, transparent for the mouse, showing the picture
// half translucent with its hot spot under the pointer. One drag runs at a time.

#include "platform/ui/ImageList.h"
#include "platform/ui/ImageListDragTesting.h"
#include "platform/ui/Wnd.h"

#include <QPainter>
#include <QWidget>

namespace {

// Applied to the whole composed picture, pointer picture included.
constexpr qreal kDragImageOpacity = 0.5;

// Flags and attributes keep it from taking focus, activation or mouse input, so pointer events
// reach the windows beneath.
class DragImageWindow final : public QWidget {
public:
    DragImageWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Sizing the window to the picture makes its corner the picture's corner, which ShowDragImage
    // places by the hot spot.
    void SetPicture(const QImage& picture) {
        m_picture = picture;
        resize(picture.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Source replaces alpha too, so it clears the earlier picture where the new one is
        // transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(kDragImageOpacity);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

// The window is visible only while running (BeginDrag to EndDrag), entered (DragEnter to
// DragLeave) and shown (DragShowNolock) all hold.
struct DragState {
    bool running = false;
    QImage picture;
    QPoint hotSpot;
    // The pointer's picture and hot spot combined with the drag image.
    QImage cursor;
    QPoint cursorHotSpot;
    bool entered = false;
    bool shown = false;
    QPoint lockOrigin; // the lock window's top left corner on the screen
    QPoint position;   // the hot spot, relative to the lock window
    DragImageWindow* window = nullptr;
};

DragState g_imageDrag;

// The drag picture with the pointer's picture over it, both hot spots on one point; the combined hot spot.
std::pair<QImage, QPoint> Combined() {
    if (g_imageDrag.cursor.isNull())
        return {g_imageDrag.picture, g_imageDrag.hotSpot};
    // Example: a 32x32 picture with hot spot (10,10) spans (-10,-10) to (21,21); a 16x16 pointer
    // with hot spot (12,12) spans (-12,-12) to (3,3). The union is 34x34 from (-12,-12), so the
    // picture goes at (2,2), the pointer at (0,0), and the combined hot spot is (12,12).
    const QRect own(-g_imageDrag.hotSpot, g_imageDrag.picture.size());
    const QRect cursor(-g_imageDrag.cursorHotSpot, g_imageDrag.cursor.size());
    const QRect both = own.united(cursor);
    // New QImage pixels are unset, hence the fill.
    QImage combined(both.size(), QImage::Format_ARGB32_Premultiplied);
    combined.fill(Qt::transparent);
    QPainter painter(&combined);
    painter.drawImage(own.topLeft() - both.topLeft(), g_imageDrag.picture);
    painter.drawImage(cursor.topLeft() - both.topLeft(), g_imageDrag.cursor);
    return {combined, -both.topLeft()};
}

void ShowDragImage() {
    const bool visible = g_imageDrag.running && g_imageDrag.entered && g_imageDrag.shown;
    // The window is kept for reuse; BeginDrag alone shows nothing until DragEnter.
    if (!visible) {
        if (g_imageDrag.window)
            g_imageDrag.window->hide();
        return;
    }
    if (!g_imageDrag.window)
        g_imageDrag.window = new DragImageWindow;
    const auto [picture, hotSpot] = Combined();
    g_imageDrag.window->SetPicture(picture);
    // With the lock window at (100,200), position (5,5) and hot spot (10,10), the window's corner
    // goes to (95,195).
    g_imageDrag.window->move(g_imageDrag.lockOrigin + g_imageDrag.position - hotSpot);
    g_imageDrag.window->show();
    g_imageDrag.window->raise();
}

QPoint LockOrigin(HWND lock) {
    CWnd* window = lock ? CWnd::FromHandle(lock) : nullptr;
    // No handle, an unknown one or the desktop gives (0,0), so positions are screen coordinates.
    if (!window || window == CWnd::GetDesktopWindow())
        return QPoint();
    CRect area;
    window->GetWindowRect(&area);
    return QPoint(area.left, area.top);
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int image, int dxHotspot, int dyHotspot) {
    const QImage picture = ImageListPicture(list, image);
    if (picture.isNull())
        return FALSE;
    // entered, shown and the pointer picture stay as they are, so a pointer picture set earlier is
    // combined from the first show.
    g_imageDrag.running = true;
    g_imageDrag.picture = picture;
    g_imageDrag.hotSpot = QPoint(dxHotspot, dyHotspot);
    ShowDragImage();
    return TRUE;
}

void ImageList_EndDrag() {
    delete g_imageDrag.window;
    // Also drops the pointer picture; deleting a null window does nothing.
    g_imageDrag = DragState();
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
    if (!g_imageDrag.running)
        return FALSE;
    g_imageDrag.entered = true;
    g_imageDrag.shown = true;
    // Read only here; later moves stay relative to where the lock window's corner was at entry.
    g_imageDrag.lockOrigin = LockOrigin(lock);
    g_imageDrag.position = QPoint(x, y);
    ShowDragImage();
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
    if (!g_imageDrag.running)
        return FALSE;
    // Between DragLeave and DragEnter this only records the position.
    g_imageDrag.position = QPoint(x, y);
    ShowDragImage();
    return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
    if (!g_imageDrag.running)
        return FALSE;
    g_imageDrag.entered = false;
    ShowDragImage();
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
    // Fails before DragEnter or after DragLeave.
    if (!g_imageDrag.running || !g_imageDrag.entered)
        return FALSE;
    g_imageDrag.shown = show != FALSE;
    ShowDragImage();
    return TRUE;
}

BOOL ImageList_SetDragCursorImage(HIMAGELIST list, int image, int dxHotspot, int dyHotspot) {
    const QImage picture = ImageListPicture(list, image);
    if (picture.isNull())
        return FALSE;
    // Kept even when no drag runs; the window then stays hidden.
    g_imageDrag.cursor = picture;
    g_imageDrag.cursorHotSpot = QPoint(dxHotspot, dyHotspot);
    ShowDragImage();
    return TRUE;
}

BOOL CImageList::BeginDrag(int image, CPoint hotSpot) {
    return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y);
}

void CImageList::EndDrag() {
    ImageList_EndDrag();
}

BOOL CImageList::DragEnter(CWnd* lock, CPoint point) {
    // A null window passes a null handle, making the point a screen position.
    return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, point.x, point.y);
}

BOOL CImageList::DragMove(CPoint point) {
    return ImageList_DragMove(point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* lock) {
    return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr);
}

BOOL CImageList::DragShowNolock(BOOL show) {
    return ImageList_DragShowNolock(show);
}

BOOL CImageList::SetDragCursorImage(int image, CPoint hotSpot) {
    return ImageList_SetDragCursorImage(m_hImageList, image, hotSpot.x, hotSpot.y);
}

DragImageView DragImageForTesting() {
    DragImageView view;
    // Without a window the view keeps its defaults; grab renders the window's contents.
    view.shown = g_imageDrag.window && g_imageDrag.window->isVisible();
    if (g_imageDrag.window) {
        view.area = g_imageDrag.window->geometry();
        view.pixels = g_imageDrag.window->grab().toImage();
    }
    return view;
}
