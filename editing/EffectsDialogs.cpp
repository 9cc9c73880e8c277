// Runs the image editing dialogs for the main window and hands their results back.

#include "editing/EffectsDialogs.h"

#include "editing/EffectsDlg.h"
#include "editing/MoveDlg.h"
#include "editing/PreviewSaveFileDlg.h"
#include "editing/SetColorDlg.h"
#include "editing/ToolbarEffectsDlg.h"
#include "image/AdjustImage.h"

INT_PTR CEffectsDialogs::RunEffectsDialog(CAdjustImage* picture, CWnd* parent, IEffectsDialogOwner* owner,
                                          EffectsDialogResult* result, CAdjustImage* settings) {
    CEffectsDlg dialog(picture, parent, owner);
    const INT_PTR answer = dialog.DoModal();
    // A failed DoModal (-1) is reported as IDCANCEL. result and settings are filled only after OK.
    if (answer != IDOK)
        return answer == -1 ? IDCANCEL : answer;
    if (result) {
        result->applied = dialog.IsApplied();
        result->colourMode = dialog.GetColorMode();
        result->mirror = dialog.GetMirror();
        result->rotation = dialog.GetRotation();
        result->firstColour = dialog.GetColor1();
        result->secondColour = dialog.GetColor2();
        result->cropOn = dialog.GetCropEnabled();
        result->cropLeft = dialog.GetCropValueA();
        result->cropRight = dialog.GetCropValueB();
        result->cropTop = dialog.GetCropValueC();
        result->cropBottom = dialog.GetCropValueD();
    }
    // The copy is made only when the caller passed settings and the dialog has work settings to
    // give.
    if (settings && dialog.GetWorkSettings())
        settings->CopyFrom(dialog.GetWorkSettings());
    return answer;
}

INT_PTR CEffectsDialogs::RunMoveDlg(int zoomStep, int shiftStep, int rotateStep, CWnd* parent,
                                    const RECT& canvas, IMovePadOwner* owner) {
    CMoveDlg pad(zoomStep, shiftStep, rotateStep, parent, canvas, owner);
    const INT_PTR answer = pad.DoModal();
    // As in the other runners, -1 from DoModal becomes IDCANCEL.
    return answer == -1 ? IDCANCEL : answer;
}

INT_PTR CEffectsDialogs::RunToolbarEffectsDlg(int percent, CWnd* parent, IToolPanelOwner* owner) {
    CToolbarEffectsDlg panel(percent, parent, owner);
    const INT_PTR answer = panel.DoModal();
    return answer == -1 ? IDCANCEL : answer;
}

INT_PTR CEffectsDialogs::RunSetColorDlg(COLORREF& first, COLORREF& second, CWnd* parent) {
    CSetColorDlg dialog(first, second, parent);
    const INT_PTR answer = dialog.DoModal();
    // first and second change only on OK; otherwise they keep the caller's colours.
    if (answer != IDOK)
        return answer == -1 ? IDCANCEL : answer;
    first = dialog.GetFirstColor();
    second = dialog.GetSecondColor();
    return answer;
}

INT_PTR CEffectsDialogs::RunSavePictureDialog(const SavePictureRequest& request, CWnd* parent,
                                              SavePictureChoice& choice) {
    // Uses "bmp" as the default extension, hides the read-only box and asks before overwriting.
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, request.filter,
                               parent);
    // This pointer refers to request.folder's buffer, which lives for the whole call and so
    // through DoModal.
    dialog.m_ofn.lpstrInitialDir = request.folder.GetString();
    dialog.SetWidth(request.width);
    dialog.SetHeight(request.height);
    // Width over height: 1600×1200 gives 1.333. A height of 0 gives 1.0 rather than a division by
    // zero.
    dialog.SetAspectRatio(request.height > 0 ? static_cast<double>(request.width) / request.height : 1.0);
    dialog.SetColorsUsed(request.colorsUsed);
    // Any answer but OK, -1 included, becomes IDCANCEL and leaves choice untouched.
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    choice.path = dialog.GetPathName();
    choice.bitsPerPixel = dialog.GetColorDepth();
    choice.preset = dialog.GetPreset();
    choice.resampleMode = dialog.GetResampleMode();
    // The chosen size is worked out against the request's original width and height.
    dialog.GetResultSize(choice.size, request.width, request.height);
    return IDOK;
}
