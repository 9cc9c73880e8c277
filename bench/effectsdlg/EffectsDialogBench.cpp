// The effects dialog on the clock, on a picture read from a binary PPM, with the resource module and the
// effects library from PROGRAM_DIR (run with QT_QPA_PLATFORM=offscreen):
//   effects_dialog_bench PROGRAM_DIR IN.ppm step EFFECT CROP ZOOM
//       a strength step: the plus button pressed until the preview is repainted, at the preview's zoom
//       (1 to 8, the picture's middle under the preview's centre), on the whole picture (CROP 0) or its
//       middle third (CROP 1); beside it the full rebuild that such a step made before the preview worked
//       on a reduced original (the rebuild of the working picture and the draw of the preview's part).
//       Prints seconds= and full=, each the median of five.
//   effects_dialog_bench PROGRAM_DIR IN.ppm change ZOOM
//       a change of effect in the list (five presets and the preview) at the preview's zoom. Prints
//       seconds=, the median of five changes to different effects.
//   effects_dialog_bench PROGRAM_DIR IN.ppm effect EFFECT ZOOM
//       one effect of the list at the preview's zoom (the picture's middle under the preview's centre): a
//       strength step (plus, or minus from 100, until the preview is repainted) and a change of effect to
//       it from another one. Prints step= and change=, each the median of five.
//   effects_dialog_bench PROGRAM_DIR IN.ppm oilwidth ZOOM
//       oil paint's strength steps across its brush widths (from 25, 50 and 75 up one and back down) at the
//       preview's zoom, each until the preview is repainted: the steps that paint with another brush, where
//       the strength steps within one width reuse the last painting. Prints seconds=, the higher middle one
//       of the six.
//   effects_dialog_bench PROGRAM_DIR IN.ppm panel
//       a value of the tool-bar brightness panel as the page shows it: the preview rendered on the original
//       reduced to the size the canvas shows the picture (a 1000 x 750 frame) and drawn into that frame;
//       beside it the final-quality rebuild of the whole picture and the same draw, which a value made
//       before. Prints seconds= and full=, each the median of five values.
#include "app/AdjustmentPanelPreview.h"
#include "bench/support/Ppm.h"
#include "editing/EffModifWnd.h"
#include "editing/EffectsComboBox.h"
#include "editing/EffectsDlg.h"
#include "effects/EffectsExports.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/base/AppServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "rastrum/RastrumExports.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr UINT kPlusId = 1053;
constexpr UINT kMinusId = 1052;
constexpr UINT kEffectListId = 2045;
// The preview's zoom commands for 1, 2, 3, 4, 6 and 8.
constexpr UINT kZoomCommands[] = {32785, 32786, 32787, 32788, 0, 32789, 0, 32790};
// The effects the change goes through, each with five presets.
constexpr int kChanges[] = {kAdjustSaturation, kAdjustSharpness, kAdjustEmboss, kAdjustWave, kAdjustOilPaint};

class BenchServices final : public CDefaultAppServices {
public:
    BenchServices(HMODULE resources, HMODULE effects, HMODULE rastrum)
        : m_resources(resources), m_effects(effects), m_rastrum(rastrum) {}
    HMODULE GetResourceModule() override { return m_resources; }
    HMODULE GetEffectsModule() override { return m_effects; }
    HMODULE GetRastrumModule() override { return m_rastrum; }

private:
    HMODULE m_resources;
    HMODULE m_effects;
    HMODULE m_rastrum;
};

class NoOwner final : public IEffectsDialogOwner {
public:
    CAdjustImage* GetEffectsTarget() override { return nullptr; }
    void RedrawPreview() override {}
    void UpdateTwoColorsButton() override {}
    void PlayButtonSound(LPCTSTR) override {}
    BOOL ChooseTwoColors(CWnd*, COLORREF&, COLORREF&) override { return FALSE; }
};

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void Choose(CEffectsDlg& dialog, int effect) {
    dialog.GetEffectList()->SetCurSel(effect);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kEffectListId, CBN_SELCHANGE), 0);
}

// A step as it was made before: the working settings rebuilt on the full original, and the preview's
// part of the result drawn into a picture of the preview's size.
double FullStep(const CEffectsDlg& dialog, int effect, int strength) {
    CAdjustImage full(false);
    full.CopyFrom(dialog.GetWorkBitmap());
    full.SetOriginalDib(dialog.GetWorkBitmap()->GetOriginalDib());
    full.SetAdjustPercent(effect, strength);
    const CEffModifWnd* preview = dialog.GetModifWnd();
    CRect client;
    preview->GetClientRect(&client);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    const double seconds = Seconds([&] {
        full.Rebuild(false);
        const CRect drawn = preview->GetDrawnRect();
        const CPictureInfo* adjusted = full.GetAdjustedDib();
        adjusted->DrawPart(&dc, drawn, CRect(0, 0, adjusted->GetWidth(), adjusted->GetHeight()), SRCCOPY);
    });
    dc.SelectObject(old);
    return seconds;
}

void Zoom(CEffectsDlg& dialog, int zoom) {
    const UINT command = zoom >= 1 && zoom <= 8 ? kZoomCommands[zoom - 1] : 0;
    if (command != 0)
        dialog.GetModifWnd()->SendMessage(WM_COMMAND, command, 0);
}

void MeasureStep(CEffectsDlg& dialog, int effect, int zoom) {
    Choose(dialog, effect);
    Zoom(dialog, zoom);
    std::vector<double> steps, full;
    for (int i = 0; i < kRounds; ++i) {
        steps.push_back(Seconds([&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kPlusId, BN_CLICKED), 0); }));
        full.push_back(FullStep(dialog, effect, dialog.GetStrength() + 1));
    }
    std::printf("seconds=%.6f full=%.6f\n", Median(steps), Median(full));
}

// A step of the strength the way it can go.
void StepStrength(CEffectsDlg& dialog) {
    const UINT key = dialog.GetStrength() < 100 ? kPlusId : kMinusId;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(key, BN_CLICKED), 0);
}

void MeasureEffect(CEffectsDlg& dialog, int effect, int zoom) {
    Choose(dialog, effect);
    Zoom(dialog, zoom);
    std::vector<double> steps, changes;
    for (int i = 0; i < kRounds; ++i)
        steps.push_back(Seconds([&] { StepStrength(dialog); }));
    // From brightness, or to it from saturation.
    const int other = effect == kAdjustBrightness ? kAdjustSaturation : kAdjustBrightness;
    for (int i = 0; i < kRounds; ++i) {
        Choose(dialog, other);
        changes.push_back(Seconds([&] { Choose(dialog, effect); }));
    }
    std::printf("step=%.6f change=%.6f\n", Median(steps), Median(changes));
}

// The strengths at which oil paint's brush takes another width on the next step up.
constexpr int kBrushWidthEnds[] = {25, 50, 75};

void MeasureBrushWidths(CEffectsDlg& dialog, int zoom) {
    Choose(dialog, kAdjustOilPaint);
    Zoom(dialog, zoom);
    std::vector<double> steps;
    for (const int end : kBrushWidthEnds) {
        dialog.SetStrength(end);
        steps.push_back(Seconds([&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kPlusId, BN_CLICKED), 0); }));
        steps.push_back(
            Seconds([&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kMinusId, BN_CLICKED), 0); }));
    }
    std::printf("seconds=%.6f\n", Median(steps));
}

void MeasureChange(CEffectsDlg& dialog, int zoom) {
    Zoom(dialog, zoom);
    std::vector<double> changes;
    for (const int effect : kChanges)
        changes.push_back(Seconds([&] { Choose(dialog, effect); }));
    std::printf("seconds=%.6f\n", Median(changes));
}

// The canvas's frame for the panel's picture.
constexpr CSize kPanelFrame(1000, 750);

void MeasurePanel(CWorkBitmap& picture) {
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, kPanelFrame.cx, kPanelFrame.cy);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetStretchBltMode(COLORONCOLOR);
    const CRect frame(0, 0, kPanelFrame.cx, kPanelFrame.cy);
    picture.Rebuild(true);
    CAdjustmentPanelPreview preview;
    preview.Begin(picture, kPanelFrame);
    std::vector<double> values, full;
    for (int i = 0; i < kRounds; ++i) {
        values.push_back(Seconds([&] {
            picture.SetAdjustPercent(kAdjustBrightness, 60 + i);
            if (preview.Show(picture))
                picture.GetAdjustedDib()->Draw(&dc, frame, SRCCOPY);
        }));
        full.push_back(Seconds([&] {
            picture.SetAdjustPercent(kAdjustBrightness, 40 + i);
            picture.Rebuild(true);
            picture.GetAdjustedDib()->Draw(&dc, frame, SRCCOPY);
        }));
    }
    preview.End();
    dc.SelectObject(old);
    std::printf("seconds=%.6f full=%.6f\n", Median(values), Median(full));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 1;
    const std::string folder = argv[1];
    const std::string mode = argv[3];
    const bool step = mode == "step" && argc == 7;
    const bool panel = mode == "panel" && argc == 4;
    const bool oneEffect = mode == "effect" && argc == 6;
    const bool brushWidths = mode == "oilwidth" && argc == 5;
    if (!step && !panel && !oneEffect && !brushWidths && !(mode == "change" && argc == 5))
        return 1;
    const int zoom = panel ? 1 : std::atoi(argv[step ? 6 : oneEffect ? 5 : 4]);
    QApplication application(argc, argv);
    HMODULE resources = LoadLibrary((folder + "/qz_res.deu").c_str());
    HMODULE effects = LoadLibrary((folder + "/" + kEffectsFileName).c_str());
    HMODULE rastrum = LoadLibrary((folder + "/" + kRastrumFileName).c_str());
    if (!resources || !effects || !rastrum)
        return 3;
    BenchServices services(resources, effects, rastrum);
    SetAppServices(&services);
    AfxSetResourceHandle(resources);

    const std::vector<BYTE> dib = ReadPpmDib(argv[2]);
    CWorkBitmap picture;
    if (dib.empty() || !picture.SetTo(static_cast<DWORD>(dib.size()), dib.data()))
        return 2;
    if (panel) {
        MeasurePanel(picture);
        SetAppServices(nullptr);
        FreeLibrary(rastrum);
        FreeLibrary(effects);
        FreeLibrary(resources);
        return 0;
    }
    if (step && std::atoi(argv[5]) != 0)
        picture.SetCrop(true, 1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3);
    NoOwner owner;
    CEffectsDlg dialog(&picture, nullptr, &owner);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = dialog.GetModifWnd() != nullptr;
        if (opened) {
            if (step)
                MeasureStep(dialog, std::atoi(argv[4]), zoom);
            else if (oneEffect)
                MeasureEffect(dialog, std::atoi(argv[4]), zoom);
            else if (brushWidths)
                MeasureBrushWidths(dialog, zoom);
            else
                MeasureChange(dialog, zoom);
        }
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    SetAppServices(nullptr);
    FreeLibrary(rastrum);
    FreeLibrary(effects);
    FreeLibrary(resources);
    return opened ? 0 : 4;
}
