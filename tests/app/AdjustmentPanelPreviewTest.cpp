// The adjustment panel's preview keeps its pictures from value to value: each value must still show what
// a rebuild of its settings on the reduced original gives, also after a change of size, depth or crop.
#include "app/AdjustmentPanelPreview.h"

#include "image/PictureInfo.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr CSize kOriginal(90, 60);

// Every pixel different enough that a stale or shifted picture shows.
OwnedPicture TexturedPicture() {
    OwnedPicture picture(CPictureInfo::CreateFilled(kOriginal, RGB(0, 0, 0), 24));
    BYTE* bits = picture->GetBits();
    const int stride = (kOriginal.cx * 3 + 3) / 4 * 4;
    for (int y = 0; y < kOriginal.cy; ++y)
        for (int x = 0; x < kOriginal.cx; ++x) {
            BYTE* pixel = bits + y * stride + x * 3;
            pixel[0] = static_cast<BYTE>(x * 11 + y * 3);
            pixel[1] = static_cast<BYTE>(y * 7);
            pixel[2] = static_cast<BYTE>((x * y) % 251);
        }
    return picture;
}

std::vector<BYTE> DibBytesOrNone(const CPictureInfo* picture) {
    if (!picture)
        return {};
    const auto* bytes = reinterpret_cast<const BYTE*>(picture->GetHeader());
    return {bytes, bytes + picture->GetLength()};
}

// The settings rebuilt on the original reduced to reduced, as the page would show them without the kept
// pictures.
void ExpectShowsRebuild(const CAdjustImage& picture, const CPictureInfo& original, CSize reduced) {
    const OwnedPicture small(original.ScaleTo24Bit(reduced.cx, reduced.cy));
    CAdjustImage expected(false);
    expected.SetOriginalDib(small.get());
    expected.CopyFrom(&picture);
    ASSERT_TRUE(expected.Rebuild(true));
    EXPECT_TRUE(DibBytesOrNone(picture.GetAdjustedDib()) == DibBytesOrNone(expected.GetAdjustedDib()));
    EXPECT_TRUE(DibBytesOrNone(picture.GetRotatedDib()) == DibBytesOrNone(expected.GetRotatedDib()));
}

} // namespace

TEST(AdjustmentPanelPreview, EachValueShowsTheRebuildOfItsSettingsOnTheReducedOriginal) {
    const OwnedPicture original = TexturedPicture();
    CAdjustImage picture(false);
    picture.SetOriginalDib(original.get());
    ASSERT_TRUE(picture.Rebuild(true));
    struct Step {
        const char* name;
        std::function<void(CAdjustImage&)> change;
    };
    const std::vector<Step> steps = {
        {"brightness", [](CAdjustImage& p) { p.SetAdjustPercent(kAdjustBrightness, 70); }},
        {"another brightness", [](CAdjustImage& p) { p.SetAdjustPercent(kAdjustBrightness, 80); }},
        {"contrast", [](CAdjustImage& p) { p.SetAdjustPercent(kAdjustContrast, 30); }},
        {"cropped: a smaller picture",
         [](CAdjustImage& p) {
             p.cropOn = 1;
             p.cropLeft = 0.25;
             p.cropRight = 0.75;
             p.cropTop = 0.1;
             p.cropBottom = 0.9;
         }},
        {"brightness on the crop", [](CAdjustImage& p) { p.SetAdjustPercent(kAdjustBrightness, 20); }},
        {"another crop of the same size",
         [](CAdjustImage& p) {
             p.cropLeft = 0.2;
             p.cropRight = 0.7;
         }},
        {"no crop", [](CAdjustImage& p) { p.cropOn = 0; }},
        {"grey: eight bits", [](CAdjustImage& p) { p.colourMode = 1; }},
        {"two colours", [](CAdjustImage& p) { p.colourMode = 0; }},
        {"brightness in two colours", [](CAdjustImage& p) { p.SetAdjustPercent(kAdjustBrightness, 60); }},
        {"true colour again", [](CAdjustImage& p) { p.colourMode = 3; }},
        {"mirrored and sharpened",
         [](CAdjustImage& p) {
             p.mirror = 1;
             p.SetAdjustPercent(kAdjustSharpness, 90);
         }},
        {"turned", [](CAdjustImage& p) { p.rotation = 300; }},
        {"not turned", [](CAdjustImage& p) { p.rotation = 0; }},
        {"the page rebuilt, then a value",
         [](CAdjustImage& p) {
             p.Rebuild(true);
             p.SetAdjustPercent(kAdjustGamma, 65);
         }},
    };
    // A frame of 30 x 20 (or 20 x 30) covers half the original's size.
    constexpr CSize kShown(30, 20), kReduced(45, 30);
    CAdjustmentPanelPreview preview;
    preview.Begin(picture, kShown);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(picture);
        ASSERT_TRUE(preview.Show(picture));
        ExpectShowsRebuild(picture, *original, kReduced);
    }
    // Another frame: another reduced original, of another size.
    preview.Begin(picture, CSize(36, 24));
    for (const int value : {40, 45}) {
        SCOPED_TRACE(value);
        picture.SetAdjustPercent(kAdjustBrightness, value);
        ASSERT_TRUE(preview.Show(picture));
        ExpectShowsRebuild(picture, *original, CSize(54, 36));
    }
    preview.End();
}
