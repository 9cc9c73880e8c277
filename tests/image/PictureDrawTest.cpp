/*
 * Draws CPictureInfo pictures onto a CConversionSurface that starts filled with one background
 * colour, then takes the surface back as a picture and compares its pixels. Banded drawing is
 * driven through the context's FailNextTransfers, which refuses transfers so that tiling, retries
 * with smaller tiles and the returned row count can be checked. Other tests check that draws leave
 * the stretch mode as they found it, that top-down rows draw upright, and cover part, clipped and
 * via-bitmap draws and CreateBitmap.
 */
#include "image/ConversionSurface.h"
#include "image/PictureInfo.h"
#include "tests/image/DibBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Picture = std::unique_ptr<CPictureInfo>;

// Same colour as the fill in Surface's constructor. RGB() stores blue in the high byte, so the
// value as read back from pixels needs its own constant.
constexpr unsigned kDrawBackground = 0x336699; // as the pixels read: 0xRRGGBB

struct Surface {
    CConversionSurface surface;
    // Filling before any draw makes every pixel a draw leaves untouched read as kDrawBackground.
    Surface(int width, int height) : surface(width, height) { surface.Fill(RGB(0x33, 0x66, 0x99)); }
    CDC* Dc() { return &surface.Dc(); }
    Picture Result() const { return Picture(surface.TakePicture()); }
};

// Tiles of a 1300 x 500 destination: 3 columns and 1 row of at most 600 pixels; after a refused first tile
// 5 columns and 2 rows of at most 300. Each tile reports its source rows, so the total says how many
// columns there were.
struct BandCase {
    const char* name;
    // Passed to FailNextTransfers as the number of transfers to refuse.
    int failures;
    // Transfers let through before the refusals start, as in LaterFailureIsReported.
    int successesFirst;
    // DrawBanded's expected return, the sum of all tiles' source rows. Each column of tiles adds
    // the picture's 500 rows, so 3 * 500 means three columns.
    int total;
    bool drawn;
};

class DrawBandedTest : public testing::TestWithParam<BandCase> {};

TEST_P(DrawBandedTest, TilesAndRetries) {
    const BandCase& c = GetParam();
    const Picture picture = CoordinatesPicture(1300, 500);
    Surface target(1300, 500);
    // Set before the draw, so the first transfers DrawBanded makes are the ones refused.
    target.Dc()->FailNextTransfers(c.failures, c.successesFirst);
    EXPECT_EQ(
        CPictureInfo::DrawBanded(target.Dc(), CRect(0, 0, 1300, 500), picture->GetHeader(), SRCCOPY, FALSE),
        c.total);
    const Picture result = target.Result();
    // Whole pixels are compared only when no tile succeeded before a refusal. After such a success
    // a hole may remain.
    if (c.drawn && c.successesFirst == 0) {
        EXPECT_EQ(AllPixelsOf(*result), AllPixelsOf(*picture)) << "tiles of a 1:1 draw join without seams";
    }
    // The bottom-right pixel lies in the last tile, so whether it left the background tells
    // whether drawing reached the end.
    EXPECT_EQ(PixelOf(*result, 1299, 499) != kDrawBackground, c.drawn);
}

// With four refusals the tiles are 120 wide: 1300 / 120 rounds up to 11 columns, each adding 500
// rows, giving 11 * 500. With five refusals nothing is drawn and 0 is returned.
INSTANTIATE_TEST_SUITE_P(
    Attempts, DrawBandedTest,
    testing::Values(BandCase{"FirstAttemptThreeColumnsOneRow", 0, 0, 3 * 500, true},
                    BandCase{"RefusedFirstTileRetriesWithSmallerTiles", 1, 0, 5 * 500, true},
                    BandCase{"FourRefusalsEndWithTilesOf120", 4, 0, 11 * 500, true},
                    BandCase{"FiveRefusalsDrawNothing", 5, 0, 0, false},
                    // A tile that fails after others went through leaves a hole: the draw reports failure.
                    BandCase{"LaterFailureIsReported", 1, 1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With TRUE as the last argument the picture goes in one transfer: its 10 rows on success, 0 when
// that transfer is refused, and 0 for a null header.
TEST(DrawBanded, WholeDrawReportsFailureAsZero) {
    const Picture picture = CoordinatesPicture(10, 10);
    Surface target(10, 10);
    EXPECT_EQ(CPictureInfo::DrawBanded(target.Dc(), CRect(0, 0, 10, 10), picture->GetHeader(), SRCCOPY, TRUE),
              10);
    target.Dc()->FailNextTransfers(1);
    EXPECT_EQ(CPictureInfo::DrawBanded(target.Dc(), CRect(0, 0, 10, 10), picture->GetHeader(), SRCCOPY, TRUE),
              0);
    EXPECT_EQ(CPictureInfo::DrawBanded(target.Dc(), CRect(0, 0, 10, 10), nullptr, SRCCOPY, FALSE), 0);
}

TEST(DrawPicture, DrawsKeepTheContextsStretchMode) {
    const Picture picture = CoordinatesPicture(4, 4);
    Surface target(8, 8);
    // HALFTONE is set first, so a draw that changed the mode without restoring it shows as a
    // different mode at the end.
    target.Dc()->SetStretchBltMode(HALFTONE);
    picture->Draw(target.Dc(), CRect(0, 0, 8, 8), SRCCOPY);
    picture->DrawPart(target.Dc(), CRect(0, 0, 2, 2), CRect(1, 1, 3, 3), SRCCOPY);
    picture->DrawSmooth(target.Dc(), CRect(0, 0, 8, 8), SRCCOPY);
    EXPECT_EQ(target.Dc()->GetStretchBltMode(), HALFTONE);
}

// A top-down picture (negative height, top row first) draws as its bottom-up twin, at its size and
// stretched.
TEST(DrawPicture, ATopDownPictureDrawsUpright) {
    const Picture bottomUp = CoordinatesPicture(3, 4);
    const Picture topDown(bottomUp->Clone());
    BITMAPINFOHEADER* header = topDown->GetHeader();
    // Each row holds 3 pixels of 3 bytes, which is 9 bytes padded to the 4-byte boundary of DIB
    // rows.
    const std::size_t rowBytes = 12;
    BYTE* rows = topDown->GetBits();
    // Swaps rows 0 with 3 and 1 with 2, reversing the rows so that with biHeight -4 the top row
    // comes first in memory.
    for (int y = 0; y < 2; ++y)
        std::swap_ranges(rows + rowBytes * y, rows + rowBytes * (y + 1), rows + rowBytes * (3 - y));
    header->biHeight = -4;
    // 3 x 4 draws at the picture's own size; 6 x 8 stretches it twice each way.
    for (const CSize size : {CSize(3, 4), CSize(6, 8)}) {
        Surface expected(size.cx, size.cy), shown(size.cx, size.cy);
        bottomUp->Draw(expected.Dc(), CRect(CPoint(), size), SRCCOPY);
        topDown->Draw(shown.Dc(), CRect(CPoint(), size), SRCCOPY);
        EXPECT_EQ(AllPixelsOf(*shown.Result()), AllPixelsOf(*expected.Result())) << size.cx;
    }
}

TEST(DrawPicture, PartCountsSourceRowsFromTheTop) {
    const Picture picture = CoordinatesPicture(4, 4);
    Surface target(2, 2);
    // The expected pixels carry x in red and y in green, so 0x010207 is source (1, 2): the source
    // rect's y counts from the top row.
    picture->DrawPart(target.Dc(), CRect(0, 0, 2, 2), CRect(1, 2, 3, 4), SRCCOPY);
    EXPECT_EQ(AllPixelsOf(*target.Result()), (std::vector<unsigned>{0x010207, 0x020207, 0x010307, 0x020307}));
}

TEST(DrawPicture, NothingForANullContextOrAnEmptyPicture) {
    const Picture empty(new CPictureInfo);
    Surface target(2, 2);
    empty->Draw(target.Dc(), CRect(0, 0, 2, 2), SRCCOPY);
    empty->DrawSmooth(target.Dc(), CRect(0, 0, 2, 2), SRCCOPY);
    // Only checks that a null context is survived. The target's pixels come from the two
    // empty-picture draws above.
    CoordinatesPicture(2, 2)->Draw(nullptr, CRect(0, 0, 2, 2), SRCCOPY);
    EXPECT_EQ(AllPixelsOf(*target.Result()), std::vector<unsigned>(4, kDrawBackground));
}

TEST(DrawPicture, ClippedDrawsThePartInsideTheClip) {
    const Picture picture = CoordinatesPicture(4, 4);
    Surface target(8, 8);
    // The 4 x 4 picture doubles to 8 x 8 and the clip keeps the bottom-right quarter, so (4, 4)
    // shows source (2, 2) and (3, 3) stays background.
    picture->DrawClipped(target.Dc(), CRect(0, 0, 8, 8), CRect(4, 4, 8, 8), SRCCOPY, FALSE);
    const Picture result = target.Result();
    EXPECT_EQ(PixelOf(*result, 3, 3), kDrawBackground);
    EXPECT_EQ(PixelOf(*result, 4, 4), 0x020207u);
    EXPECT_EQ(PixelOf(*result, 7, 7), 0x030307u);

    Surface smooth(8, 8);
    // Smooth draw clipped to the left half: column 7 keeps the background while (0, 0) is drawn.
    picture->DrawClipped(smooth.Dc(), CRect(0, 0, 8, 8), CRect(0, 0, 4, 8), SRCCOPY, TRUE);
    const Picture smoothResult = smooth.Result();
    EXPECT_EQ(PixelOf(*smoothResult, 7, 0), kDrawBackground);
    EXPECT_NE(PixelOf(*smoothResult, 0, 0), kDrawBackground);
}

TEST(DrawPicture, ThroughABitmapOfTheGivenSize) {
    const Picture picture = CoordinatesPicture(4, 4);
    Surface target(8, 8);
    picture->DrawViaBitmap(target.Dc(), CRect(0, 0, 8, 8), CRect(0, 0, 2, 2), SRCCOPY);
    const Picture result = target.Result();
    // 4 x 4 into a 2 x 2 bitmap keeps pixels 0 and 2 each way; that bitmap doubled fills the 8 x 8 target.
    EXPECT_EQ(PixelOf(*result, 0, 0), 0x000007u);
    EXPECT_EQ(PixelOf(*result, 7, 7), 0x020207u);
    EXPECT_EQ(PixelOf(*result, 7, 0), 0x020007u);
}

TEST(DrawPicture, BitmapHoldsThePicture) {
    DibBuilder dib(3, 2, 8, {Rgb(0x000000), Rgb(0xFF0000), Rgb(0x00FF00)});
    // Palette indices in reading order, top row first: 1 2 0 over 0 1 2, so (0, 0) is red and (2,
    // 1) green.
    dib.Pixels({1, 2, 0, 0, 1, 2});
    const Picture picture(PictureOf(dib));
    // The caller owns the returned CBitmap; here it is held in unique_ptr.
    const std::unique_ptr<CBitmap> bitmap(picture->CreateBitmap());
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    bitmap->GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Selecting the bitmap into a memory DC lets GetPixel read it. The previous bitmap is put back
    // before the DC goes away.
    CBitmap* previous = dc.SelectObject(bitmap.get());
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(0, 255, 0));
    dc.SelectObject(previous);
    EXPECT_EQ(Picture(new CPictureInfo)->CreateBitmap(), nullptr);
}

} // namespace
