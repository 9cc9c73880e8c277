// The combo box window class: the closed field drawn by this layer (or the owner, or a subclass's
// OnPaint), an editor for CBS_DROPDOWN, the keys that move the selection, and the drop-down list that a
// press opens.

#include "platform/gdi/Dc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxState.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

// The control id of the child editor of a CBS_DROPDOWN or CBS_SIMPLE box; WM_COMMAND from the
// editor is recognised by its handle, not by this id.
constexpr UINT kEditorId = 1001;

// The low two style bits hold the kind: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3.
DWORD KindOf(HWND combo) {
    return combo->style & 0x3;
}

int Count(HWND combo) {
    return static_cast<int>(ComboStateOf(combo).items.size());
}

bool InRange(HWND combo, int index) {
    return index >= 0 && index < Count(combo);
}

// The closed field's item area lies inside the kComboFrame border and left of the arrow: for a 100
// by 21 client and a 17-pixel arrow it spans x 3 to 80 and y 3 to 18.
CRect FieldItemRect(HWND combo) {
    const QSize client = ClientSize(combo);
    return CRect(kComboFrame, kComboFrame, client.width() - kComboFrame - ComboArrowWidth(),
                 client.height() - kComboFrame);
}

void RedrawCombo(HWND combo) {
    InvalidateWindow(combo, ClientArea(combo), false);
}

// Keeps the window only as high as the field plus the frame above and below, so fieldHeight 15
// gives 21, with the width unchanged; the height asked for at creation survives only in
// droppedHeight.
void ResizeToField(HWND combo) {
    const ComboState& state = ComboStateOf(combo);
    const QWidget* widget = WidgetOf(combo);
    CWnd::FromHandle(combo)->SetWindowPos(nullptr, 0, 0, widget->width(), state.fieldHeight + 2 * kComboFrame,
                                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fits the editor over the field's item area; on a very small box the negative sizes are clamped
// to 0.
void PlaceEditor(HWND combo) {
    const HWND editor = ComboStateOf(combo).editor;
    if (!IsLiveWindow(editor))
        return;
    const CRect r = FieldItemRect(combo);
    CWnd::FromHandle(editor)->MoveWindow(r.left, r.top, std::max(0, static_cast<int>(r.Width())),
                                         std::max(0, static_cast<int>(r.Height())));
}

void ShowSelectionInEditor(HWND combo) {
    ComboState& state = ComboStateOf(combo);
    if (!IsLiveWindow(state.editor))
        return;
    // settingEditor marks this WM_SETTEXT as the box's own, so the EN_CHANGE it causes is not
    // passed on as CBN_EDITCHANGE. With no selection the editor is emptied.
    state.settingEditor = true;
    const CString text =
        InRange(combo, state.selection) ? state.items[static_cast<size_t>(state.selection)].text : CString();
    SendToWindow(state.editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    state.settingEditor = false;
}

void Measure(HWND combo) {
    ComboState& state = ComboStateOf(combo);
    if (!IsOwnerDrawn(combo) || !IsLiveWindow(combo->parent))
        return;
    // Asks the parent twice, item -1 for the closed field and item 0 for the list items. Each time
    // it proposes the current height and keeps whatever the parent writes back.
    for (const int item : {-1, 0}) {
        MEASUREITEMSTRUCT measure{ODT_COMBOBOX,
                                  combo->id,
                                  static_cast<UINT>(item),
                                  0,
                                  static_cast<UINT>(item < 0 ? state.fieldHeight : state.itemHeight),
                                  0};
        SendToWindow(combo->parent, WM_MEASUREITEM, combo->id, reinterpret_cast<LPARAM>(&measure));
        (item < 0 ? state.fieldHeight : state.itemHeight) = static_cast<int>(measure.itemHeight);
    }
}

void PaintField(HWND combo) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(combo, &paint);
    // Even with drawing off, BeginPaint and EndPaint still pair up; only the field's drawing is
    // skipped.
    if (ComboStateOf(combo).fieldDrawingOff) {
        EndPaint(combo, &paint);
        return;
    }
    CDC* dc = CDC::FromHandle(hdc);
    const QSize size = ClientSize(combo);
    CRect client(0, 0, size.width(), size.height());
    const bool enabled = DrawsEnabled(combo);
    // BF_ADJUST shrinks client to the inside of the sunken edge, so the fill and the arrow cover
    // only what remains.
    dc->DrawEdge(&client, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc->FillSolidRect(&client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    CRect arrow(client.right - ComboArrowWidth(), client.top, client.right, client.bottom);
    const ComboState& state = ComboStateOf(combo);
    dc->DrawFrameControl(&arrow, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (state.list ? DFCS_PUSHED : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
    // Only a CBS_DROPDOWNLIST draws the chosen item in the field; the other kinds have their
    // editor there.
    if (KindOf(combo) == CBS_DROPDOWNLIST) {
        UINT itemState = ODS_COMBOBOXEDIT | (enabled ? 0 : ODS_DISABLED);
        // Highlighted only while the box itself has the focus and its list is closed.
        if (GetFocus() == combo && !state.list)
            itemState |= ODS_SELECTED | ODS_FOCUS;
        DrawComboItem(combo, hdc, state.selection, FieldItemRect(combo), itemState, ODA_DRAWENTIRE);
    }
    EndPaint(combo, &paint);
}

int FindComboString(HWND combo, int startAfter, LPCTSTR text) {
    const int count = Count(combo);
    if (count == 0 || !text)
        return CB_ERR;
    // The search starts after startAfter and wraps round, visiting each item once; -1 or an index
    // past the end starts at 0. With 4 items and startAfter 2 the order is 3, 0, 1, 2.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (ComboStateOf(combo).items[static_cast<size_t>(index)].text.CompareNoCase(text) == 0)
            return index;
    }
    return CB_ERR;
}

LRESULT Insert(HWND combo, int index, LPCTSTR text) {
    ComboState& state = ComboStateOf(combo);
    ComboItem item;
    // With strings the text is copied, and null becomes empty text.
    if (HasStrings(combo))
        item.text = text ? text : "";
    else
        item.data = reinterpret_cast<DWORD_PTR>(text); // owner-drawn items without strings keep the value
    // An index of -1, as CB_ADDSTRING passes, or one past the end appends.
    if (index < 0 || index > Count(combo))
        index = Count(combo);
    // A sorted box ignores the index and inserts after every item that compares equal or less,
    // ignoring case, so equal texts keep their insertion order: adding "b" to "a", "B", "c" gives
    // index 2.
    if ((combo->style & CBS_SORT) && HasStrings(combo)) {
        index = 0;
        while (index < Count(combo) &&
               state.items[static_cast<size_t>(index)].text.CompareNoCase(item.text) <= 0)
            ++index;
    }
    state.items.insert(state.items.begin() + index, item);
    // Keeps the same item chosen: with selection 2 and an insert at 1, the selection becomes 3.
    if (state.selection >= index)
        ++state.selection;
    RedrawCombo(combo);
    return index;
}

LRESULT Delete(HWND combo, int index) {
    ComboState& state = ComboStateOf(combo);
    if (!InRange(combo, index))
        return CB_ERR;
    state.items.erase(state.items.begin() + index);
    // Deleting the chosen item leaves no selection; a chosen item after it moves up one.
    if (state.selection == index)
        state.selection = -1;
    else if (state.selection > index)
        --state.selection;
    RedrawCombo(combo);
    return Count(combo);
}

// Keys of the closed field move the selection; with the list open they move its highlight.
void HandleKey(HWND combo, UINT key) {
    ComboState& state = ComboStateOf(combo);
    const int count = Count(combo);
    // While the list is open, Up and Down move the highlight within the items, Return or F4 closes
    // the list choosing the highlight, and Escape closes it choosing nothing. Other keys are
    // ignored.
    if (state.list) {
        const int highlight = ComboListHighlight(combo);
        switch (key) {
        case VK_UP:
            SetComboListHighlight(combo, std::max(0, highlight - 1));
            return;
        case VK_DOWN:
            SetComboListHighlight(combo, std::min(count - 1, highlight + 1));
            return;
        case VK_RETURN:
        case VK_F1 + 3: // F4
            CloseComboList(combo, highlight);
            return;
        case VK_ESCAPE:
            CloseComboList(combo, -1);
            return;
        default:
            return;
        }
    }
    // F4 on a closed box opens the list without pointer tracking.
    if (key == VK_F1 + 3) {
        OpenComboList(combo, false);
        return;
    }
    if (count == 0)
        return;
    // From no selection (-1), both Down and Up give 0. Every result is clamped, so Down on the
    // last item stays there and sends no CBN_SELCHANGE because nothing changed.
    int next = state.selection;
    switch (key) {
    case VK_DOWN:
    case VK_RIGHT:
        next = state.selection + 1;
        break;
    case VK_UP:
    case VK_LEFT:
        next = state.selection < 0 ? 0 : state.selection - 1;
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count - 1;
        break;
    default:
        return;
    }
    ChooseComboItem(combo, std::clamp(next, 0, count - 1), true);
}

void PressCombo(HWND combo) {
    ComboState& state = ComboStateOf(combo);
    // A press activates its window first, as on the system: the focus the window gives back on a late
    // activation would otherwise reach the box after its list opened, and turn the list's drawing off.
    QWidget* topLevel = WidgetOf(combo)->window();
    if (!topLevel->isActiveWindow() && topLevel->isVisible() && topLevel->isEnabled() &&
        !QApplication::activeModalWidget())
        QApplication::setActiveWindow(topLevel);
    // The focus goes to the editor when there is one, so typing after a press reaches it. The
    // press then toggles the list, opening it with pointer tracking.
    SetFocus(IsLiveWindow(state.editor) ? state.editor : combo);
    if (state.list)
        CloseComboList(combo, -1);
    else
        OpenComboList(combo, true);
}

// With a buffer, the text and its terminator are copied, so the caller must give length + 1
// characters. The length is answered either way, which makes CB_GETLBTEXTLEN the same call with no
// buffer.
LRESULT ItemText(HWND combo, int index, LPTSTR buffer) {
    if (!InRange(combo, index))
        return CB_ERR;
    const CString& text = ComboStateOf(combo).items[static_cast<size_t>(index)].text;
    if (buffer)
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    return text.GetLength();
}

LRESULT FromEditor(HWND combo, WORD code) {
    ComboState& state = ComboStateOf(combo);
    switch (code) {
    case EN_CHANGE:
        if (!state.settingEditor)
            NotifyComboParent(combo, CBN_EDITCHANGE);
        return 0;
    case EN_SETFOCUS:
        NotifyComboParent(combo, CBN_SETFOCUS);
        return 0;
    // The editor losing focus closes an open list, choosing nothing, before the parent hears
    // CBN_KILLFOCUS.
    case EN_KILLFOCUS:
        if (state.list)
            CloseComboList(combo, -1);
        NotifyComboParent(combo, CBN_KILLFOCUS);
        return 0;
    default:
        return 0;
    }
}

// Keeps the asked height as droppedHeight and lets an owner-drawn box's parent measure. It then
// gives CBS_DROPDOWN and CBS_SIMPLE boxes an editor and shrinks the window to the field. It
// answers -1 when the editor cannot be made.
LRESULT CreateCombo(HWND combo, const CREATESTRUCT* create) {
    ComboState& state = ComboStateOf(combo);
    state.droppedHeight = create->cy;
    Measure(combo);
    if (KindOf(combo) == CBS_DROPDOWN || KindOf(combo) == CBS_SIMPLE) {
        state.editor =
            CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, combo,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kEditorId)), nullptr, nullptr);
        if (!state.editor)
            return -1;
    }
    ResizeToField(combo);
    return 0;
}

LRESULT ComboWindowProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState& state = ComboStateOf(combo);
    switch (message) {
    case WM_CREATE:
        return CreateCombo(combo, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_SIZE:
        PlaceEditor(combo);
        return 0;
    // An open list is closed, choosing nothing, before the box goes.
    case WM_DESTROY:
        if (state.list)
            CloseComboList(combo, -1);
        return 0;
    case WM_PAINT:
        PaintField(combo);
        return 0;
    case WM_SETREDRAW:
        // As the system's combo box: the switch keeps only the box's own drawing of its field (and of
        // its list) off; the window still paints, so that a box that paints its face itself shows each
        // new choice.
        state.fieldDrawingOff = !wParam;
        if (state.list)
            SendToWindow(state.list, WM_SETREDRAW, wParam, lParam);
        return 0;
    // Answers "erased" without erasing; PaintField fills the whole client itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PressCombo(combo);
        return 0;
    case WM_KEYDOWN:
        HandleKey(combo, static_cast<UINT>(wParam));
        return 0;
    // Alt+Down or Alt+Up toggles the list: closing chooses the highlighted item, and opening does
    // not track the pointer.
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP)
            state.list ? CloseComboList(combo, ComboListHighlight(combo)) : (void)OpenComboList(combo, false);
        return 0;
    case WM_GETDLGCODE:
        // Dialog navigation leaves the arrow keys to a closed box and every key to one whose list
        // is open, so Return and Escape reach the list.
        return state.list ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
    case WM_SETFOCUS:
        // A box with an editor passes the focus on to it; the editor's EN_SETFOCUS then sends
        // CBN_SETFOCUS, so it is not sent here too.
        if (IsLiveWindow(state.editor)) {
            SetFocus(state.editor);
            return 0;
        }
        RedrawCombo(combo);
        NotifyComboParent(combo, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Focus moving to the box's own editor keeps the list open; any other loss of focus closes
        // it, choosing nothing.
        if (state.list && reinterpret_cast<HWND>(wParam) != state.editor)
            CloseComboList(combo, -1);
        RedrawCombo(combo);
        NotifyComboParent(combo, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        RedrawCombo(combo);
        return 0;
    case WM_COMMAND:
        // The state.editor test keeps a null lParam from matching a box that has no editor.
        if (reinterpret_cast<HWND>(lParam) == state.editor && state.editor)
            return FromEditor(combo, HIWORD(static_cast<DWORD>(wParam)));
        return 0;
    case WM_SETTEXT:
        if (IsLiveWindow(state.editor))
            return SendToWindow(state.editor, message, wParam, lParam);
        // Without an editor, the text cannot be set; the box's text is always its chosen item's.
        return FALSE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (IsLiveWindow(state.editor))
            return SendToWindow(state.editor, message, wParam, lParam);
        // The window text is refreshed from the chosen item just before the default handling reads
        // it, so it is empty with no selection.
        combo->text = InRange(combo, state.selection) ? state.items[static_cast<size_t>(state.selection)].text
                                                      : CString();
        return DefWindowProc(combo, message, wParam, lParam);
    case WM_SETFONT:
        if (IsLiveWindow(state.editor))
            SendToWindow(state.editor, message, wParam, lParam);
        return DefWindowProc(combo, message, wParam, lParam);
    case CB_ADDSTRING:
        return Insert(combo, -1, reinterpret_cast<LPCTSTR>(lParam));
    case CB_INSERTSTRING:
        return Insert(combo, static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case CB_DELETESTRING:
        return Delete(combo, static_cast<int>(wParam));
    case CB_RESETCONTENT:
        state.items.clear();
        state.selection = -1;
        ShowSelectionInEditor(combo);
        RedrawCombo(combo);
        return CB_OKAY;
    case CB_GETCOUNT:
        return Count(combo);
    case CB_GETCURSEL:
        return state.selection;
    case CB_SETCURSEL: {
        // Going through INT_PTR makes -1 arrive as -1. Any index out of range, -1 included, clears
        // the selection without CBN_SELCHANGE and answers CB_ERR.
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        ChooseComboItem(combo, InRange(combo, index) ? index : -1, false);
        return InRange(combo, index) ? index : CB_ERR;
    }
    case CB_GETLBTEXT:
        return ItemText(combo, static_cast<int>(wParam), reinterpret_cast<LPTSTR>(lParam));
    case CB_GETLBTEXTLEN:
        return ItemText(combo, static_cast<int>(wParam), nullptr);
    case CB_GETITEMDATA:
        return InRange(combo, static_cast<int>(wParam)) ? static_cast<LRESULT>(state.items[wParam].data)
                                                        : CB_ERR;
    case CB_SETITEMDATA:
        if (!InRange(combo, static_cast<int>(wParam)))
            return CB_ERR;
        state.items[wParam].data = static_cast<DWORD_PTR>(lParam);
        return CB_OKAY;
    case CB_FINDSTRINGEXACT:
        return FindComboString(combo, static_cast<int>(static_cast<INT_PTR>(wParam)),
                               reinterpret_cast<LPCTSTR>(lParam));
    case CB_SETITEMHEIGHT: {
        const int height = static_cast<int>(lParam);
        // Heights must be 1 to 255. A negative index sets the field's height and resizes the
        // window to it; any other index sets the list items' height.
        if (height <= 0 || height > 255)
            return CB_ERR;
        if (static_cast<INT_PTR>(wParam) < 0) {
            state.fieldHeight = height;
            ResizeToField(combo);
        } else {
            state.itemHeight = height;
        }
        RedrawCombo(combo);
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        return static_cast<INT_PTR>(wParam) < 0 ? state.fieldHeight : state.itemHeight;
    case CB_SETHORIZONTALEXTENT:
        state.horizontalExtent = static_cast<UINT>(wParam);
        return 0;
    case CB_GETHORIZONTALEXTENT:
        return state.horizontalExtent;
    case CB_SHOWDROPDOWN:
        // Acts only when this changes the list's state: opened this way it does not track the
        // pointer, and hidden it chooses nothing. It answers TRUE either way.
        if (wParam && !state.list)
            OpenComboList(combo, false);
        else if (!wParam && state.list)
            CloseComboList(combo, -1);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.list ? TRUE : FALSE;
    case CB_LIMITTEXT:
        // Only a box with an editor takes a limit, which is passed on as EM_LIMITTEXT.
        if (!IsLiveWindow(state.editor))
            return FALSE;
        SendToWindow(state.editor, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    default:
        return DefWindowProc(combo, message, wParam, lParam);
    }
}

WindowHost* MakeComboWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<QWidget>(parent, flags);
    if (create.style & WS_TABSTOP)
        widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

CWnd* MakeComboWrapper() {
    return new CComboBox;
}

} // namespace

// Made on first use, so any function may ask for it before WM_CREATE; the window's classData owns
// it.
ComboState& ComboStateOf(HWND combo) {
    if (!combo->classData)
        combo->classData = std::make_unique<ComboState>();
    return static_cast<ComboState&>(*combo->classData);
}

bool IsOwnerDrawn(HWND combo) {
    return (combo->style & CBS_OWNERDRAWFIXED) != 0;
}

// A box that is not owner-drawn always keeps strings; an owner-drawn one keeps them only with
// CBS_HASSTRINGS.
bool HasStrings(HWND combo) {
    return !IsOwnerDrawn(combo) || (combo->style & CBS_HASSTRINGS);
}

int ComboArrowWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// WM_COMMAND carries the box's id in the low word, the code in the high word and the box's handle
// as lParam; nothing is sent once either window is gone.
void NotifyComboParent(HWND combo, WORD code) {
    if (IsLiveWindow(combo) && IsLiveWindow(combo->parent))
        SendToWindow(combo->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(combo->id), code),
                     reinterpret_cast<LPARAM>(combo));
}

// The editor is updated and the box repainted even when the index is unchanged.
bool ChooseComboItem(HWND combo, int index, bool notify) {
    ComboState& state = ComboStateOf(combo);
    const bool changed = state.selection != index;
    state.selection = index;
    ShowSelectionInEditor(combo);
    RedrawCombo(combo);
    if (changed && notify)
        NotifyComboParent(combo, CBN_SELCHANGE);
    return changed;
}

void DrawComboItem(HWND combo, HDC hdc, int index, const RECT& rect, UINT state, UINT action) {
    const ComboState& combos = ComboStateOf(combo);
    const bool valid = index >= 0 && index < static_cast<int>(combos.items.size());
    // An owner-drawn box draws nothing here: the parent gets WM_DRAWITEM with the item's data, or
    // 0 for an invalid index such as -1 in an empty field.
    if (IsOwnerDrawn(combo)) {
        DRAWITEMSTRUCT drawItem{
            ODT_COMBOBOX, combo->id, static_cast<UINT>(index),
            action,       state,     combo,
            hdc,          rect,      valid ? combos.items[static_cast<size_t>(index)].data : 0};
        if (IsLiveWindow(combo->parent))
            SendToWindow(combo->parent, WM_DRAWITEM, combo->id, reinterpret_cast<LPARAM>(&drawItem));
        return;
    }
    CDC* dc = CDC::FromHandle(hdc);
    const bool selected = (state & ODS_SELECTED) != 0;
    CRect area(rect);
    // The background is filled first, so an invalid index still leaves a blank, plain or
    // highlighted rectangle.
    dc->FillSolidRect(&area, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (!valid)
        return;
    // The box's font, or the default GUI font when none is set, is selected only for this text and
    // restored afterwards.
    CFont* previous =
        dc->SelectObject(CFont::FromHandle(combo->font ? combo->font : GetStockObject(DEFAULT_GUI_FONT)));
    dc->SetBkMode(TRANSPARENT);
    // Disabled wins over selected: the text is grey even on a highlighted item.
    dc->SetTextColor(GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT
                                 : selected             ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT));
    // A 2-pixel left margin; the text is one line, centred vertically, with & shown literally.
    area.left += 2;
    dc->DrawText(combos.items[static_cast<size_t>(index)].text, &area,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
}

// CS_DBLCLKS makes a double click arrive as WM_LBUTTONDBLCLK, which toggles the list as a single
// press does.
const WindowClass kComboBoxClass{.name = WC_COMBOBOX,
                                 .style = CS_DBLCLKS,
                                 .standardCursor = IDC_ARROW,
                                 .proc = ComboWindowProc,
                                 .makeWidget = MakeComboWidget,
                                 .makeWrapper = MakeComboWrapper};
