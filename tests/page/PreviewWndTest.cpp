// The page canvas: the mapping between page and window, the redraws into its bitmap and what painting
// shows of it.

#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "platform/gdi/Dc.h"
#include "tests/image/DibBuilder.h"
#include "tests/page/CanvasFixture.h"
#include "tests/page/PageTestSupport.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Checks the preview canvas of CanvasFixture against an A4 page. Each test sets up the host's
// page, objects, mat or work picture, then calls RedrawTemplate, Redraw or UpdateArea. It then
// samples the canvas bitmap through BitmapPixel, at window points got from ObjectToWindow or
// Centre, and WindowDiffersFromBitmap confirms that painting put the same pixels on the window.
// Pictures are built from RGB values, while COLORREF keeps red in its low byte, which is why a
// 0xFF0000 picture reads back as kRed.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kPageWhite = 0xFFFFFF;

// Adds nothing of its own: m_canvas, m_host, m_app, m_dialogs and the pixel helpers all come from
// CanvasFixture.
class PreviewWndTest : public CanvasFixture {};

TEST_F(PreviewWndTest, MapsA4AcrossByOrientationAndLetterboxesIt) {
    struct MappingCase {
        const char* name;
        int orientation;
        CRect pageRect;
        CPoint windowPoint;
        CPoint pagePoint;
    };
    // The rects imply a 570 x 435 window. Orientation 1 puts 2100 across, with one scale of
    // 2970/435 for both axes, so the page is 307 wide and centred at left 131. Window (300, 200)
    // maps to (169 * 2970 / 435, 200 * 2970 / 435), truncated to (1153, 1365). Orientation 0 puts
    // 2970 across at 570/2970, making the page 403 high and centred at top 16.
    const MappingCase cases[] = {
        {"OrientationOneIsFirstMemberAcross", 1, CRect(131, 0, 438, 435), CPoint(300, 200),
         CPoint(1153, 1365)},
        {"LeftOfThePageIsNegative", 1, CRect(131, 0, 438, 435), CPoint(0, 0), CPoint(-894, 0)},
        {"OrientationZeroIsSecondMemberAcross", 0, CRect(0, 16, 570, 419), CPoint(300, 200),
         CPoint(1563, 958)},
    };
    // Orientation is set before each read, since the page rect and the mapping follow it; the left
    // case gives -131 * 2970 / 435 = -894.4, truncated toward zero to -894.
    for (const MappingCase& c : cases) {
        m_host.m_page->SetOrientation(c.orientation);
        EXPECT_EQ(m_canvas->GetPageRect(), c.pageRect) << c.name;
        EXPECT_EQ(m_canvas->WindowToPage(c.windowPoint), c.pagePoint) << c.name;
    }
    m_host.m_page->SetOrientation(1);
    // The page's far corner lands exactly on the page rect's bottom right, so the forward mapping
    // reaches the same edges as the page rect.
    EXPECT_EQ(m_canvas->PageToWindow(CPoint(2100, 2970)), CPoint(438, 435));
    // A rect given right-to-left and bottom-to-top comes back ordered; 1000 units scale to 1000 *
    // 435 / 2970 = 146 pixels from the page's corner (131, 0).
    EXPECT_EQ(m_canvas->ObjectToWindow(CRect(1000, 1000, 0, 0)), CRect(131, 0, 277, 146)) << "normalised";

    // Without a page, the rect is empty and WindowToPage passes points through unchanged.
    m_host.m_page.reset();
    EXPECT_TRUE(m_canvas->GetPageRect().IsRectEmpty());
    EXPECT_EQ(m_canvas->WindowToPage(CPoint(7, 9)), CPoint(7, 9)) << "no page: unchanged";
}

TEST_F(PreviewWndTest, RedrawTemplateDrawsTheLetterboxedPageAndPaintingShowsTheBitmap) {
    // A 2 x 1 picture keeps its proportions in a square frame unless its fill flag is set.
    CDrawImage* fitted = Add(SolidPicture(CRect(0, 0, 1000, 1000), 0xFF0000, 2, 1));
    CDrawImage* stretched = Add(SolidPicture(CRect(1100, 0, 2100, 1000), 0x0000FF, 2, 1));
    stretched->SetStateFlag(false);
    // RedrawTemplate paints the whole page into the canvas bitmap; the checks below read that
    // bitmap, not the window.
    ASSERT_TRUE(m_canvas->RedrawTemplate());

    EXPECT_EQ(BitmapPixel(CPoint(50, 200)), CPreviewWnd::kBackground) << "beside the page";
    EXPECT_EQ(BitmapPixel(CPoint(300, 300)), kPageWhite) << "the empty page";
    const CRect frame = m_canvas->ObjectToWindow(fitted->GetPosition());
    // A 2 x 1 picture fitted into a square frame leaves bands above and below it, so a point just
    // inside the frame's corner stays page white.
    EXPECT_EQ(BitmapPixel(CPoint(frame.left + 2, frame.top + 2)), kPageWhite) << "letterboxed";
    EXPECT_EQ(BitmapPixel(Centre(fitted)), kRed);
    const CRect full = m_canvas->ObjectToWindow(stretched->GetPosition());
    // The stretched picture covers its frame right up to the corner.
    EXPECT_EQ(BitmapPixel(CPoint(full.left + 2, full.top + 2)), kBlue) << "stretched to its frame";
    // Zero differing pixels shows that painting copied the bitmap to the window unchanged.
    EXPECT_EQ(WindowDiffersFromBitmap(), 0);

    m_host.m_page.reset();
    // With no page, RedrawTemplate reports false, yet it still clears the bitmap to the
    // background.
    EXPECT_FALSE(m_canvas->RedrawTemplate());
    EXPECT_EQ(BitmapPixel(CPoint(300, 300)), CPreviewWnd::kBackground);
}

TEST_F(PreviewWndTest, AnEllipseMatClipsARectanglePicture) {
    CDrawImage* picture = Add(SolidPicture(CRect(0, 0, 1000, 1000), 0xFF0000));
    // Filling the frame puts picture pixels in its corners, so white there can come only from the
    // ellipse mat.
    picture->SetStateFlag(false);
    picture->SetMat(OpenMat("ellipse").release());
    ASSERT_TRUE(m_canvas->RedrawTemplate());
    const CRect frame = m_canvas->ObjectToWindow(picture->GetPosition());
    EXPECT_EQ(BitmapPixel(Centre(picture)), kRed);
    EXPECT_EQ(BitmapPixel(CPoint(frame.left + 1, frame.top + 1)), kPageWhite) << "outside the ellipse";
}

TEST_F(PreviewWndTest, PartialRedrawTouchesOnlyTheObjectsArea) {
    CDrawImage* left = Add(SolidPicture(CRect(0, 0, 1000, 1000), 0xFF0000));
    CDrawImage* right = Add(SolidPicture(CRect(1100, 0, 2100, 1000), 0xFF0000));
    ASSERT_TRUE(m_canvas->RedrawTemplate());
    // One blue picture goes to both objects; the test drops its own reference once both have it.
    CPictureInfo* blue = SolidDib(0x0000FF, 2, 2);
    left->SetAdjustedDib(blue);
    right->SetAdjustedDib(blue);
    blue->Release();
    // UpdateArea redraws only the left object's area, so the right object keeps showing red
    // although its data is already blue.
    ASSERT_TRUE(m_canvas->UpdateArea(left));
    EXPECT_EQ(BitmapPixel(Centre(left)), kBlue);
    EXPECT_EQ(BitmapPixel(Centre(right)), kRed) << "outside the area: not redrawn";
    EXPECT_EQ(WindowDiffersFromBitmap(), 0);
}

// How many of two pictures' pixels differ.
int Differing(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after) {
    // Compares index by index; the callers pass two reads of the same rectangle, so both vectors
    // have equal length.
    int count = 0;
    for (size_t i = 0; i < before.size(); ++i)
        count += before[i] != after[i] ? 1 : 0;
    return count;
}

// A clipart turned by the position dialog reaches beyond its box: right after the dialog, and after a
// partial redraw of the picture under its corner, the canvas shows it whole, as a full redraw does.
TEST_F(PreviewWndTest, ATurnedClipartShowsWholeAfterThePositionDialogAndPartialRedraws) {
    // The red picture lies right of the clipart box, under the corner that turning pushes out of
    // the box.
    CDrawImage* under = Add(SolidPicture(CRect(1400, 600, 2000, 1400), 0xFF0000));
    under->SetStateFlag(false);
    // The clipart file is 8 x 8 pixels of RGB 0x0000FF, which reads back as kBlue.
    WriteBmp(Res("blau.bmp"), 8, 8, {0x0000FF});
    auto* entry = new CClipart;
    entry->SetFilePath(Res("blau.bmp"));
    auto* clipart = Add(new CDrawClipart(CRect(600, 600, 1400, 1400), entry));
    // The rotated bitmap is built before the first redraw draws the clipart.
    ASSERT_TRUE(clipart->RebuildRotated());
    clipart->SetSelected(TRUE);
    ASSERT_TRUE(m_canvas->RedrawTemplate());

    // The stubbed position dialog answers a place, a size and 45 degrees; the clipart keeps
    // rotation in tenths of a degree, hence 450.
    m_dialogs.m_position = {800, 800, 600, 600, 45.0};
    m_canvas->SendMessage(WM_COMMAND, kCmdPosition, 0);
    PumpMessages();
    ASSERT_EQ(clipart->GetRotation(), 450);
    const CRect turned = m_canvas->ObjectToWindow(clipart->GetRotatedBounds());
    // A square turned by 45 degrees has bounds about 1.41 times as wide, so a width beyond 4/3
    // shows the turn reached the window mapping.
    ASSERT_GT(turned.Width(), m_canvas->ObjectToWindow(clipart->GetPosition()).Width() * 4 / 3);
    // Reads the turned bounds row by row, so two snapshots compare pixel for pixel.
    const auto shown = [&] {
        std::vector<COLORREF> pixels;
        for (int y = turned.top; y < turned.bottom; ++y)
            for (int x = turned.left; x < turned.right; ++x)
                pixels.push_back(BitmapPixel(CPoint(x, y)));
        return pixels;
    };
    const std::vector<COLORREF> afterDialog = shown();
    ASSERT_TRUE(m_canvas->UpdateArea(under));
    const std::vector<COLORREF> afterPartial = shown();
    // The full redraw is the reference that the two earlier snapshots must match.
    ASSERT_TRUE(m_canvas->Redraw());
    const std::vector<COLORREF> full = shown();
    // Two pixels in from the turned bounds' left edge at mid height lies in the corner outside the
    // unturned box.
    EXPECT_EQ(BitmapPixel(CPoint(turned.left + 2, (turned.top + turned.bottom) / 2)), kBlue)
        << "the turned corner left of the box";
    EXPECT_EQ(Differing(afterDialog, full), 0) << "right after the position dialog";
    EXPECT_EQ(Differing(afterPartial, full), 0) << "after the picture under its corner was redrawn";
}

TEST_F(PreviewWndTest, NormalModeGrowsByZoomInPixelsOverTheMat) {
    m_app.SetEditMode(FALSE);
    m_host.m_normalPage = A4Page();
    auto* frameObject = new CDrawRect(CRect(300, 300, 1800, 2670));
    m_host.m_normalPage->InsertObject(frameObject, -1);
    // 10 x 10 pixels, red with a blue border: about 22 window pixels each in the frame.
    std::vector<unsigned> pixels(100, 0xFF0000);
    // Index i * 10 is the first pixel of row i, so only the left column is blue.
    for (int i = 0; i < 10; ++i)
        pixels[static_cast<size_t>(i * 10)] = 0x0000FF;
    DibBuilder dib(10, 10, 24);
    dib.Pixels(pixels);
    CWorkBitmap work;
    CPictureInfo* bordered = PictureOf(dib);
    work.SetAdjustedDib(bordered);
    bordered->Release();
    m_host.m_work = &work;
    m_host.m_stretch = TRUE;
    const CRect frame = m_canvas->ObjectToWindow(frameObject->GetPosition());
    const int middle = (frame.top + frame.bottom) / 2;
    struct ZoomCase {
        int zoom;
        COLORREF at17;
    };
    // At zoom 100, offset 17 is still inside the blue first column of about 22 pixels; at zoom 110
    // it falls in red.
    for (const ZoomCase& c : {ZoomCase{100, kBlue}, ZoomCase{110, kRed}}) {
        work.zoom = c.zoom;
        ASSERT_TRUE(m_canvas->Redraw());
        EXPECT_EQ(BitmapPixel(CPoint(frame.left + 17, middle)), c.at17)
            << "zoom " << c.zoom << ": the border starts 10 pixels further left, cut by the frame";
        EXPECT_EQ(BitmapPixel(CPoint(frame.left - 2, middle)), kPageWhite) << "clipped to the frame";
    }

    // A green mat with a left border: drawn first, the picture in its opening.
    WriteBmp(Res("gruen.bmp"), 4, 4, {0x00FF00});
    WriteBmp(Res("gruen.msk"), 4, 4, {0x000000});
    WriteFile(Res("gruen.frm"), "100\n100\n20\n1\n98\n98\nGold\n");
    m_host.m_mat = std::make_unique<CMat>();
    m_host.m_mat->SetFilePath(Res("gruen.bmp"));
    // LoadData must succeed for the mat to be drawn in the next redraw.
    ASSERT_TRUE(m_host.m_mat->LoadData());
    // Zoom goes back to 100, so only the mat changes what the next redraw shows.
    work.zoom = 100;
    ASSERT_TRUE(m_canvas->Redraw());
    // Three pixels in from the frame's left edge lies on the mat's left border, drawn before the
    // picture.
    EXPECT_EQ(BitmapPixel(CPoint(frame.left + 3, middle)), COLORREF{0x00FF00}) << "the mat's border";
    EXPECT_EQ(BitmapPixel(CPoint((frame.left + frame.right) / 2, middle)), kRed);
    EXPECT_EQ(WindowDiffersFromBitmap(), 0);
}

} // namespace
