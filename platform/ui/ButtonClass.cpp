// The button window class: a press captures the pointer and shows the button pushed while the pointer
// stays inside; a release inside sends BN_CLICKED to the parent. Releasing the capture before the
// release message (as owner-drawn buttons that notify by themselves do) ends the press silently.

#include "platform/gdi/Dc.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// Per-window button data, made on first use by ButtonStateOf; the low two bits of state hold the
// check state.
struct ButtonState final : WindowClassData {
    UINT state = 0;       // BST_ check bits and BST_PUSHED
    bool pressed = false; // a press of the mouse or the space bar is under way
};

ButtonState& ButtonStateOf(HWND window) {
    // The cast below relies on the class data of a button window only ever being set here.
    if (!window->classData)
        window->classData = std::make_unique<ButtonState>();
    return static_cast<ButtonState&>(*window->classData);
}

DWORD TypeOf(HWND window) {
    return window->style & BS_TYPEMASK;
}

bool IsCheckable(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

void NotifyParent(HWND window, WORD code) {
    // WM_COMMAND carries the id in the low word and the code in the high word, with the button's
    // handle in lParam; nothing is sent when the parent is gone.
    if (IsLiveWindow(window->parent))
        SendToWindow(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
                     reinterpret_cast<LPARAM>(window));
}

// Owner-drawn buttons are drawn at once on a change of state, the others when painting comes.
void RedrawButton(HWND window) {
    InvalidateWindow(window, ClientArea(window), false);
    if (TypeOf(window) == BS_OWNERDRAW)
        PaintNow(window);
}

bool Inside(HWND window, LPARAM point) {
    // The point is taken in the button's own coordinates, against its full rectangle from (0,0).
    return WidgetOf(window)->rect().contains(GET_X_LPARAM(point), GET_Y_LPARAM(point));
}

// The group of an automatic radio button: its siblings from the last WS_GROUP at or before it up to the
// next WS_GROUP.
void UncheckGroupSiblings(HWND window) {
    if (!window->IsChild() || !IsLiveWindow(window->parent))
        return;
    const std::vector<HWND> siblings = ChildWindowsOf(window->parent, false);
    const auto self = std::find(siblings.begin(), siblings.end(), window);
    auto first = self;
    // Searching back stops at the first sibling with WS_GROUP, or at the button itself if it has
    // it. With siblings A (WS_GROUP), B, C, D (WS_GROUP), checking C unchecks A and B and stops at
    // D.
    while (first != siblings.begin() && !((*first)->style & WS_GROUP))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && ((*it)->style & WS_GROUP))
            break;
        // Only automatic radio buttons of this class are unchecked; unchecking them does not come
        // back here, since only a BST_CHECKED check calls this.
        if (*it != window && (*it)->windowClass == &kButtonClass && TypeOf(*it) == BS_AUTORADIOBUTTON)
            SendToWindow(*it, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Click(HWND window, bool inside) {
    ButtonState& button = ButtonStateOf(window);
    // The pushed look goes first, so a press released outside only loses its look and capture,
    // with no check change and no notification.
    SendToWindow(window, BM_SETSTATE, FALSE, 0);
    if (!inside) {
        ReleaseCapture();
        return;
    }
    switch (TypeOf(window)) {
    case BS_AUTOCHECKBOX:
        SendToWindow(window, BM_SETCHECK, (button.state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendToWindow(window, BM_SETCHECK, BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // The three states cycle: 0 to 1 to 2 and back, e.g. an indeterminate button (2) gives (2
        // + 1) % 3 = 0.
        SendToWindow(window, BM_SETCHECK, ((button.state & 3) + 1) % 3, 0);
        break;
    default:
        break;
    }
    // Capture is released before BN_CLICKED, so the parent's handler runs with no press under way.
    ReleaseCapture();
    NotifyParent(window, BN_CLICKED);
}

LRESULT ReleaseButton(HWND window, bool inside) {
    ButtonState& button = ButtonStateOf(window);
    // No press under way: either none began, or a capture change already ended it silently.
    if (!button.pressed)
        return 0;
    button.pressed = false;
    // The pointer had left the button, so BST_PUSHED was cleared by the mouse moves; the press
    // ends without a click.
    if (!(button.state & BST_PUSHED)) {
        ReleaseCapture();
        return 0;
    }
    Click(window, inside);
    return 0;
}

// The owner-draw flags shared by WM_DRAWITEM and the standard drawing; focus is read live rather
// than from the stored state.
UINT ItemState(HWND window) {
    const ButtonState& button = ButtonStateOf(window);
    UINT state = 0;
    if (button.state & BST_PUSHED)
        state |= ODS_SELECTED;
    if (GetFocus() == window)
        state |= ODS_FOCUS;
    if (!DrawsEnabled(window))
        state |= ODS_DISABLED;
    if (button.state & BST_CHECKED)
        state |= ODS_CHECKED;
    return state;
}

void DrawLabel(HWND window, CDC* dc, CRect area, UINT format) {
    // Falls back to the stock GUI font when the window has none set.
    CFont* font = CFont::FromHandle(window->font ? window->font : GetStockObject(DEFAULT_GUI_FONT));
    CFont* previous = dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(DrawsEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc->DrawText(window->text, &area, format);
    dc->SelectObject(previous);
}

// The look of the standard buttons: Qt's style draws the bevel and the indicators, the drawing layer
// the label in the window's font.
void DrawStandard(HWND window, CDC* dc) {
    QWidget* widget = WidgetOf(window);
    const DWORD type = TypeOf(window);
    if (type == BS_GROUPBOX) {
        DrawGroupBox(window, dc);
        return;
    }
    const UINT itemState = ItemState(window);
    const CRect client(0, 0, widget->width(), widget->height());
    // The whole client area is filled with the face colour first, which is why WM_ERASEBKGND has
    // nothing to do.
    CBrush face(GetSysColor(COLOR_BTNFACE));
    dc->FillRect(&client, &face);

    QStyleOptionButton option;
    option.initFrom(widget);
    // initFrom takes focus from the Qt widget, so that flag is cleared and set again only when the
    // window has focus.
    option.state &= ~QStyle::State_HasFocus;
    if (itemState & ODS_FOCUS)
        option.state |= QStyle::State_HasFocus;
    // The check indicator is a 13-pixel square at the left, and the label starts 4 pixels past it,
    // at x = 17.
    const int indicator = 13;
    CRect label = client;
    {
        QPainter painter(&window->surface);
        QStyle* style = widget->style();
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON) {
            option.rect = widget->rect();
            option.state |= (itemState & ODS_SELECTED) ? QStyle::State_Sunken : QStyle::State_Raised;
            if (type == BS_DEFPUSHBUTTON)
                option.features |= QStyleOptionButton::DefaultButton;
            style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
        } else if (IsCheckable(type)) {
            const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
            // Centred vertically: a 20-pixel-high button puts the indicator's top at (20 - 13) / 2
            // = 3.
            option.rect = QRect(0, (widget->height() - indicator) / 2, indicator, indicator);
            const UINT check = ButtonStateOf(window).state & 3;
            option.state |= check == BST_CHECKED         ? QStyle::State_On
                            : check == BST_INDETERMINATE ? QStyle::State_NoChange
                                                         : QStyle::State_Off;
            if (itemState & ODS_SELECTED)
                option.state |= QStyle::State_Sunken;
            style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                                 &option, &painter, widget);
            label.left = indicator + 4;
        }
    }
    const UINT align = IsCheckable(type) ? DT_LEFT : DT_CENTER;
    // A pushed push button's label moves one pixel right and down; check boxes and radio buttons
    // keep theirs still.
    if (itemState & ODS_SELECTED && !IsCheckable(type))
        label.OffsetRect(1, 1);
    DrawLabel(window, dc, label, align | DT_VCENTER | DT_SINGLELINE);
}

void PaintButton(HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    if (TypeOf(window) == BS_OWNERDRAW) {
        QWidget* widget = WidgetOf(window);
        // Owner-drawn buttons are always asked to draw entirely, over the full client rectangle,
        // by their parent.
        DRAWITEMSTRUCT drawItem{ODT_BUTTON,
                                window->id,
                                0,
                                ODA_DRAWENTIRE,
                                ItemState(window),
                                window,
                                hdc,
                                RECT{0, 0, widget->width(), widget->height()},
                                0};
        if (IsLiveWindow(window->parent))
            SendToWindow(window->parent, WM_DRAWITEM, window->id, reinterpret_cast<LPARAM>(&drawItem));
    } else {
        DrawStandard(window, CDC::FromHandle(hdc));
    }
    EndPaint(window, &paint);
}

LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState& button = ButtonStateOf(window);
    const DWORD type = TypeOf(window);
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // Types that report double clicks get BN_DOUBLECLICKED and no press; for the others a
        // double click counts as one more press.
        if ((window->style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_USERBUTTON ||
            type == BS_OWNERDRAW) {
            NotifyParent(window, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        SetFocus(window);
        // Capture keeps the button receiving mouse moves and the release even when the pointer
        // leaves it.
        SetCapture(window);
        button.pressed = true;
        SendToWindow(window, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_LBUTTONUP:
        return ReleaseButton(window, Inside(window, lParam));
    case WM_MOUSEMOVE:
        // While pressed, the pushed look follows the pointer in and out of the button.
        if (button.pressed && GetCapture() == window)
            SendToWindow(window, BM_SETSTATE, Inside(window, lParam) ? TRUE : FALSE, 0);
        return 0;
    // Capture lost to anything else (such as an owner-drawn button's own ReleaseCapture) ends the
    // press here, so the coming release finds pressed false and sends nothing. Click's own release
    // sees pressed already false.
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) == window || !button.pressed)
            return 0;
        button.pressed = false;
        if (button.state & BST_PUSHED)
            SendToWindow(window, BM_SETSTATE, FALSE, 0);
        return 0;
    case WM_KEYDOWN:
        // Bit 30 of lParam marks a key that was already down, so auto-repeated space presses do
        // not start the press again.
        if (wParam == VK_SPACE && !(HIWORD(static_cast<DWORD>(lParam)) & 0x4000)) {
            button.pressed = true;
            SetCapture(window);
            SendToWindow(window, BM_SETSTATE, TRUE, 0);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            return ReleaseButton(window, true);
        return 0;
    case WM_SETFOCUS:
        RedrawButton(window);
        if (window->style & BS_NOTIFY)
            NotifyParent(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Releasing capture leads to WM_CAPTURECHANGED, which ends the press without a click.
        if (button.pressed && GetCapture() == window)
            ReleaseCapture();
        RedrawButton(window);
        if (window->style & BS_NOTIFY)
            NotifyParent(window, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        RedrawButton(window);
        return 0;
    case BM_GETCHECK:
        return button.state & 3;
    case BM_SETCHECK:
        if (!IsCheckable(type) && type != BS_OWNERDRAW)
            return 0;
        // Only the check bits change; an equal value does not redraw.
        if ((button.state & 3) != (wParam & 3)) {
            button.state = (button.state & ~3u) | static_cast<UINT>(wParam & 3);
            RedrawButton(window);
        }
        // Siblings are unchecked even when this button was already checked.
        if (type == BS_AUTORADIOBUTTON && (wParam & 3) == BST_CHECKED)
            UncheckGroupSiblings(window);
        return 0;
    case BM_GETSTATE:
        // BST_FOCUS is added at query time and never stored.
        return button.state | (GetFocus() == window ? BST_FOCUS : 0);
    case BM_SETSTATE: {
        const UINT before = button.state;
        button.state = wParam ? (button.state | BST_PUSHED) : (button.state & ~BST_PUSHED);
        if (before != button.state)
            RedrawButton(window);
        return 0;
    }
    case BM_SETSTYLE:
        // The low word holds the button style, including its type; the window style in the high
        // word is kept. A nonzero low word of lParam redraws.
        window->style = (window->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
        if (LOWORD(static_cast<DWORD>(lParam)))
            RedrawButton(window);
        return 0;
    case BM_CLICK:
        // A click at (0,0), which lies inside any button of nonzero size, so it runs the full
        // press and release, focus and BN_CLICKED included.
        SendToWindow(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendToWindow(window, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the whole client area itself, so the background is not erased.
        return 1;
    case WM_PAINT:
        PaintButton(window);
        return 0;
    case WM_CREATE:
    case WM_SIZE:
    case WM_SETTEXT:
    case WM_SETFONT: {
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        // A group box reshapes after the default handling has applied the new size, text or font.
        if (type == BS_GROUPBOX)
            ShapeGroupBox(window);
        return result;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

WindowHost* MakeButtonWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags);
    // Group boxes only frame other controls; the pointer reaches what lies below them.
    if ((static_cast<DWORD>(create.style) & BS_TYPEMASK) == BS_GROUPBOX)
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only tab-stop buttons take focus from the keyboard in Qt.
    if (create.style & WS_TABSTOP)
        widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

CWnd* MakeButtonWrapper() {
    return new CButton;
}

} // namespace

// CS_DBLCLKS makes a second quick click arrive as WM_LBUTTONDBLCLK.
const WindowClass kButtonClass{.name = WC_BUTTON,
                               .style = CS_DBLCLKS,
                               .standardCursor = IDC_ARROW,
                               .proc = ButtonWindowProc,
                               .makeWidget = MakeButtonWidget,
                               .makeWrapper = MakeButtonWrapper};
