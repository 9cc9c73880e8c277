// The one-pass stencil blend against the renderings it replaces: the picture and the stencil rendered
// into the frame's size, the screen under the frame blended into the picture, the picture drawn.
#include "image/PictureInfo.h"
#include "page/ScreenBlend.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "tests/image/DibBuilder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Both sides are odd, so a 24-bit row of 61 × 3 = 183 bytes is padded to 184, which the DIB
// section case exercises. The canvas is also wider and taller than every frame in the cases.
constexpr int kCanvasWidth = 61, kCanvasHeight = 41;

// Every pixel of a picture differs from its neighbours, so a pixel taken from the wrong place shows.
std::unique_ptr<CPictureInfo> Photo(int width, int height) {
    // Red follows x, green follows y and blue follows x + y, each wrapping at 256; for example, x
    // = 7 gives red 259 & 255 = 3.
    DibBuilder dib(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib.SetPixel(
                x, y,
                static_cast<unsigned>((x * 37 & 0xFF) << 16 | (y * 53 & 0xFF) << 8 | ((x + y) * 11 & 0xFF)));
    return std::unique_ptr<CPictureInfo>(PictureOf(dib));
}

// Green runs from 0 to 255 in steps that differ along both sides, with 0 and 255 among them.
std::unique_ptr<CPictureInfo> Stencil(int width, int height) {
    DibBuilder dib(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Column 0 is held at 0 and the last column at 255, so both ends of the range appear
            // in every row. The columns between them mix x and y, so x = 1, y = 1 gives 29 + 17 =
            // 46.
            const unsigned green = x == 0           ? 0
                                   : x == width - 1 ? 255
                                                    : static_cast<unsigned>((x * 29 + y * 17) & 0xFF);
            // Red and blue are fixed at 0x11 and 0x22, so only green varies.
            dib.SetPixel(x, y, 0x110022 | green << 8);
        }
    return std::unique_ptr<CPictureInfo>(PictureOf(dib));
}

// A screen to draw on: a 32-bit image or a 24-bit DIB section, with a pattern that differs everywhere.
class Screen {
public:
    // m_image is constructed in both modes but is drawn into only when section is false.
    explicit Screen(bool section) : m_image(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32) {
        if (section) {
            BITMAPINFO info{};
            info.bmiHeader = {
                sizeof(BITMAPINFOHEADER), kCanvasWidth, kCanvasHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            m_dc.CreateCompatibleDC(nullptr);
            m_section.Attach(CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
            // With the section selected into the memory DC, both SetPixel and GetPixel act on the
            // 24-bit bits.
            m_dc.SelectObject(&m_section);
        } else {
            m_dc.CreateImageDC(&m_image);
        }
        // The pattern is written through the DC, so it lands in whichever surface is selected.
        // Horizontal neighbours differ in red (step 7) and vertical neighbours differ in green
        // (step 5).
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x)
                m_dc.SetPixel(x, y, RGB(x * 7 & 0xFF, 255 - (y * 5 & 0xFF), (x * y) & 0xFF));
    }
    CDC& Dc() { return m_dc; }
    // The pixels are read through the DC row by row, so equal vectors mean the two screens match
    // pixel for pixel.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x)
                pixels.push_back(m_dc.GetPixel(x, y));
        return pixels;
    }

private:
    QImage m_image;
    CBitmap m_section;
    // m_dc is declared last, so it is destroyed first, before the section selected into it and
    // before the image it draws on.
    CDC m_dc;
};

// The renderings the blend replaces, step by step.
void DrawThroughRenderings(CDC* dc, const CRect& frame, const CPictureInfo& picture,
                           const CPictureInfo& stencil, CPoint shift, int zoom) {
    // The renderings are made at the frame's size with origin 0; only the blend and the final Draw
    // place them at the frame.
    const CRect area(0, 0, frame.Width(), frame.Height());
    // The picture uses 0xFFFFFF as its background colour and the stencil uses 0x000000, for the
    // parts that zoom or shift leave uncovered.
    std::unique_ptr<CPictureInfo> rendered(picture.RenderZoomed(area, shift, zoom, 0xFFFFFF));
    std::unique_ptr<CPictureInfo> cut(stencil.RenderZoomedMasked(area, shift, zoom, 0x000000, nullptr));
    // A fatal assertion in a void helper returns only from the helper. The test then goes on and
    // fails at the pixel comparison instead.
    ASSERT_TRUE(rendered && cut);
    // The blend reads the screen under the frame into the rendered picture, so it must run before
    // Draw overwrites that area.
    ASSERT_TRUE(BlendOverScreen(dc, frame, *rendered, *cut));
    rendered->Draw(dc, frame, SRCCOPY);
}

// section chooses a 24-bit DIB section over the 32-bit image, clipped adds the elliptic clip
// region, and windowOrigin shifts the logical coordinates.
struct BlendCase {
    const char* what;
    CSize picture;
    CSize stencil;
    CRect frame;
    CPoint shift;
    int zoom;
    bool section;
    bool clipped;
    CPoint windowOrigin;
};

TEST(StencilBlend, EqualsTheRenderingsItReplaces) {
    // Most cases use a stencil smaller than the picture, so each is stretched separately to the
    // frame. In the off-screen case, part of the frame lies left of and above the canvas.
    const BlendCase cases[] = {
        {"same sizes", {50, 30}, {50, 30}, {3, 4, 53, 34}, {0, 0}, 100, false, false, {0, 0}},
        {"picture and stencil stretched",
         {37, 23},
         {19, 11},
         {3, 4, 53, 34},
         {0, 0},
         100,
         false,
         false,
         {0, 0}},
        {"picture shrunk from a larger one",
         {97, 71},
         {61, 41},
         {1, 2, 50, 39},
         {0, 0},
         100,
         false,
         false,
         {0, 0}},
        {"zoomed in and shifted", {37, 23}, {19, 11}, {3, 4, 53, 34}, {5, -3}, 150, false, false, {0, 0}},
        {"zoomed out: white around the picture",
         {37, 23},
         {19, 11},
         {3, 4, 53, 34},
         {-4, 2},
         60,
         false,
         false,
         {0, 0}},
        {"shifted out of the frame", {37, 23}, {19, 11}, {3, 4, 53, 34}, {70, 0}, 100, false, false, {0, 0}},
        {"frame partly off the screen",
         {37, 23},
         {19, 11},
         {-10, -5, 40, 25},
         {2, 1},
         120,
         false,
         false,
         {0, 0}},
        {"24-bit section under an elliptic clip",
         {37, 23},
         {19, 11},
         {3, 4, 53, 34},
         {1, 1},
         110,
         true,
         true,
         {0, 0}},
        {"moved window origin", {37, 23}, {19, 11}, {3, 4, 53, 34}, {0, 0}, 100, false, true, {-4, 6}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = Photo(c.picture.cx, c.picture.cy);
        const auto stencil = Stencil(c.stencil.cx, c.stencil.cy);
        // Both screens start from the same pattern. One is drawn by the one-pass function and the
        // other by the step-by-step renderings.
        Screen ours(c.section), reference(c.section);
        for (Screen* screen : {&ours, &reference}) {
            // The origin and the clip are set on both screens, so both paths draw under the same
            // mapping and the same clip.
            screen->Dc().SetWindowOrg(c.windowOrigin.x, c.windowOrigin.y);
            if (c.clipped) {
                CRgn ellipse;
                ellipse.CreateEllipticRgn(5, 2, 58, 38);
                screen->Dc().SelectClipRgn(&ellipse);
            }
        }
        // This assertion is in the test body, so a false result stops all remaining cases, not
        // just this one.
        ASSERT_TRUE(DrawThroughStencil(&ours.Dc(), c.frame, *picture, *stencil, nullptr, c.shift, c.zoom));
        DrawThroughRenderings(&reference.Dc(), c.frame, *picture, *stencil, c.shift, c.zoom);
        // The origin and the clip are reset before reading, so Pixels reads every pixel from
        // device (0, 0), including those outside the ellipse.
        ours.Dc().SetWindowOrg(0, 0);
        reference.Dc().SetWindowOrg(0, 0);
        ours.Dc().SelectClipRgn(nullptr);
        reference.Dc().SelectClipRgn(nullptr);
        EXPECT_EQ(ours.Pixels(), reference.Pixels());
    }
}

} // namespace
