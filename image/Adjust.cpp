/*
 * Holds one picture's adjustment settings: tone values, an effect list, crop fractions, mirror and
 * rotation, a stack of red-eye regions, and the view's zoom and shift. Construction zeroes the
 * object, then InitSettings frees every effect slot before ResetSettings sets defaults. Red-eye
 * regions form a stack whose top is currentRegion; the shape calls act on that top. Rectangles are
 * fractions of the picture, 0..1, and move between image and view space by a mirror and whole
 * quarter turns.
 */
#include "image/Adjust.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// Whole quarter turns of a rotation in tenths of a degree, 0..3.
int WholeQuarterTurns(int rotation) {
    // Division truncates toward zero and % keeps the sign, so the +4 and second %4 fold negatives
    // back: -900 gives -1, then 3; 2700 gives 3; 1350 gives 1.
    return ((rotation / 900) % 4 + 4) % 4;
}

} // namespace

ADJUST::ADJUST() {
    // Zeroing the whole object first fixes the padding bytes too.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    InitSettings();
}

void ADJUST::InitSettings() {
    // An id of -1 marks a free slot; ResetSettings clears effectCount but leaves the slots as they
    // are.
    for (EffectEntry& entry : effects)
        entry = {-1, 0};
    ResetSettings();
}

void ADJUST::ResetSettings() {
    brightness = 0.0f;
    contrast = 1.0f;
    gamma = 1.0f;
    saturation = 1.0f;
    sharpness = 0.0f;
    effectCount = 0;
    sharpen = 1;
    colourMode = 3;
    mirror = 0;
    flip = 0;
    rotation = 0;
    cropOn = 0;
    cropLeft = 0.0;
    cropRight = 1.0;
    cropTop = 0.0;
    cropBottom = 1.0;
    // Only region 0 gets a default shape, a centred box from 0.35 to 0.65; other slots keep what
    // they held, which readers never see because they stop at currentRegion, reset here to 0.
    redEye[0].left = 0.35;
    redEye[0].top = 0.35;
    redEye[0].right = 0.65;
    redEye[0].bottom = 0.65;
    redEye[0].colour = 50;
    currentRegion = 0;
    shiftX = 0;
    shiftY = 0;
    zoom = 100;
}

void ADJUST::ClampViewSettings() {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    shiftX = std::clamp(shiftX, -kMaxShift, kMaxShift);
    shiftY = std::clamp(shiftY, -kMaxShift, kMaxShift);
}

bool ADJUST::SettingsEqual(const ADJUST& other) const {
    // Zoom, shift and the effect slots past the first take no part in the comparison.
    if (colourMode != other.colourMode || brightness != other.brightness || saturation != other.saturation ||
        contrast != other.contrast || gamma != other.gamma || sharpness != other.sharpness)
        return false;
    if (effectCount != other.effectCount)
        return false;
    if (effectCount != 0 && effects[0] != other.effects[0])
        return false;
    if (cropOn != other.cropOn || cropLeft != other.cropLeft || cropRight != other.cropRight ||
        cropTop != other.cropTop || cropBottom != other.cropBottom)
        return false;
    if (mirror != other.mirror || rotation != other.rotation || currentRegion != other.currentRegion)
        return false;
    // Regions above the stack top are ignored; the clamp keeps the loop inside redEye whatever
    // currentRegion holds.
    const int lastRegion = std::clamp(currentRegion, 0, kRedEyeSlots - 1);
    for (int i = 0; i <= lastRegion; ++i) {
        if (redEye[i] != other.redEye[i])
            return false;
    }
    return true;
}

void ADJUST::SetCrop(bool on, double left, double right, double top, double bottom) {
    cropOn = on ? 1 : 0;
    cropLeft = left;
    cropRight = right;
    cropTop = top;
    cropBottom = bottom;
}

void ADJUST::GetCrop(bool& on, double& left, double& right, double& top, double& bottom) const {
    on = cropOn != 0;
    left = cropLeft;
    right = cropRight;
    top = cropTop;
    bottom = cropBottom;
}

void ADJUST::SetCurrentShapeEntry(double left, double right, double top, double bottom) {
    // currentRegion indexes redEye unchecked; Push and Pop keep it within 0..kRedEyeSlots-1.
    RedEyeRegion& region = redEye[currentRegion];
    region.left = left;
    region.right = right;
    region.top = top;
    region.bottom = bottom;
}

void ADJUST::GetCurrentShapeEntry(double& left, double& right, double& top, double& bottom,
                                  bool toView) const {
    const RedEyeRegion& region = redEye[currentRegion];
    left = region.left;
    right = region.right;
    top = region.top;
    bottom = region.bottom;
    if (toView)
        ImageToViewRect(left, right, top, bottom);
}

void ADJUST::SetCurrentShapeColor(COLORREF colour) {
    redEye[currentRegion].colour = colour;
}

void ADJUST::ImageToViewRect(double& left, double& right, double& top, double& bottom) const {
    // Mirroring comes first, so rotation acts on the mirrored rectangle; ViewToImageRect undoes
    // the steps in reverse order.
    if (mirror)
        std::tie(left, right) = std::pair(1 - right, 1 - left);
    const double l = left, r = right, t = top, b = bottom;
    switch (WholeQuarterTurns(rotation)) {
    case 1:
        // A quarter turn maps l=0.1, r=0.3, t=0.2, b=0.4 to left 0.2, right 0.4, top 0.7, bottom
        // 0.9.
        std::tie(left, right, top, bottom) = std::tuple(t, b, 1 - r, 1 - l);
        break;
    case 2:
        std::tie(left, right, top, bottom) = std::tuple(1 - r, 1 - l, 1 - b, 1 - t);
        break;
    case 3:
        std::tie(left, right, top, bottom) = std::tuple(1 - b, 1 - t, l, r);
        break;
    default:
        break;
    }
}

void ADJUST::ViewToImageRect(double& left, double& right, double& top, double& bottom) const {
    const double l = left, r = right, t = top, b = bottom;
    switch (WholeQuarterTurns(rotation)) {
    case 1:
        // Each turn here is the inverse of the same case in ImageToViewRect: the view rectangle
        // 0.2, 0.4, 0.7, 0.9 comes back to 0.1, 0.3, 0.2, 0.4.
        std::tie(left, right, top, bottom) = std::tuple(1 - b, 1 - t, l, r);
        break;
    case 2:
        std::tie(left, right, top, bottom) = std::tuple(1 - r, 1 - l, 1 - b, 1 - t);
        break;
    case 3:
        std::tie(left, right, top, bottom) = std::tuple(t, b, 1 - r, 1 - l);
        break;
    default:
        break;
    }
    if (mirror)
        std::tie(left, right) = std::pair(1 - right, 1 - left);
}

void ADJUST::PushShapeEntry() {
    if (currentRegion >= kRedEyeSlots - 1)
        return;
    ++currentRegion;
    // A new region starts as a copy of the one below it.
    redEye[currentRegion] = redEye[currentRegion - 1];
}

void ADJUST::PopShapeEntry() {
    if (currentRegion <= 0)
        return;
    --currentRegion;
    // The region returned to takes the popped region's values, so Pop drops a slot but keeps the
    // latest shape.
    redEye[currentRegion] = redEye[currentRegion + 1];
}
