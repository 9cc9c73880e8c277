// The effects dialog: opening, the settings commands, undo, reset, OK and Cancel. The skin is built in
// EffectsDlgSkin.cpp, the strength bar lives in EffectsDlgStrength.cpp.

#include "editing/EffectsDlg.h"

#include "editing/EffModifWnd.h"
#include "editing/EffOrigWnd.h"
#include "editing/EffectImgWnd.h"
#include "editing/EffectsComboBox.h"
#include "image/FileHelpers.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/base/AppServices.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <new>

namespace {

// Control ids of the dialog template; both DoDataExchange and OnCommand depend on them matching
// it.
constexpr UINT kCropId = 1036;
constexpr UINT kResetId = 1037;
constexpr UINT kMirrorId = 1034;
constexpr UINT kRotateId = 1035;
constexpr UINT kTwoColorsId = 1048;
constexpr UINT k256ColorsId = 1049;
constexpr UINT kGrayId = 1050;
constexpr UINT kTrueColorId = 1051;
constexpr UINT kMinusId = 1052;
constexpr UINT kPlusId = 1053;
constexpr UINT kEffectListId = 2045;
// The two undo ids (kUndoId, kUndo2Id) lead to the same handler in OnCommand, as do the two close
// ids (kCloseId, kClose2Id).
constexpr UINT kUndoId = 3;
constexpr UINT kCloseId = 4;
constexpr UINT kUndo2Id = 5;
constexpr UINT kClose2Id = 1045;
// OnCommand swallows this id without any action.
constexpr UINT kAlbumId = 1140;
constexpr UINT kOrigWndId = 1206;
constexpr UINT kModifWndId = 1207;
constexpr UINT kFirstPresetId = 10256;
// A right click of the two-colour button reports this code: it opens the colour choice.
constexpr WORD kSecondClick = 5;

// The original window's rectangle, 206×148. MakeWorkingPicture also scales non-24-bit pictures to
// this size.
constexpr CRect kOrigRect(34, 275, 240, 423);
constexpr CRect kModifRect(295, 95, 774, 482);
constexpr CRect kFirstPresetRect(282, 511, 370, 595);
// Preset tile i sits kPresetStep pixels to the right of tile i-1, so tile 2 spans left 492 to 580.
constexpr int kPresetStep = 105;

// Message ids passed to AppServices().MessageBox: the reset question and the write-back question
// shown on OK.
constexpr UINT kResetQuestion = 213;
constexpr UINT kWriteBackQuestion = 220;

} // namespace

CEffectsDlg::CEffectsDlg(CAdjustImage* picture, CWnd* parent, IEffectsDialogOwner* owner)
    : CDialog(kTemplateId, parent), m_picture(picture), m_owner(owner) {
    // Without a picture, the colours keep their defaults and OnInitDialog cancels the dialog.
    if (picture) {
        m_color1 = picture->GetDarkColor();
        m_color2 = picture->GetLightColor();
    }
}

CEffectsDlg::~CEffectsDlg() = default;

void CEffectsDlg::DoDataExchange(CDataExchange* exchange) {
    // Binds each button member to the template control with its id, so the ids and the template
    // must agree.
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kResetId, m_resetButton);
    DDX_Control(exchange, kCropId, m_cropButton);
    DDX_Control(exchange, kCloseId, m_closeButton2);
    DDX_Control(exchange, kUndo2Id, m_undoButton2);
    DDX_Control(exchange, kPlusId, m_plusButton);
    DDX_Control(exchange, kMinusId, m_minusButton);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kUndoId, m_undoButton);
    DDX_Control(exchange, kRotateId, m_rotateButton);
    DDX_Control(exchange, kMirrorId, m_mirrorButton);
    DDX_Control(exchange, kTrueColorId, m_trueColorButton);
    DDX_Control(exchange, kGrayId, m_grayButton);
    DDX_Control(exchange, kTwoColorsId, m_twoColorsButton);
    DDX_Control(exchange, k256ColorsId, m_256ColorsButton);
    DDX_Control(exchange, kClose2Id, m_closeButton);
}

BOOL CEffectsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    // Centred on the desktop, one pixel lower. A 1920×1080 desktop with an 800×600 dialog gives
    // (560, 241).
    SetWindowPos(nullptr, (desktop.Width() - m_width) / 2, (desktop.Height() - m_height) / 2 + 1, m_width,
                 m_height, SWP_NOZORDER);
    // Every way out of a failed opening leaves the edited picture as it was.
    if (!m_picture || !m_background.Load("EFFEKTE_WND", this) || !MakeWorkingPicture() || !BuildSkin() ||
        !CreateWindows()) {
        m_work.reset();
        EndDialog(IDCANCEL);
        // FALSE after EndDialog: the dialog closes with IDCANCEL, which RunEffectsDialog passes
        // on.
        return FALSE;
    }
    // Follows CreateWindows because it needs the preset windows and the effect list.
    TakePictureState();
    m_cropButton.SetCheck(m_cropOn);
    ShowStrength();
    AddToolTips();
    CWaitCursor wait;
    // The preview is built and fitted once before the dialog shows, under a wait cursor.
    RebuildPreview();
    m_modif->ResetView();
    m_modif->UpdateView();
    return TRUE;
}

bool CEffectsDlg::MakeWorkingPicture() {
    CPictureInfo* source = m_picture->GetOriginalDib();
    if (!source || !source->IsValid())
        return false;
    try {
        m_work = std::make_unique<CWorkBitmap>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_work->SetTwoColors(m_color1, m_color2);
    // The working settings start as a copy of the edited picture's, so edits leave the picture
    // alone until OK writes them.
    m_work->CopyFrom(m_picture);
    if (source->Is24Bit()) {
        m_work->SetOriginalDib(source);
        return true;
    }
    // Other depths are shown from a 24-bit copy at the size of the original window.
    CWaitCursor wait;
    HGLOBAL scaled = source->ScaleToFitHGlobal(CRect(0, 0, kOrigRect.Width(), kOrigRect.Height()),
                                               static_cast<int>(m_color1), static_cast<int>(m_color2));
    // Fails when scaling gives no block or the work bitmap cannot take it.
    return scaled && m_work->SetFromFile(scaled);
}

bool CEffectsDlg::CreateWindows() {
    // Any earlier windows are dropped first, so a repeated call starts from nothing.
    m_orig.reset();
    m_modif.reset();
    try {
        m_orig = std::make_unique<CEffOrigWnd>(this);
        m_modif = std::make_unique<CEffModifWnd>(this);
        if (!m_orig->Create(nullptr, "EffOrigWnd", WS_CHILD | WS_VISIBLE, kOrigRect, this, kOrigWndId) ||
            !m_modif->Create(nullptr, "EffModifWnd", WS_CHILD | WS_VISIBLE, kModifRect, this, kModifWndId))
            return false;
        // Preset ids run on from kFirstPresetId, one per tile. A failed Create stops the loop and
        // fails the whole opening.
        for (int i = 0; i < kPresetCount; ++i) {
            auto& preset = m_presets[static_cast<size_t>(i)];
            preset = std::make_unique<CEffectImgWnd>(this);
            CRect rect = kFirstPresetRect;
            rect.OffsetRect(kPresetStep * i, 0);
            if (!preset->Create(nullptr, "EffItemWnd", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, rect, this,
                                kFirstPresetId + static_cast<UINT>(i)))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CEffectsDlg::TakePictureState() {
    m_colorMode = m_picture->colourMode;
    m_mirror = m_picture->mirror;
    m_rotation = m_picture->rotation;
    bool cropOn = false;
    m_picture->GetCrop(cropOn, m_cropLeft, m_cropRight, m_cropTop, m_cropBottom);
    // The picture's bool crop flag becomes the 0/1 int that the crop button and the rest of the
    // dialog use.
    m_cropOn = cropOn ? 1 : 0;
    CAdjustImage::FillEffectList(m_effectList.get());
    m_effectList->SetCurSel(0);
    // Effect 0 is selected first, so its strength and presets are what appear at opening.
    m_strength = m_work->GetAdjustPercent(0);
    ShowPresets(0);
}

BOOL CEffectsDlg::IsEffectSelected(int effect) const {
    if (!m_effectList || !m_effectList->GetSafeHwnd())
        return FALSE;
    const int selection = m_effectList->GetCurSel();
    // Also FALSE when the list has not been made yet or nothing is selected.
    return selection != CB_ERR && selection == effect;
}

void CEffectsDlg::PushUndo() {
    // Each step clones the whole working settings, and the stack has no limit. Without a working
    // picture, nothing is pushed.
    if (m_work)
        m_undo.emplace_back(m_work->Clone());
}

void CEffectsDlg::RefreshPreview() {
    RepaintPreview();
}

void CEffectsDlg::RepaintPreview() {
    // Does nothing until both the working picture and the preview window exist.
    if (!m_work || !m_modif)
        return;
    RebuildPreview();
    m_modif->UpdateView();
    m_modif->Invalidate(TRUE);
    m_modif->UpdateWindow();
}

void CEffectsDlg::GetCrop(double& left, double& right, double& top, double& bottom) const {
    left = m_cropLeft;
    right = m_cropRight;
    top = m_cropTop;
    bottom = m_cropBottom;
}

void CEffectsDlg::SetCrop(double left, double right, double top, double bottom) {
    m_cropLeft = left;
    m_cropRight = right;
    m_cropTop = top;
    m_cropBottom = bottom;
}

void CEffectsDlg::ShowPresets(int effect) {
    CWaitCursor wait;
    int values[kPresetCount];
    CAdjustImage::GetEffectPresets(effect, values, kPresetCount);
    for (int i = 0; i < kPresetCount; ++i) {
        CEffectImgWnd* preset = m_presets[static_cast<size_t>(i)].get();
        if (!preset)
            continue;
        // A negative preset value hides its tile: values {10, 30, -1, …} leave the third tile
        // hidden.
        if (values[i] < 0) {
            preset->ShowWindow(SW_HIDE);
            continue;
        }
        preset->SetEffect(m_work.get(), effect, values[i]);
        preset->ShowWindow(SW_SHOW);
        preset->Invalidate(TRUE);
    }
}

void CEffectsDlg::WriteGeometry() {
    // The dialog's own rotation, mirror, colour mode and crop are written over the working
    // settings before the repaint.
    m_work->SetRotation(m_rotation);
    m_work->mirror = m_mirror;
    m_work->colourMode = m_colorMode;
    m_work->SetCrop(m_cropOn != 0, m_cropLeft, m_cropRight, m_cropTop, m_cropBottom);
    RepaintPreview();
}

void CEffectsDlg::OnEffectChanged() {
    const int selection = m_effectList->GetCurSel();
    if (selection == CB_ERR)
        return;
    ShowPresets(selection);
    // The undo step is taken before ShowEffect writes the dialog's geometry into the working
    // settings.
    PushUndo();
    ShowEffect(selection);
}

// The strength of the chosen effect, then the dialog's geometry written into the working settings and
// rendered.
void CEffectsDlg::ShowEffect(int selection) {
    m_strength = m_work->GetAdjustPercent(selection);
    ShowStrength();
    InvalidateBar();
    UpdateWindow();
    WriteGeometry();
}

void CEffectsDlg::OnMirror() {
    PlaySound("sfclick.wav");
    PushUndo();
    // Toggles between 0 and 1.
    m_mirror = m_mirror ? 0 : 1;
    m_work->mirror = m_mirror;
    RepaintPreview();
}

void CEffectsDlg::OnRotate() {
    PlaySound("dreh.wav");
    PushUndo();
    // Rotation is in tenths of a degree: a quarter turn adds 900, and 2700 wraps to 0.
    m_rotation = (m_rotation + 900) % 3600;
    m_work->SetRotation(m_rotation);
    RebuildPreview();
    // At zoom 1.0 the turned picture is fitted again. When zoomed in, the shown rectangle is
    // turned in place instead.
    if (m_modif->GetZoom() == 1.0) {
        m_modif->FitScale();
        m_modif->ResetView();
    } else {
        // A quarter turn of the shown rectangle about its centre.
        const CRect old = m_modif->GetPictureRect();
        // For example, old (100, 50, 300, 150) has centre (200, 100), width 200 and height 100.
        // That gives left 150 and top 0, so the new rectangle is (150, 0, 250, 200) before
        // ClampPictureRect.
        const int left = (old.left + old.right) / 2 - (old.bottom - old.top) / 2;
        const int top = (old.top + old.bottom) / 2 - (old.right - old.left) / 2;
        m_modif->SetPictureRect(CRect(left, top, left + old.Height(), top + old.Width()));
        m_modif->ClampPictureRect();
    }
    m_modif->UpdateView();
    m_modif->Invalidate(TRUE);
    m_modif->UpdateWindow();
}

void CEffectsDlg::OnColorMode(int mode) {
    PlaySound("quickcl.wav");
    PushUndo();
    // Modes by button: 0 two colours, 1 gray, 2 256 colours, 3 true colour.
    m_colorMode = mode;
    m_work->colourMode = mode;
    RepaintPreview();
}

void CEffectsDlg::OnChooseColors() {
    COLORREF first = m_work->GetDarkColor();
    COLORREF second = m_work->GetLightColor();
    // Nothing changes without an owner, or when the owner's choice returns false.
    if (!m_owner || !m_owner->ChooseTwoColors(this, first, second))
        return;
    // The colours are kept in every mode, but only two-colour mode 0 takes an undo step and
    // repaints.
    if (m_colorMode == 0)
        PushUndo();
    m_color1 = first;
    m_color2 = second;
    m_work->SetTwoColors(first, second);
    m_twoColorsButton.SetFirstColor(first);
    m_twoColorsButton.SetSecondColor(second);
    m_twoColorsButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    if (m_colorMode == 0)
        RepaintPreview();
}

void CEffectsDlg::OnCrop() {
    PushUndo();
    // The button's check state is read after the click has already changed it.
    m_cropOn = m_cropButton.GetCheck() ? 1 : 0;
    m_work->SetCrop(m_cropOn != 0, m_cropLeft, m_cropRight, m_cropTop, m_cropBottom);
    m_orig->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    m_modif->ResetView();
    RepaintPreview();
}

void CEffectsDlg::OnReset() {
    // Any answer but Yes leaves everything as it was.
    if (AppServices().MessageBox(kResetQuestion, MB_YESNO) != IDYES)
        return;
    // One snapshot, of the state before the reset, so that one undo takes the reset back.
    PushUndo();
    // The size before the reset, kept for RefitIfReshaped to compare against.
    const CSize oldSize = CPreviewPicture::FullSize(*m_work);
    m_colorMode = 3;
    // Back to the defaults; the picture stays the same file, so its path is kept.
    const CString path = m_work->GetFilePath();
    const CAdjustImage defaults(false);
    m_work->CopyFrom(&defaults);
    m_work->SetFilePath(path);
    m_color1 = m_work->GetDarkColor();
    m_color2 = m_work->GetLightColor();
    m_twoColorsButton.SetFirstColor(m_color1);
    m_twoColorsButton.SetSecondColor(m_color2);
    m_twoColorsButton.Invalidate(TRUE);
    m_mirror = 0;
    m_rotation = 0;
    // The full frame: 0 to 1 on both axes.
    SetCrop(0.0, 1.0, 0.0, 1.0);
    m_cropOn = 0;
    InvalidateBar();
    m_cropButton.SetCheck(m_cropOn);
    m_cropButton.Invalidate(TRUE);
    m_orig->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RefitIfReshaped(oldSize);
    const int selection = m_effectList->GetCurSel();
    // With no effect selected, the presets and the strength are not refreshed.
    if (selection == CB_ERR)
        return;
    ShowPresets(selection);
    // ShowEffect writes the reset geometry into the working settings and repaints the preview.
    ShowEffect(selection);
}

void CEffectsDlg::OnUndo() {
    // The tick plays even when there is nothing to undo.
    PlaySound("tick.wav");
    if (m_undo.empty())
        return;
    InvalidateBar();
    UpdateWindow();
    // A reference into the stack's last element, so pop_back must stay after every use of
    // snapshot.
    const CAdjustImage& snapshot = *m_undo.back();
    const CSize oldSize = CPreviewPicture::FullSize(*m_work);
    m_work->CopyFrom(&snapshot);
    bool cropOn = false;
    snapshot.GetCrop(cropOn, m_cropLeft, m_cropRight, m_cropTop, m_cropBottom);
    m_cropOn = cropOn ? 1 : 0;
    m_cropButton.SetCheck(m_cropOn);
    const int selection = m_effectList->GetCurSel();
    // The strength is re-read from the restored settings for the effect currently selected.
    if (selection != CB_ERR)
        m_strength = m_work->GetAdjustPercent(selection);
    m_colorMode = snapshot.colourMode;
    m_mirror = snapshot.mirror;
    m_rotation = snapshot.rotation;
    m_color1 = snapshot.GetDarkColor();
    m_color2 = snapshot.GetLightColor();
    m_twoColorsButton.SetFirstColor(m_color1);
    m_twoColorsButton.SetSecondColor(m_color2);
    // The restored crop frame and colours show at once, so that the frame the user sees is the one a
    // press hits.
    m_twoColorsButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    m_orig->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    ShowStrength();
    RebuildPreview();
    RefitIfReshaped(oldSize);
    m_modif->UpdateView();
    m_modif->Invalidate(TRUE);
    m_modif->UpdateWindow();
    // Only here is the snapshot released.
    m_undo.pop_back();
    InvalidateBar();
    UpdateWindow();
}

// A quarter turn or crop taken back changes the picture's proportions: the preview fits it again.
void CEffectsDlg::RefitIfReshaped(CSize before) {
    // For example, 400×300 before and 300×400 after an undone quarter turn differ, so the view is
    // reset; equal sizes keep the zoom and position.
    const CSize after = CPreviewPicture::FullSize(*m_work);
    if (after.cx != before.cx || after.cy != before.cy)
        m_modif->ResetView();
}

void CEffectsDlg::OnOK() {
    PlaySound("camera2.wav");
    // The two colours count: a change of only them is a change.
    const bool same = m_work->HasSameSettings(m_picture) &&
                      m_work->GetDarkColor() == m_picture->GetDarkColor() &&
                      m_work->GetLightColor() == m_picture->GetLightColor();
    // Nothing changed: the dialog closes with OK, asks nothing and writes nothing, and m_applied
    // stays as it was.
    if (same) {
        EndDialog(IDOK);
        return;
    }
    const int answer = AppServices().MessageBox(kWriteBackQuestion, MB_YESNOCANCEL);
    // Cancel in the question keeps the dialog open.
    if (answer == IDCANCEL)
        return;
    if (answer != IDYES) {
        // No: nothing is written, and the caller must not write either.
        EndDialog(IDCANCEL);
        return;
    }
    CAdjustImage* target = m_owner ? m_owner->GetEffectsTarget() : nullptr;
    // If the owner gives no target, the dialog stays open.
    if (!target)
        return;
    target->CopyFrom(m_work.get());
    // The dialog's own geometry overrides whatever CopyFrom brought over from the working
    // settings.
    target->colourMode = m_colorMode;
    target->mirror = m_mirror;
    target->SetRotation(m_rotation);
    target->SetCrop(m_cropOn != 0, m_cropLeft, m_cropRight, m_cropTop, m_cropBottom);
    {
        CWaitCursor wait;
        target->Rebuild(true);
        m_owner->RedrawPreview();
    }
    // m_applied is set only on this path, after the target has been written and rebuilt.
    m_applied = 1;
    m_owner->UpdateTwoColorsButton();
    EndDialog(IDOK);
}

void CEffectsDlg::OnCancel() {
    PlaySound("tick.wav");
    EndDialog(IDCANCEL);
}

void CEffectsDlg::PlaySound(LPCTSTR fileName) {
    if (m_owner)
        m_owner->PlayButtonSound(fileName);
}

BOOL CEffectsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The command id is the low word of wParam and the notification code is the high word.
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const WORD code = HIWORD(static_cast<DWORD>(wParam));
    if (id == kEffectListId) {
        if (code == CBN_SELCHANGE)
            OnEffectChanged();
        return TRUE;
    }
    if (id == kTwoColorsId) {
        // Code 5 (right click) opens the colour choice; any other code selects two-colour mode 0.
        if (code == kSecondClick)
            OnChooseColors();
        else
            OnColorMode(0);
        return TRUE;
    }
    switch (id) {
    case kMirrorId:
        OnMirror();
        return TRUE;
    case kRotateId:
        OnRotate();
        return TRUE;
    case kCropId:
        OnCrop();
        return TRUE;
    case kResetId:
        OnReset();
        return TRUE;
    case kGrayId:
        OnColorMode(1);
        return TRUE;
    case k256ColorsId:
        OnColorMode(2);
        return TRUE;
    case kTrueColorId:
        OnColorMode(3);
        return TRUE;
    case kPlusId:
        // The strength steps by one within 0 to 100, so 100 plus one stays 100 and 0 minus one
        // stays 0.
        SetStrength(std::min(m_strength + 1, 100));
        return TRUE;
    case kMinusId:
        SetStrength(std::max(m_strength - 1, 0));
        return TRUE;
    case kUndoId:
    case kUndo2Id:
        OnUndo();
        return TRUE;
    case kCloseId:
    case kClose2Id:
        EndDialog(IDCANCEL);
        return TRUE;
    case kAlbumId:
        return TRUE;
    default:
        // Ids not handled here, IDOK and IDCANCEL among them, go on to the base dialog.
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CEffectsDlg::PreTranslateMessage(MSG* message) {
    // Tooltips see mouse messages only when they are relayed here, and only once the tooltip
    // control exists.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(message);
    return CDialog::PreTranslateMessage(message);
}

BOOL CEffectsDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // The focus follows the mouse; over the background it rests on the template's focus holder.
    if (window == this) {
        // Only when the template has that control; otherwise the focus stays where it is.
        if (CWnd* holder = GetDlgItem(kFocusHolderId))
            holder->SetFocus();
    } else if (window) {
        window->SetFocus();
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}

void CEffectsDlg::OnDestroy() {
    CDialog::OnDestroy();
    // m_settings keeps a clone of the working settings, which outlives the dialog's windows.
    if (m_work)
        m_settings.reset(m_work->Clone());
    m_work.reset();
    // Only the original and preview windows are destroyed here, each only while it still has a
    // window.
    for (auto* window : {static_cast<CWnd*>(m_orig.get()), static_cast<CWnd*>(m_modif.get())}) {
        if (window && window->GetSafeHwnd())
            window->DestroyWindow();
    }
    m_orig.reset();
    m_modif.reset();
}
