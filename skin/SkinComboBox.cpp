// The shared parts of the skinned combo boxes: creation of the font and the arrow bitmap, the drop-down
// items, and the reactions that keep the standard drawing off the screen.

#include "skin/SkinComboBox.h"

#include "platform/gdi/GdiObject.h"
#include "platform/ui/PaintDC.h"
#include "skin/SkinBitmap.h"

#include <algorithm>
#include <new>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Where the hot and the normal arrow image lie in the skin bitmap.
constexpr int kHotArrowX = 0;
// These are the x offsets of the two arrow images in the skin bitmap; DrawArrow picks one by
// m_hot.
constexpr int kNormalArrowX = 37;
// Every drop-down item is measured this wide.
constexpr int kItemWidth = 270;
// How far below an item's top its text is drawn.
constexpr int kItemTextTop = 2;

void CreateArialFont(CFont& font, BOOL italic) {
    // Height 14 and weight 700 (bold); only italic varies, and every other field is left to the
    // font mapper's defaults.
    font.CreateFont(14, 0, 0, 0, 700, static_cast<BYTE>(italic), 0, 0, 0, 0, 0, 0, 0, "Arial");
}

} // namespace

CSkinComboBox::CSkinComboBox(int itemHeight, LPCTSTR arrowBitmap)
    : m_itemHeight(itemHeight), m_arrowBitmap(arrowBitmap) {}

// The arrow bitmap is selected out of the memory DC before the members are destroyed, so it is not
// deleted while still selected.
CSkinComboBox::~CSkinComboBox() {
    if (m_oldBitmap)
        m_memoryDC.SelectObject(m_oldBitmap);
}

int CSkinComboBox::OnCreate(LPCREATESTRUCT create) {
    if (CComboBox::OnCreate(create) == -1)
        return -1;
    try {
        // The memory DC is made only when there is an arrow to draw from it.
        if (m_arrowBitmap) {
            CClientDC screen(this);
            m_memoryDC.CreateCompatibleDC(&screen);
        }
        CreateArialFont(m_font, TRUE);
        SetFont(&m_font, TRUE);
        // A missing arrow bitmap leaves the arrow area unpainted; the control still works.
        if (m_arrowBitmap && LoadSkinBitmap(m_arrow, m_arrowBitmap, this))
            m_oldBitmap = m_memoryDC.SelectObject(&m_arrow);
    } catch (const std::bad_alloc&) {
        // Returning -1 makes window creation fail when an allocation during setup throws.
        return -1;
    }
    return 0;
}

void CSkinComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    CRect rect(drawItem->rcItem);
    const int index = static_cast<int>(drawItem->itemID);
    CString text;
    if (index >= 0)
        GetLBText(index, text);
    CFont* oldFont = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    if (drawItem->itemAction & ODA_DRAWENTIRE) {
        // Item -1 is the combo box's face. Only a strip from x 35 down to y 18 is filled with the
        // pale colour, and no text is drawn.
        if (index == -1) {
            rect.left = 35;
            rect.bottom = 18;
            dc->FillSolidRect(&rect, kPaleColor);
        } else {
            dc->FillSolidRect(&rect, kWhite);
            dc->TextOut(rect.left + 3, rect.top + kItemTextTop, text);
        }
    }
    // A selection or focus change repaints the whole item rectangle, pale when selected and white
    // otherwise, then redraws its text.
    if (drawItem->itemAction & (ODA_SELECT | ODA_FOCUS)) {
        const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
        dc->FillSolidRect(&rect, selected ? kPaleColor : kWhite);
        // After a selection change the selected item's text sits two pixels higher.
        const bool raised = selected && (drawItem->itemAction & ODA_SELECT);
        if (index != -1)
            dc->TextOut(rect.left + 3, rect.top + (raised ? 0 : kItemTextTop), text);
    }
    dc->SelectObject(oldFont);
}

void CSkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    measureItem->itemWidth = kItemWidth;
    measureItem->itemHeight = static_cast<UINT>(m_itemHeight);
    // The face (itemID -1) keeps the configured height; only list items are measured.
    if (static_cast<int>(measureItem->itemID) == -1)
        return;
    // List items hold their text whole, descenders included, below its offset.
    CFont font;
    CreateArialFont(font, TRUE);
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    // The height is the larger of the configured one and the text offset plus the font's height;
    // for example, 12 against 2 + 16 gives 18. A failed metrics call leaves the configured height.
    if (dc.GetTextMetrics(&metrics))
        measureItem->itemHeight =
            static_cast<UINT>(std::max(m_itemHeight, kItemTextTop + static_cast<int>(metrics.tmHeight)));
    dc.SelectObject(previous);
}

void CSkinComboBox::OnLButtonDown(UINT flags, CPoint point) {
    // Redrawing is switched back on before the default handling, since a selection change in the
    // list switched it off.
    SendMessage(WM_SETREDRAW, TRUE);
    CComboBox::OnLButtonDown(flags, point);
}

// Double clicks are swallowed, so the default handler never acts on them.
void CSkinComboBox::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {}

BOOL CSkinComboBox::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // The first cursor message marks the control hot and repaints it at once; nothing here clears
    // m_hot again.
    if (!m_hot) {
        m_hot = 1;
        Invalidate();
        UpdateWindow();
    }
    return CComboBox::OnSetCursor(window, hitTest, message);
}

HBRUSH CSkinComboBox::CtlColor(CDC* /*dc*/, UINT /*ctlColor*/) {
    // A hollow brush keeps the standard background from being painted over the skin.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

BOOL CSkinComboBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    // On a list selection change, redrawing is switched off so the standard face is not drawn; a
    // click or RepaintInParent switches it back on.
    if (HIWORD(static_cast<DWORD>(wParam)) == LBN_SELCHANGE)
        SendMessage(WM_SETREDRAW, FALSE);
    return CComboBox::OnCommand(wParam, lParam);
}

void CSkinComboBox::RepaintInParent() {
    SendMessage(WM_SETREDRAW, TRUE);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    // The parent's area under the control is invalidated with erase and painted at once, so the
    // skin behind it is redrawn.
    parent->InvalidateRect(&rect, TRUE);
    parent->UpdateWindow();
}

void CSkinComboBox::DrawArrow(CDC* dc, CPoint to, CSize size, int sourceY) {
    // Without a loaded arrow bitmap nothing is drawn.
    if (!m_arrow.m_hObject)
        return;
    dc->BitBlt(to.x, to.y, size.cx, size.cy, &m_memoryDC, m_hot ? kHotArrowX : kNormalArrowX, sourceY,
               SRCCOPY);
}

void CSkinComboBox::DrawFaceText(CDC* dc, CPoint point, bool clipped) {
    const int selection = GetCurSel();
    // With no selection there is no face text.
    if (selection == CB_ERR)
        return;
    CString text;
    GetLBText(selection, text);
    CFont faceFont;
    CreateArialFont(faceFont, FALSE);
    CFont* oldFont = dc->SelectObject(&faceFont);
    dc->SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    // Clipping to the client area is optional; unclipped text may run past the control.
    dc->ExtTextOut(point.x, point.y, clipped ? ETO_CLIPPED : 0, clipped ? &client : nullptr, text,
                   static_cast<UINT>(text.GetLength()), nullptr);
    dc->SelectObject(oldFont);
}
