#pragma once
// CAdjustmentPanelPreview: while the tool-bar adjustment panel is open, the page shows its picture rendered
// on an original reduced to the size the canvas shows it, so that a value costs about as much as the
// canvas has pixels. The pictures the page showed before are kept: a panel that closes without a change
// puts them back instead of rendering the full picture again. Values that only change the conversion are
// converted into pictures kept from value to value, as fresh memory costs more than the conversion.

#include "image/AdjustImage.h"
#include "image/PictureInfo.h"
#include "platform/base/Geometry.h"

#include <memory>

class CAdjustmentPanelPreview {
public:
    // Keeps the picture's adjusted and rotation-mask pictures and reduces its original so that the kept
    // part (after the crop) covers shown pixels in either orientation. Nothing is reduced when the
    // picture is shown at its own size or larger.
    void Begin(const CAdjustImage& picture, CSize shown);
    // The picture's settings rendered on the reduced original, shown in the picture in place of its own
    // result; false without a reduced original or a result (the caller renders the picture itself).
    bool Show(CAdjustImage& picture);
    // The pictures kept at Begin back into the picture, whose settings are those of Begin again.
    void Restore(CAdjustImage& picture) const;
    // Frees what Begin made.
    void End();

private:
    // The crop that the conversion's source was cut with.
    struct Crop {
        bool on = false;
        double left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Crop&) const = default;
    };

    bool ShowConverted(CAdjustImage& picture);
    const CPictureInfo* ConversionSource(const CAdjustImage& picture);
    OwnedPicture Convert(const CPictureInfo& source, CAdjustImage& picture);

    // The adjusted and rotation-mask pictures the page showed at Begin.
    std::unique_ptr<CAdjustImage> m_kept;
    // The settings on the reduced original; null when nothing is reduced.
    std::unique_ptr<CAdjustImage> m_preview;
    // The reduced original cut by the crop, for settings without effects and rotation, and its crop.
    std::unique_ptr<CAdjustImage> m_cut;
    Crop m_cutCrop;
    // A reference to the picture last put into the page's picture, which holds nothing else of it, and
    // the one before, free for the next value.
    OwnedPicture m_shown;
    OwnedPicture m_spare;
};
