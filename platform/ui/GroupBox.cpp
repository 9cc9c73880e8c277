// The group box draws its frame and caption only: the rest of its rectangle belongs to the controls it
// frames, which may lie below it (a template that lists the box first puts it on top of them).

#include "platform/ui/GroupBox.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/FrameControls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

namespace {

// The caption starts this far from the left edge, with a little of the face on either side of its text.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
// An etched line is two pixels wide.
constexpr int kFrameWidth = 2;

struct GroupBoxParts {
    CRect frame;
    CRect caption; // empty without a text
};

CFont* GroupBoxFontOf(HWND window) {
    return CFont::FromHandle(window->font ? window->font : GetStockObject(DEFAULT_GUI_FONT));
}

// The frame's top line runs through the middle of the caption.
GroupBoxParts GroupBoxPartsOf(HWND window, CDC* dc) {
    const QSize size = WidgetOf(window)->size();
    CFont* previous = dc->SelectObject(GroupBoxFontOf(window));
    const bool hasText = !window->text.IsEmpty();
    CRect text(0, 0, 0, 0);
    dc->DrawText(hasText ? window->text : CString(" "), &text,
                 DT_CALCRECT | DT_SINGLELINE | DT_LEFT | DT_TOP);
    dc->SelectObject(previous);
    GroupBoxParts parts;
    parts.frame = CRect(0, text.Height() / 2, size.width(), size.height());
    parts.caption =
        hasText ? CRect(kCaptionLeft, 0, kCaptionLeft + text.Width() + 2 * kCaptionPadding, text.Height())
                : CRect(0, 0, 0, 0);
    return parts;
}

} // namespace

void DrawGroupBox(HWND window, CDC* dc) {
    const GroupBoxParts parts = GroupBoxPartsOf(window, dc);
    CRect frame = parts.frame;
    dc->DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
    if (parts.caption.IsRectEmpty())
        return;
    // The caption covers the line under it, in the colour its parent gives labels.
    EraseControl(window, dc, parts.caption, WM_CTLCOLORSTATIC);
    CFont* previous = dc->SelectObject(GroupBoxFontOf(window));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(DrawsEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CRect text = parts.caption;
    text.DeflateRect(kCaptionPadding, 0);
    dc->DrawText(window->text, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc->SelectObject(previous);
}

void ShapeGroupBox(HWND window) {
    QWidget* widget = WidgetOf(window);
    // A shape the program gave the window stays.
    if (!widget || window->windowRegion)
        return;
    CDC* dc = CWnd::FromHandle(window)->GetDC();
    if (!dc)
        return;
    const GroupBoxParts parts = GroupBoxPartsOf(window, dc);
    CWnd::FromHandle(window)->ReleaseDC(dc);
    const QRect frame = ToQRect(parts.frame);
    QRegion shape =
        QRegion(frame) - QRegion(frame.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
    shape += ToQRect(parts.caption);
    if (widget->mask() != shape)
        widget->setMask(shape);
}
