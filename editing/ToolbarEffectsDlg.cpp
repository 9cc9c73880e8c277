// The adjustment panel: opening in the middle of the desktop, its skin, the bar and the keys, cancel.

#include "editing/ToolbarEffectsDlg.h"

#include "editing/StrengthBar.h"
#include "platform/base/AppServices.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PaintDC.h"
#include "skinart/SkinArt.h"

#include <algorithm>
#include <new>

namespace {

// The child that FocusUnderPointer uses when the pointer is over the panel, passed on each cursor
// update.
constexpr int kToolbarFocusHolderId = 1066;
constexpr int kToolbarMinusId = 1052;
constexpr int kToolbarPlusId = 1053;
constexpr int kLabelId = 2052;
constexpr UINT kOkTip = 140;
// A single bar instance serves value mapping, marker placement, hit tests and painting, so clicks
// and the drawn marker always agree.
constexpr CStrengthBar kToolbarStrengthBar(CToolbarEffectsDlg::kValueBar);
constexpr CRect kLabelRect(112, 50, 143, 67);

} // namespace

CToolbarEffectsDlg::CToolbarEffectsDlg(int value, CWnd* parent, IToolPanelOwner* owner)
    : CDialog(kTemplateId, parent), m_value(value), m_initialValue(value), m_owner(owner) {}

CToolbarEffectsDlg::~CToolbarEffectsDlg() = default;

int CToolbarEffectsDlg::ValueAtX(int x) {
    return kToolbarStrengthBar.ValueAtX(x);
}

int CToolbarEffectsDlg::MarkerX(int value) {
    return kToolbarStrengthBar.MarkerX(value);
}

void CToolbarEffectsDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDCANCEL, m_closeButton);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, kToolbarPlusId, m_plusButton);
    DDX_Control(exchange, kToolbarMinusId, m_minusButton);
}

BOOL CToolbarEffectsDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the four buttons before BuildSkin shapes
    // them.
    CDialog::OnInitDialog();
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    // Centres the panel on the desktop, one pixel lower. For example, a 1920-wide desktop and a
    // 300-wide panel put the left edge at 810.
    SetWindowPos(nullptr, (desktop.Width() - kWidth) / 2, (desktop.Height() - kHeight) / 2 + 1, kWidth,
                 kHeight, SWP_NOZORDER);
    // Without its background the panel ends unapplied.
    if (!m_background.Load("TOOLBAR_EFFECTS", this)) {
        // Returning early leaves no label, skin or tip. Nothing reaches the owner here, because
        // ShowValue has not run.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // A panel whose keys failed stays open without them and without its tip.
    const bool skinned = BuildSkin();
    // The label is made even without a skin. If it fails, m_label stays empty and ShowValue just
    // skips the text.
    CreateLabel();
    if (skinned)
        AddToolTip();
    return TRUE;
}

bool CToolbarEffectsDlg::BuildSkin() {
    using namespace SkinArt;
    // The && stops at the first button that fails, so later buttons keep their plain look.
    return ShapeSkinButton(m_closeButton, {235, 2}, 100, kToolPanelCloseShape, "TOOLBAR_EFFECTS_CLOSEU",
                           "TOOLBAR_EFFECTS_CLOSED", "TOOLBAR_EFFECTS_CLOSEF") &&
           ShapeSkinButton(m_okButton, {227, 53}, 50, kToolPanelOkShape, "EINSTELLUNGEN_OKU",
                           "EINSTELLUNGEN_OKD", "EINSTELLUNGEN_OKF") &&
           // Pressed and focused, minus shows the effects dialog's minus.
           ShapeSkinButton(m_minusButton, {82, 44}, 100, kToolPanelMinusShape, "TOOLBAR_EFFECTS_MINUSU",
                           "EFFECTS_MINUSD", "EFFECTS_MINUSF") &&
           ShapeSkinButton(m_plusButton, {147, 44}, 100, kToolPanelPlusShape, "TOOLBAR_EFFECTS_PLUSU",
                           "TOOLBAR_EFFECTS_PLUSD", "TOOLBAR_EFFECTS_PLUSF");
}

bool CToolbarEffectsDlg::CreateLabel() {
    try {
        m_label = std::make_unique<CTransparentStatic>(-12, RGB(255, 255, 255), "Arial",
                                                       DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_label->SetStyle(TRUE, kLabelRect.left, kLabelRect.top, m_background.GetDC());
    if (!m_label->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kLabelRect, this, kLabelId)) {
        // Dropping the object makes ShowValue and OnDestroy treat the label as absent.
        m_label.reset();
        return false;
    }
    CString text;
    text.Format("%d", m_value);
    m_label->SetText(text);
    return true;
}

void CToolbarEffectsDlg::AddToolTip() {
    if (!m_toolTip.Create(this))
        return;
    m_toolTip.Activate(TRUE);
    // The tip's text lives in the text module.
    AfxSetResourceHandle(AppServices().GetTextModule());
    m_toolTip.AddTool(&m_okButton, kOkTip);
    // Switching back is required, or later resource loads would come from the text module.
    AfxSetResourceHandle(AppServices().GetResourceModule());
}

// UpdateWindow repaints the moved marker at once, before the owner hears of the new value.
void CToolbarEffectsDlg::ShowValue() {
    if (m_label) {
        CString text;
        text.Format("%d", m_value);
        m_label->SetText(text);
    }
    kToolbarStrengthBar.Invalidate(this);
    UpdateWindow();
    if (m_owner)
        m_owner->SetAdjustmentValue(m_value);
}

BOOL CToolbarEffectsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(static_cast<DWORD>(wParam)) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case kToolbarMinusId:
        // Values stay within 0..100. At the limit the value does not change, but the owner is
        // still told again.
        m_value = std::max(m_value - 1, 0);
        ShowValue();
        return TRUE;
    case kToolbarPlusId:
        m_value = std::min(m_value + 1, 100);
        ShowValue();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CToolbarEffectsDlg::OnCancel() {
    // The owner gets the opening value back before the panel closes, so any live change is undone.
    m_value = m_initialValue;
    ShowValue();
    EndDialog(IDCANCEL);
}

void CToolbarEffectsDlg::OnLButtonDown(UINT flags, CPoint point) {
    // Only the press counts: the bar does not follow a drag.
    if (kToolbarStrengthBar.Contains(point)) {
        m_value = ValueAtX(point.x);
        ShowValue();
    }
    CDialog::OnLButtonDown(flags, point);
}

BOOL CToolbarEffectsDlg::PreTranslateMessage(MSG* message) {
    // The tip gets mouse messages only if its window was created; a failed skin or Create leaves
    // it out.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(message);
    return CDialog::PreTranslateMessage(message);
}

void CToolbarEffectsDlg::OnPaint() {
    CPaintDC dc(this);
    m_background.Paint(&dc, kWidth, kHeight);
    kToolbarStrengthBar.PaintMarker(&dc, m_value);
}

BOOL CToolbarEffectsDlg::OnEraseBkgnd(CDC* /*dc*/) {
    // The whole background is drawn in OnPaint, so the default erase is skipped.
    return TRUE;
}

LRESULT CToolbarEffectsDlg::OnNcHitTest(CPoint point) {
    // The borderless panel moves by everything but its bar.
    return kToolbarStrengthBar.IsUnder(this, point) ? CDialog::OnNcHitTest(point) : HTCAPTION;
}

BOOL CToolbarEffectsDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    FocusUnderPointer(this, window, kToolbarFocusHolderId);
    return CDialog::OnSetCursor(window, hitTest, message);
}

void CToolbarEffectsDlg::OnDestroy() {
    // The child window is destroyed while the dialog still exists, and only then is the object
    // freed.
    if (m_label && m_label->GetSafeHwnd())
        m_label->DestroyWindow();
    m_label.reset();
    CDialog::OnDestroy();
}
