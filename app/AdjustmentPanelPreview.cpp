// The adjustment panel's preview on the page: a reduced original rendered at each value.
#include "app/AdjustmentPanelPreview.h"

#include "image/DibConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The conversion's true-colour result where the settings allow it, as the rebuild asks for it.
constexpr int kOutKindEither = 1;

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
    if (ShowConverted(picture))
        return true;
    m_preview->CopyFrom(&picture);
    if (!m_preview->Rebuild(true))
        return false;
    picture.SetAdjustedDib(m_preview->GetAdjustedDib());
    picture.SetRotatedDib(m_preview->GetRotatedDib());
    return true;
}

// Settings without effects and rotation: the reduced original, cut once per crop, converted into a picture
// of the last value but one, which the page's picture no longer holds.
bool CAdjustmentPanelPreview::ShowConverted(CAdjustImage& picture) {
    if (picture.effectCount != 0 || picture.rotation % 3600 != 0)
        return false;
    const CPictureInfo* source = ConversionSource(picture);
    OwnedPicture converted = source ? Convert(*source, picture) : nullptr;
    if (!converted)
        return false;
    converted->AddRef(); // the page's picture takes one reference, this object keeps the other
    const OwnedPicture previous(picture.ExchangeAdjustedDib(converted.get()));
    picture.FreeRotatedDib();
    m_spare = std::move(m_shown);
    m_shown = std::move(converted);
    return true;
}

const CPictureInfo* CAdjustmentPanelPreview::ConversionSource(const CAdjustImage& picture) {
    const Crop crop{picture.cropOn != 0, picture.cropLeft, picture.cropTop, picture.cropRight,
                    picture.cropBottom};
    if (!m_cut || !(crop == m_cutCrop)) {
        m_cut = std::make_unique<CAdjustImage>(false);
        m_cut->SetOriginalDib(m_preview->GetOriginalDib());
        m_cut->CopyFrom(&picture);
        m_cut->rotation = 0;
        m_cutCrop = crop;
        if (!m_cut->ApplyAdjustments(false, false))
            m_cut.reset();
    }
    return m_cut ? m_cut->GetAdjustedDib() : nullptr;
}

// The whole source through the conversion, as the rebuild converts it: into the spare picture where it has
// the size and the form the settings give, else into a new one.
OwnedPicture CAdjustmentPanelPreview::Convert(const CPictureInfo& source, CAdjustImage& picture) {
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    if (height <= 0)
        return nullptr;
    const CRect whole(0, 0, width, height);
    OwnedPicture target = std::move(m_spare);
    if (target && target->GetWidth() == width && target->GetHeight() == height &&
        ConvertDibInto(target->GetHeader(), 0, height, source.GetHeader(), whole, &picture, true,
                       CAdjustImage::kSharpenRadius, kOutKindEither, picture.GetDarkColor(),
                       picture.GetLightColor()) >= 0)
        return target;
    HGLOBAL block = ConvertDib(source.GetHeader(), 0, height, whole, width, height, &picture,
                               CAdjustImage::kSharpenRadius, kOutKindEither, picture.GetDarkColor(),
                               picture.GetLightColor());
    return OwnedPicture(block ? picture.ReadFileToMemory(block) : nullptr);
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
    m_cut.reset();
    m_shown.reset();
    m_spare.reset();
}
