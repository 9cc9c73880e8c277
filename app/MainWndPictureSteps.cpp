// The move pad and the adjustment panel: the record pushed before each opens, and the steps and values
// they send back while open. While the panel is open the page shows a preview rendered at the size the
// canvas shows the picture; the full picture is rendered once when the panel closes with a change.
#include "app/EffectsDialogs.h"
#include "app/MainWnd.h"
#include "app/VellumcraftApp.h"
#include "page/DrawImage.h"
#include "page/EffOb.h"
#include "page/PreviewWnd.h"
#include "page/ShiftZoomOb.h"
#include "platform/base/AppServices.h"
#include "platform/base/MessageBeep.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr UINT kToolbarEffectFirstId = 2090;
constexpr int kUnzoomedPercent = 100;

// The pad's step sizes: the program's settings, 1 each (their default) without the program.
struct PadSteps {
    int zoom = 1;
    int shift = 1;
    int rotate = 1;
};

PadSteps ReadPadSteps() {
    const CVellumcraftApp* app = GetVellumcraftApp();
    return app ? PadSteps{app->GetZoomStep(), app->GetShiftStep(), app->GetRotateStep()} : PadSteps{};
}

} // namespace

void CMainWnd::OnMove() {
    IEffectsDialogs* dialogs = GetEffectsDialogs();
    if (!dialogs)
        return;
    const PictureTarget target = GetCurrentTarget();
    if (!target.picture)
        return;
    const CAdjustImage& picture = *target.picture;
    AddUndo(new CShiftZoomOb(picture.shiftX, picture.shiftY, picture.rotation, picture.zoom, target.index));
    CRect canvas;
    if (m_previewWnd && m_previewWnd->GetSafeHwnd())
        m_previewWnd->GetWindowRect(&canvas);
    const PadSteps steps = ReadPadSteps();
    dialogs->RunMoveDlg(steps.zoom, steps.shift, steps.rotate, this, canvas, &m_editingOwner);
}

void CMainWnd::StepPicture(int shiftX, int shiftY, int zoom, int rotation) {
    const PictureTarget target = GetStepTarget(true);
    if (!target.picture)
        return;
    CAdjustImage& picture = *target.picture;
    const int newZoom = picture.zoom + zoom;
    if (newZoom < ADJUST::kMinZoom || newZoom > ADJUST::kMaxZoom) {
        MessageBeep(0xFFFFFFFF);
        RedrawTarget(target);
        return;
    }
    picture.zoom = newZoom;
    picture.shiftX += shiftX;
    picture.shiftY += shiftY;
    if (rotation != 0)
        picture.SetRotation(picture.rotation + rotation);
    RedrawTarget(target);
    SetModified(TRUE);
}

void CMainWnd::DecreasePictureOffsetX() {
    StepPicture(-ReadPadSteps().shift, 0, 0, 0);
}

void CMainWnd::IncreasePictureOffsetX() {
    StepPicture(ReadPadSteps().shift, 0, 0, 0);
}

void CMainWnd::DecreasePictureOffsetY() {
    StepPicture(0, -ReadPadSteps().shift, 0, 0);
}

void CMainWnd::IncreasePictureOffsetY() {
    StepPicture(0, ReadPadSteps().shift, 0, 0);
}

void CMainWnd::IncreasePictureZoom() {
    StepPicture(0, 0, ReadPadSteps().zoom, 0);
}

void CMainWnd::DecreasePictureZoom() {
    StepPicture(0, 0, -ReadPadSteps().zoom, 0);
}

void CMainWnd::IncreasePictureRotation() {
    StepPicture(0, 0, 0, ReadPadSteps().rotate);
}

void CMainWnd::DecreasePictureRotation() {
    StepPicture(0, 0, 0, -ReadPadSteps().rotate);
}

void CMainWnd::OnToolbarEffectCommand(UINT id) {
    OnToolbarEffect(static_cast<int>(id - kToolbarEffectFirstId));
}

void CMainWnd::OnToolbarEffect(int adjustment) {
    m_currentAdjustment = adjustment;
    IEffectsDialogs* dialogs = GetEffectsDialogs();
    if (!dialogs)
        return;
    const PictureTarget target = GetCurrentTarget();
    if (!target.picture)
        return;
    const int percent = target.picture->GetAdjustPercent(adjustment);
    CAdjustImage* opening = target.picture->Clone();
    AddUndo(new CEffOb(opening, target.index));
    m_panelPreview.Begin(*target.picture, ShownPictureSize(target));
    const bool cancelled = dialogs->RunToolbarEffectsDlg(percent, this, &m_editingOwner) == IDCANCEL;
    // The panel's percent cannot hit every stored value again: cancel puts the opening settings back.
    if (cancelled)
        target.picture->CopyFrom(opening);
    if (target.picture->HasSameSettings(opening)) {
        m_panelPreview.Restore(*target.picture);
    } else {
        CWaitCursor wait;
        target.picture->Rebuild(true);
    }
    m_panelPreview.End();
    RedrawPreview();
}

void CMainWnd::SetAdjustmentValue(int value) {
    const PictureTarget target = GetStepTarget(false);
    if (!target.picture || m_currentAdjustment < 0)
        return;
    target.picture->SetAdjustPercent(m_currentAdjustment, value);
    if (!m_panelPreview.Show(*target.picture))
        target.picture->Rebuild(true);
    RedrawPreview();
    SetModified(TRUE);
}

// Where the canvas shows the picture: the object's rectangle grown by its zoom percent in edit mode; in
// normal mode the canvas, which holds the page, grown by the zoom's pixels on each side.
CSize CMainWnd::ShownPictureSize(const PictureTarget& target) const {
    const auto* canvas = dynamic_cast<const CPreviewWnd*>(m_previewWnd);
    if (!canvas || !canvas->GetSafeHwnd())
        return {};
    const int zoom = std::max(target.picture->zoom, kUnzoomedPercent);
    if (target.object) {
        const CRect shown = canvas->ObjectToWindow(target.object->GetPosition());
        return {static_cast<int>(std::int64_t{shown.Width()} * zoom / kUnzoomedPercent),
                static_cast<int>(std::int64_t{shown.Height()} * zoom / kUnzoomedPercent)};
    }
    CRect client;
    canvas->GetClientRect(&client);
    const int grow = 2 * (zoom - kUnzoomedPercent);
    return {client.Width() + grow, client.Height() + grow};
}
