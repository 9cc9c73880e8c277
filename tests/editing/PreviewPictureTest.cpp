// The preview rendered on a reduced original against the full picture rendered and drawn in the
// preview's part, at zoom 1 and zoomed, whole and cropped, in every orientation; red-eye reduction in the
// preview; every adjustment and effect on a finely textured photo against the final picture.

#include "editing/PreviewPicture.h"

#include "editing/PreviewView.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/base/Module.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "tests/support/FakeAppServices.h"
#include "tools/photoscene/PhotoScene.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Half the dialog's preview, and a photo that stays larger than it whole and cropped to 60 %: small, so
// that the sanitizers' build runs the full rebuilds quickly.
constexpr CSize kHalfPreviewClient(240, 194);
constexpr CSize kPhoto(450, 300);

// A photo that the zoomed preview still shows smaller than it is (at zoom 2, about half its size).
constexpr CSize kLargePhoto(900, 600);

struct Case {
    const char* name;
    int adjustment;
    int percent;
    bool cropped;
    BYTE mirror;
    int rotation;
    // The largest difference of a channel from the full picture's preview, and of the mean over all.
    int largest;
    double mean;
    // The preview's zoom; zoomed, the picture is moved a little off its centre. With large, the photo is
    // kLargePhoto.
    int zoom = 1;
    bool large = false;
};

// Tone settings take the same pixels either way, in every orientation, and so do the effects, drawn from
// the full original, and the sharpening, rendered on the shown pixels' neighbourhoods. Only the relief
// spreads its tones as a sample of the picture has them: a level at most, 0.2 on average, here.
const Case kCases[] = {
    {"brightness", kAdjustBrightness, 80, false, 0, 0, 0, 0.0},
    {"brightness cropped", kAdjustBrightness, 80, true, 0, 0, 0, 0.0},
    {"brightness mirrored", kAdjustBrightness, 30, false, 1, 0, 0, 0.0},
    {"brightness cropped, quarter turn", kAdjustBrightness, 30, true, 0, 900, 0, 0.0},
    {"brightness mirrored, half turn", kAdjustBrightness, 70, false, 1, 1800, 0, 0.0},
    {"brightness cropped, three quarters", kAdjustBrightness, 70, true, 0, 2700, 0, 0.0},
    {"sharpness", kAdjustSharpness, 90, false, 0, 0, 0, 0.0},
    {"sharpness cropped", kAdjustSharpness, 90, true, 0, 0, 0, 0.0},
    {"sharpness cropped, mirrored, quarter turn", kAdjustSharpness, 90, true, 1, 900, 0, 0.0},
    {"sharpness mirrored, half turn", kAdjustSharpness, 10, false, 1, 1800, 0, 0.0},
    {"emboss", kAdjustEmboss, 20, false, 0, 0, 1, 0.3},
    {"emboss cropped", kAdjustEmboss, 20, true, 0, 0, 1, 0.3},
    {"swirl cropped, mirrored, three quarters", kAdjustSwirl, 60, true, 1, 2700, 0, 0.0},
    // Zoomed, only the shown part is rendered: enlarged, every pixel there; reduced, the same walk as whole.
    {"brightness zoomed", kAdjustBrightness, 80, false, 0, 0, 0, 0.0, 4},
    {"brightness cropped, quarter turn, zoomed", kAdjustBrightness, 30, true, 0, 900, 0, 0.0, 3},
    {"brightness mirrored, three quarters, zoomed", kAdjustBrightness, 70, false, 1, 2700, 0, 0.0, 6},
    {"sharpness zoomed", kAdjustSharpness, 90, false, 0, 0, 0, 0.0, 4},
    {"brightness zoomed, reduced", kAdjustBrightness, 80, false, 0, 0, 0, 0.0, 2, true},
    {"brightness mirrored, half turn, zoomed, reduced", kAdjustBrightness, 20, true, 1, 1800, 0, 0.0, 2,
     true},
    {"sharpness zoomed, reduced", kAdjustSharpness, 90, false, 0, 0, 0, 0.0, 2, true},
    {"sharpness mirrored, three quarters, zoomed, reduced", kAdjustSharpness, 80, true, 1, 2700, 0, 0.0, 2,
     true},
    {"oil paint cropped, quarter turn, zoomed", kAdjustOilPaint, 40, true, 0, 900, 0, 0.0, 3},
    // The red-eye region lands on the pixels it covers in the full picture.
    {"red-eye", kAdjustRedEye, 50, false, 0, 0, 0, 0.0},
    {"red-eye cropped, mirrored, quarter turn", kAdjustRedEye, 50, true, 1, 900, 0, 0.0},
    {"red-eye zoomed", kAdjustRedEye, 50, false, 0, 0, 0, 0.0, 4},
    {"red-eye cropped, zoomed, reduced", kAdjustRedEye, 50, true, 0, 0, 0, 0.0, 2, true},
    // The relief's tones, a warp about the picture's centre and a curled corner depend on the whole
    // picture, which the full original gives.
    {"emboss zoomed, reduced", kAdjustEmboss, 20, false, 0, 0, 1, 0.3, 2, true},
    {"swirl zoomed, reduced", kAdjustSwirl, 60, false, 0, 0, 0, 0.0, 2, true},
    {"page curl cropped, mirrored, zoomed, reduced", kAdjustCurl, 50, true, 1, 0, 0, 0.0, 2, true},
};

// The client-sized image the preview's off-screen image would hold.
class Client {
public:
    explicit Client(CSize size = kHalfPreviewClient) : m_size(size) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, size.cx, size.cy);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, size.cx, size.cy, 0);
    }
    ~Client() { m_dc.SelectObject(m_old); }
    CDC* Dc() { return &m_dc; }
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_size.cy; ++y)
            for (int x = 0; x < m_size.cx; ++x)
                pixels.push_back(m_dc.GetPixel(x, y));
        return pixels;
    }

private:
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

CRect Target(const CPreviewView& view) {
    const AxisSpan across = view.HorizontalSpan();
    const AxisSpan down = view.VerticalSpan();
    return CRect(across.targetStart, down.targetStart, across.targetEnd, down.targetEnd);
}

// The preview as the window draws it.
std::vector<COLORREF> Drawn(const CPreviewPicture& preview, const CPreviewView& view) {
    Client client;
    preview.GetPicture()->DrawPart(client.Dc(), Target(view), preview.SourceRect(view), SRCCOPY);
    return client.Pixels();
}

// The preview as the full picture's rebuild gives it.
std::vector<COLORREF> FullPreview(const CAdjustImage& settings, const CPreviewView& view) {
    CAdjustImage full(false);
    full.CopyFrom(&settings);
    full.SetOriginalDib(settings.GetOriginalDib());
    EXPECT_TRUE(full.Rebuild(false));
    const AxisSpan across = view.HorizontalSpan();
    const AxisSpan down = view.VerticalSpan();
    Client client;
    full.GetAdjustedDib()->DrawPart(
        client.Dc(), Target(view),
        CRect(across.sourceStart, down.sourceStart, across.sourceEnd, down.sourceEnd), SRCCOPY);
    return client.Pixels();
}

class PreviewFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_effects = LoadLibrary(VC_PROGRAM_DIR "/libEffects.so");
        s_rastrum = LoadLibrary(VC_PROGRAM_DIR "/libRastrum.so");
        // Larger than the preview whole and cropped, so that both are reduced; made once, as it takes a
        // while under the sanitizers.
        s_photo = MakePhotoScene(kPhoto.cx, kPhoto.cy);
        s_largePhoto = MakePhotoScene(kLargePhoto.cx, kLargePhoto.cy);
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_effects);
        FreeLibrary(s_rastrum);
        s_photo.clear();
        s_largePhoto.clear();
    }

    void SetUp() override {
        ASSERT_NE(s_effects, nullptr);
        ASSERT_NE(s_rastrum, nullptr);
        m_services.SetEffectsModule(s_effects);
        m_services.SetRastrumModule(s_rastrum);
        ASSERT_TRUE(m_work.SetTo(static_cast<DWORD>(s_photo.size()), s_photo.data()));
    }

    static HMODULE s_effects;
    static HMODULE s_rastrum;
    static std::vector<BYTE> s_photo;
    static std::vector<BYTE> s_largePhoto;
    FakeAppServices m_services;
    CWorkBitmap m_work;
};

HMODULE PreviewFixture::s_effects = nullptr;
HMODULE PreviewFixture::s_rastrum = nullptr;
std::vector<BYTE> PreviewFixture::s_photo;
std::vector<BYTE> PreviewFixture::s_largePhoto;

class PreviewPictureTest : public PreviewFixture, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(PreviewPictureTest, ShowsWhatTheFullPicturesPreviewShows) {
    const Case& c = GetParam();
    if (c.large)
        ASSERT_TRUE(m_work.SetTo(static_cast<DWORD>(s_largePhoto.size()), s_largePhoto.data()));
    if (c.adjustment == kAdjustRedEye) {
        // Over the left pupil, as relative edges of the part the crop keeps.
        const SceneRect eye =
            PhotoSceneEyes(c.large ? kLargePhoto.cx : kPhoto.cx, c.large ? kLargePhoto.cy : kPhoto.cy)[0];
        const auto kept = [&](double edge) { return c.cropped ? (edge - 0.2) / 0.6 : edge; };
        m_work.SetCurrentShapeEntry(kept(eye.left), kept(eye.right), kept(eye.top), kept(eye.bottom));
        m_work.SetCurrentShapeColor(0x5A6A96);
    }
    m_work.SetAdjustPercent(c.adjustment, c.percent);
    if (c.cropped)
        m_work.SetCrop(true, 0.2, 0.8, 0.2, 0.8);
    m_work.mirror = c.mirror;
    m_work.rotation = c.rotation;
    CPreviewView view;
    view.SetClientSize(kHalfPreviewClient);
    view.SetPictureSize(CPreviewPicture::FullSize(m_work));
    view.ResetView();
    if (c.zoom > 1) {
        view.ZoomTo(c.zoom);
        CRect moved = view.GetPictureRect();
        moved.OffsetRect(-17, 11);
        view.SetPictureRect(moved);
        ASSERT_TRUE(view.GetPictureRect().left < 0 && view.GetPictureRect().top < 0);
    }

    CPreviewPicture preview;
    ASSERT_TRUE(preview.Render(m_work, view));
    EXPECT_TRUE(preview.IsReduced());
    const std::vector<COLORREF> shown = Drawn(preview, view);
    const std::vector<COLORREF> expected = FullPreview(m_work, view);

    int largest = 0;
    double sum = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                   static_cast<int>((expected[i] >> shift) & 0xFF));
            largest = std::max(largest, d);
            sum += d;
        }
    }
    const double mean = sum / static_cast<double>(3 * shown.size());
    EXPECT_LE(largest, c.largest);
    EXPECT_LE(mean, c.mean);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewPictureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// Red-eye reduction over the photo scene's left pupil, whole and at zoom 4 with the eye in the middle, both
// on a reduced original. At strength 0 the effect is off and the pupil stays red, as the
// dialog shows a region before the bar is moved; at 50 the red pixels in the region go and nothing
// outside it changes.
TEST_F(PreviewFixture, RedEyeReductionTakesTheRedOutOfThePupilOnly) {
    const SceneRect eye = PhotoSceneEyes(kPhoto.cx, kPhoto.cy)[0];
    m_work.SetCurrentShapeEntry(eye.left, eye.right, eye.top, eye.bottom);
    m_work.SetCurrentShapeColor(0x5A6A96);
    for (const int zoom : {1, 4}) {
        CPreviewView view;
        view.SetClientSize(kHalfPreviewClient);
        view.SetPictureSize(CPreviewPicture::FullSize(m_work));
        view.ResetView();
        if (zoom > 1) {
            view.ZoomTo(zoom);
            CRect rect = view.GetPictureRect();
            rect.OffsetRect(kHalfPreviewClient.cx / 2 - rect.left -
                                static_cast<int>(rect.Width() * (eye.left + eye.right) / 2),
                            kHalfPreviewClient.cy / 2 - rect.top -
                                static_cast<int>(rect.Height() * (eye.top + eye.bottom) / 2));
            view.SetPictureRect(rect);
        }
        const CRect picture = view.GetPictureRect();
        const CRect region(picture.left + static_cast<int>(picture.Width() * eye.left),
                           picture.top + static_cast<int>(picture.Height() * eye.top),
                           picture.left + static_cast<int>(picture.Width() * eye.right),
                           picture.top + static_cast<int>(picture.Height() * eye.bottom));
        std::vector<COLORREF> shown[2];
        for (const int strength : {0, 50}) {
            m_work.SetAdjustPercent(kAdjustRedEye, strength);
            CPreviewPicture preview;
            ASSERT_TRUE(preview.Render(m_work, view));
            EXPECT_TRUE(preview.IsReduced());
            shown[strength != 0] = Drawn(preview, view);
        }
        int redBefore = 0, redAfter = 0, changedOutside = 0;
        for (int y = 0; y < kHalfPreviewClient.cy; ++y)
            for (int x = 0; x < kHalfPreviewClient.cx; ++x) {
                const size_t i = static_cast<size_t>(y * kHalfPreviewClient.cx + x);
                auto red = [](COLORREF c) {
                    return GetRValue(c) >= 120 && GetRValue(c) > 2 * GetGValue(c) &&
                           GetRValue(c) > 2 * GetBValue(c);
                };
                if (region.PtInRect(CPoint(x, y))) {
                    redBefore += red(shown[0][i]);
                    redAfter += red(shown[1][i]);
                } else {
                    changedOutside += shown[0][i] != shown[1][i];
                }
            }
        EXPECT_GT(redBefore, region.Width() * region.Height() / 6) << "zoom " << zoom;
        EXPECT_EQ(redAfter, 0) << "zoom " << zoom;
        EXPECT_EQ(changedOutside, 0) << "zoom " << zoom;
    }
}

namespace {

// A photo's texture at an eighth of the dialog's scale: 500 x 375 in a preview of 60 x 48 is reduced as
// a 4000 x 3000 photo is in the dialog's 479 x 387 preview, by 8.3 at zoom 1, 2.1 at zoom 4 and 1.04 at
// zoom 8 (small, so that the sanitizers' build renders the final pictures quickly).
constexpr CSize kTextureClient(60, 48);
constexpr CSize kTexture(500, 375);

// SplitMix64: the same numbers on every machine.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Runs of 1 to 3 pixels along an axis of that extent, as their first pixels.
std::vector<int> FineRuns(int extent, std::uint64_t& state) {
    std::vector<int> starts;
    for (int at = 0; at < extent; at += 1 + static_cast<int>(NextRandom(state) % 3))
        starts.push_back(at);
    return starts;
}

// A finely textured photo: cells of 1 to 3 pixels each way, each of its own colour, over a gradient.
std::vector<BYTE> FineTexture(CSize size) {
    std::uint64_t state = 20240917;
    const std::vector<int> columns = FineRuns(size.cx, state), rows = FineRuns(size.cy, state);
    const int stride = (3 * size.cx + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * size.cy);
    const BITMAPINFOHEADER header{sizeof header, size.cx, size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    std::vector<int> cellColumn(static_cast<size_t>(size.cx));
    for (size_t k = 0; k < columns.size(); ++k)
        for (int x = columns[k]; x < (k + 1 < columns.size() ? columns[k + 1] : size.cx); ++x)
            cellColumn[static_cast<size_t>(x)] = static_cast<int>(k);
    std::vector<std::uint64_t> cellColours(columns.size() * rows.size());
    for (std::uint64_t& colour : cellColours)
        colour = NextRandom(state);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int y = rows[r]; y < (r + 1 < rows.size() ? rows[r + 1] : size.cy); ++y) {
            BYTE* line = dib.data() + sizeof header + static_cast<size_t>(size.cy - 1 - y) * stride;
            for (int x = 0; x < size.cx; ++x) {
                const std::uint64_t random =
                    cellColours[r * columns.size() + static_cast<size_t>(cellColumn[static_cast<size_t>(x)])];
                const int base[3] = {60 + 120 * x / size.cx, 80 + 100 * y / size.cy, 200 - 120 * x / size.cx};
                for (int c = 0; c < 3; ++c)
                    line[3 * x + c] = static_cast<BYTE>(
                        std::clamp(base[c] + static_cast<int>((random >> (16 * c)) % 141) - 70, 0, 255));
            }
        }
    }
    return dib;
}

// The largest mean difference of a channel between the preview and the final picture, of 255.
constexpr double kLargestMeanDifference = 3.0;

struct TexturedCase {
    const char* name;
    int adjustment;
    int percent;
    // The bound at zoom 1, where it is not kLargestMeanDifference.
    double boundAtZoomOne = kLargestMeanDifference;
};

// Every adjustment and effect but red-eye reduction (which the cases above hold to the pixel), at a
// strength that shows it well. At zoom 1 the sharpening works at the preview's scale: its neighbourhoods
// would cost 25 times the shown pixels, beyond a strength step's time; strongly sharpened fine detail
// differs by 5.5 there.
const TexturedCase kTexturedCases[] = {
    {"Brightness", kAdjustBrightness, 80},
    {"Saturation", kAdjustSaturation, 80},
    {"Contrast", kAdjustContrast, 80},
    {"Sharpness", kAdjustSharpness, 90, 6.0},
    {"Gamma", kAdjustGamma, 80},
    {"Emboss", kAdjustEmboss, 30},
    {"Wave", kAdjustWave, 60},
    {"AddNoise", kAdjustAddNoise, 60},
    {"Cone", kAdjustCone, 60},
    {"FindEdges", kAdjustFindEdge, 60},
    {"FishEye", kAdjustFishEye, 60},
    {"Mosaic", kAdjustMosaic, 60},
    {"Negative", kAdjustNegative, 0},
    {"OilPaint", kAdjustOilPaint, 30},
    {"Raise", kAdjustRaise, 60},
    {"Solarize", kAdjustSolarize, 60},
    {"Spread", kAdjustSpread, 60},
    {"Swirl", kAdjustSwirl, 60},
    {"PageCurl", kAdjustCurl, 60},
};

class TexturedPreviewTest : public ::testing::TestWithParam<TexturedCase> {
protected:
    static void SetUpTestSuite() {
        s_effects = LoadLibrary(VC_PROGRAM_DIR "/libEffects.so");
        s_rastrum = LoadLibrary(VC_PROGRAM_DIR "/libRastrum.so");
        s_texture = FineTexture(kTexture);
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_effects);
        FreeLibrary(s_rastrum);
        s_texture.clear();
    }

    static HMODULE s_effects;
    static HMODULE s_rastrum;
    static std::vector<BYTE> s_texture;
};

HMODULE TexturedPreviewTest::s_effects = nullptr;
HMODULE TexturedPreviewTest::s_rastrum = nullptr;
std::vector<BYTE> TexturedPreviewTest::s_texture;

// The mean difference of a channel over the drawn rectangle.
double MeanDifference(const std::vector<COLORREF>& shown, const std::vector<COLORREF>& expected,
                      const CRect& drawn) {
    double sum = 0;
    for (int y = drawn.top; y < drawn.bottom; ++y)
        for (int x = drawn.left; x < drawn.right; ++x) {
            const size_t i = static_cast<size_t>(y * kTextureClient.cx + x);
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                static_cast<int>((expected[i] >> shift) & 0xFF));
        }
    return sum / (3.0 * drawn.Width() * drawn.Height());
}

} // namespace

// The preview of a finely textured photo, drawn into the preview's client at zoom 1, 4 and 8, against
// the final picture that OK renders, drawn into the same client at the same place: a neighbourhood
// effect on the reduced original would act at a coarser scale and show another picture.
TEST_P(TexturedPreviewTest, ShowsWhatOkGivesAtEveryZoom) {
    const TexturedCase& c = GetParam();
    ASSERT_NE(s_effects, nullptr);
    ASSERT_NE(s_rastrum, nullptr);
    FakeAppServices services;
    services.SetEffectsModule(s_effects);
    services.SetRastrumModule(s_rastrum);
    CWorkBitmap work;
    ASSERT_TRUE(work.SetTo(static_cast<DWORD>(s_texture.size()), s_texture.data()));
    work.SetAdjustPercent(c.adjustment, c.percent);
    CAdjustImage final(false);
    final.CopyFrom(&work);
    final.SetOriginalDib(work.GetOriginalDib());
    ASSERT_TRUE(final.Rebuild(true));
    for (const int zoom : {1, 4, 8}) {
        CPreviewView view;
        view.SetClientSize(kTextureClient);
        view.SetPictureSize(CPreviewPicture::FullSize(work));
        view.ResetView();
        view.ZoomTo(zoom);
        CPreviewPicture preview;
        ASSERT_TRUE(preview.Render(work, view));
        const AxisSpan across = view.HorizontalSpan();
        const AxisSpan down = view.VerticalSpan();
        const CRect target(across.targetStart, down.targetStart, across.targetEnd, down.targetEnd);
        Client shown(kTextureClient), expected(kTextureClient);
        preview.GetPicture()->DrawPart(shown.Dc(), target, preview.SourceRect(view), SRCCOPY);
        final.GetAdjustedDib()->DrawPart(
            expected.Dc(), target,
            CRect(across.sourceStart, down.sourceStart, across.sourceEnd, down.sourceEnd), SRCCOPY);
        const double mean = MeanDifference(shown.Pixels(), expected.Pixels(), target);
        RecordProperty("zoom" + std::to_string(zoom), std::to_string(mean));
        EXPECT_LE(mean, zoom == 1 ? c.boundAtZoomOne : kLargestMeanDifference)
            << c.name << " at zoom " << zoom;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, TexturedPreviewTest, ::testing::ValuesIn(kTexturedCases),
                         [](const ::testing::TestParamInfo<TexturedCase>& info) { return info.param.name; });
