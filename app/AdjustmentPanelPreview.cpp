// The adjustment panel's preview on the page: a reduced original rendered at each value.
#include "app/AdjustmentPanelPreview.h"

#include "image/PictureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The picture's kept part in pixels of its original.
double KeptExtent(int extent, bool cropOn, double first, double second) {
    return cropOn ? extent * std::abs(second - first) : extent;
}

} // namespace

void CAdjustmentPanelPreview::Begin(const CAdjustImage& picture, CSize shown) {
    End();
    m_kept = std::make_unique<CAdjustImage>(false);
    m_kept->SetAdjustedDib(picture.GetAdjustedDib());
    m_kept->SetRotatedDib(picture.GetRotatedDib());
    CPictureInfo* original = picture.GetOriginalDib();
    if (!original || !original->IsValid() || shown.cx <= 0 || shown.cy <= 0)
        return;
    const int width = original->GetWidth();
    const int height = std::abs(original->GetHeight());
    const double keptWidth = KeptExtent(width, picture.cropOn, picture.cropLeft, picture.cropRight);
    const double keptHeight = KeptExtent(height, picture.cropOn, picture.cropTop, picture.cropBottom);
    if (keptWidth < 1 || keptHeight < 1)
        return;
    // A quarter turn shows the kept width across the canvas's height: either way round is covered.
    const double scale =
        std::max({shown.cx / keptWidth, shown.cy / keptHeight, shown.cx / keptHeight, shown.cy / keptWidth});
    if (scale >= 1.0)
        return;
    const int reducedWidth = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int reducedHeight = std::max(1, static_cast<int>(std::ceil(height * scale)));
    CPictureInfo* reduced = original->ScaleTo24Bit(reducedWidth, reducedHeight);
    if (!reduced)
        return;
    m_preview = std::make_unique<CAdjustImage>(false);
    m_preview->SetOriginalDib(reduced);
    reduced->Release();
}

bool CAdjustmentPanelPreview::Show(CAdjustImage& picture) {
    if (!m_preview)
        return false;
    m_preview->CopyFrom(&picture);
    if (!m_preview->Rebuild(true))
        return false;
    picture.SetAdjustedDib(m_preview->GetAdjustedDib());
    picture.SetRotatedDib(m_preview->GetRotatedDib());
    return true;
}

void CAdjustmentPanelPreview::Restore(CAdjustImage& picture) const {
    if (!m_kept)
        return;
    picture.SetAdjustedDib(m_kept->GetAdjustedDib());
    picture.SetRotatedDib(m_kept->GetRotatedDib());
}

void CAdjustmentPanelPreview::End() {
    m_kept.reset();
    m_preview.reset();
}
