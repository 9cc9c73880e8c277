/*
 * Tests the zoom arithmetic and the pictures rendered at a zoom. ComputeZoomLayout takes a frame
 * size, picture size, shift, zoom and rounding, and gives the destination rect in the frame, the
 * source rect in the picture and the source's first row from the bottom; its cases are checked
 * value by value. RenderZoomed, RenderZoomedOwnSize and RenderZoomedMasked give 24-bit pictures of
 * the frame's size, checked pixel by pixel against the background and CoordinatesPicture's pixels.
 * CreateThumbnail fits a source into the middle of a thumbnail.
 */
#include "image/PictureInfo.h"
#include "image/ZoomLayout.h"
#include "tests/image/DibBuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Picture = std::unique_ptr<CPictureInfo>;

// The same colour twice: as the COLORREF the render calls take, which has blue in the high byte,
// and as 0xRRGGBB, the form in which pixels read back.
constexpr COLORREF kRenderBackground = RGB(0x33, 0x66, 0x99);
constexpr unsigned kBackgroundRgb = 0x336699;

struct LayoutCase {
    const char* name;
    CSize frame, picture;
    // Offset of the shown picture in frame pixels. Positive y moves it down, so (30, -10) moves it
    // right and up.
    CPoint shift;
    // Percent of the frame, not of the picture: at 100 the picture fills the whole frame, as
    // FullFrameAtZoom100 stretches 40 x 20 over 100 x 50.
    int zoom;
    SourceRounding rounding;
    CRect dest, source;
    // In every case the picture height minus the source's bottom, the row bottom-up DIBs store
    // first: 7 - 4 = 3 in MaskedRoundsDown, 100 - 75 = 25 at zoom 200.
    int sourceY;
};

class ZoomLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ZoomLayoutTest, DestinationAndSource) {
    const LayoutCase& c = GetParam();
    // At a huge shift and zoom 10000 the products exceed int, yet the expected rects stay pinned
    // to the frame's edges and empty.
    const ZoomLayout layout = ComputeZoomLayout(c.frame, c.picture, c.shift, c.zoom, c.rounding);
    EXPECT_EQ(layout.dest, c.dest);
    EXPECT_EQ(layout.source, c.source);
    EXPECT_EQ(layout.sourceY, c.sourceY);
}

// Zoom 200 makes the picture 200 wide, so the frame sees display 50..150, source 25..75. Zoom 300
// spreads 7 pixels over 9, so the frame shows display 3..6, source 7/3 ≈ 2.33 to 14/3 ≈ 4.67.
// Shift (30, -10) starts the dest at x 30 and ends it at y 90, and the source loses 30 columns on
// the right and its top 10 rows.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomLayoutTest,
                         testing::Values(LayoutCase{"FullFrameAtZoom100",
                                                    {100, 50},
                                                    {40, 20},
                                                    {0, 0},
                                                    100,
                                                    SourceRounding::Nearest,
                                                    {0, 0, 100, 50},
                                                    {0, 0, 40, 20},
                                                    0},
                                         // Zoom 200: the frame shows the middle half of the picture each way.
                                         LayoutCase{"MiddleHalfAtZoom200",
                                                    {100, 100},
                                                    {100, 100},
                                                    {0, 0},
                                                    200,
                                                    SourceRounding::Nearest,
                                                    {0, 0, 100, 100},
                                                    {25, 25, 75, 75},
                                                    25},
                                         // Zoom 50: the whole picture in the middle quarter of the frame.
                                         LayoutCase{"QuarterAtZoom50",
                                                    {100, 100},
                                                    {10, 10},
                                                    {0, 0},
                                                    50,
                                                    SourceRounding::Nearest,
                                                    {25, 25, 75, 75},
                                                    {0, 0, 10, 10},
                                                    0},
                                         LayoutCase{"ShiftMovesAndClips",
                                                    {100, 100},
                                                    {100, 100},
                                                    {30, -10},
                                                    100,
                                                    SourceRounding::Nearest,
                                                    {30, 0, 100, 90},
                                                    {0, 10, 70, 100},
                                                    0},
                                         LayoutCase{"ShiftBeyondTheFrameLeavesNothing",
                                                    {100, 100},
                                                    {100, 100},
                                                    {250, 0},
                                                    100,
                                                    SourceRounding::Nearest,
                                                    {100, 0, 100, 100},
                                                    {0, 0, 0, 100},
                                                    0},
                                         LayoutCase{"HugeShiftStaysInRange",
                                                    {100, 100},
                                                    {100, 100},
                                                    {-2000000000, 2000000000},
                                                    10000,
                                                    SourceRounding::Nearest,
                                                    {0, 100, 0, 100},
                                                    {100, 0, 100, 0},
                                                    100},
                                         // Thirds of a 7-pixel picture in a 3-pixel frame: 7/3 rounds down or
                                         // to the nearest pixel.
                                         LayoutCase{"MaskedRoundsDown",
                                                    {3, 3},
                                                    {7, 7},
                                                    {0, 0},
                                                    300,
                                                    SourceRounding::Down,
                                                    {0, 0, 3, 3},
                                                    {2, 2, 4, 4},
                                                    3},
                                         LayoutCase{"PlainRoundsToNearest",
                                                    {3, 3},
                                                    {7, 7},
                                                    {0, 0},
                                                    300,
                                                    SourceRounding::Nearest,
                                                    {0, 0, 3, 3},
                                                    {2, 2, 5, 5},
                                                    2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected values below read CoordinatesPicture's pixel (x, y) as x in red, y in green and 7
// in blue.
TEST(RenderZoomed, ZoomEdgeCases) {
    const Picture picture = CoordinatesPicture(8, 8);
    const CRect frame(0, 0, 8, 8);

    const Picture full(picture->RenderZoomed(frame, {0, 0}, 100, kRenderBackground));
    EXPECT_EQ(AllPixelsOf(*full), AllPixelsOf(*picture)) << "zoom 100 fills the frame";

    // A zoom of 0 or below still gives a picture, filled with background only, unlike the null
    // results of RefusedWithoutPictureOrFrame.
    for (const int nothing : {0, -50}) {
        const Picture empty(picture->RenderZoomed(frame, {0, 0}, nothing, kRenderBackground));
        ASSERT_TRUE(empty);
        EXPECT_EQ(AllPixelsOf(*empty), std::vector<unsigned>(64, kBackgroundRgb)) << nothing;
    }

    // A shift of 9 moves the whole picture past the 8-pixel frame.
    const Picture away(picture->RenderZoomed(frame, {9, 0}, 100, kRenderBackground));
    EXPECT_EQ(AllPixelsOf(*away), std::vector<unsigned>(64, kBackgroundRgb)) << "a shift beyond the frame";

    // Zoom 200 shows source 2..6 each way with each pixel twice: frame (x, y) shows source (2 +
    // x/2, 2 + y/2), e.g. (5, 0) shows (4, 2).
    const Picture doubled(picture->RenderZoomed(frame, {0, 0}, 200, kRenderBackground));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelOf(*doubled, x, y),
                      static_cast<unsigned>((2 + x / 2) << 16 | (2 + y / 2) << 8 | 7));
    }

    // A zoom far past the limit renders exactly as kMaxRenderZoom does.
    const Picture huge(picture->RenderZoomed(frame, {0, 0}, 2000000000, kRenderBackground));
    const Picture limit(picture->RenderZoomed(frame, {0, 0}, kMaxRenderZoom, kRenderBackground));
    EXPECT_EQ(AllPixelsOf(*huge), AllPixelsOf(*limit));

    // Uses the picture's own size as the frame, so zoom 100 reproduces it.
    const Picture own(picture->RenderZoomedOwnSize({0, 0}, 100, kRenderBackground));
    EXPECT_EQ(AllPixelsOf(*own), AllPixelsOf(*picture));
}

TEST(RenderZoomed, ResultIsAPlainTwentyFourBitPicture) {
    // 8-bit source whose 256 palette entries are all 0x102030, so any drawn pixel must read as
    // that colour.
    DibBuilder dib(3, 3, 8, std::vector<RGBQUAD>(256, Rgb(0x102030)));
    const Picture picture(PictureOf(dib));
    const Picture rendered(picture->RenderZoomed(CRect(0, 0, 5, 2), {0, 0}, 100, kRenderBackground));
    ASSERT_TRUE(rendered);
    const BITMAPINFOHEADER* h = rendered->GetHeader();
    EXPECT_EQ(h->biBitCount, 24);
    // 5 pixels of 3 bytes are 15, padded to 16 per row, times 2 rows. The length 40 + 32 leaves no
    // room for a palette.
    EXPECT_EQ(h->biSizeImage, 2u * 16);
    EXPECT_EQ(rendered->GetLength(), 40u + 32);
    // (4, 1) is the frame's bottom-right pixel, which the picture stretched to fill 5 x 2 covers.
    EXPECT_EQ(PixelOf(*rendered, 4, 1), 0x102030u);
}

// Null for an empty picture, a zero-width frame and a frame whose corners are swapped.
TEST(RenderZoomed, RefusedWithoutPictureOrFrame) {
    EXPECT_EQ(Picture(new CPictureInfo)->RenderZoomed(CRect(0, 0, 4, 4), {0, 0}, 100, 0), nullptr);
    EXPECT_EQ(CoordinatesPicture(2, 2)->RenderZoomed(CRect(0, 0, 0, 4), {0, 0}, 100, 0), nullptr);
    EXPECT_EQ(CoordinatesPicture(2, 2)->RenderZoomed(CRect(4, 4, 0, 0), {0, 0}, 100, 0), nullptr);
}

TEST(RenderZoomedMasked, PhotoShowsWhereTheMaskIsWhite) {
    // Left half of the mask white, right half black.
    DibBuilder maskDib(4, 4, 24);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            maskDib.SetPixel(x, y, x < 2 ? 0xFFFFFF : 0x000000);
    }
    const Picture mask(PictureOf(maskDib));
    const Picture photo = FilledPicture(4, 4, 0x804020);
    const CRect frame(0, 0, 4, 4);

    // White mask pixels let the photo through; black ones take the given background, here black.
    const Picture cut(mask->RenderZoomedMasked(frame, {0, 0}, 100, RGB(0, 0, 0), photo.get()));
    ASSERT_TRUE(cut);
    EXPECT_EQ(PixelOf(*cut, 0, 0), 0x804020u);
    EXPECT_EQ(PixelOf(*cut, 3, 3), 0u);

    // Zoom 50 puts the photo into the middle (1, 1)-(3, 3); outside it the result stays black.
    const Picture small(mask->RenderZoomedMasked(frame, {0, 0}, 50, RGB(0, 0, 0), photo.get()));
    EXPECT_EQ(PixelOf(*small, 0, 0), 0u);
    EXPECT_EQ(PixelOf(*small, 1, 1), 0x804020u);
    EXPECT_EQ(PixelOf(*small, 2, 2), 0u);

    // Without a photo the mask itself is rendered.
    const Picture maskOnly(mask->RenderZoomedMasked(frame, {0, 0}, 100, RGB(0, 0, 0), nullptr));
    EXPECT_EQ(PixelOf(*maskOnly, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(*maskOnly, 3, 0), 0u);

    // Unlike RenderZoomed, zoom 0 here gives null.
    EXPECT_EQ(mask->RenderZoomedMasked(frame, {0, 0}, 0, RGB(0, 0, 0), photo.get()), nullptr);
    EXPECT_EQ(Picture(new CPictureInfo)->RenderZoomedMasked(frame, {0, 0}, 100, 0, photo.get()), nullptr);
}

TEST(CreateThumbnail, FitsTheSourceInTheMiddle) {
    // 100 x 50 fits 64 x 64 at a scale of 0.64, as 64 x 32, centred: (64 - 32) / 2 = 16 background
    // rows above and below, red in rows 16 to 47.
    const Picture source = FilledPicture(100, 50, 0xFF0000);
    CPictureInfo thumbnail;
    ASSERT_TRUE(thumbnail.CreateThumbnail(CSize(64, 64), kRenderBackground, source.get()));
    ASSERT_EQ(thumbnail.GetWidth(), 64);
    ASSERT_EQ(thumbnail.GetHeight(), 64);
    EXPECT_EQ(PixelOf(thumbnail, 0, 15), kBackgroundRgb);
    EXPECT_EQ(PixelOf(thumbnail, 0, 16), 0xFF0000u);
    EXPECT_EQ(PixelOf(thumbnail, 63, 47), 0xFF0000u);
    EXPECT_EQ(PixelOf(thumbnail, 63, 48), kBackgroundRgb);

    CPictureInfo backgroundOnly;
    // A null source gives a thumbnail of background only.
    ASSERT_TRUE(backgroundOnly.CreateThumbnail(CSize(3, 2), kRenderBackground, nullptr));
    EXPECT_EQ(AllPixelsOf(backgroundOnly), std::vector<unsigned>(6, kBackgroundRgb));

    CPictureInfo refused;
    // Zero or negative sizes return false and leave the picture invalid.
    EXPECT_FALSE(refused.CreateThumbnail(CSize(0, 64), kRenderBackground, source.get()));
    EXPECT_FALSE(refused.CreateThumbnail(CSize(64, -1), kRenderBackground, source.get()));
    EXPECT_FALSE(refused.IsValid());
}

} // namespace
