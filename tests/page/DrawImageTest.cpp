/*
 * Tests for the picture page object: its archive record field by field and per version tag, the
 * image data carried with its length, rendering with zoom, shift, rotation, stencil, shape and
 * mat, and what clones, duplicates and copies share or copy. Pictures are built in memory from
 * DibBuilder pixels and handed over with PictureOf. Showing gives an object an adjusted picture,
 * which Render and Draw then show. Archives are compared with golden byte strings joined from the
 * record helpers, then read back to check the fields.
 */
#include "page/DrawImage.h"

#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/TempFileData.h"
#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "tests/image/DibBuilder.h"
#include "tests/page/PageFixture.h"
#include "tests/page/PageTestSupport.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Picture colours as the DIB holds them (0xRRGGBB) and as the canvas reports them (COLORREF).
constexpr unsigned kRedRgb = 0xFF0000, kGreenRgb = 0x00FF00, kBlueRgb = 0x0000FF, kGreyRgb = 0x808080;
// The same colours as the canvas reports them, blue in the high byte: red is 0x0000FF, while grey
// reads alike either way.
constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kGrey = 0x808080;
constexpr COLORREF kPage = 0x00FFFF; // yellow

// A 2 x 2 picture: red, green / blue, grey.
CPictureInfo* Quarters() {
    // The zoom test finds red at the top left and grey at the bottom right, so the pixels run from
    // the top row down.
    DibBuilder dib(2, 2, 24);
    dib.Pixels({kRedRgb, kGreenRgb, kBlueRgb, kGreyRgb});
    return PictureOf(dib);
}

// width * height pixels of one colour; 2 x 2 unless told otherwise.
CPictureInfo* Solid(unsigned rgb, int width = 2, int height = 2) {
    DibBuilder dib(width, height, 24);
    dib.Pixels(std::vector<unsigned>(static_cast<size_t>(width * height), rgb));
    return PictureOf(dib);
}

// A picture object whose adjusted picture is picture, in a frame of the given rectangle.
std::unique_ptr<CDrawImage> Showing(CPictureInfo* picture, const CRect& frame) {
    auto image = std::make_unique<CDrawImage>(frame);
    image->SetAdjustedDib(picture);
    // The reference from PictureOf is released here, so a caller of Showing holds only the
    // returned object.
    picture->Release();
    return image;
}

// The version tag decides what SerializeVersion writes after the rectangle part.
Bytes StoreVersion(CDrawImage& image, const char* tag) {
    return StoredBytes([&](CArchive& ar) { image.SerializeVersion(ar, tag); });
}

class DrawImageTest : public PageFixture {};

// A picture with every settings field away from its default, a red-eye reduction over two regions, a
// stencil and a mat, stored with an edit tag: the record field by field.
TEST_F(DrawImageTest, ArchiveOfAPictureWithSettingsStencilAndMat) {
    CDrawImage image(CRect(1, 2, 3, 4));
    image.SetPenFlag(TRUE);
    image.SetLogPen({PS_DOT, {2, 3}, 0x112233});
    image.SetLogBrush({BS_SOLID, 0x445566, 0});
    image.SetShape(kShapeRoundRectangle);
    image.SetRoundness(CPoint(5, 6));
    CPictureInfo* original = Quarters();
    image.SetOriginalPicture(original, FALSE);
    original->Release();
    image.SetFilePath("/bilder/see.jpg");
    image.SetTwoColors(0x102030, 0xF0E0D0);
    // Each adjustment is set away from its default, so HasSameSettings after loading compares real
    // values.
    image.brightness = 0.25f;
    image.contrast = 2.0f;
    image.gamma = 0.5f;
    image.saturation = 1.5f;
    image.sharpness = -0.25f;
    // One effect and current region 1: both red-eye regions, 0 and 1, are written.
    image.effectCount = 1;
    image.effects[0] = {kAdjustRedEye, 60};
    image.currentRegion = 1;
    // A region is left, top, right and bottom as fractions, then eye colour, then threshold; the
    // record writes threshold before colour.
    image.redEye[0] = {0.25, 0.5, 0.75, 1.0, 0x0000C8, 146};
    image.redEye[1] = {0.0, 0.0, 0.5, 0.5, 50, 200};
    image.colourMode = 0;
    image.rotation = 2700;
    // false is stored as 0, the fill flag set, and after loading IsStateFlagClear is still false.
    image.SetStateFlag(false);
    image.cropOn = 1;
    image.cropLeft = 0.25;
    image.cropRight = 0.75;
    image.cropTop = 0.0;
    image.cropBottom = 0.5;
    image.shiftX = 12;
    image.shiftY = -34;
    image.zoom = 150;
    // The stencil and mat come from fixture helpers; each title is set here so the record carries
    // it.
    std::unique_ptr<CStencil> stencil = GreenStepStencil();
    stencil->SetTitle("Herzf\xC3\xB6rmig");
    image.SetStencil(stencil.release());
    std::unique_ptr<CMat> mat = OpenMat("Gold");
    mat->SetTitle("Gold");
    image.SetMat(mat.release());

    const Bytes golden = Joined({
        CommonPart(CRect(1, 2, 3, 4), 1, {PS_DOT, {2, 3}, 0x112233}, 0, {BS_SOLID, 0x445566, 0}),
        Word(kShapeRoundRectangle),  // shape
        Dword(5),                    // roundness x
        Dword(6),                    // roundness y
        Dword(1),                    // settings follow
        Str("/bilder/see.jpg"),      // file path: the tag is an edit tag
        Dword(0x102030),             // dark colour
        Dword(0xF0E0D0),             // light colour
        Dword(0x3E800000),           // brightness 0.25
        Dword(0x40000000),           // contrast 2.0
        Dword(0x3F000000),           // gamma 0.5
        Dword(0x3FC00000),           // saturation 1.5
        Dword(0xBE800000),           // sharpness -0.25
        Dword(1),                    // effect count
        Str("Red Eye Reduction=60"), // the effect as name=value, its regions at once
        Dword(1),                    // current region: regions 0 and 1 follow
        Qword(0x3FD0000000000000),   // left 0.25
        Qword(0x3FE0000000000000),   // top 0.5
        Qword(0x3FE8000000000000),   // right 0.75
        Qword(0x3FF0000000000000),   // bottom 1.0
        Dword(146),                  // threshold
        Dword(0x0000C8),             // eye colour
        Qword(0x0000000000000000),   // left 0.0
        Qword(0x0000000000000000),   // top 0.0
        Qword(0x3FE0000000000000),   // right 0.5
        Qword(0x3FE0000000000000),   // bottom 0.5
        Dword(200),                  // threshold
        Dword(50),                   // eye colour
        Dword(0),                    // colour mode: two colours
        Dword(1),                    // 1: not mirrored
        Dword(2700),                 // rotation
        Dword(0),                    // 0: fill flag set
        // crop on, left 0.25, right 0.75, top 0.0, bottom 0.5; shift 12, -34; zoom 150
        CropFields(1, 0x3FD0000000000000, 0x3FE8000000000000, 0x0000000000000000, 0x3FE0000000000000, 12, -34,
                   150),
        Dword(1), // a stencil follows, its title in Windows-1252, not relative
        EntryRecord(Str("Herzf\xF6rmig"), false, Res("stufen.bmp").str()),
        Dword(1), // a mat follows, not relative
        EntryRecord(Str("Gold"), false, Res("rahmen.bmp").str()),
    });
    // With tag 4.1.b the whole record is written: rectangle part, settings, stencil and mat.
    EXPECT_EQ(StoreVersion(image, "4.1.b"), golden);

    CDrawImage loaded;
    // Reading must use up every byte of the golden record; a byte too few or too many would shift
    // the next record read.
    LoadFromBytes(golden, [&](CArchive& ar) {
        loaded.SerializeVersion(ar, "4.1.b");
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
    EXPECT_EQ(loaded.GetPosition(), CRect(1, 2, 3, 4));
    EXPECT_EQ(loaded.GetShape(), kShapeRoundRectangle);
    EXPECT_EQ(loaded.GetRoundness(), CPoint(5, 6));
    EXPECT_TRUE(loaded.HasSameSettings(&image));
    EXPECT_EQ(loaded.GetFilePath(), CString("/bilder/see.jpg"));
    EXPECT_EQ(loaded.GetDarkColor(), 0x102030u);
    EXPECT_EQ(loaded.GetLightColor(), 0xF0E0D0u);
    EXPECT_FALSE(loaded.IsStateFlagClear());
    EXPECT_EQ(loaded.shiftX, 12);
    EXPECT_EQ(loaded.shiftY, -34);
    EXPECT_EQ(loaded.zoom, 150);
    ASSERT_TRUE(loaded.HasStencil());
    EXPECT_EQ(loaded.GetStencil()->GetTitle(), CString("Herzf\xC3\xB6rmig"));
    EXPECT_FALSE(loaded.GetStencil()->IsRelative());
    EXPECT_TRUE(loaded.GetStencil()->IsLoaded()) << "loaded from its album after reading";
    ASSERT_TRUE(loaded.HasMat());
    EXPECT_EQ(loaded.GetMat()->GetTitle(), CString("Gold"));
    EXPECT_EQ(loaded.GetMat()->GetFrameName(), CString("Gold"));
}

// The three zero dwords stand where the full record writes 1 before its settings, its stencil and
// its mat.
TEST_F(DrawImageTest, ArchiveWithoutPictureHoldsThreeZeroDwordsAndOldTagsTheRectangleOnly) {
    CDrawImage image(CRect(5, 6, 7, 8));
    // Equipped gives the object the pen and brush that SpelledCommon spells out.
    Equipped(&image);
    // The rectangle part: common part, shape, roundness as constructed.
    const Bytes rectangle = Joined({SpelledCommon(5, 6, 7, 8), Word(kShapeRectangle), Dword(16), Dword(16)});
    EXPECT_EQ(StoreVersion(image, "4.1.b"), Joined({rectangle, Dword(0), Dword(0), Dword(0)}));
    EXPECT_EQ(StoreVersion(image, "1.0.a"), rectangle);

    // Loading reads the three parts whatever the tag.
    CDrawImage loaded;
    // Even under tag 1.0.a the three zero dwords are consumed, as IsBufferEmpty shows, and nothing
    // is loaded.
    const Bytes bytes = Joined({rectangle, Dword(0), Dword(0), Dword(0)});
    LoadFromBytes(bytes, [&](CArchive& ar) {
        loaded.SerializeVersion(ar, "1.0.a");
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
    EXPECT_FALSE(loaded.HasStencil());
    EXPECT_EQ(loaded.GetOriginalDib(), nullptr);
}

// With edit mode off the application's tag is 4.1.a, so Serialize writes exactly what
// SerializeVersion writes for it.
TEST_F(DrawImageTest, SerializeUsesTheApplicationsTag) {
    CDrawImage image(CRect(5, 6, 7, 8));
    m_app.SetEditMode(FALSE);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { image.Serialize(ar); }), StoreVersion(image, "4.1.a"));
}

// The record is the length as a dword, then the temporary file's bytes. Reading replaces the
// file's content: length 2 and "xy" leave the file holding "xy".
TEST_F(DrawImageTest, ImageDataTravelsWithItsLength) {
    CDrawImage image;
    ASSERT_TRUE(RewriteTempFile(image.GetTempFile(), reinterpret_cast<const BYTE*>("abc"), 3));
    const Bytes stored = StoredBytes([&](CArchive& ar) { image.SerializeImageData(ar); });
    EXPECT_EQ(stored, Joined({Dword(3), Bytes{'a', 'b', 'c'}}));

    CDrawImage other;
    LoadFromBytes(Joined({Dword(2), Bytes{'x', 'y'}}), [&](CArchive& ar) { other.SerializeImageData(ar); });
    EXPECT_EQ(*ReadWholeTempFile(other.GetTempFile()), (Bytes{'x', 'y'}));
}

// Without a temporary file (none could be made) the data is passed over: the record after it reads right.
TEST_F(DrawImageTest, ImageDataWithoutATemporaryFileIsPassedOver) {
    // TMPDIR names a folder that does not exist while the object is made, so it gets no temporary
    // file; the old value is put back before the first check.
    const TempFolder folder;
    const std::string missing = (folder.Path() + "/fehlt").str();
    const char* previous = getenv("TMPDIR");
    const std::string kept = previous ? previous : "";
    setenv("TMPDIR", missing.c_str(), 1);
    CDrawImage image;
    if (previous)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(image.GetTempFile(), INVALID_HANDLE_VALUE);
    DWORD next = 0;
    // Length 3 covers "abc", which is passed over, so the next dword reads as 0x12345678.
    LoadFromBytes(Joined({Dword(3), Bytes{'a', 'b', 'c'}, Dword(0x12345678)}), [&](CArchive& ar) {
        image.SerializeImageData(ar);
        ar >> next;
    });
    EXPECT_EQ(next, 0x12345678u);
    // A length of 10 with two bytes left still fails with an end-of-file cause, file or not.
    EXPECT_EQ(ArchiveCause([&] {
                  LoadFromBytes(Joined({Dword(10), Bytes{'x', 'y'}}),
                                [&](CArchive& ar) { image.SerializeImageData(ar); });
              }),
              CArchiveException::endOfFile)
        << "cut short";
}

// After a rebuild the result waits in memory until its file is asked for; copies and the clipboard take
// it from there, byte for byte as the file would give it.
TEST_F(DrawImageTest, AResultNotYetWrittenTravelsAsItsFileHoldsIt) {
    CDrawImage image(CRect(0, 0, 10, 10));
    CPictureInfo* original = Quarters();
    // TRUE leaves a rebuilt result in memory, not yet in the object's file.
    ASSERT_TRUE(image.SetOriginalPicture(original, TRUE));
    original->Release();
    ASSERT_NE(image.GetUnwrittenResult(), nullptr);
    const Bytes fromMemory = StoredBytes([&](CArchive& ar) { image.SerializeImageData(ar); });
    std::unique_ptr<CDrawObj> cloned(image.Clone());
    auto* clone = DYNAMIC_DOWNCAST(CDrawImage, cloned.get());
    ASSERT_NE(clone, nullptr);
    // With settings that change nothing, the clone's adjusted picture is the original picture
    // itself.
    EXPECT_EQ(clone->GetAdjustedDib(), image.GetOriginalDib())
        << "settings that change nothing: the original";

    // Reading the file makes the object write its waiting result first; none is left in memory
    // afterwards.
    const Bytes file = *ReadWholeTempFile(image.GetTempFile());
    EXPECT_EQ(image.GetUnwrittenResult(), nullptr) << "written once asked for";
    // The file is a BMP: the 14-byte file header beginning with "BM", then the picture's data of
    // GetLength bytes.
    ASSERT_EQ(file.size(), 14u + original->GetLength());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Stored from memory and stored again from the file, the record is the same: the file's length
    // as a dword, then its bytes.
    EXPECT_EQ(fromMemory, Joined({Dword(static_cast<DWORD>(file.size())), file}));
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { image.SerializeImageData(ar); }), fromMemory)
        << "from the file";
    EXPECT_EQ(*ReadWholeTempFile(clone->GetTempFile()), file) << "the clone's own file";
}

// One hostile record of image data, with the CArchiveException cause it must end in.
struct HostileImageData {
    const char* name;
    Bytes bytes;
    int cause;
};

// Every case must throw its cause and leave "abc" in the temporary file. The two oversize lengths
// fail with a generic cause even when no data follows, so they are refused before any data is
// read; only the short record reaches end of file.
TEST_F(DrawImageTest, HostileImageDataIsRefusedAndChangesNothing) {
    const HostileImageData cases[] = {
        {"FourGigabytes", Joined({Dword(0xFFFFFFFF), Bytes{'x'}}), CArchiveException::generic},
        {"AboveTheLimit", Joined({Dword(CDrawImage::kMaxImageData + 1)}), CArchiveException::generic},
        {"CutShort", Joined({Dword(10), Bytes{'x', 'y'}}), CArchiveException::endOfFile},
    };
    for (const HostileImageData& c : cases) {
        CDrawImage image;
        ASSERT_TRUE(RewriteTempFile(image.GetTempFile(), reinterpret_cast<const BYTE*>("abc"), 3));
        EXPECT_EQ(ArchiveCause(
                      [&] { LoadFromBytes(c.bytes, [&](CArchive& ar) { image.SerializeImageData(ar); }); }),
                  c.cause)
            << c.name;
        EXPECT_EQ(*ReadWholeTempFile(image.GetTempFile()), (Bytes{'a', 'b', 'c'})) << c.name;
    }
}

// A null handle with size 0 succeeds; a 4-byte block then replaces the file's content. The block
// stays the caller's and is freed after the call.
TEST_F(DrawImageTest, WriteImageDataReplacesTheTemporaryFile) {
    CDrawImage image;
    HGLOBAL none = nullptr;
    DWORD size = 0;
    EXPECT_TRUE(image.WriteImageData(&none, &size));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "wxyz", 4);
    GlobalUnlock(block);
    size = 4;
    EXPECT_TRUE(image.WriteImageData(&block, &size));
    GlobalFree(block);
    EXPECT_EQ(*ReadWholeTempFile(image.GetTempFile()), (Bytes{'w', 'x', 'y', 'z'}));
}

// One rendering case: zoom in percent, rotation, shift, and three points whose colours are
// checked.
struct ZoomCase {
    const char* name;
    int zoom;
    int rotation;
    CPoint shift;
    CPoint redAt;  // inside the red quarter
    CPoint greyAt; // inside the grey quarter
    CPoint pageAt; // left as the page was
};

TEST_F(DrawImageTest, RenderShiftsZoomsAboutTheCentreAndIgnoresWholeTurns) {
    // The frame is 10..30. At zoom 100 red fills 10..19 and grey 20..29, so (11, 11) is red and
    // (9, 9) page. At 200 the picture is 40 wide about centre 20, spanning 0..40: red at (1, 1),
    // grey at (38, 38), page at (41, 41). A shift of (5, 3) moves every point 5 right and 3 down.
    const ZoomCase cases[] = {
        {"Zoom100", 100, 0, {0, 0}, {11, 11}, {28, 28}, {9, 9}},
        {"Zoom200DoublesBothSides", 200, 0, {0, 0}, {1, 1}, {38, 38}, {41, 41}},
        {"Rotation3600DrawsLikeZero", 100, 3600, {0, 0}, {11, 11}, {28, 28}, {9, 9}},
        {"Shifted", 100, 0, {5, 3}, {16, 14}, {33, 31}, {14, 12}},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Showing(Quarters(), CRect(10, 10, 30, 30));
        image->zoom = c.zoom;
        image->rotation = c.rotation;
        image->shiftX = c.shift.x;
        image->shiftY = c.shift.y;
        CCanvas canvas(44, 44, kPage);
        // Drawing is not clipped to the frame: the zoomed and shifted cases find picture colours
        // outside 10..30.
        image->Render(&canvas.Dc(), CRect(10, 10, 30, 30), 1.0f, FALSE);
        EXPECT_EQ(canvas.Pixel(c.redAt.x, c.redAt.y), kRed);
        EXPECT_EQ(canvas.Pixel(c.greyAt.x, c.greyAt.y), kGrey);
        EXPECT_EQ(canvas.Pixel(c.pageAt.x, c.pageAt.y), kPage);
    }
}

// With no picture Render draws nothing and RenderResampled still returns true. With a picture, a
// zero-width or zero-height rectangle draws nothing and RenderResampled returns false, and so does
// a rectangle from -2000000000 to 2000000000 at kMaxZoom; no canvas pixel may differ from the page
// afterwards.
TEST_F(DrawImageTest, RenderDrawsNothingWithoutPictureOrForAnEmptyOrHugeFrame) {
    CDrawImage empty(CRect(0, 0, 10, 10));
    CCanvas canvas(20, 20, kPage);
    empty.Render(&canvas.Dc(), CRect(0, 0, 10, 10), 1.0f, FALSE);
    EXPECT_TRUE(empty.RenderResampled(&canvas.Dc(), CRect(0, 0, 10, 10), 1.0f, FALSE));
    auto image = Showing(Quarters(), CRect(0, 0, 10, 10));
    image->Render(&canvas.Dc(), CRect(5, 5, 5, 15), 1.0f, FALSE);
    EXPECT_FALSE(image->RenderResampled(&canvas.Dc(), CRect(5, 5, 15, 5), 1.0f, FALSE));
    image->zoom = ADJUST::kMaxZoom;
    image->Render(&canvas.Dc(), CRect(-2000000000, 0, 2000000000, 10), 1.0f, FALSE);
    EXPECT_EQ(canvas.CountOther(kPage), 0);
}

TEST_F(DrawImageTest, StencilGreenDecidesBetweenPictureAndPage) {
    auto image = Showing(Solid(kRedRgb), CRect(0, 0, 30, 10));
    image->SetStencil(GreenStepStencil().release());
    ASSERT_TRUE(image->GetStencil()->IsLoaded());
    CCanvas canvas(30, 10, kBlack);
    image->Render(&canvas.Dc(), CRect(0, 0, 30, 10), 1.0f, FALSE);
    EXPECT_EQ(canvas.Pixel(4, 5), kRed) << "green 255 shows the picture";
    EXPECT_EQ(canvas.Pixel(14, 5), kBlack) << "green 0 shows the page";
    const COLORREF half = canvas.Pixel(25, 5);
    // Over a black page, half of red's 255 is about 128; blue stays 0 because neither picture nor
    // page has any.
    EXPECT_NEAR(GetRValue(half), 128, 2) << "green 128 about half of each";
    EXPECT_EQ(GetBValue(half), 0);
}

TEST_F(DrawImageTest, DrawFitsThePictureUnlessTheFillFlagIsSet) {
    // A 2 x 1 picture in a 20 x 20 frame: 20 x 10 in the middle.
    auto fitted = Showing(Solid(kRedRgb, 2, 1), CRect(10, 10, 30, 30));
    CCanvas canvas(40, 40, kPage);
    fitted->Draw(&canvas.Dc(), 0, 0, 1.0f);
    // The 2:1 picture keeps its shape, 20 x 10, centred: top at 10 + (20 - 10) / 2 = 15, bottom at
    // 25.
    EXPECT_EQ(canvas.InkBounds(kPage), CRect(10, 15, 30, 25));

    auto filled = Showing(Solid(kRedRgb, 2, 1), CRect(10, 10, 30, 30));
    filled->SetStateFlag(false); // fill flag set: stretched to the frame
    CCanvas full(40, 40, kPage);
    filled->Draw(&full.Dc(), 0, 0, 1.0f);
    EXPECT_EQ(full.InkBounds(kPage), CRect(10, 10, 30, 30));
}

// The ellipse clip is removed after drawing: a green fill of the whole canvas afterwards must
// reach every pixel.
TEST_F(DrawImageTest, DrawClipsToTheShapeAndLeavesTheClipAsItWas) {
    auto image = Showing(Solid(kRedRgb), CRect(0, 0, 40, 40));
    image->SetShape(kShapeEllipse);
    CCanvas canvas(40, 40, kPage);
    image->Draw(&canvas.Dc(), 0, 0, 1.0f);
    EXPECT_EQ(canvas.Pixel(20, 20), kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), kPage) << "the corner lies outside the ellipse";
    canvas.Dc().FillSolidRect(0, 0, 40, 40, kGreen);
    EXPECT_EQ(canvas.CountOther(kGreen), 0) << "no clip left behind";
}

// Only a frame name of exactly "ellipse" clips to an ellipse and leaves the corner as page; "Oval"
// and "Ellipse" leave it red. The picture rectangle equals the frame because these mats' opening
// fractions are 0.
TEST_F(DrawImageTest, MatsClipByFrameNameAndOpening) {
    struct MatCase {
        const char* name;
        const char* frameName;
        COLORREF corner;
    };
    const MatCase cases[] = {
        {"Ellipse", "ellipse", kPage}, {"OtherName", "Oval", kRed}, {"Case", "Ellipse", kRed}};
    for (const MatCase& c : cases) {
        auto image = Showing(Solid(kRedRgb), CRect(0, 0, 40, 40));
        image->SetStateFlag(false);
        image->SetMat(OpenMat(c.frameName).release());
        ASSERT_TRUE(image->GetMat()->IsLoaded());
        EXPECT_EQ(image->GetPictureRect(CRect(0, 0, 40, 40)), CRect(0, 0, 40, 40)) << "fractions 0";
        CCanvas canvas(40, 40, kPage);
        image->Draw(&canvas.Dc(), 0, 0, 1.0f);
        EXPECT_EQ(canvas.Pixel(20, 20), kRed) << c.name;
        EXPECT_EQ(canvas.Pixel(1, 1), c.corner) << c.name;
    }
    CDrawImage image(CRect(0, 0, 40, 40));
    image.SetMat(OpenMat("Gold", true).release());
    EXPECT_EQ(image.GetPictureRect(CRect(40, 0, 0, 40)).left, 40)
        << "a left fraction of 1 stops at the right edge";
}

TEST_F(DrawImageTest, SharingAndCopiesOfPictures) {
    CDrawImage image(CRect(0, 0, 10, 10));
    CPictureInfo* original = Quarters();
    image.SetOriginalPicture(original, FALSE);
    image.SetAdjustedDib(original);
    original->Release();
    image.SetStencil(GreenStepStencil().release());
    image.SetMat(OpenMat("Gold").release());
    image.SetShape(kShapeEllipse);
    ASSERT_TRUE(RewriteTempFile(image.GetTempFile(), reinterpret_cast<const BYTE*>("tmp"), 3));

    // The clone shares the original picture but has its own adjusted copy and stencil, a loaded
    // mat, and a temporary file with the same bytes.
    std::unique_ptr<CDrawObj> cloned(image.Clone());
    auto* clone = DYNAMIC_DOWNCAST(CDrawImage, cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetOriginalDib(), image.GetOriginalDib()) << "shared";
    ASSERT_NE(clone->GetAdjustedDib(), nullptr);
    EXPECT_NE(clone->GetAdjustedDib(), image.GetAdjustedDib()) << "its own copy";
    EXPECT_EQ(clone->GetShape(), kShapeEllipse);
    EXPECT_NE(clone->GetStencil(), image.GetStencil());
    EXPECT_TRUE(clone->GetMat()->IsLoaded());
    EXPECT_EQ(*ReadWholeTempFile(clone->GetTempFile()), (Bytes{'t', 'm', 'p'}));

    // A duplicate holds no original picture and an empty temporary file; its mat and stencil keep
    // only their file paths, and the stencil is not loaded.
    std::unique_ptr<CDrawImage> duplicate(image.Duplicate());
    EXPECT_EQ(duplicate->GetOriginalDib(), nullptr);
    ASSERT_TRUE(duplicate->HasMat());
    ASSERT_TRUE(duplicate->HasStencil());
    EXPECT_EQ(duplicate->GetMat()->GetFilePath(), image.GetMat()->GetFilePath()) << "loads again on undo";
    EXPECT_EQ(duplicate->GetStencil()->GetFilePath(), image.GetStencil()->GetFilePath());
    EXPECT_FALSE(duplicate->GetStencil()->IsLoaded());
    EXPECT_TRUE(ReadWholeTempFile(duplicate->GetTempFile())->empty());

    CDrawImage copy;
    // CopyFrom takes the position and shares the original picture; CopyFrom(nullptr) clears both
    // the original and the mat.
    copy.CopyFrom(&image);
    EXPECT_EQ(copy.GetPosition(), image.GetPosition());
    EXPECT_EQ(copy.GetOriginalDib(), image.GetOriginalDib());
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetOriginalDib(), nullptr);
    EXPECT_FALSE(copy.HasMat());
}

TEST_F(DrawImageTest, BlinkFrameAlternatesRedAndWhite) {
    CDrawImage image(CRect(0, 0, 10, 10));
    CCanvas canvas(12, 12, kPage);
    // Column 1, rows 2 to 9, the frame's left edge, read as r for red and w for white.
    auto edge = [&] {
        std::string colours;
        for (int y = 2; y < 10; ++y)
            colours += canvas.Pixel(1, y) == kRed ? 'r' : canvas.Pixel(1, y) == kWhite ? 'w' : '?';
        return colours;
    };
    image.DrawBlinkFrame(&canvas.Dc(), CRect(1, 1, 11, 11));
    const std::string first = edge();
    EXPECT_NE(first.find('r'), std::string::npos) << first;
    EXPECT_NE(first.find('w'), std::string::npos) << first;
    // A second call must swap the colours: every red pixel turns white and every white one red.
    image.DrawBlinkFrame(&canvas.Dc(), CRect(1, 1, 11, 11));
    std::string swapped = first;
    for (char& c : swapped)
        c = c == 'r' ? 'w' : 'r';
    EXPECT_EQ(edge(), swapped) << "the colours change places";
}

} // namespace
