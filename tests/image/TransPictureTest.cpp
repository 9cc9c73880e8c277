/*
 * Checks CTransPicture, an image paired with a mask, through its archive form, its drawing onto a
 * surface, copying and rotation. Image and Mask build tiny pictures with DibBuilder. Store and
 * Load run the pair's one Serialize method over bytes in either direction. FormOf builds the bytes
 * a single picture is expected to take, so whole archives can be compared byte for byte. Drawing
 * tests paint onto a Page, a 4x2 surface prefilled with kTransBackground, and read it back, so any
 * pixel still of that colour is one the pair left uncovered.
 */
#include "image/TransPicture.h"

#include "image/ConversionSurface.h"
#include "platform/base/Archive.h"
#include "tests/image/DibBuilder.h"
#include "tests/support/ArchiveBytes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Picture = std::unique_ptr<CPictureInfo>;

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kTransRed = 0xFF0000;
// Equal to the fill of Page's surface, so a page pixel of this value is one Draw did not paint.
constexpr unsigned kTransBackground = 0x336699;

// A 2x1 clipart: a red pixel that shows and a white one that lets the page through.
CPictureInfo* Image() {
    DibBuilder dib(2, 1, 24);
    dib.Pixels({kTransRed, kWhite});
    // Callers own the returned picture: tests wrap it in Picture or hand it straight to SetImage
    // or SetMask.
    return PictureOf(dib);
}

// Its mask at 1 bit: white (index 1) where the picture is opaque, black around it.
CPictureInfo* Mask() {
    DibBuilder dib(2, 1, 1, {Rgb(0), Rgb(kWhite)});
    // Index 1 (white) on the left lies over the red pixel; index 0 (black) on the right lies over
    // the white one.
    dib.Pixels({1, 0});
    return PictureOf(dib);
}

// Serializes the pair into a fresh archive and returns the bytes written; Load is its inverse,
// running the same Serialize over an archive made from those bytes.
Bytes Store(CTransPicture& pair) {
    return StoredBytes([&](CArchive& ar) { pair.Serialize(ar); });
}

void Load(CTransPicture& pair, Bytes bytes) {
    LoadFromBytes(std::move(bytes), [&](CArchive& ar) { pair.Serialize(ar); });
}

// Little-endian, low byte first: Dword(1) gives {1, 0, 0, 0} and Dword(0x12345678) gives {0x78,
// 0x56, 0x34, 0x12}.
Bytes Dword(DWORD value) {
    return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

// The picture's own archive form: its length, then its block.
Bytes FormOf(const CPictureInfo& picture) {
    Bytes out = Dword(picture.GetLength());
    // The header pointer starts the picture's block, so GetLength bytes from it cover the header,
    // any colour table and the pixels.
    const BYTE* block = reinterpret_cast<const BYTE*>(picture.GetHeader());
    const std::size_t at = out.size();
    out.resize(at + picture.GetLength());
    std::memcpy(out.data() + at, block, picture.GetLength());
    return out;
}

// One row of the archive table: name becomes the test's name, and image and mask say which halves
// of the pair are set.
struct ArchiveCase {
    const char* name;
    bool image;
    bool mask;
};

class TransPictureArchive : public testing::TestWithParam<ArchiveCase> {};

TEST_P(TransPictureArchive, FlagsAndPicturesInOrder) {
    const ArchiveCase& c = GetParam();
    const Picture image(Image());
    const Picture mask(Mask());
    CTransPicture pair;
    // Clones go into the pair, so image and mask stay here as the reference for the expected
    // bytes.
    pair.SetImage(c.image ? image->Clone() : nullptr);
    pair.SetMask(c.mask ? mask->Clone() : nullptr);

    // A flag word per half, 1 when present and 0 when not, each followed by the picture's form
    // only when present; ImageWithoutMask expects Dword(1), FormOf(image), Dword(0).
    const Bytes expected = Joined({Dword(c.image ? 1 : 0), c.image ? FormOf(*image) : Bytes{},
                                   Dword(c.mask ? 1 : 0), c.mask ? FormOf(*mask) : Bytes{}});
    const Bytes stored = Store(pair);
    EXPECT_EQ(stored, expected);

    // Loading replaces what the pair held.
    CTransPicture loaded;
    // Both halves are filled first, so the one-sided and Empty cases prove Load clears a half
    // whose flag is 0 rather than keeping the old picture.
    loaded.SetImage(Image());
    loaded.SetMask(Mask());
    Load(loaded, stored);
    ASSERT_EQ(loaded.GetImage() != nullptr, c.image);
    ASSERT_EQ(loaded.GetMask() != nullptr, c.mask);
    if (c.image) {
        EXPECT_EQ(FormOf(*loaded.GetImage()), FormOf(*image));
    }
    if (c.mask) {
        EXPECT_EQ(FormOf(*loaded.GetMask()), FormOf(*mask));
    }
    // The pair counts as valid only with both halves present.
    EXPECT_EQ(loaded.IsValid(), c.image && c.mask);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TransPictureArchive,
                         testing::Values(ArchiveCase{"ImageAndMask", true, true},
                                         ArchiveCase{"ImageWithoutMask", true, false},
                                         ArchiveCase{"MaskWithoutImage", false, true},
                                         ArchiveCase{"Empty", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransPictureArchive, FlagOtherThanOneMeansAbsent) {
    const Picture mask(Mask());
    CTransPicture pair;
    // The image flag of 2 is followed directly by the mask's flag and form; the mask loading
    // intact shows no picture bytes were read after the 2.
    Load(pair, Joined({Dword(2), Dword(1), FormOf(*mask)}));
    EXPECT_EQ(pair.GetImage(), nullptr);
    ASSERT_NE(pair.GetMask(), nullptr);
    EXPECT_EQ(FormOf(*pair.GetMask()), FormOf(*mask));
}

// A 4x2 surface prefilled with the background; Pixels returns its eight pixels as 0xRRGGBB, top
// row first, left to right.
struct Page {
    CConversionSurface surface{4, 2};
    Page() { surface.Fill(RGB(0x33, 0x66, 0x99)); }
    std::vector<unsigned> Pixels() const {
        const Picture result(surface.TakePicture());
        std::vector<unsigned> out;
        for (int y = 0; y < result->GetHeight(); ++y) {
            for (int x = 0; x < result->GetWidth(); ++x)
                out.push_back(PixelOf(*result, x, y));
        }
        return out;
    }
};

TEST(TransPictureDraw, PageShowsWhereTheMaskIsBlack) {
    CTransPicture pair;
    pair.SetImage(Image());
    pair.SetMask(Mask());
    Page page;
    // Each picture pixel becomes 2x2 on the page.
    pair.Draw(&page.surface.Dc(), CRect(0, 0, 4, 2), CRect(0, 0, 4, 2), FALSE);
    // The left 2x2 block shows red under the mask's white; the right block, under the mask's
    // black, keeps the background even though the image is white there.
    EXPECT_EQ(page.Pixels(),
              (std::vector<unsigned>{kTransRed, kTransRed, kTransBackground, kTransBackground, kTransRed,
                                     kTransRed, kTransBackground, kTransBackground}));
    // A fresh Page gives the context's starting stretch mode, so equality shows Draw put back
    // whatever mode it used.
    EXPECT_EQ(page.surface.Dc().GetStretchBltMode(), Page().surface.Dc().GetStretchBltMode())
        << "the context's stretch mode is restored";
}

TEST(TransPictureDraw, ClipRectangleLimitsTheDrawing) {
    // The page under the picture's red pixel: the mask's white would cover it if the clip let it.
    CTransPicture pair;
    DibBuilder image(2, 1, 24);
    image.Pixels({kTransRed, kTransRed});
    DibBuilder mask(2, 1, 1, {Rgb(0), Rgb(kWhite)});
    mask.Pixels({1, 1});
    pair.SetImage(PictureOf(image));
    pair.SetMask(PictureOf(mask));
    Page page;
    // The destination is the whole page, but the third rectangle limits painting to the left 2x2,
    // so the right half keeps the background although image and mask are red and opaque there.
    pair.Draw(&page.surface.Dc(), CRect(0, 0, 4, 2), CRect(0, 0, 2, 2), FALSE);
    EXPECT_EQ(page.Pixels(),
              (std::vector<unsigned>{kTransRed, kTransRed, kTransBackground, kTransBackground, kTransRed,
                                     kTransRed, kTransBackground, kTransBackground}));
}

TEST(TransPictureDraw, PairWithoutMaskDrawsNothing) {
    CTransPicture pair;
    pair.SetImage(Image());
    Page page;
    pair.Draw(&page.surface.Dc(), CRect(0, 0, 4, 2), CRect(0, 0, 4, 2), FALSE);
    // With no mask Draw paints nothing: all eight pixels keep the background.
    EXPECT_EQ(page.Pixels(), std::vector<unsigned>(8, kTransBackground));
}

TEST(TransPicture, CopyIsIndependentOfTheSource) {
    auto source = std::make_unique<CTransPicture>();
    source->SetImage(Image());
    CTransPicture copy;
    copy.SetMask(Mask());
    // The copy ends up holding only the source's halves: the mask it held before is dropped
    // because the source has none.
    copy.Copy(*source);
    EXPECT_EQ(copy.GetMask(), nullptr) << "the copy holds only what the source holds";
    ASSERT_NE(copy.GetImage(), nullptr);
    EXPECT_NE(copy.GetImage(), source->GetImage());
    // A different pointer and a read after the source is destroyed show the copy's image is its
    // own, not shared.
    source.reset();
    EXPECT_EQ(PixelOf(*copy.GetImage(), 0, 0), kTransRed);
}

TEST(TransPictureRotate, WholeTurnsLeaveThePairEmpty) {
    CTransPicture source;
    source.SetImage(Image());
    source.SetMask(Mask());
    // Angles are in tenths of a degree: none, one turn each way, and two turns.
    for (const int tenths : {0, 3600, -3600, 7200}) {
        CTransPicture target;
        target.SetImage(Image());
        // Rotate still reports success but empties the target, whose earlier image is gone
        // afterwards.
        EXPECT_TRUE(target.Rotate(&source, CSize(2, 1), tenths)) << tenths;
        EXPECT_EQ(target.GetImage(), nullptr) << tenths;
        EXPECT_EQ(target.GetMask(), nullptr) << tenths;
    }
}

TEST(TransPictureRotate, SourceWithoutMaskFails) {
    CTransPicture source;
    source.SetImage(Image());
    CTransPicture target;
    // A source missing its mask is refused and leaves the target invalid; a null source is refused
    // too.
    EXPECT_FALSE(target.Rotate(&source, CSize(2, 1), 900));
    EXPECT_FALSE(target.IsValid());
    EXPECT_FALSE(target.Rotate(nullptr, CSize(2, 1), 900));
}

TEST(TransPictureRotate, ScalesThenTurnsWithTransparentCorners) {
    CTransPicture source;
    source.SetImage(Image());
    DibBuilder opaque(2, 1, 1, {Rgb(0), Rgb(kWhite)});
    opaque.Pixels({1, 1});
    source.SetMask(PictureOf(opaque));
    CTransPicture target;
    // 450 tenths is 45 degrees; scaled to 20x20 and turned, the bounds grow to about 20 * cos45 +
    // 20 * sin45, roughly 28 pixels wide.
    ASSERT_TRUE(target.Rotate(&source, CSize(20, 20), 450));
    ASSERT_TRUE(target.IsValid());
    const CPictureInfo& image = *target.GetImage();
    const CPictureInfo& mask = *target.GetMask();
    EXPECT_GT(image.GetWidth(), 20) << "grown to the turned bounds";
    EXPECT_EQ(image.GetWidth(), mask.GetWidth());
    EXPECT_EQ(image.GetHeight(), mask.GetHeight());
    // Uncovered corners: white in the image and black in the mask, so the page shows there.
    EXPECT_EQ(PixelOf(image, 0, 0), kWhite);
    const unsigned maskCorner = PixelOf(mask, 0, 0);
    const unsigned maskCentre = PixelOf(mask, mask.GetWidth() / 2, mask.GetHeight() / 2);
    // The whole source mask was opaque, so the centre holds the opaque value and an uncovered
    // corner must hold the other.
    EXPECT_NE(maskCorner, maskCentre);
}

} // namespace
