/*
 * Checks the GDI layer's device contexts and drawing objects: the tools and modes a new context
 * starts with, stock object records, how wrappers and handles map to each other, selection, save
 * and restore, mapping modes and device caps. Most tests draw into a DibCanvas, whose dc member
 * takes the drawing and whose At and Row read the pixels back. Others build bare memory contexts
 * with CreateCompatibleDC(nullptr). The last group draws through contexts built on a caller's
 * QImage or on a QPainter, and requires their pixels to match a memory context pixel for pixel.
 */
#include "GdiTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kDcInk = RGB(200, 10, 10);
// Matches a new context's background colour and the stock white pen's colour, both checked below.
constexpr COLORREF kDcPaper = RGB(255, 255, 255);

TEST(GdiObjects, NewContextsStartWithTheStockTools) {
    CDC dc;
    // Passing nullptr makes a memory context. It starts with a one-pixel, one-bit bitmap selected,
    // which GetBitmap reads back below.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, GetStockObject(SYSTEM_FONT));
    BITMAP bitmap{};
    dc.GetCurrentBitmap()->GetBitmap(&bitmap);
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmBitsPixel, 1);
    EXPECT_EQ(dc.GetStretchBltMode(), BLACKONWHITE);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), kDcPaper);
}

TEST(GdiObjects, StockRecordsReadBackAsTheSystemGivesThem) {
    LOGFONT system{};
    // GetObject returns the number of bytes it filled, so a complete LOGFONT must come back before
    // its fields are trusted.
    ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof system, &system),
              static_cast<int>(sizeof system));
    EXPECT_EQ(system.lfHeight, 16);
    EXPECT_EQ(system.lfWeight, FW_BOLD);
    EXPECT_STREQ(system.lfFaceName, "System");
    LOGBRUSH hollow{};
    GetObject(GetStockObject(NULL_BRUSH), sizeof hollow, &hollow);
    EXPECT_EQ(hollow.lbStyle, BS_NULL);
    LOGPEN pen{};
    GetObject(GetStockObject(WHITE_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnColor, kDcPaper);
    WORD entries = 0;
    // For a palette, GetObject fills a single WORD with the number of entries, which is why a WORD
    // is passed here.
    GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries);
    EXPECT_EQ(entries, 20);
    // A null handle is refused, while deleting a stock handle reports success.
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "deleting a stock object does nothing";
    // An index outside the stock set gives a null handle rather than a failure code.
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, CreatedToolsKeepTheirRecords) {
    const LOGPEN dashed{PS_DASH, POINT{1, 0}, kDcInk};
    CPen pen;
    ASSERT_TRUE(pen.CreatePenIndirect(&dashed));
    LOGPEN penBack{};
    pen.GetLogPen(&penBack);
    EXPECT_EQ(penBack.lopnStyle, PS_DASH);
    EXPECT_EQ(penBack.lopnColor, kDcInk);
    CBrush hatch(HS_DIAGCROSS, kDcInk);
    LOGBRUSH brushBack{};
    hatch.GetLogBrush(&brushBack);
    EXPECT_EQ(brushBack.lbStyle, BS_HATCHED);
    EXPECT_EQ(brushBack.lbHatch, static_cast<DWORD>(HS_DIAGCROSS));
    // A brush record of style 3 is not supported, and CreateBrushIndirect returns false for it.
    const LOGBRUSH pattern{3, 0, 0};
    CBrush unsupported;
    EXPECT_FALSE(unsupported.CreateBrushIndirect(&pattern));
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, 0)) << "an object holds one handle";
}

TEST(GdiObjects, SelectionReturnsThePreviousObject) {
    DibCanvas canvas(4, 4);
    CPen first(PS_SOLID, 1, kDcInk), second(PS_SOLID, 2, kDcInk);
    // Selecting returns the wrapper that was selected before. For a new context's pen, that
    // wrapper's handle is the stock black pen.
    CPen* original = canvas.dc.SelectObject(&first);
    EXPECT_EQ(original->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(canvas.dc.SelectObject(&second), &first) << "the program's own wrapper comes back";
    // Putting the original back leaves the context holding neither of this test's pens when they
    // are destroyed.
    EXPECT_EQ(canvas.dc.SelectObject(original), &second);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
}

TEST(GdiObjects, BitmapDrawsIntoOneContextAtATime) {
    CBitmap bitmap;
    CDC first, second;
    first.CreateCompatibleDC(nullptr);
    second.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&first, 4, 4);
    // While first holds the bitmap, the second context's SelectObject refuses it and returns null.
    CBitmap* previous = first.SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr);
    // SaveDC records the current selection. After deselecting, the saved level still counts as
    // holding the bitmap.
    first.SaveDC();
    first.SelectObject(previous);
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr) << "a saved state still holds it";
    // RestoreDC(-1) drops the last level and selects the bitmap again, so it must be deselected
    // once more before second can take it.
    first.RestoreDC(-1);
    first.SelectObject(previous);
    EXPECT_NE(second.SelectObject(&bitmap), nullptr);
    // The bitmap is declared before both contexts and so is destroyed after them; deselecting here
    // leaves second without it.
    second.SelectObject(previous);
}

// Sizes on both sides of where a bitmap's pixels move onto huge pages (a megabyte), up to a screen.
class NewBitmapTest : public testing::TestWithParam<SIZE> {};

// Each size runs twice in one context. The first bitmap is filled white and destroyed at the end
// of its iteration; a new bitmap of the same size must then read black at its corners and centre,
// so freed white pixels never show through.
TEST_P(NewBitmapTest, StartsBlackAlsoWhereAWhiteOneWasFreed) {
    const SIZE size = GetParam();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const bool whiten : {true, false}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy));
        CBitmap* previous = dc.SelectObject(&bitmap);
        if (whiten) {
            dc.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
        } else {
            for (const POINT at : {POINT{0, 0}, POINT{size.cx - 1, 0}, POINT{size.cx / 2, size.cy / 2},
                                   POINT{0, size.cy - 1}, POINT{size.cx - 1, size.cy - 1}})
                EXPECT_EQ(dc.GetPixel(at), RGB(0, 0, 0)) << at.x << "," << at.y;
        }
        // The bitmap is destroyed at the end of this iteration, so it must not stay selected.
        dc.SelectObject(previous);
    }
}

// The 511 and 512 squares sit on either side of the size named above; 3 by 2 is tiny, and 800 by
// 800 is screen-sized.
INSTANTIATE_TEST_SUITE_P(Sizes, NewBitmapTest,
                         testing::Values(SIZE{3, 2}, SIZE{511, 511}, SIZE{512, 512}, SIZE{800, 800}));

TEST(GdiObjects, ObjectDeletedWhileSelectedLivesUntilDeselected) {
    DibCanvas canvas(6, 1, kDcPaper);
    auto* brush = new CBrush(kDcInk);
    CBrush* previous = canvas.dc.SelectObject(brush);
    delete brush; // deletes the handle while the context still draws with it
    canvas.dc.PatBlt(0, 0, 3, 1, PATCOPY);
    // The fill still uses the ink, so the context keeps the brush alive after its handle was
    // deleted.
    EXPECT_EQ(canvas.At(2, 0), kDcInk);
    EXPECT_EQ(canvas.dc.SelectObject(previous), nullptr) << "the deleted brush has no handle to return";
    // With the previous brush back, this fill gives paper, so the deleted brush no longer draws.
    canvas.dc.PatBlt(3, 0, 3, 1, PATCOPY);
    EXPECT_EQ(canvas.At(3, 0), kDcPaper);
}

TEST(GdiObjects, AttachDetachAndDeleteKeepHandlesConsistent) {
    CBrush owner;
    HBRUSH handle = CreateSolidBrush(kDcInk);
    // Attach registers the owner, so FromHandle returns that same wrapper rather than a temporary
    // one.
    ASSERT_TRUE(owner.Attach(handle));
    EXPECT_EQ(CBrush::FromHandle(handle), &owner);
    CBrush other;
    EXPECT_FALSE(other.Attach(handle)) << "one owner per handle";
    // Detach hands back the handle and removes the mapping, so FromHandle then gives some other
    // wrapper.
    EXPECT_EQ(owner.Detach(), handle);
    EXPECT_NE(CBrush::FromHandle(handle), &owner);
    EXPECT_TRUE(owner.Attach(handle));
    // Deleting the raw handle also clears the wrapper attached to it, so a later DeleteObject on
    // the empty wrapper reports failure.
    EXPECT_TRUE(DeleteObject(handle));
    EXPECT_EQ(owner.m_hObject, nullptr) << "deleting the handle empties its owner";
    EXPECT_FALSE(owner.DeleteObject());
}

TEST(DeviceContext, SaveAndRestoreBringBackToolsModesAndOrigins) {
    DibCanvas canvas(4, 4);
    CPen pen(PS_SOLID, 1, kDcInk);
    CPen* original = canvas.dc.SelectObject(&pen);
    // The first level is saved with pen selected, OPAQUE, R2_COPYPEN and a zero viewport origin,
    // which restoring must bring back.
    const int first = canvas.dc.SaveDC();
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(kDcInk);
    canvas.dc.SetViewportOrg(5, 6);
    canvas.dc.SelectStockObject(NULL_PEN);
    const int second = canvas.dc.SaveDC();
    EXPECT_EQ(second, first + 1);
    canvas.dc.SetROP2(R2_XORPEN);
    // Restoring to first undoes every change made after it, including the ROP2 change made after
    // the second save.
    EXPECT_TRUE(canvas.dc.RestoreDC(first));
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
    EXPECT_FALSE(canvas.dc.RestoreDC(second)) << "restoring the first level dropped the later one";
    // Restoring to first also consumed that level, so no level is left for -1.
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));
    // Puts the stock pen back before pen is destroyed.
    canvas.dc.SelectObject(original);
}

TEST(DeviceContext, ModeSettersRefuseValuesOutOfRange) {
    DibCanvas canvas(1, 1);
    // A setter returns the previous value on success. For a value it refuses it returns 0 and
    // keeps the mode as it was.
    EXPECT_EQ(canvas.dc.SetStretchBltMode(COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(canvas.dc.SetStretchBltMode(9), 0);
    EXPECT_EQ(canvas.dc.GetStretchBltMode(), COLORONCOLOR);
    EXPECT_EQ(canvas.dc.SetROP2(0), 0);
    EXPECT_EQ(canvas.dc.SetBkMode(3), 0);
    EXPECT_EQ(canvas.dc.SetMapMode(9), 0);
}

TEST(DeviceContext, OriginsAndExtentsMapLogicalToDevice) {
    DibCanvas canvas(20, 20, kDcPaper);
    canvas.dc.SetWindowOrg(10, 10);
    canvas.dc.SetViewportOrg(2, 3);
    POINT p{10, 10};
    // Device is logical minus window origin plus viewport origin: (10-10+2, 10-10+3) = (2,3).
    // Drawing at (10,10) lands on that device pixel.
    canvas.dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(2, 3));
    canvas.dc.FillSolidRect(10, 10, 1, 1, kDcInk);
    EXPECT_EQ(canvas.At(2, 3), kDcInk);

    // In MM_ANISOTROPIC, x scales by 2/1 and y by 3/1, so the rect (1,1,3,2) becomes (2,3,6,6),
    // and DPtoLP maps it back exactly.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    canvas.dc.SetViewportExt(2, 3);
    canvas.dc.SetWindowOrg(0, 0);
    canvas.dc.SetViewportOrg(0, 0);
    RECT r{1, 1, 3, 2};
    canvas.dc.LPtoDP(&r);
    EXPECT_EQ(CRect(r), CRect(2, 3, 6, 6));
    canvas.dc.DPtoLP(&r);
    EXPECT_EQ(CRect(r), CRect(1, 1, 3, 2));

    // MM_ISOTROPIC shrinks the larger viewport extent so both axes scale alike. Extents 100 to 50
    // and 100 to 80 become 50 by 50, so 10 logical units are 5 device pixels.
    canvas.dc.SetMapMode(MM_ISOTROPIC);
    canvas.dc.SetWindowExt(100, 100);
    canvas.dc.SetViewportExt(50, 80);
    EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(50, 50)) << "isotropic units stay square";
    SIZE size{10, 10};
    canvas.dc.LPtoDP(&size);
    EXPECT_EQ(CSize(size), CSize(5, 5));

    // MM_TEXT keeps extents at 1 by 1; SetWindowExt returns the old extent and changes nothing.
    canvas.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(canvas.dc.SetWindowExt(5, 5), CSize(1, 1)) << "text mode ignores extents";
    EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(1, 1));
}

TEST(DeviceContext, ScaledMappingStretchesTransfers) {
    DibCanvas canvas(4, 4, kDcPaper);
    DibCanvas source(1, 1, kDcInk);
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    canvas.dc.SetViewportExt(2, 2);
    // Logical (1,1) with size 1 maps to device (2,2) with size 2 by 2. The one source pixel is
    // therefore stretched over the lower-right quarter of the 4 by 4 canvas.
    canvas.dc.BitBlt(1, 1, 1, 1, &source.dc, 0, 0, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.At(x, y), x >= 2 && y >= 2 ? kDcInk : kDcPaper) << x << ", " << y;
}

TEST(DeviceContext, DeviceCapsDescribeTheSurfaceUnlessOverridden) {
    DibCanvas canvas(30, 20);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(HORZRES), 30);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(VERTRES), 20);
    // Besides its size, a canvas reports 96 dpi, 32 bits a pixel and no physical offset.
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_TRUE(canvas.dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHDIB);
    // SetDeviceCaps overrides single values, and the free GetDeviceCaps on the same context sees
    // the override too.
    canvas.dc.SetDeviceCaps(LOGPIXELSX, 600);
    canvas.dc.SetDeviceCaps(PHYSICALOFFSETX, 118);
    canvas.dc.SetDeviceCaps(HORZRES, 4724);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 600);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(PHYSICALOFFSETX), 118);
    // HORZSIZE is derived from the overrides: 4724 pixels at 600 dpi give 4724 / 600 * 25.4 =
    // 199.98 mm, read back as 200.
    EXPECT_EQ(canvas.dc.GetDeviceCaps(HORZSIZE), 200) << "millimetres follow the overridden values";
}

TEST(DeviceContext, WrappersFollowTheirHandles) {
    CDC owner;
    owner.CreateCompatibleDC(nullptr);
    HDC handle = owner.GetSafeHdc();
    EXPECT_EQ(CDC::FromHandle(handle), &owner);
    // Detach leaves the handle alive but unowned, so FromHandle builds a separate temporary
    // wrapper around it.
    EXPECT_EQ(owner.Detach(), handle);
    CDC* temporary = CDC::FromHandle(handle);
    EXPECT_NE(temporary, &owner);
    EXPECT_EQ(temporary->GetSafeHdc(), handle);
    // The raw handle deletes fine, and the detached owner has nothing left to delete.
    EXPECT_TRUE(DeleteDC(handle));
    EXPECT_FALSE(owner.DeleteDC());
}

TEST(DeviceContext, ImageContextDrawsIntoTheCallersImage) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        QImage image(4, 2, format);
        image.fill(Qt::white);
        CDC dc;
        // The context draws straight into the caller's image, both for 32-bit RGB and for 24-bit
        // BGR. Filling x 1..2 of row 1 changes those image pixels and leaves x 0 white.
        ASSERT_TRUE(dc.CreateImageDC(&image));
        dc.FillSolidRect(1, 1, 2, 1, kDcInk);
        EXPECT_EQ(image.pixel(1, 1), qRgb(200, 10, 10));
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
        EXPECT_EQ(dc.GetPixel(2, 1), kDcInk);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 4);
    }
    // An 8-bit indexed image is refused.
    QImage indexed(4, 4, QImage::Format_Indexed8);
    CDC dc;
    EXPECT_FALSE(dc.CreateImageDC(&indexed));
}

// One raster operation under test, with the name used for the generated test.
struct PainterRopCase {
    const char* name;
    DWORD rop;
};

class PainterContextTest : public testing::TestWithParam<PainterRopCase> {};

// A window's painter cannot be read back, so its transfers combine through the painter's own raster
// operations. They must give the same pixels as drawing into memory.
TEST_P(PainterContextTest, TransfersMatchTheMemoryContext) {
    // Source, destination and brush colours each mix set and clear bits in every channel, so the
    // bitwise operations change every channel.
    const COLORREF source = RGB(0xA5, 0xC3, 0x0F), dest = RGB(0xF0, 0x5A, 0x3C);
    DibCanvas sourceCanvas(2, 1, source);
    DibCanvas memory(3, 1, dest);
    QImage window(3, 1, QImage::Format_RGB32);
    window.fill(QColor(0xF0, 0x5A, 0x3C));
    {
        QPainter painter(&window);
        CDC dc;
        ASSERT_TRUE(dc.CreatePainterDC(&painter, 3, 1));
        CBrush brush(RGB(0x81, 0x33, 0xCC));
        dc.SelectObject(&brush);
        memory.dc.SelectObject(&brush);
        // Both transfers cover x 1..2 with the same brush and operation; x 0 checks that the
        // destination outside the transfer is left alone.
        EXPECT_TRUE(dc.BitBlt(1, 0, 2, 1, &sourceCanvas.dc, 0, 0, GetParam().rop));
        EXPECT_TRUE(memory.dc.BitBlt(1, 0, 2, 1, &sourceCanvas.dc, 0, 0, GetParam().rop));
        // The test's brush is declared after dc and destroyed first, so it is deselected from both
        // contexts here.
        dc.SelectStockObject(WHITE_BRUSH);
        memory.dc.SelectStockObject(WHITE_BRUSH);
    }
    for (int x = 0; x < 3; ++x) {
        const COLORREF expected = memory.At(x, 0);
        // COLORREF keeps red in the low byte while QRgb keeps it in bits 16..23, so the expected
        // colour is repacked. The mask drops the alpha byte.
        EXPECT_EQ(
            window.pixel(x, 0) & 0xFFFFFF,
            static_cast<QRgb>((GetRValue(expected) << 16) | (GetGValue(expected) << 8) | GetBValue(expected)))
            << x;
    }
}

// The lambda names each instance after its operation.
INSTANTIATE_TEST_SUITE_P(
    Operations, PainterContextTest,
    testing::Values(PainterRopCase{"SrcCopy", SRCCOPY}, PainterRopCase{"SrcPaint", SRCPAINT},
                    PainterRopCase{"SrcAnd", SRCAND}, PainterRopCase{"SrcInvert", SRCINVERT},
                    PainterRopCase{"NotSrcCopy", NOTSRCCOPY}, PainterRopCase{"DstInvert", DSTINVERT},
                    PainterRopCase{"PatCopy", PATCOPY}, PainterRopCase{"PatInvert", PATINVERT},
                    PainterRopCase{"MergeCopy", MERGECOPY}),
    [](const auto& info) { return info.param.name; });

// Shapes through a window's painter take the same pixels as through our own raster loops.
TEST(PainterContext, ShapesMatchTheImageContext) {
    // Both images get the same gradient, so the XOR and NOT strokes meet a destination that varies
    // from pixel to pixel.
    QImage direct(40, 30, QImage::Format_RGB32), painted(40, 30, QImage::Format_RGB32);
    for (QImage* image : {&direct, &painted})
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                image->setPixel(x, y, qRgb(x * 6, y * 8, 100));
    // Pen and brush die when the lambda returns, so the previous ones are selected back first.
    const auto draw = [](CDC& dc) {
        CPen pen(PS_SOLID, 1, RGB(0x81, 0x33, 0xCC));
        CBrush brush(RGB(10, 200, 30));
        CPen* previousPen = dc.SelectObject(&pen);
        CBrush* previousBrush = dc.SelectObject(&brush);
        dc.Rectangle(2, 3, 20, 15);
        // R2_XORPEN and R2_NOT make the second rectangle, the outline and the line depend on the
        // pixels under them, earlier strokes included.
        dc.SetROP2(R2_XORPEN);
        dc.Rectangle(10, 8, 35, 27);
        const POINT outline[] = {{1, 1}, {38, 4}, {30, 28}, {1, 1}};
        dc.Polyline(outline, 4);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(0, 20);
        dc.LineTo(39, 20);
        dc.SelectObject(previousBrush);
        dc.SelectObject(previousPen);
    };
    CDC imageDc;
    imageDc.CreateImageDC(&direct);
    draw(imageDc);
    {
        QPainter painter(&painted);
        CDC painterDc;
        painterDc.CreatePainterDC(&painter, 40, 30);
        draw(painterDc);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(painted.pixel(x, y) & 0xFFFFFF, direct.pixel(x, y) & 0xFFFFFF) << x << ", " << y;
}

TEST(PainterContext, RefusesWhatItCannotDo) {
    QImage window(2, 2, QImage::Format_RGB32);
    QPainter painter(&window);
    CDC dc;
    dc.CreatePainterDC(&painter, 2, 2);
    DibCanvas source(2, 2);
    // Pattern, source and destination together cannot be composed by the painter.
    EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, &source.dc, 0, 0, PATPAINT));
    // The window painter cannot be read back, so GetPixel gives CLR_INVALID.
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    DibCanvas target(2, 2);
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 2, 2, &dc, 0, 0, SRCCOPY)) << "a window painter is no source";
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 2, 2);
    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "bitmaps go into memory contexts only";
}

} // namespace
