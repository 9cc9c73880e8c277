// The slider window class: a channel with a thumb. A press on the thumb drags it (TB_THUMBTRACK while
// moving, TB_THUMBPOSITION on release); a press beside it pages; the arrow keys move by a line, the page
// keys by a page, Home and End to the ends. Every move ends with TB_ENDTRACK.

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <algorithm>
#include <set>

namespace {

// kSliderMargin is 11 / 2 + 2 = 7 pixels, which keeps the thumb's half length plus two pixels
// clear at each end of the channel.
constexpr int kThumbLength = 11; // along the channel
constexpr int kSliderMargin = kThumbLength / 2 + 2;

// Per-window state, created on first use. low through page follow the trackbar messages. ticks
// holds ticks set one by one, and frequency spaces the automatic ticks.
struct SliderState final : WindowClassData {
    int low = 0;
    int high = 100;
    int position = 0;
    int line = 1;
    int page = 20;
    int frequency = 1;
    std::set<int> ticks;
    bool dragging = false;
    int grab = 0; // where on the thumb the press was, along the channel
};

SliderState& SliderStateOf(HWND slider) {
    if (!slider->classData)
        slider->classData = std::make_unique<SliderState>();
    return static_cast<SliderState&>(*slider->classData);
}

bool IsVerticalSlider(HWND slider) {
    return (slider->style & TBS_VERT) != 0;
}

// Lengths along and across the channel.
int Along(HWND slider) {
    const QSize size = ClientSize(slider);
    return IsVerticalSlider(slider) ? size.height() : size.width();
}

int Across(HWND slider) {
    const QSize size = ClientSize(slider);
    return IsVerticalSlider(slider) ? size.width() : size.height();
}

// Maps a position to the pixel of the thumb's centre along the channel. Example: width 114 gives
// span 100, and with range 0 to 50, position 25 gives 7 + 25 * 100 / 50 = 57.
int OffsetOf(HWND slider, int position) {
    const SliderState& state = SliderStateOf(slider);
    const int span = std::max(1, Along(slider) - 2 * kSliderMargin);
    // An empty or reversed range puts the thumb at the start.
    if (state.high <= state.low)
        return kSliderMargin;
    // The product is taken in long long, so a wide range times the span cannot overflow int.
    return kSliderMargin +
           static_cast<int>(static_cast<long long>(position - state.low) * span / (state.high - state.low));
}

// Inverse of OffsetOf, rounded to the nearest position.
int PositionAt(HWND slider, int offset) {
    const SliderState& state = SliderStateOf(slider);
    const int span = std::max(1, Along(slider) - 2 * kSliderMargin);
    const long long steps = state.high - state.low;
    // Adding half the span rounds. Example: span 100 and range 0 to 10 map an offset 25 past the
    // margin to (250 + 50) / 100 = 3.
    const long long position = state.low + ((offset - kSliderMargin) * steps + span / 2) / span;
    // Offsets before the channel's start or after its end clamp to the range's ends.
    return static_cast<int>(std::clamp<long long>(position, state.low, state.high));
}

// Builds a rectangle from along and across coordinates, so drawing and hit testing are written
// once for both orientations.
CRect Oriented(HWND slider, int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    return IsVerticalSlider(slider) ? CRect(acrossStart, alongStart, acrossEnd, alongEnd)
                                    : CRect(alongStart, acrossStart, alongEnd, acrossEnd);
}

CRect ThumbRect(HWND slider) {
    const int centre = OffsetOf(slider, SliderStateOf(slider).position);
    // The thumb is at most 20 pixels thick and keeps 2 pixels clear on each side, centred across
    // the control. Along the channel it spans kThumbLength pixels around its centre.
    const int thickness = std::min(Across(slider) - 4, 20);
    const int start = (Across(slider) - thickness) / 2;
    return Oriented(slider, centre - kThumbLength / 2, start, centre + kThumbLength / 2 + 1,
                    start + thickness);
}

// Reports an action to the parent as WM_HSCROLL or WM_VSCROLL, with the slider's handle in lParam.
void NotifySliderParent(HWND slider, UINT code) {
    if (!IsLiveWindow(slider->parent))
        return;
    const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    // Only the thumb codes carry the position, cut to 16 bits. Every other code sends 0.
    const auto position = static_cast<WORD>(thumb ? SliderStateOf(slider).position : 0);
    SendToWindow(slider->parent, IsVerticalSlider(slider) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), position), reinterpret_cast<LPARAM>(slider));
}

// Returns whether the position changed, and only then repaints. Callers use this to skip
// TB_THUMBTRACK for moves that change nothing.
bool MoveTo(HWND slider, int position) {
    SliderState& state = SliderStateOf(slider);
    // std::max keeps the clamp's bounds ordered when high is below low, so the position then stays
    // at low.
    const int clamped = std::clamp(position, state.low, std::max(state.low, state.high));
    if (clamped == state.position)
        return false;
    state.position = clamped;
    InvalidateWindow(slider, ClientArea(slider), true);
    return true;
}

void PaintSlider(HWND slider) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(slider, &paint));
    const QSize size = ClientSize(slider);
    const CRect client(0, 0, size.width(), size.height());
    EraseControl(slider, dc, client, WM_CTLCOLORSTATIC);
    const SliderState& state = SliderStateOf(slider);
    const int middle = Across(slider) / 2;
    CRect channel =
        Oriented(slider, kSliderMargin - 2, middle - 2, Along(slider) - kSliderMargin + 2, middle + 2);
    dc->DrawEdge(&channel, EDGE_SUNKEN, BF_RECT);
    // Ticks are drawn only with TBS_AUTOTICKS and without TBS_NOTICKS. Explicit ticks are merged
    // with one every frequency positions, and the set drops duplicates.
    if ((slider->style & TBS_AUTOTICKS) && !(slider->style & TBS_NOTICKS)) {
        std::set<int> ticks = state.ticks;
        // The frequency > 0 test stops a zero or negative frequency from looping forever. Only the
        // explicit ticks and the end remain then.
        for (int position = state.low; position <= state.high && state.frequency > 0;
             position += state.frequency)
            ticks.insert(position);
        // The top of the range always gets a tick, even when frequency does not land on it.
        ticks.insert(state.high);
        // Ticks are three pixels long and one wide, ending three pixels from the far side.
        const int edge = Across(slider) - 3;
        for (const int position : ticks) {
            const int offset = OffsetOf(slider, position);
            const CRect tick = Oriented(slider, offset, edge - 3, offset + 1, edge);
            dc->FillSolidRect(&tick, GetSysColor(COLOR_BTNTEXT));
        }
    }
    CRect thumb = ThumbRect(slider);
    dc->FillSolidRect(&thumb, GetSysColor(COLOR_3DFACE));
    dc->DrawEdge(&thumb, EDGE_RAISED, BF_RECT);
    // The focus rectangle traces the whole client area. Focus changes repaint so it appears and
    // goes.
    if (GetFocus() == slider) {
        CRect focus = client;
        dc->DrawFocusRect(&focus);
    }
    EndPaint(slider, &paint);
}

// Takes the coordinate of a mouse point that runs along the channel.
int AlongOf(HWND slider, LPARAM point) {
    return IsVerticalSlider(slider) ? GET_Y_LPARAM(point) : GET_X_LPARAM(point);
}

// Focus and capture are taken first, so keys and the coming move and release messages reach this
// slider.
void PressSlider(HWND slider, LPARAM point) {
    SliderState& state = SliderStateOf(slider);
    SetFocus(slider);
    SetCapture(slider);
    const CRect thumb = ThumbRect(slider);
    if (thumb.PtInRect(CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)))) {
        state.dragging = true;
        // Keeps the distance from the thumb's centre to the press, so dragging moves the thumb
        // without jumping its centre to the pointer.
        state.grab = AlongOf(slider, point) - OffsetOf(slider, state.position);
        return;
    }
    // A press beside the thumb pages toward the press. Example: with page 20 and the thumb at 50,
    // a press before it moves to 30.
    const bool before = AlongOf(slider, point) < OffsetOf(slider, state.position);
    MoveTo(slider, state.position + (before ? -state.page : state.page));
    // The page code is sent even when the thumb was already at the end and did not move.
    NotifySliderParent(slider, before ? TB_PAGEUP : TB_PAGEDOWN);
}

// TB_THUMBPOSITION, if a drag was under way, comes before TB_ENDTRACK, and capture is released
// between them.
void ReleaseSlider(HWND slider) {
    SliderState& state = SliderStateOf(slider);
    // A release without capture, such as after capture went elsewhere, sends nothing.
    if (GetCapture() != slider)
        return;
    if (state.dragging) {
        state.dragging = false;
        NotifySliderParent(slider, TB_THUMBPOSITION);
    }
    ReleaseCapture();
    NotifySliderParent(slider, TB_ENDTRACK);
}

void Key(HWND slider, UINT key) {
    SliderState& state = SliderStateOf(slider);
    struct Step {
        UINT key;
        UINT code;
    };
    // Left and up both lower the position, right and down raise it, matching the trackbar codes.
    static constexpr Step kSteps[] = {{VK_LEFT, TB_LINEUP},   {VK_UP, TB_LINEUP},    {VK_RIGHT, TB_LINEDOWN},
                                      {VK_DOWN, TB_LINEDOWN}, {VK_PRIOR, TB_PAGEUP}, {VK_NEXT, TB_PAGEDOWN},
                                      {VK_HOME, TB_TOP},      {VK_END, TB_BOTTOM}};
    const auto step =
        std::find_if(std::begin(kSteps), std::end(kSteps), [key](const Step& s) { return s.key == key; });
    if (step == std::end(kSteps))
        return;
    // Each key moves the position by its line, page or to an end. MoveTo clamps every target to
    // the range.
    switch (step->code) {
    case TB_LINEUP:
        MoveTo(slider, state.position - state.line);
        break;
    case TB_LINEDOWN:
        MoveTo(slider, state.position + state.line);
        break;
    case TB_PAGEUP:
        MoveTo(slider, state.position - state.page);
        break;
    case TB_PAGEDOWN:
        MoveTo(slider, state.position + state.page);
        break;
    case TB_TOP:
        MoveTo(slider, state.low);
        break;
    // Only TB_BOTTOM gets here, because the table holds no other code.
    default:
        MoveTo(slider, state.high);
        break;
    }
    // The code is sent even when the position did not change. The matching key-up adds
    // TB_ENDTRACK.
    NotifySliderParent(slider, step->code);
}

LRESULT SliderWindowProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    SliderState& state = SliderStateOf(slider);
    switch (message) {
    case WM_PAINT:
        PaintSlider(slider);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a fast second press arrives as a double click and is handled
    // like any press.
    case WM_LBUTTONDBLCLK:
        PressSlider(slider, lParam);
        return 0;
    // Drag moves are taken only while dragging with capture held. The parent hears TB_THUMBTRACK
    // only when the position really changed.
    case WM_MOUSEMOVE:
        if (state.dragging && GetCapture() == slider &&
            MoveTo(slider, PositionAt(slider, AlongOf(slider, lParam) - state.grab)))
            NotifySliderParent(slider, TB_THUMBTRACK);
        return 0;
    case WM_LBUTTONUP:
        ReleaseSlider(slider);
        return 0;
    // Losing capture ends a drag without TB_THUMBPOSITION.
    case WM_CAPTURECHANGED:
        state.dragging = false;
        return 0;
    case WM_KEYDOWN:
        Key(slider, static_cast<UINT>(wParam));
        return 0;
    // Releasing any key that moves the slider ends the action the key-down began.
    case WM_KEYUP:
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN ||
            wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
            NotifySliderParent(slider, TB_ENDTRACK);
        return 0;
    // Asks the dialog to leave the arrow keys to the slider rather than use them to move focus.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateWindow(slider, ClientArea(slider), true);
        return 0;
    case TBM_GETPOS:
        return state.position;
    case TBM_GETRANGEMIN:
        return state.low;
    case TBM_GETRANGEMAX:
        return state.high;
    // Sets the position silently: no notification is sent to the parent.
    case TBM_SETPOS:
        MoveTo(slider, static_cast<int>(lParam));
        return 0;
    case TBM_SETRANGE:
        // Each half is sign-extended through SHORT, so a low word of 0xFFF6 gives -10.
        state.low = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        state.high = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        // Clamps the old position into the new range. The repaint follows because MoveTo only
        // repaints when the position changes, and ticks and thumb may have moved anyway.
        MoveTo(slider, state.position);
        InvalidateWindow(slider, ClientArea(slider), true);
        return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        (message == TBM_SETRANGEMIN ? state.low : state.high) = static_cast<int>(lParam);
        // Clamped here directly, with no notification. std::max guards a reversed range as in
        // MoveTo.
        state.position = std::clamp(state.position, state.low, std::max(state.low, state.high));
        InvalidateWindow(slider, ClientArea(slider), true);
        return 0;
    // Ticks outside the range are refused with FALSE. Setting one twice keeps it once.
    case TBM_SETTIC:
        if (static_cast<int>(lParam) < state.low || static_cast<int>(lParam) > state.high)
            return FALSE;
        state.ticks.insert(static_cast<int>(lParam));
        return TRUE;
    case TBM_CLEARTICS:
        state.ticks.clear();
        return 0;
    // The frequency comes from wParam, unlike most settings here, which come from lParam.
    case TBM_SETTICFREQ:
        state.frequency = static_cast<int>(wParam);
        return 0;
    // Both setters return the size they replace.
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
        int& size = message == TBM_SETPAGESIZE ? state.page : state.line;
        const int previous = size;
        size = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETPAGESIZE:
        return state.page;
    case TBM_GETLINESIZE:
        return state.line;
    default:
        return DefWindowProc(slider, message, wParam, lParam);
    }
}

// WS_TABSTOP becomes Qt's tab focus, so Tab can reach the slider.
WindowHost* MakeSliderWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags);
    if (create.style & WS_TABSTOP)
        widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

CWnd* MakeSliderWrapper() {
    return new CSliderCtrl;
}

} // namespace

// Registers the trackbar class. CS_DBLCLKS lets double clicks through as WM_LBUTTONDBLCLK.
const WindowClass kSliderClass{.name = TRACKBAR_CLASS,
                               .style = CS_DBLCLKS,
                               .standardCursor = IDC_ARROW,
                               .proc = SliderWindowProc,
                               .makeWidget = MakeSliderWidget,
                               .makeWrapper = MakeSliderWrapper};
