// Image lists: pictures cut from a bitmap resource or a strip with a mask colour or bitmap, alpha kept
// only by 32-bit lists, icons, replacing and removing with the overlays following their pictures, probed
// by the pixels Draw leaves on a background.

#include "platform/ui/ImageList.h"

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/Cursor.h"
#include "tests/platform/ui/CursorFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// A colour no test picture uses, so a probe that reads it back shows the picture left that pixel
// untouched, either as transparent or as outside the picture.
constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// An 8 x 8 memory context filled with the background, to draw pictures on and read back.
class Canvas {
public:
    // A 24-bit bitmap lets GetPixel return exactly the colours drawn. Filling it with the
    // background before any draw gives every probe a known starting pixel.
    Canvas() {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(8, 8, 1, 24, nullptr);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 8, 8, kBackground);
    }
    // Lets a test call CDC members straight through the canvas, as in canvas->FillSolidRect.
    CDC* operator->() { return &m_dc; }
    CDC* Dc() { return &m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
};

// Draws one picture at (0, 0) of a fresh canvas and reads the pixel at (x, y).
COLORREF DrawnPixel(CImageList& list, int image, int x, int y, UINT style = ILD_NORMAL) {
    // A fresh canvas for each call keeps pixels from earlier draws out of later probes.
    Canvas canvas;
    EXPECT_TRUE(list.Draw(canvas.Dc(), image, CPoint(0, 0), style));
    return canvas.At(x, y);
}

// A 24-bit strip of two 2 x 1 pictures: red white | green blue.
void MakeStrip(CBitmap& strip) {
    // 24-bit pixels are stored blue, green, red, so {0, 0, 255} is red and {255, 0, 0} is blue.
    // Four pixels of three bytes make 12 bytes, an even count, so the single row needs no padding.
    const BYTE bits[] = {0, 0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 0};
    ASSERT_TRUE(strip.CreateBitmap(4, 1, 1, 24, bits));
}

class ImageListTest : public UiTest {
protected:
    // The resource module is loaded once for the whole suite and freed after its last test.
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        s_module = LoadLibrary(VC_TEST_RESOURCE_MODULE);
    }
    static void TearDownTestSuite() { FreeLibrary(s_module); }
    void SetUp() override {
        UiTest::SetUp();
        // Making the module the resource handle is what lets Create("TINY24", ...) find the bitmap
        // by name. TearDown clears it again so later suites do not load from it.
        ASSERT_NE(s_module, nullptr);
        AfxSetResourceHandle(s_module);
    }
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }

    static HMODULE s_module;
};
HMODULE ImageListTest::s_module = nullptr;

// TINY24 is 3 x 2: white, black, grey over red, green, blue.
TEST_F(ImageListTest, ABitmapResourceIsCutIntoPicturesWithItsMaskColourTransparent) {
    // mask is the colour made transparent, and topLeft is the pixel expected at (0, 0) of the
    // first picture.
    struct Case {
        const char* name;
        COLORREF mask;
        COLORREF topLeft;
    };
    // White is also the top-left colour, so CLR_DEFAULT masks the same pixel as explicit white.
    // CLR_NONE and an absent colour both leave it white.
    const Case cases[] = {
        {"white masked", kWhite, kBackground},
        {"top left colour masked", CLR_DEFAULT, kBackground},
        {"no mask", CLR_NONE, kWhite},
        {"a colour the bitmap lacks", RGB(1, 2, 3), kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageList list;
        // A picture width of 1 cuts the 3-wide bitmap into three 1 x 2 columns, so picture i is
        // column i of the bitmap.
        ASSERT_TRUE(list.Create("TINY24", 1, 0, c.mask));
        EXPECT_EQ(list.GetImageCount(), 3);
        EXPECT_EQ(DrawnPixel(list, 0, 0, 0), c.topLeft);
        EXPECT_EQ(DrawnPixel(list, 0, 0, 1), kRed);
        EXPECT_EQ(DrawnPixel(list, 1, 0, 0), kBlack);
        EXPECT_EQ(DrawnPixel(list, 2, 0, 1), kBlue);
        // x = 1 is past the 1-pixel-wide picture, so Draw leaves it alone.
        EXPECT_EQ(DrawnPixel(list, 2, 1, 0), kBackground) << "nothing beyond the picture";
    }
}

// A missing bitmap leaves the list without a handle. Create still succeeds when the pictures are
// wider than the bitmap.
TEST_F(ImageListTest, ResourcesThatAreMissingOrNarrowerThanAPictureGiveNoPictures) {
    CImageList missing;
    EXPECT_FALSE(missing.Create("NO_SUCH_BITMAP", 1, 0, CLR_NONE));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);

    CImageList wide;
    // 3 columns divided by a width of 2 give one picture. Divided by 4 they give none, and drawing
    // index 0 then fails.
    ASSERT_TRUE(wide.Create("TINY24", 2, 0, CLR_NONE));
    EXPECT_EQ(wide.GetImageCount(), 1) << "the odd column is dropped";
    CImageList wider;
    ASSERT_TRUE(wider.Create("TINY24", 4, 0, CLR_NONE));
    EXPECT_EQ(wider.GetImageCount(), 0);
    // The temporary Canvas lives until the end of the full expression, so its Dc() stays valid
    // during Draw.
    EXPECT_FALSE(wider.Draw(Canvas().Dc(), 0, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ImageListTest, MasksApplyOnlyToMaskedLists) {
    CBitmap strip;
    MakeStrip(strip);
    // Rows of a monochrome bitmap are padded to two bytes; the set bit hides the third pixel.
    const BYTE maskBits[] = {0x20, 0};
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 1, 1, 1, maskBits));
    // secondPixel is the first picture's white pixel, which the mask colour hides. thirdPixel is
    // the green pixel, which the mask bitmap hides. Unmasked lists ignore both kinds of mask.
    struct Case {
        const char* name;
        UINT flags;
        bool byBitmap;
        COLORREF secondPixel; // of the first picture
        COLORREF thirdPixel;  // the second picture's first
    };
    const Case cases[] = {
        {"mask bitmap", ILC_COLOR24 | ILC_MASK, true, kWhite, kBackground},
        {"mask colour", ILC_COLOR24 | ILC_MASK, false, kBackground, kGreen},
        {"unmasked list, bitmap", ILC_COLOR24, true, kWhite, kGreen},
        {"unmasked list, colour", ILC_COLOR8, false, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageList list;
        // Pictures are 2 x 1, so each Add of the 4-wide strip appends two of them: red white, then
        // green blue.
        ASSERT_TRUE(list.Create(2, 1, c.flags, 2, 2));
        // Add returns the index of the first picture it appended: 0 the first time, 2 the second,
        // leaving four pictures in all.
        EXPECT_EQ(c.byBitmap ? list.Add(&strip, &mask) : list.Add(&strip, kWhite), 0);
        EXPECT_EQ(c.byBitmap ? list.Add(&strip, &mask) : list.Add(&strip, kWhite), 2)
            << "first of the second";
        EXPECT_EQ(list.GetImageCount(), 4);
        EXPECT_EQ(DrawnPixel(list, 0, 0, 0), kRed);
        EXPECT_EQ(DrawnPixel(list, 0, 1, 0), c.secondPixel);
        EXPECT_EQ(DrawnPixel(list, 1, 0, 0), c.thirdPixel);
        EXPECT_EQ(DrawnPixel(list, 1, 1, 0), kBlue);
    }
}

TEST_F(ImageListTest, OnlyThirtyTwoBitListsKeepABitmapsAlpha) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    // A negative height makes the section top-down. Its single row of 3 pixels at 4 bytes each is
    // the 12 bytes copied below.
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap section;
    ASSERT_TRUE(section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    // Blue, green, red, alpha: opaque red, white at alpha 0 (fully transparent), white at half alpha.
    const BYTE pixels[] = {0, 0, 255, 255, 255, 255, 255, 0, 255, 255, 255, 128};
    std::memcpy(bits, pixels, sizeof(pixels));

    CImageList deep;
    ASSERT_TRUE(deep.Create(3, 1, ILC_COLOR32, 1, 1));
    ASSERT_EQ(deep.Add(&section, nullptr), 0);
    EXPECT_EQ(DrawnPixel(deep, 0, 0, 0), kRed);
    EXPECT_EQ(DrawnPixel(deep, 0, 1, 0), kBackground);
    // Alpha 128 premultiplies white to 128, and the background adds its colour times 127/255. For
    // red that is 128 + 10·127/255 ≈ 133, and likewise 138 and 143 for the other channels.
    EXPECT_EQ(DrawnPixel(deep, 0, 2, 0), RGB(133, 138, 143)) << "half of white over the background";

    CImageList shallow;
    ASSERT_TRUE(shallow.Create(3, 1, ILC_COLOR24, 1, 1));
    ASSERT_EQ(shallow.Add(&section, nullptr), 0);
    // A 24-bit list drops alpha, so the fully transparent white pixel is drawn as white.
    EXPECT_EQ(DrawnPixel(shallow, 0, 1, 0), kWhite);

    // A 32-bit bitmap whose alpha is all 0 was drawn without alpha: opaque.
    for (int alpha : {3, 11})
        static_cast<BYTE*>(bits)[alpha] = 0;
    // Bytes 3 and 11 are the alpha of the first and third pixels, and the second's alpha was
    // already 0. With every alpha 0, the bitmap is drawn as opaque.
    CImageList unknowing;
    ASSERT_TRUE(unknowing.Create(3, 1, ILC_COLOR32, 1, 1));
    ASSERT_EQ(unknowing.Add(&section, nullptr), 0);
    EXPECT_EQ(DrawnPixel(unknowing, 0, 0, 0), kRed);
    EXPECT_EQ(DrawnPixel(unknowing, 0, 1, 0), kWhite);
}

// Every alpha over colours of every byte pattern the premultiplication rounds: the list's pictures are what
// Qt's own conversion gives, and many pictures share the list's pixel chunks without touching each other.
TEST_F(ImageListTest, AlphaIsPremultipliedAsQtPremultipliesIt) {
    // 256 columns let column x carry alpha x, so every alpha from 0 to 255 meets each of the five
    // colours.
    constexpr int kWidth = 256;
    // Each QRgb is 0xAARRGGBB with alpha 0 here. The row loop ORs the column's alpha into the top
    // byte.
    const std::vector<QRgb> colours = {0x00FFFFFF, 0x00000000, 0x0080FF01, 0x007F7F80, 0x00C03A5D};
    const int height = static_cast<int>(colours.size());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A top-down section makes DIB row y the same as QImage scan line y, so the section's bits can
    // be wrapped directly as a QImage.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap section;
    ASSERT_TRUE(section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    auto* pixels = static_cast<QRgb*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int alpha = 0; alpha < kWidth; ++alpha)
            pixels[y * kWidth + alpha] = colours[static_cast<size_t>(y)] | static_cast<QRgb>(alpha) << 24;
    }
    // This QImage constructor uses the section's buffer without copying. convertToFormat returns
    // an image that owns its own premultiplied pixels.
    const QImage expected =
        QImage(static_cast<const uchar*>(bits), kWidth, height, kWidth * 4, QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);

    CImageList list;
    ASSERT_TRUE(list.Create(kWidth, height, ILC_COLOR32, 0, 1));
    constexpr int kPictures = 300; // more than the first chunk holds
    for (int i = 0; i < kPictures; ++i)
        ASSERT_EQ(list.Add(&section, nullptr), i);
    // The first, middle and last pictures lie in different chunks, because 300 pictures exceed the
    // first chunk.
    for (int i : {0, kPictures / 2, kPictures - 1}) {
        const QImage picture = ImageListPicture(list.GetSafeHandle(), i);
        ASSERT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied) << i;
        ASSERT_EQ(picture.size(), expected.size()) << i;
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(std::memcmp(picture.constScanLine(y), expected.constScanLine(y), kWidth * 4), 0)
                << "picture " << i << ", colour " << y;
    }
    // A picture taken from the list outlives the list.
    const QImage kept = ImageListPicture(list.GetSafeHandle(), 1);
    // The comparison after DeleteImageList succeeds only if kept holds pixels of its own.
    list.DeleteImageList();
    EXPECT_EQ(std::memcmp(kept.constScanLine(0), expected.constScanLine(0), kWidth * 4), 0);
}

TEST_F(ImageListTest, ReplacedAndRemovedPicturesTakeTheirOverlaysAlong) {
    CBitmap strip;
    MakeStrip(strip);
    CImageList list;
    // 1 x 1 pictures split the strip into four pictures.
    ASSERT_TRUE(list.Create(1, 1, ILC_COLOR24 | ILC_MASK, 4, 4));
    ASSERT_EQ(list.Add(&strip, CLR_NONE), 0); // red, white, green, blue
    // Picture 3, the blue one, becomes overlay 1. Index 4 does not exist and overlay 16 is
    // rejected, so both later calls fail.
    ASSERT_TRUE(list.SetOverlayImage(3, 1));
    EXPECT_FALSE(list.SetOverlayImage(4, 1));
    EXPECT_FALSE(list.SetOverlayImage(0, 16));
    // The opaque 1 x 1 overlay covers picture 0 completely, so the pixel drawn is blue.
    EXPECT_EQ(DrawnPixel(list, 0, 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1)), kBlue);
    EXPECT_EQ(DrawnPixel(list, 0, 0, 0, INDEXTOOVERLAYMASK(2)), kRed) << "overlay 2 is unset";

    // Replace takes the strip's first picture, red, so picture 0 looks the same afterwards.
    ASSERT_TRUE(list.Replace(0, &strip, nullptr)) << "the strip's first picture replaces one";
    EXPECT_FALSE(list.Replace(4, &strip, nullptr));
    // Removing white leaves red, green and blue, and overlay 1 now refers to blue at index 2.
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(DrawnPixel(list, 1, 0, 0), kGreen);
    EXPECT_EQ(DrawnPixel(list, 1, 0, 0, INDEXTOOVERLAYMASK(1)), kBlue) << "the overlay moved down";
    // Removing blue, the overlay's picture, leaves two pictures, so removing index 2 a second time
    // fails.
    ASSERT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(2));
    // The strip's four pictures go to indexes 2 to 5. Overlay 1 stays unset, so picture 1 is drawn
    // as plain green.
    ASSERT_EQ(list.Add(&strip, CLR_NONE), 2);
    EXPECT_EQ(DrawnPixel(list, 1, 0, 0, INDEXTOOVERLAYMASK(1)), kGreen) << "its overlay went with it";
    // -1 removes every picture.
    ASSERT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST_F(ImageListTest, IconsAreScaledToThePictureSizeWithTheirAlpha) {
    TempFolder folder;
    const CString path = folder.Path() + "/red.csr";
    // The cursor file is written to a temporary folder and loaded back as an HICON.
    const std::vector<unsigned char> bytes = CursorFile(2, 0, 0);
    std::ofstream(path.GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    HICON icon = LoadCursorFromFile(path);
    ASSERT_NE(icon, nullptr);

    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_EQ(list.Add(icon), 0);
    // (7, 7) is the far corner of the 8 x 8 cell, and it being red shows the icon stretched to
    // fill the whole cell.
    EXPECT_EQ(DrawnPixel(list, 0, 7, 7), kRed);
    // Replace returns the index it filled. -1 appends at index 1, and index 5 is out of range.
    EXPECT_EQ(list.Replace(0, icon), 0);
    EXPECT_EQ(list.Replace(-1, icon), 1) << "-1 adds";
    EXPECT_EQ(list.Replace(5, icon), -1);
    EXPECT_EQ(list.Add(LoadCursor(nullptr, IDC_ARROW)), -1) << "standard shapes have no picture";
    // Only the two successful calls added pictures; the failed ones added nothing.
    EXPECT_EQ(list.GetImageCount(), 2);
    DestroyCursor(icon);
}

// Thumbnails smaller than the list's pictures keep their size and are drawn in the middle, upright, with the
// background around them; as a whole picture (drag images) they come transparent around.
TEST_F(ImageListTest, CentredPicturesAreDrawnInTheMiddleOfTheCell) {
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
    // A 4 x 2 picture in an 8 x 8 cell is placed at ((8 - 4) / 2, (8 - 2) / 2) = (2, 3). Its red
    // row lands on y 3 and its white row on y 4, across x 2 to 5.
    QImage picture(4, 2, QImage::Format_RGB888);
    picture.fill(QColor(255, 0, 0));
    // 12 bytes are the 4 RGB888 pixels of row 1, which this turns white.
    std::memset(picture.scanLine(1), 0xFF, 12);
    EXPECT_EQ(list.AddCentred(QImage(9, 2, QImage::Format_RGB888)), -1) << "wider than the list";
    EXPECT_EQ(list.AddCentred(QImage()), -1);
    ASSERT_EQ(list.AddCentred(picture), 0);
    // The BGR888 copy holds the same colours in another byte order and must give the same cell.
    ASSERT_EQ(list.AddCentred(picture.convertToFormat(QImage::Format_BGR888)), 1);
    for (int image = 0; image < 2; ++image) {
        SCOPED_TRACE(image);
        struct Probe {
            int x, y;
            COLORREF drawn;
        };
        // (1, 3) and (6, 4) lie just left and right of the picture, and (2, 2) and (2, 5) just
        // above and below it.
        for (const Probe probe :
             {Probe{2, 3, kRed}, Probe{5, 3, kRed}, Probe{2, 4, kWhite}, Probe{1, 3, kBackground},
              Probe{6, 4, kBackground}, Probe{2, 2, kBackground}, Probe{2, 5, kBackground}})
            EXPECT_EQ(DrawnPixel(list, image, probe.x, probe.y), probe.drawn) << probe.x << ", " << probe.y;
        const QImage whole = ImageListPicture(list, image);
        ASSERT_EQ(whole.size(), QSize(8, 8));
        EXPECT_EQ(whole.pixel(2, 3), qRgb(255, 0, 0));
        // Outside the centred picture, the whole image has alpha 0 and black: 0.
        EXPECT_EQ(whole.pixel(2, 2), 0u);
    }
}

// Pictures added for later are made once, when first drawn or asked for whole; one removed or replaced
// before is never made, and the pictures after a removed one keep theirs.
TEST_F(ImageListTest, PicturesAddedForLaterAreMadeOnceWhenFirstNeeded) {
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1));
    std::vector<int> made;
    // Each maker records its number in made when run. That makes visible which pictures were made
    // and how often.
    const auto later = [&made](int maker, QColor colour, QSize size) {
        return [&made, maker, colour, size] {
            made.push_back(maker);
            QImage picture(size, QImage::Format_RGB888);
            picture.fill(colour);
            return picture;
        };
    };
    QImage blue(4, 2, QImage::Format_RGB888);
    blue.fill(QColor(0, 0, 255));
    EXPECT_EQ(list.AddCentredLater(nullptr), -1);
    ASSERT_EQ(list.AddCentredLater(later(0, QColor(255, 0, 0), QSize(4, 2))), 0);
    ASSERT_EQ(list.AddCentredLater(later(1, QColor(0, 255, 0), QSize(4, 2))), 1);
    ASSERT_EQ(list.AddCentred(blue), 2);
    // The width is checked only when the maker runs, so adding a too-wide maker still gets an
    // index.
    ASSERT_EQ(list.AddCentredLater(later(3, QColor(255, 255, 255), QSize(9, 2))), 3) << "too wide when made";
    ASSERT_EQ(list.AddCentredLater(later(4, QColor(255, 255, 255), QSize(4, 2))), 4);
    EXPECT_EQ(list.GetImageCount(), 5);
    // Removing index 1 drops maker 1 and shifts the rest down: maker 0, blue, maker 3, maker 4.
    ASSERT_TRUE(list.Remove(1));
    const std::vector<BYTE> black(8 * 8 * 3, 0);
    CBitmap replacement;
    ASSERT_TRUE(replacement.CreateBitmap(8, 8, 1, 24, black.data()));
    // Index 3 now holds maker 4, which the black bitmap replaces before it ever runs.
    ASSERT_TRUE(list.Replace(3, &replacement, nullptr));
    EXPECT_TRUE(made.empty()) << "nothing drawn yet";

    struct Case {
        int image;
        BOOL drawn;
        COLORREF centre;
    };
    // Image 2 is maker 3, whose 9-wide picture fails when made, so Draw returns FALSE and leaves
    // the background.
    const Case cases[] = {{0, TRUE, kRed}, {1, TRUE, kBlue}, {2, FALSE, kBackground}, {3, TRUE, kBlack}};
    // A second pass would record a maker twice in made if pictures were remade on each draw.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& test : cases) {
            Canvas canvas;
            EXPECT_EQ(list.Draw(canvas.Dc(), test.image, CPoint(0, 0), ILD_NORMAL), test.drawn) << test.image;
            // (3, 3) lies inside the centred 4 x 2 picture, whose cells span x 2 to 5 and y 3 to
            // 4.
            EXPECT_EQ(canvas.At(3, 3), test.centre) << test.image;
        }
    }
    // Asking again for the picture that failed gives a null image without running maker 3 a second
    // time.
    EXPECT_TRUE(ImageListPicture(list, 2).isNull());
    EXPECT_EQ(made, (std::vector<int>{0, 3})) << "each once; the removed and the replaced never";
}

} // namespace
