/*
 * Tests CPictureInfo's imaging operations on small DIBs built in memory: scaling to a size and
 * depth (FromLeadBitmap), cropping (CropLead), turning with a fill colour (RotateFilled),
 * one-colour pictures (CreateFilled) and resampled copies (ResampledCopy). DibBuilder makes each
 * source, PictureOf copies it into the picture's own buffer, and results are read back as rows of
 * 0xRRGGBB pixels, top row first, so expected values are written as they look. Most suites list
 * exact pixels per case. ResampledCopy is instead judged against GraphicsMagick's resize of the
 * same pixels saved as BMP, within a mean channel difference.
 */
#include "DibBuilder.h"
#include "DibFixtures.h"
#include "image/PictureInfo.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Pixels = std::vector<std::vector<DWORD>>;

// Copies header, palette and bits as one block. The length assumes they lie back to back in the
// builder's bytes, with biClrUsed palette entries of 4 bytes and biSizeImage filled in. For 3 x 2
// at 24 bits with a 40-byte header and no palette, that is 40 + 2 * 12 = 64 bytes.
std::unique_ptr<CPictureInfo> PictureOf(DibBuilder dib) {
    const BITMAPINFOHEADER* h = dib.Header();
    const DWORD length = h->biSize + 4 * h->biClrUsed + h->biSizeImage;
    auto picture = std::make_unique<CPictureInfo>();
    std::memcpy(picture->Allocate(length), dib.Bytes(), length);
    return picture;
}

// 3 x 2 true colour: 1..6 as greys 0x010101..0x060606, reading order.
std::unique_ptr<CPictureInfo> SixGreys() {
    return PictureOf(
        std::move(DibBuilder(3, 2, 24).Pixels({0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606})));
}

// Rows of the picture's pixels as AllPixels gives them, top row first, in 0xRRGGBB.
Pixels PixelsOf(const std::unique_ptr<CPictureInfo>& picture) {
    return AllPixels(picture->LoadFile(""));
}

struct ResizeCase {
    const char* name;
    std::unique_ptr<CPictureInfo> (*source)();
    // Target width and height of the scaled picture.
    CSize size;
    // Requested depth. These cases pass 0 only with 24-bit sources and then expect 24 bits back.
    int bits;
    // As the cases show, 0 repeats the nearest pixels, 2 averages areas and 4 is bicubic.
    int mode;
    // Expected biBitCount of the result, which may differ from the requested bits when those are
    // 0.
    int resultBits;
    Pixels pixels;
};
// Google Test uses this to name a case in failure messages instead of dumping its bytes.
void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class FromLeadBitmapTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(FromLeadBitmapTest, ScalesAtTheAskedDepth) {
    const ResizeCase& c = GetParam();
    const std::unique_ptr<CPictureInfo> source = c.source();
    std::unique_ptr<CPictureInfo> scaled(source->FromLeadBitmap(c.size, c.bits, c.mode));
    ASSERT_NE(nullptr, scaled);
    EXPECT_EQ(c.resultBits, scaled->GetHeader()->biBitCount);
    EXPECT_EQ(c.pixels, PixelsOf(scaled));
    // The buffer must hold exactly header, palette and bits, with no spare bytes: 40 + 4 per
    // palette entry + biSizeImage.
    EXPECT_EQ(40 + scaled->GetHeader()->biClrUsed * 4 + scaled->GetHeader()->biSizeImage,
              scaled->GetLength());
}

std::unique_ptr<CPictureInfo> RedGreen() {
    return PictureOf(std::move(DibBuilder(2, 1, 24).Pixels({0xFF0000, 0x00FF00})));
}
std::unique_ptr<CPictureInfo> BlackWhite() {
    return PictureOf(std::move(DibBuilder(2, 1, 24).Pixels({0, 0xFFFFFF})));
}

// Area averaging of black and white into one pixel gives (0 + 255) / 2 = 127.5 per channel,
// expected as 0x80. Two pixels stretched to four at depth 1 give a 1-bit picture of two black and
// two white pixels. At depth 8 red and green survive unchanged through the palette.
INSTANTIATE_TEST_SUITE_P(
    Modes, FromLeadBitmapTest,
    ::testing::Values(
        ResizeCase{"NormalRepeatsPixels",
                   RedGreen,
                   {4, 2},
                   0,
                   0,
                   24,
                   {{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}, {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}}},
        ResizeCase{"ResampleAveragesAreas", BlackWhite, {1, 1}, 0, 2, 24, {{0x808080}}},
        ResizeCase{"BicubicAtOwnSizeKeepsPixels",
                   SixGreys,
                   {3, 2},
                   0,
                   4,
                   24,
                   {{0x010101, 0x020202, 0x030303}, {0x040404, 0x050505, 0x060606}}},
        ResizeCase{"MaskAtOneBit", BlackWhite, {4, 1}, 1, 0, 1, {{0, 0, 0xFFFFFF, 0xFFFFFF}}},
        ResizeCase{"EightBitsKeepTwoColoursExactly", RedGreen, {2, 1}, 8, 0, 8, {{0xFF0000, 0x00FF00}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero width, negative height, depth 7 and an empty picture each give null rather than a picture.
TEST(PictureImagingTest, FromLeadBitmapRefusesEmptySizesAndPictures) {
    const std::unique_ptr<CPictureInfo> picture = SixGreys();
    EXPECT_EQ(nullptr, picture->FromLeadBitmap({0, 2}, 0, 0));
    EXPECT_EQ(nullptr, picture->FromLeadBitmap({2, -1}, 0, 2));
    EXPECT_EQ(nullptr, picture->FromLeadBitmap({2, 2}, 7, 0)) << "no such depth";
    CPictureInfo empty;
    EXPECT_EQ(nullptr, empty.FromLeadBitmap({2, 2}, 0, 0));
}

// One crop: the rectangle to cut, counted from the top row, and the expected rows.
struct CropCase {
    const char* name;
    CRect rect;
    Pixels pixels; // empty: refused
};
void PrintTo(const CropCase& c, std::ostream* os) {
    *os << c.name;
}

class CropLeadTest : public ::testing::TestWithParam<CropCase> {};

// SixGreys reads 01 02 03 over 04 05 06. The rect's y counts from the top, so {1, 0, 3, 1} cuts 02
// 03 out of the top row.
TEST_P(CropLeadTest, CutsTheTopDownRectangle) {
    const CropCase& c = GetParam();
    std::unique_ptr<CPictureInfo> cut(SixGreys()->CropLead(c.rect, 0));
    if (c.pixels.empty()) {
        EXPECT_EQ(nullptr, cut);
        return;
    }
    ASSERT_NE(nullptr, cut);
    EXPECT_EQ(c.pixels, PixelsOf(cut));
}

// {2, 1, 9, 9} is clamped to the single pixel (2, 1), grey 06. INT_MIN..INT_MAX clamps to the
// whole picture with no overflow of its width. A rect wholly outside, or one whose left lies
// beyond its right, gives null.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, CropLeadTest,
    ::testing::Values(CropCase{"WholePictureKeepsItsSize",
                               {0, 0, 3, 2},
                               {{0x010101, 0x020202, 0x030303}, {0x040404, 0x050505, 0x060606}}},
                      CropCase{"TopRowPart", {1, 0, 3, 1}, {{0x020202, 0x030303}}},
                      CropCase{"BottomRowPart", {0, 1, 2, 2}, {{0x040404, 0x050505}}},
                      CropCase{"ClampedToThePicture", {2, 1, 9, 9}, {{0x060606}}},
                      CropCase{"ExtremeEdgesClamped",
                               {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                               {{0x010101, 0x020202, 0x030303}, {0x040404, 0x050505, 0x060606}}},
                      CropCase{"OutsideRefused", {5, 5, 9, 9}, {}},
                      CropCase{"TurnedRectangleRefused", {2, 0, 1, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RotateCase {
    const char* name;
    // Angle in tenths of a degree: 900 is a quarter turn, and positive turns anticlockwise.
    int tenths;
    // As the cases show, 1 grows the result to hold the turned picture; 0 keeps the source's 3 x 2
    // size and fills what the turned picture leaves uncovered.
    int flags;
    Pixels pixels;
};
void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateFilledTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateFilledTest, TurnsAnticlockwiseForPositiveAngles) {
    const RotateCase& c = GetParam();
    std::unique_ptr<CPictureInfo> turned(SixGreys()->RotateFilled(c.tenths, RGB(255, 255, 255), 0, c.flags));
    ASSERT_NE(nullptr, turned);
    EXPECT_EQ(c.pixels, PixelsOf(turned));
}

// Anticlockwise, the right column 03 06 becomes the top row; clockwise, the left column read
// upwards, 04 01, does. 3600 * 5 is five whole turns. In own size the turned 2 x 3 sits at the
// left of the 3 x 2 frame, its bottom row 01 04 cut off and the last column white.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateFilledTest,
    ::testing::Values(RotateCase{"NoTurnGivesTheSamePicture",
                                 0,
                                 1,
                                 {{0x010101, 0x020202, 0x030303}, {0x040404, 0x050505, 0x060606}}},
                      RotateCase{"QuarterAnticlockwise",
                                 900,
                                 1,
                                 {{0x030303, 0x060606}, {0x020202, 0x050505}, {0x010101, 0x040404}}},
                      RotateCase{"QuarterClockwise",
                                 -900,
                                 1,
                                 {{0x040404, 0x010101}, {0x050505, 0x020202}, {0x060606, 0x030303}}},
                      RotateCase{"WholeTurnsAreNone",
                                 3600 * 5,
                                 1,
                                 {{0x010101, 0x020202, 0x030303}, {0x040404, 0x050505, 0x060606}}},
                      RotateCase{"QuarterInOwnSizeFillsWhite",
                                 900,
                                 0,
                                 {{0x030303, 0x060606, 0xFFFFFF}, {0x020202, 0x050505, 0xFFFFFF}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 20 x 20 square turned 45 degrees spans 20 * 1.414 ≈ 28.3 pixels each way, expected as 29.
// Corner (0, 0) lies outside the square and takes the white fill; the centre (14, 14) keeps the
// square's pixels, which read as 0.
TEST(PictureImagingTest, RotateFilledGrowsToTheBoundingBoxAndFillsCorners) {
    const std::unique_ptr<CPictureInfo> square =
        PictureOf(std::move(DibBuilder(20, 20, 24).Pixels(std::initializer_list<unsigned>{})));
    std::unique_ptr<CPictureInfo> turned(square->RotateFilled(450, RGB(255, 255, 255), 0, 1));
    ASSERT_NE(nullptr, turned);
    EXPECT_EQ(29, turned->GetWidth());
    EXPECT_EQ(29, turned->GetHeight());
    EXPECT_EQ(0xFFFFFFu, PixelAt(turned->LoadFile(""), 0, 0));
    EXPECT_EQ(0u, PixelAt(turned->LoadFile(""), 14, 14));
    // INT_MAX tenths is still taken as an angle and gives a picture.
    std::unique_ptr<CPictureInfo> extreme(square->RotateFilled(INT_MAX, RGB(0, 0, 0), 0, 1));
    EXPECT_NE(nullptr, extreme) << "any int is an angle";
}

TEST(PictureImagingTest, CreateFilledMakesOneColourAtADepth) {
    // A white fill at depth 1 reads back as 0xFFFFFF in all 30 pixels.
    std::unique_ptr<CPictureInfo> mask(CPictureInfo::CreateFilled({10, 3}, RGB(255, 255, 255), 1));
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ(1, mask->GetHeader()->biBitCount);
    EXPECT_EQ(Pixels(3, std::vector<DWORD>(10, 0xFFFFFF)), PixelsOf(mask));

    std::unique_ptr<CPictureInfo> colour(CPictureInfo::CreateFilled({2, 2}, RGB(1, 2, 3), 24));
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(Pixels(2, std::vector<DWORD>(2, 0x010203)), PixelsOf(colour));

    // Zero width, negative height and depth 5 each give null.
    EXPECT_EQ(nullptr, CPictureInfo::CreateFilled({0, 3}, 0, 24));
    EXPECT_EQ(nullptr, CPictureInfo::CreateFilled({3, -3}, 0, 24));
    EXPECT_EQ(nullptr, CPictureInfo::CreateFilled({3, 3}, 0, 5));
}

} // namespace

namespace {

// Ripples of a few pixels' period in each channel: enough detail that the three filters part.
std::unique_ptr<CPictureInfo> Ripples(int width, int height) {
    DibBuilder dib(width, height, 24);
    // Maps a wave in -1..1 to channel values 28..228.
    const auto level = [](double wave) { return static_cast<DWORD>(128 + 100 * wave); };
    // Red repeats along x about every 2π / 0.7 ≈ 9 pixels, so each filter sees detail at a scale
    // it smooths differently.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib.SetPixel(x, y,
                         level(std::sin(0.7 * x + 0.3 * y)) << 16 | level(std::cos(0.45 * y)) << 8 |
                             level(std::sin(0.2 * x) * std::cos(0.25 * y)));
    return PictureOf(std::move(dib));
}

// GraphicsMagick's resize of a BMP file with a filter, as rows of RGB.
Pixels GmResized(const std::string& path, const char* filter, CSize size) {
    // The trailing ! makes GraphicsMagick take the size exactly, ignoring the aspect ratio. -depth
    // 8 rgb:- writes 3 bytes per pixel, top row first, to standard output.
    const std::string raw =
        ToolOutput("gm convert '" + path + "' -filter " + filter + " -resize " + std::to_string(size.cx) +
                   "x" + std::to_string(size.cy) + "! -depth 8 rgb:-");
    // Any other length, such as from a failed run, gives empty rows, which the test asserts
    // against.
    if (raw.size() != std::size_t(3 * size.cx * size.cy))
        return {};
    Pixels pixels(std::size_t(size.cy), std::vector<DWORD>(std::size_t(size.cx)));
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            // Row-major offset of pixel (x, y): for a 50-wide result, (1, 2) starts at 3 * (2 * 50
            // + 1) = 303.
            const auto* p = reinterpret_cast<const BYTE*>(raw.data()) + 3 * (y * size.cx + x);
            pixels[y][x] = DWORD{p[0]} << 16 | DWORD{p[1]} << 8 | p[2];
        }
    return pixels;
}

// The mean difference of the channels of two pictures of one size.
double MeanDifference(const Pixels& a, const Pixels& b) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t y = 0; y < a.size(); ++y)
        for (std::size_t x = 0; x < a[y].size(); ++x)
            for (const int shift : {0, 8, 16}) {
                // Blue, green and red are compared apart. The loops follow a's shape, so b must be
                // at least as large.
                sum += std::abs(int(a[y][x] >> shift & 0xFF) - int(b[y][x] >> shift & 0xFF));
                ++count;
            }
    // An empty comparison returns 1e9, so it never passes a tolerance. Example: 0x808080 against
    // 0x7F8081 sums 1 + 0 + 1 over 3 channels, giving 0.67.
    return count ? sum / double(count) : 1e9;
}

struct FilterCase {
    const char* name;
    CSize size;
    // ResampledCopy's mode: 0, 2 or 4 as in the save dialog.
    int mode;
    // GraphicsMagick's -filter name for the reference resize.
    const char* gmFilter;
    double tolerance; // the largest mean channel difference from GraphicsMagick's result
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr CSize kRipplesSize(200, 152);
// No target pixel's centre falls on a border between source pixels, where two pixels are equally near.
constexpr CSize kReducedUneven(56, 40);
constexpr CSize kEnlarged(320, 240);
// A quarter: GraphicsMagick's box covers whole source pixels only there.
constexpr CSize kQuarter(50, 38);

// The save dialog's three modes, each against GraphicsMagick's filter of the same kind: the nearest pixel
// (Point), area averaging (Box when reducing, Triangle when enlarging) and Catmull-Rom (Catrom). The
// smooth filters differ from GraphicsMagick's by its rounding.
const FilterCase kFilterCases[] = {
    {"NormalReduced", kReducedUneven, 0, "Point", 0.0},  {"NormalEnlarged", kEnlarged, 0, "Point", 0.0},
    {"ResampleReduced", kQuarter, 2, "Box", 0.6},        {"BicubicReduced", kQuarter, 4, "Catrom", 0.6},
    {"ResampleEnlarged", kEnlarged, 2, "Triangle", 0.6}, {"BicubicEnlarged", kEnlarged, 4, "Catrom", 0.6},
};

class ResampledCopyTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ResampledCopyTest, MatchesItsFilterAndNotTheOthers) {
    const FilterCase& c = GetParam();
    TempFolder folder;
    // Saved as BMP so GraphicsMagick resizes exactly the pixels ResampledCopy starts from.
    const std::string path = std::string(folder.Path()) + "/ripples.bmp";
    const std::unique_ptr<CPictureInfo> ripples = Ripples(kRipplesSize.cx, kRipplesSize.cy);
    ASSERT_TRUE(ripples->SaveFile(path.c_str()));
    const std::unique_ptr<CPictureInfo> copy(ripples->ResampledCopy(c.size, c.mode));
    ASSERT_NE(copy, nullptr);
    // Every mode's copy is expected at 24 bits, whatever filter made it.
    ASSERT_TRUE(copy->Is24Bit());
    const Pixels ours = PixelsOf(copy);
    ASSERT_EQ(ours.size(), std::size_t(c.size.cy));
    ASSERT_EQ(ours[0].size(), std::size_t(c.size.cx));

    const Pixels reference = GmResized(path, c.gmFilter, c.size);
    ASSERT_FALSE(reference.empty());
    const double own = MeanDifference(ours, reference);
    // The Point cases allow 0.0, so nearest-pixel copies must equal GraphicsMagick's pixel for
    // pixel.
    EXPECT_LE(own, c.tolerance);
    // The other modes' results lie clearly farther from this filter's.
    for (const int otherMode : {0, 2, 4}) {
        if (otherMode == c.mode)
            continue;
        const std::unique_ptr<CPictureInfo> other(ripples->ResampledCopy(c.size, otherMode));
        ASSERT_NE(other, nullptr);
        // Each other mode must lie more than twice as far plus 0.5. With an own difference of 0.4,
        // the others need over 1.3; for the Point cases, with 0, over 0.5.
        EXPECT_GT(MeanDifference(PixelsOf(other), reference), 2 * own + 0.5) << "mode " << otherMode;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResampledCopyTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero width and negative height give null for either mode.
TEST(PictureImagingTest, ResampledCopyRefusesEmptySizes) {
    const std::unique_ptr<CPictureInfo> picture = SixGreys();
    EXPECT_EQ(picture->ResampledCopy(CSize(0, 4), 2), nullptr);
    EXPECT_EQ(picture->ResampledCopy(CSize(8, -1), 0), nullptr);
}

} // namespace
