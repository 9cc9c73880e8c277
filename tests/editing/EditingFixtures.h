#pragma once
// Small fixtures that the editing tests and their helper programs share: a grey picture and an owner of
// the effects dialog that answers nothing.

#include "app/EffectsDialogs.h"
#include "platform/base/WinStructs.h"

#include <cstring>
#include <vector>

// A grey picture of the given size, as a 24-bit DIB.
inline std::vector<BYTE> GreyPicture(int width, int height) {
    const int stride = (3 * width + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height, 0x80);
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

class NoEffectsOwner final : public IEffectsDialogOwner {
public:
    CAdjustImage* GetEffectsTarget() override { return nullptr; }
    void RedrawPreview() override {}
    void UpdateTwoColorsButton() override {}
    void PlayButtonSound(LPCTSTR) override {}
    BOOL ChooseTwoColors(CWnd*, COLORREF&, COLORREF&) override { return FALSE; }
};
