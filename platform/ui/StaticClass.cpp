// The static window class: text in the window's font on the dialog colour, frames and rectangles, or a
// bitmap.

#include "platform/gdi/Dc.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

namespace {

// Per-window state kept in the window's classData. It holds only the bitmap set by STM_SETIMAGE;
// replacing that bitmap hands the old handle back to the sender instead of freeing it.
struct StaticState final : WindowClassData {
    HBITMAP bitmap = nullptr; // shown, not owned
};

// Creates the state on first use, so STM_GETIMAGE or a paint before any STM_SETIMAGE sees a null
// bitmap. The cast relies on a static window's classData being created only here.
StaticState& StaticStateOf(HWND window) {
    if (!window->classData)
        window->classData = std::make_unique<StaticState>();
    return static_cast<StaticState&>(*window->classData);
}

void DrawText(HWND window, CDC* dc, const CRect& client) {
    // The parent's colour answer may set the text colour; it starts as the system's.
    dc->SetTextColor(GetSysColor(DrawsEnabled(window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc->SetBkColor(GetSysColor(COLOR_3DFACE));
    // Erasing happens after both colours are set, so the parent's answer can replace them.
    // TRANSPARENT is set only afterwards, so the glyphs sit on whatever the erase painted.
    EraseControl(window, dc, client, WM_CTLCOLORSTATIC);
    // Left-aligned types keep the word-wrapping default. SS_LEFTNOWORDWRAP replaces the whole
    // format, which drops DT_WORDBREAK.
    const DWORD type = window->style & SS_TYPEMASK;
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    else if (type == SS_LEFTNOWORDWRAP)
        format = DT_EXPANDTABS | DT_SINGLELINE;
    // DT_VCENTER needs DT_SINGLELINE, so word breaking is removed. For example, SS_CENTER with
    // SS_CENTERIMAGE ends as DT_CENTER|DT_EXPANDTABS|DT_SINGLELINE|DT_VCENTER.
    if (window->style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (window->style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // Falls back to the stock GUI font when no font was set. The previous font is selected back at
    // the end, so the DC is left as it was found.
    CFont* previous =
        dc->SelectObject(CFont::FromHandle(window->font ? window->font : GetStockObject(DEFAULT_GUI_FONT)));
    dc->SetBkMode(TRANSPARENT);
    // DrawText takes a non-const rectangle, so it gets a copy of the const client rectangle.
    CRect area = client;
    dc->DrawText(window->text, &area, format);
    dc->SelectObject(previous);
}

// Erases before looking at the bitmap, so a static with no bitmap or a handle GetBitmap rejects
// shows only the background.
void DrawBitmap(HWND window, CDC* dc, const CRect& client) {
    EraseControl(window, dc, client, WM_CTLCOLORSTATIC);
    CBitmap* bitmap = CBitmap::FromHandle(StaticStateOf(window).bitmap);
    BITMAP info{};
    if (!bitmap || !bitmap->GetBitmap(&info))
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(bitmap);
    int x = 0;
    int y = 0;
    // Centres the bitmap when SS_CENTERIMAGE is set and otherwise places it at the top-left. A
    // 100x40 client with a 60x20 bitmap gives x=20, y=10. A bitmap larger than the client gives
    // negative offsets and is clipped on both sides.
    if (window->style & SS_CENTERIMAGE) {
        x = (client.Width() - info.bmWidth) / 2;
        y = (client.Height() - info.bmHeight) / 2;
    }
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The memory DC gets its original bitmap back before it is destroyed, so the shown bitmap is
    // not left selected in it.
    memory.SelectObject(previous);
}

// Chooses the drawing by style type: the bitmap, a solid rectangle in one of three system colours,
// a frame, or text for every remaining type.
void PaintStatic(HWND window) {
    PAINTSTRUCT paint;
    CDC* dc = CDC::FromHandle(BeginPaint(window, &paint));
    QWidget* widget = WidgetOf(window);
    // The rectangle comes from the widget's size, not the paint rectangle, so each branch repaints
    // the whole control.
    const CRect client(0, 0, widget->width(), widget->height());
    switch (window->style & SS_TYPEMASK) {
    case SS_BITMAP:
        DrawBitmap(window, dc, client);
        break;
    case SS_BLACKRECT:
        dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        dc->FillSolidRect(&client, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITERECT:
        dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
    // Black and etched frames both draw the same one-pixel border in the shadow colour and leave
    // the inside unpainted.
    case SS_ETCHEDFRAME: {
        CBrush frame(GetSysColor(COLOR_BTNSHADOW));
        dc->FrameRect(&client, &frame);
        break;
    }
    default:
        DrawText(window, dc, client);
        break;
    }
    EndPaint(window, &paint);
}

// Reports clicks only for SS_NOTIFY statics whose parent is still live. The low word of wParam is
// the control id, the high word is the code, and lParam is the static's handle.
void NotifyStaticParent(HWND window, WORD code) {
    if ((window->style & SS_NOTIFY) && IsLiveWindow(window->parent))
        SendToWindow(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
                     reinterpret_cast<LPARAM>(window));
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintStatic(window);
        return 0;
    // Returning 1 skips the default erase, so the background is painted once, by WM_PAINT.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        NotifyStaticParent(window, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        NotifyStaticParent(window, STN_DBLCLK);
        return 0;
    // The text colour depends on DrawsEnabled, so the whole client area is repainted. No erase is
    // asked for because painting covers it.
    case WM_ENABLE:
        InvalidateWindow(window, ClientArea(window), false);
        return 0;
    // Only IMAGE_BITMAP is accepted; other types return 0 and change nothing. The previous handle
    // is returned so the caller can release it.
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        StaticState& state = StaticStateOf(window);
        const HBITMAP previous = state.bitmap;
        state.bitmap = reinterpret_cast<HBITMAP>(lParam);
        InvalidateWindow(window, ClientArea(window), true);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(StaticStateOf(window).bitmap) : 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

WindowHost* MakeStaticWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags);
    // A label that does not notify lets the pointer through to what lies below it.
    if (!(static_cast<DWORD>(create.style) & SS_NOTIFY))
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

CWnd* MakeStaticWrapper() {
    return new CStatic;
}

} // namespace

// Statics take the double clicks they report as STN_DBLCLK.
const WindowClass kStaticClass{.name = WC_STATIC,
                               .style = CS_DBLCLKS,
                               .standardCursor = IDC_ARROW,
                               .proc = StaticWindowProc,
                               .makeWidget = MakeStaticWidget,
                               .makeWrapper = MakeStaticWrapper};
