// The progress bar window class: range, position and step, drawn as a sunken frame with a filled part.

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <algorithm>

namespace {

// Per-window state of a bar. Low and high may come in either order, so Lowest and Highest order
// them, and every bound check goes through those two. A new bar runs from 0 to 100 with a step of
// 10.
struct ProgressState final : WindowClassData {
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;

    int Lowest() const { return std::min(low, high); }
    int Highest() const { return std::max(low, high); }
    // Takes a 64-bit value, so that a sum such as position plus delta is clamped before it is
    // narrowed to int; with low 100 and high 0, 150 clamps to 100.
    int Clamp(long long value) const {
        return static_cast<int>(std::clamp<long long>(value, Lowest(), Highest()));
    }
};

// Made on the first message the window gets. The cast relies on classData of a progress window
// being set only here.
ProgressState& ProgressStateOf(HWND window) {
    if (!window->classData)
        window->classData = std::make_unique<ProgressState>();
    return static_cast<ProgressState&>(*window->classData);
}

// Past the high end the position wraps to the low end, as the system's bar does; an empty range has
// one position only.
int Stepped(const ProgressState& bar) {
    // Worked in 64 bits, so even a range from INT_MIN to INT_MAX has a span that fits. With range
    // 0..100, position 95 and step 10, next is 105, which wraps to 0 + 105 % 100 = 5. With
    // position 3 and step -10, next is -7, which wraps to 100 - 7 % 100 = 93.
    const long long span = static_cast<long long>(bar.Highest()) - bar.Lowest();
    long long next = static_cast<long long>(bar.position) + bar.step;
    if (span == 0)
        return bar.Lowest();
    if (next > bar.Highest())
        next = bar.Lowest() + (next - bar.Lowest()) % span;
    else if (next < bar.Lowest())
        next = bar.Highest() - (bar.Lowest() - next) % span;
    return static_cast<int>(next);
}

// The bar's inside, within the frame and a pixel of space.
CRect InsideOf(HWND window) {
    // A 100x20 widget gives the inside (2, 2, 98, 18).
    const QWidget* widget = WidgetOf(window);
    CRect inside(0, 0, widget->width(), widget->height());
    inside.DeflateRect(2, 2);
    return inside;
}

// How many pixels of the inside the bar fills, along its length.
int FilledPixels(HWND window, const ProgressState& bar, const CRect& inside) {
    // The fill is proportional to the position's distance from the low end; width 96, range 0..100
    // and position 50 give 48 pixels. The product is taken in 64 bits before dividing, and an
    // empty range fills nothing.
    const long long span = static_cast<long long>(bar.Highest()) - bar.Lowest();
    if (!span)
        return 0;
    const long long done = static_cast<long long>(bar.position) - bar.Lowest();
    const int length = (window->style & PBS_VERTICAL) ? inside.Height() : inside.Width();
    return static_cast<int>(length * done / span);
}

// Answers the previous position, which PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT all return. The
// fill is measured before and after the move to decide whether to paint.
LRESULT Move(HWND window, int position) {
    ProgressState& bar = ProgressStateOf(window);
    const int previous = bar.position;
    const CRect inside = InsideOf(window);
    const int filledBefore = FilledPixels(window, bar, inside);
    bar.position = bar.Clamp(position);
    // The bar shows each move at once, while the thread that moves it goes on with its job; a move that
    // fills no pixel more or less changes nothing on the screen and is not painted.
    if (FilledPixels(window, bar, inside) != filledBefore) {
        // The whole client is invalidated and then painted synchronously, so the pixels reach the
        // screen before the message returns.
        InvalidateWindow(window, ClientArea(window), false);
        UpdateWindow(window);
    }
    return previous;
}

// The whole client is filled with the face colour and framed in the shadow colour, then the filled
// part is drawn: from the bottom up for PBS_VERTICAL, else from the left.
void PaintProgress(HWND window) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(window, &paint));
    const ProgressState& bar = ProgressStateOf(window);
    const CRect inside = InsideOf(window);
    // The client rectangle is rebuilt from the inside by undoing its 2-pixel inset.
    CRect client(inside);
    client.InflateRect(2, 2);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    dc->FrameRect(&client, &frame);
    const int filled = FilledPixels(window, bar, inside);
    if (window->style & PBS_VERTICAL)
        dc->FillSolidRect(inside.left, inside.bottom - filled, inside.Width(), filled,
                          GetSysColor(COLOR_HIGHLIGHT));
    else
        dc->FillSolidRect(inside.left, inside.top, filled, inside.Height(), GetSysColor(COLOR_HIGHLIGHT));
    EndPaint(window, &paint);
}

LRESULT ProgressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ProgressState& bar = ProgressStateOf(window);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The previous range is answered as two 16-bit words, so a 32-bit range is cut short in
        // that answer.
        const LRESULT previous = MAKELPARAM(static_cast<WORD>(bar.low), static_cast<WORD>(bar.high));
        if (message == PBM_SETRANGE) {
            // The SHORT casts sign-extend each packed word, so 0xFFFF in the low word gives a low
            // end of -1.
            bar.low = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
            bar.high = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        } else {
            bar.low = static_cast<int>(static_cast<LONG>(wParam));
            bar.high = static_cast<int>(lParam);
        }
        // The position is kept inside the new range. The repaint waits for the queued paint
        // request, unlike a move.
        bar.position = bar.Clamp(bar.position);
        InvalidateWindow(window, ClientArea(window), false);
        return previous;
    }
    case PBM_GETRANGE: {
        // Fills the caller's PBRANGE when one is given; the return is the low end for a nonzero
        // wParam, else the high end.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
            *range = PBRANGE{bar.low, bar.high};
        return wParam ? bar.low : bar.high;
    }
    case PBM_SETPOS:
        return Move(window, static_cast<int>(static_cast<LONG>(wParam)));
    case PBM_GETPOS:
        return bar.position;
    case PBM_DELTAPOS:
        // The delta is added in 64 bits and clamped here; Move clamps the result again.
        return Move(window, bar.Clamp(static_cast<long long>(bar.position) + static_cast<LONG>(wParam)));
    case PBM_SETSTEP: {
        const int previous = bar.step;
        // Any step is taken, zero and negative ones included; a zero step leaves StepIt at the
        // same position.
        bar.step = static_cast<int>(static_cast<LONG>(wParam));
        return previous;
    }
    case PBM_STEPIT:
        return Move(window, Stepped(bar));
    case WM_PAINT:
        PaintProgress(window);
        return 0;
    // Answers that the background is erased, since PaintProgress covers the whole client itself.
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// A plain widget hosts the bar; the creation parameters are not used.
WindowHost* MakeProgressWidget(const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    return new WindowWidget<QWidget>(parent, flags);
}

CWnd* MakeProgressWrapper() {
    return new CProgressCtrl;
}

} // namespace

// Registers the procedure, widget maker and wrapper maker under PROGRESS_CLASS, with the arrow
// cursor.
const WindowClass kProgressClass{.name = PROGRESS_CLASS,
                                 .standardCursor = IDC_ARROW,
                                 .proc = ProgressWindowProc,
                                 .makeWidget = MakeProgressWidget,
                                 .makeWrapper = MakeProgressWrapper};
