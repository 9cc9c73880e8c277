// The spin button window class: a press on an arrow steps the position once and holds the pointer until
// the release, which ends the step. With UDS_SETBUDDYINT the buddy shows the position as its text, and
// text typed into it is read back before a step and by UDM_GETPOS. UDS_ALIGNRIGHT and UDS_ALIGNLEFT
// place the arrows against the buddy, UDS_AUTOBUDDY takes the window made just before as the buddy.

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

// Per-window state, created on first use. buddy is the window that shows the position.
struct SpinState final : WindowClassData {
    int lower = 100; // the system's defaults: the up arrow lowers the value
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
    int pressed = 0; // +1 the up arrow, -1 the down arrow, 0 none
};

// Creates the state on first use, so every message, even one before creation ends, sees the
// defaults.
SpinState& SpinStateOf(HWND spin) {
    if (!spin->classData)
        spin->classData = std::make_unique<SpinState>();
    return static_cast<SpinState&>(*spin->classData);
}

bool IsHorizontal(HWND spin) {
    return (spin->style & UDS_HORZ) != 0;
}

// "1.234" as German text shows thousands.
CString Format(HWND spin, int value) {
    CString digits;
    digits.Format("%d", std::abs(value));
    if (!(spin->style & UDS_NOTHOUSANDS)) {
        // A dot goes every three digits from the right. Example: -1234567 formats 1234567, puts
        // dots at 4 and then 1, and gives "-1.234.567".
        for (int at = digits.GetLength() - 3; at > 0; at -= 3)
            digits.Insert(at, '.');
    }
    return value < 0 ? CString("-") + digits : digits;
}

// Writes the position into the buddy's text only with UDS_SETBUDDYINT and a buddy that still
// exists.
void ShowInBuddy(HWND spin) {
    const SpinState& state = SpinStateOf(spin);
    if ((spin->style & UDS_SETBUDDYINT) && IsLiveWindow(state.buddy))
        CWnd::FromHandle(state.buddy)->SetWindowText(Format(spin, state.position));
}

// The range may run either way, so clamping uses the smaller and larger end. The long long input
// lets sums past int be clamped and not wrap.
int Clamp(const SpinState& state, long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::min(state.lower, state.upper), std::max(state.lower, state.upper)));
}

// The buddy's text as a number, thousands dots allowed unless UDS_NOTHOUSANDS; false for other text.
bool ParseBuddyText(HWND spin, const CString& text, long long& value) {
    CString digits = text;
    digits.Trim();
    // Only a leading minus is taken. A plus sign or any other mark makes the text invalid.
    const bool negative = !digits.IsEmpty() && digits[0] == '-';
    if (negative)
        digits.Delete(0);
    // Dots are removed wherever they stand, so "12.34" reads as 1234 just as "1.234" does.
    if (!(spin->style & UDS_NOTHOUSANDS))
        digits.Remove('.');
    // Twelve digits at most keeps value * 10 far inside long long. Empty text, a lone "-"
    // included, is refused.
    if (digits.IsEmpty() || digits.GetLength() > 12)
        return false;
    value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        value = value * 10 + (digits[i] - '0');
    }
    if (negative)
        value = -value;
    return true;
}

// What the user typed into the buddy becomes the position the arrows step from.
void TakeFromBuddy(HWND spin) {
    SpinState& state = SpinStateOf(spin);
    if (!(spin->style & UDS_SETBUDDYINT) || !IsLiveWindow(state.buddy))
        return;
    CString text;
    CWnd::FromHandle(state.buddy)->GetWindowText(text);
    long long value = 0;
    // Text that does not parse leaves the position as it was. A value out of range is clamped.
    if (ParseBuddyText(spin, text, value))
        state.position = Clamp(state, value);
}

// One step of the arrow, +1 or -1: notify, move, show and report. A parent returning nonzero to
// UDN_DELTAPOS cancels the step.
void Step(HWND spin, int arrow) {
    SpinState& state = SpinStateOf(spin);
    // Read first, so a step starts from what the user typed and not from the last value shown.
    TakeFromBuddy(spin);
    // The delta points toward upper. With the defaults, lower 100 and upper 0, the up arrow gives
    // iDelta -1.
    const int towardsUpper = state.upper >= state.lower ? 1 : -1;
    NMUPDOWN change{{spin, spin->id, UDN_DELTAPOS}, state.position, arrow * towardsUpper};
    // The parent may change change.iDelta before returning zero. The changed delta is what gets
    // applied.
    if (IsLiveWindow(spin->parent) &&
        SendToWindow(spin->parent, WM_NOTIFY, spin->id, reinterpret_cast<LPARAM>(&change)))
        return;
    // The parent's handler may have destroyed the spin button. state belongs to it and must not be
    // touched then.
    if (!IsLiveWindow(spin))
        return;
    // Summed in long long, so a huge delta the parent set cannot overflow.
    const long long wanted = static_cast<long long>(state.position) + change.iDelta;
    int next = Clamp(state, wanted);
    // With UDS_WRAP, going past one end jumps to the other. Example: range 0 to 10 at 10 with
    // delta +1 wants 11, which clamps to 10, and since 11 > 10 the result wraps to 0.
    if (next != wanted && (spin->style & UDS_WRAP))
        next = wanted > next ? std::min(state.lower, state.upper) : std::max(state.lower, state.upper);
    // A step that changes nothing updates no buddy and sends no scroll message.
    if (next == state.position)
        return;
    state.position = next;
    ShowInBuddy(spin);
    // The position sent in wParam is cut to 16 bits. UDM_GETPOS32 gives the full value.
    if (IsLiveWindow(spin->parent))
        SendToWindow(spin->parent, IsHorizontal(spin) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(state.position)),
                     reinterpret_cast<LPARAM>(spin));
}

// The arrow under a client point: +1 the up (or right) arrow, -1 the other.
int ArrowAt(HWND spin, LPARAM point) {
    const QSize size = ClientSize(spin);
    if (IsHorizontal(spin))
        return GET_X_LPARAM(point) >= size.width() / 2 ? 1 : -1;
    // Vertical: the top half is the +1 arrow. Example: height 20 gives +1 for y below 10.
    return GET_Y_LPARAM(point) < size.height() / 2 ? 1 : -1;
}

void PaintSpinButton(HWND spin) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(spin, &paint));
    const QSize size = ClientSize(spin);
    const SpinState& state = SpinStateOf(spin);
    // A disabled spin button draws both arrows inactive.
    const UINT inactive = DrawsEnabled(spin) ? 0 : DFCS_INACTIVE;
    CRect first(0, 0, size.width(), size.height());
    CRect second = first;
    if (IsHorizontal(spin)) {
        first.right = second.left = size.width() / 2;
    } else {
        first.bottom = second.top = size.height() / 2;
    }
    const UINT firstArrow = IsHorizontal(spin) ? DFCS_SCROLLLEFT : DFCS_SCROLLUP;
    const UINT secondArrow = IsHorizontal(spin) ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN;
    // Horizontal: left lowers, right raises; vertical: the top arrow raises.
    const int firstDirection = IsHorizontal(spin) ? -1 : 1;
    // An arrow draws pushed while the press recorded on it lasts. The first, left or top, arrow
    // matches firstDirection.
    dc->DrawFrameControl(&first, DFC_SCROLL,
                         firstArrow | inactive | (state.pressed == firstDirection ? DFCS_PUSHED : 0));
    dc->DrawFrameControl(&second, DFC_SCROLL,
                         secondArrow | inactive | (state.pressed == -firstDirection ? DFCS_PUSHED : 0));
    EndPaint(spin, &paint);
}

// Moves the arrows against the buddy and narrows the buddy by their width.
void Attach(HWND spin, HWND buddy) {
    SpinState& state = SpinStateOf(spin);
    // A dead handle clears the buddy. The buddy is set even without an align style, and then
    // nothing is moved.
    state.buddy = IsLiveWindow(buddy) ? buddy : nullptr;
    // Moving only makes sense when both share a parent, since the buddy's rectangle is turned into
    // that parent's client coordinates.
    if (!state.buddy || !(spin->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || buddy->parent != spin->parent)
        return;
    CWnd* buddyWindow = CWnd::FromHandle(buddy);
    CWnd* spinWindow = CWnd::FromHandle(spin);
    CRect box;
    buddyWindow->GetWindowRect(&box);
    CWnd::FromHandle(spin->parent)->ScreenToClient(&box);
    CRect own;
    spinWindow->GetWindowRect(&own);
    // The spin button keeps its own width and takes the buddy's height and top.
    const int width = own.Width();
    // Example: buddy from x 10 to 110 and spin width 16. Right alignment narrows the buddy to 84
    // pixels and puts the arrows at x 94, left alignment puts the arrows at x 10 and the buddy at
    // x 26.
    if (spin->style & UDS_ALIGNRIGHT) {
        buddyWindow->MoveWindow(box.left, box.top, box.Width() - width, box.Height());
        spinWindow->MoveWindow(box.right - width, box.top, width, box.Height());
    } else {
        buddyWindow->MoveWindow(box.left + width, box.top, box.Width() - width, box.Height());
        spinWindow->MoveWindow(box.left, box.top, width, box.Height());
    }
}

// The sibling just before this window in the window order, or null when there is none.
HWND WindowMadeBefore(HWND spin) {
    CWnd* before = CWnd::FromHandle(spin)->GetWindow(GW_HWNDPREV);
    return before ? before->m_hWnd : nullptr;
}

LRESULT SpinWindowProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
    SpinState& state = SpinStateOf(spin);
    switch (message) {
    // The buddy is attached before the position is shown, so a new auto buddy starts with the
    // position as text.
    case WM_CREATE:
        if (spin->style & UDS_AUTOBUDDY)
            Attach(spin, WindowMadeBefore(spin));
        ShowInBuddy(spin);
        return 0;
    case WM_PAINT:
        PaintSpinButton(spin);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Capture holds the press until the release, and the arrow's pushed look is kept in
        // pressed.
        SetCapture(spin);
        const int arrow = ArrowAt(spin, lParam);
        state.pressed = arrow;
        InvalidateWindow(spin, ClientArea(spin), false);
        Step(spin, arrow);
        return 0;
    }
    // Only capture is released here. The end of the press is handled in WM_CAPTURECHANGED, so
    // losing capture any other way ends it too.
    case WM_LBUTTONUP:
        if (GetCapture() == spin)
            ReleaseCapture();
        return 0;
    // SB_ENDSCROLL is sent once per press. With pressed already 0, nothing is sent.
    case WM_CAPTURECHANGED:
        if (!state.pressed)
            return 0;
        state.pressed = 0;
        InvalidateWindow(spin, ClientArea(spin), false);
        if (IsLiveWindow(spin->parent))
            SendToWindow(spin->parent, IsHorizontal(spin) ? WM_HSCROLL : WM_VSCROLL,
                         MAKEWPARAM(static_cast<WORD>(SB_ENDSCROLL), static_cast<WORD>(state.position)),
                         reinterpret_cast<LPARAM>(spin));
        return 0;
    // Arrow keys step only with UDS_ARROWKEYS. Up steps like the up arrow, so the sign of the
    // change also follows the range's direction.
    case WM_KEYDOWN:
        if ((spin->style & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN))
            Step(spin, wParam == VK_UP ? 1 : -1);
        return 0;
    // Asks for the arrow keys only when they step the value, so a plain spin button leaves them to
    // the dialog.
    case WM_GETDLGCODE:
        return (spin->style & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_ENABLE:
        InvalidateWindow(spin, ClientArea(spin), false);
        return 0;
    // The low word is upper and the high word lower, the reverse of the trackbar's TBM_SETRANGE.
    // Both are sign-extended, and the position is clamped silently.
    case UDM_SETRANGE:
        state.upper = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        state.lower = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        state.position = Clamp(state, state.position);
        return 0;
    // wParam is lower and lParam upper. Either order is accepted, because Clamp orders the ends.
    case UDM_SETRANGE32:
        state.lower = static_cast<int>(wParam);
        state.upper = static_cast<int>(lParam);
        state.position = Clamp(state, state.position);
        return 0;
    // Packs as UDM_SETRANGE reads, upper in the low word, so a value read here can be passed back
    // unchanged.
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state.upper), static_cast<WORD>(state.lower));
    // Each end is written only through a non-null pointer, so a caller may ask for just one.
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state.lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state.upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int previous = state.position;
        // The 16-bit message sign-extends the low word. Both return the old position and show the
        // clamped one in the buddy.
        state.position =
            Clamp(state, message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)))
                                               : static_cast<int>(lParam));
        ShowInBuddy(spin);
        return previous;
    }
    // Text typed into the buddy is taken first, so the value returned matches what the user sees
    // when it parses.
    case UDM_GETPOS:
    case UDM_GETPOS32:
        TakeFromBuddy(spin);
        return state.position;
    // Returns the old buddy handle as stored, even if that window is gone.
    case UDM_SETBUDDY: {
        const HWND previous = state.buddy;
        Attach(spin, reinterpret_cast<HWND>(wParam));
        ShowInBuddy(spin);
        return reinterpret_cast<LRESULT>(previous);
    }
    // A buddy that has since been destroyed is reported as none.
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(IsLiveWindow(state.buddy) ? state.buddy : nullptr);
    default:
        return DefWindowProc(spin, message, wParam, lParam);
    }
}

// No focus policy is set: the spin button takes focus only if something else sets it.
WindowHost* MakeSpinWidget(const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    return new WindowWidget<QWidget>(parent, flags);
}

CWnd* MakeSpinWrapper() {
    return new CSpinButtonCtrl;
}

} // namespace

// Registers the up-down class. CS_DBLCLKS makes a fast second press arrive as WM_LBUTTONDBLCLK,
// which steps like a single press.
const WindowClass kSpinButtonClass{.name = UPDOWN_CLASS,
                                   .style = CS_DBLCLKS,
                                   .standardCursor = IDC_ARROW,
                                   .proc = SpinWindowProc,
                                   .makeWidget = MakeSpinWidget,
                                   .makeWrapper = MakeSpinWrapper};
