// codecgif: GIF files through the manager with the program's own reader, its thumbnails drawn row by
// row, and the exports that refuse everything else.

#include "CodecTestSupport.h"
#include "image/CodecExports.h"
#include "image/ColorDepth.h"
#include "image/ImageGIF.h"
#include "platform/base/Lists.h"
#include "platform/base/Module.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Tests the GIF plugin alone through one shared manager: its open filter and empty save tables,
// loading GIFs made by ImageMagick or by the program's own writer, placing a picture in a 100 x 75
// thumbnail, odd files given as base64, and the plugin's raw exports called directly. Pixels are
// compared with what ImageMagick or giflib's gif2rgb decode from the same file. kBackground is the
// COLORREF handed to the codec, and kBackgroundRgb is the same colour in the 0xRRGGBB form that a
// PixelGrid holds.
constexpr COLORREF kBackground = RGB(0x20, 0x40, 0x60);
constexpr DWORD kBackgroundRgb = 0x204060;

// codecgif alone, from the program folder.
CExtMgr& GifCodec() {
    // Built on the first call and then shared by every test; the static folder is constructed
    // inside the lambda before the manager exists, so it is destroyed after the manager.
    static const std::unique_ptr<CExtMgr> manager = [] {
        static TempFolder folder;
        const fs::path plugins = fs::path(folder.Path().str()) / "plugins";
        fs::create_directories(plugins);
        // Only codecgif.phl is linked into the plugins folder, so the manager answers for GIF and
        // for nothing else.
        fs::create_symlink(fs::path(VC_PROGRAM_DIR) / "plugins" / "codecgif.phl", plugins / "codecgif.phl");
        auto loaded = std::make_unique<CExtMgr>(folder.Path());
        loaded->LoadPlugins();
        return loaded;
    }();
    return *manager;
}

// A GIF made by ImageMagick from a picture whose rows have the colours row(y).
std::string GifOfRows(int width, int height, const std::function<DWORD(int)>& row, const char* name) {
    // The lambda ignores x, so every pixel of row y gets row(y).
    const PicturePtr picture = MakePicture(width, height, [&](int, int y) { return row(y); });
    const std::string bmp = ScratchPath(std::string(name) + ".bmp");
    const std::string gif = ScratchPath(std::string(name) + ".gif");
    EXPECT_TRUE(picture->WriteBmpFile(bmp.c_str()));
    EXPECT_EQ(RunTool("/usr/bin/convert '" + bmp + "' '" + gif + "'"), 0);
    return gif;
}

TEST(CodecGifTest, TablesOpenGifAndSaveNothing) {
    // The filter has the single GIF entry, and no part of saving is offered: no plugin, no colour
    // depths, no quality.
    EXPECT_EQ(GifCodec().BuildOpenFilter(false).str(), "GIF Dateien (*.gif)|*.gif||");
    EXPECT_EQ(GifCodec().FindPluginForSave("gif"), nullptr);
    CColorDepthList depths;
    GifCodec().GetColorDepthsForExtension(depths, "gif");
    EXPECT_TRUE(depths.IsEmpty());
    EXPECT_FALSE(GifCodec().ExtensionHasQuality("gif"));
}

TEST(CodecGifTest, LoadFileGivesTheColoursOfTheFile) {
    const std::string path = GifOfRows(
        31, 17,
        [](int y) {
            // The rows cycle through four colours, so the 17 rows repeat the cycle four times and
            // end with one more red row.
            return std::vector<DWORD>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}[y % 4];
        },
        "rows");
    CPictureInfo* mask = nullptr;
    const PicturePtr picture(GifCodec().LoadFile(path.c_str(), mask, 0));
    ASSERT_NE(picture, nullptr);
    // This file gives no transparency mask, so mask stays null and an 8-bit palette picture is
    // expected.
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(BitsOf(*picture), 8);
    EXPECT_EQ(PixelsOf(*picture), PixelsByImageMagick(path));
}

TEST(CodecGifTest, LoadFileRefusesWhatIsNoGif) {
    const std::string path = ScratchPath("photo.gif");
    // Named .gif but not GIF content: LoadFile and CreateThumbnailForFile must both give null,
    // just as LoadFile does for a path that does not exist.
    WriteBytes(path, "\xFF\xD8\xFF\xE0 not a GIF");
    CPictureInfo* mask = nullptr;
    EXPECT_EQ(GifCodec().LoadFile(path.c_str(), mask, 0), nullptr);
    EXPECT_EQ(GifCodec().LoadFile(ScratchPath("missing.gif").c_str(), mask, 0), nullptr);
    EXPECT_EQ(GifCodec().CreateThumbnailForFile(path.c_str(), CSize(100, 75), kBackground, 1, 1), nullptr);
}

struct PlacementCase {
    const char* name;
    int width, height;
    // PtInRect leaves out right and bottom. Fitting 2000 x 1000 into 100 x 75 scales by 0.05 to
    // 100 x 50, centred at top 12; 10 x 10 is enlarged by 7.5 to 75 x 75, centred at left 12.
    CRect place; // of the picture inside the 100 x 75 thumbnail
};

class CodecGifPlacement : public testing::TestWithParam<PlacementCase> {};

// Picture row y has palette index y % 256, so the rows a thumbnail shows tell how it was drawn.
DWORD RowColour(int y) {
    // Red is the palette index, green 0 and blue 0x80, matching the palette written in
    // GifOfIndexedRows.
    return DWORD(y % 256) << 16 | 0x80;
}

std::string GifOfIndexedRows(int width, int height, const char* name) {
    CImageGIF image;
    EXPECT_TRUE(image.Create(width, height, 8, -1));
    BYTE red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = BYTE(i);
        green[i] = 0;
        blue[i] = 0x80;
    }
    EXPECT_TRUE(image.SetPalette(256, red, green, blue));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelIndex(x, height - 1 - y, y % 256);
    const std::string path = ScratchPath(std::string(name) + ".gif");
    EXPECT_TRUE(image.Write(path.c_str()));
    return path;
}

TEST_P(CodecGifPlacement, FitsThePictureInTheMiddle) {
    const PlacementCase& c = GetParam();
    const std::string path = GifOfIndexedRows(c.width, c.height, c.name);
    const PicturePtr thumbnail(
        GifCodec().CreateThumbnailForFile(path.c_str(), CSize(100, 75), kBackground, 1, 1));
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_EQ(thumbnail->GetWidth(), 100);
    ASSERT_EQ(thumbnail->GetHeight(), 75);
    const PixelGrid pixels = PixelsOf(*thumbnail);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x) {
            // Outside the placement every pixel is the background; inside, only the blue byte is
            // checked, since every palette entry has blue 0x80 while the background's blue is
            // 0x60.
            if (!c.place.PtInRect(CPoint(x, y)))
                ASSERT_EQ(pixels[y][x], kBackgroundRgb) << x << "," << y;
            else
                ASSERT_EQ(pixels[y][x] & 0xFF, 0x80u) << x << "," << y;
        }
    // The row-by-row check runs only for the wide case; the enlarged 10 x 10 picture is checked
    // just for its placement.
    if (c.width < 1000)
        return;
    // Row by row, bottom row first: each thumbnail row keeps the topmost picture row that falls on it,
    // drawn last there.
    const double rowsPerLine = double(c.height) / c.place.Height();
    for (int y = c.place.top; y < c.place.bottom; ++y)
        ASSERT_EQ(pixels[y][c.place.left], RowColour(int(std::lround((y - c.place.top) * rowsPerLine))))
            << "thumbnail row " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CodecGifPlacement,
                         testing::Values(PlacementCase{"Wide2000x1000", 2000, 1000, CRect(0, 12, 100, 62)},
                                         PlacementCase{"Small10x10", 10, 10, CRect(12, 0, 87, 75)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixels that giflib decodes from a file of one image filling its screen.
PixelGrid PixelsByGiflib(const std::string& path, int width, int height) {
    const std::string rgb = path + ".rgb";
    // When gif2rgb fails, raw stays empty, the size check below fails, and the grid comes back
    // empty.
    const std::string raw = RunTool("gif2rgb -1 -o '" + rgb + "' '" + path + "'") == 0 ? ReadBytes(rgb) : "";
    if (raw.size() != std::size_t(3 * width * height)) {
        ADD_FAILURE() << "giflib does not read " << path;
        return {};
    }
    PixelGrid grid(static_cast<std::size_t>(height), std::vector<DWORD>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const BYTE*>(raw.data()) + 3 * (y * width + x);
            // The red byte goes highest, giving the 0xRRGGBB form that PixelsOf is compared in.
            grid[std::size_t(y)][std::size_t(x)] = DWORD{p[0]} << 16 | DWORD{p[1]} << 8 | p[2];
        }
    return grid;
}

struct OddGifCase {
    const char* name;
    const char* base64;
    // What the file reads as, from its path; empty for a file that is refused.
    std::function<PixelGrid(const std::string&)> expected;
};

const OddGifCase kOddGifCases[] = {
    // Eight pixels coded from a minimum code size of 1, which giflib reads.
    {"MinimumCodeSize1", "R0lGODlhCAABAIAAAAAABSVbEiwAAAAACAABAAABA4awMQA7",
     [](const std::string& path) { return PixelsByGiflib(path, 8, 1); }},
    // A minimum code size of 10: not a pixel can be decoded.
    {"MinimumCodeSize10", "R0lGODlhCAABAIAAAAAABSVbEiwAAAAACAABAAAKCwAMAAACIMABBiCAADs=",
     [](const std::string&) { return PixelGrid{}; }},
    // A control block making entry 1 transparent, then one without transparency, which leaves it so: the
    // one pixel, of entry 1, shows the transparent entry's black.
    {"SecondControlBlockWithoutTransparency",
     "R0lGODlhAQABAIAAAAAABSVbEiH5BAEAAAEAIfkEAAAAAAAsAAAAAAEAAQAAAgJMAQA7",
     [](const std::string&) { return PixelGrid{{0x000000}}; }},
    // A control block whose size byte is 5 refuses the file.
    {"ControlBlockOfSize5", "R0lGODlhAQABAIAAAAAABSVbEiH5BQEAAAEAACwAAAAAAQABAAACAkwBADs=",
     [](const std::string&) { return PixelGrid{}; }},
};

class CodecGifOddFiles : public testing::TestWithParam<OddGifCase> {};

TEST_P(CodecGifOddFiles, ReadAsTheReaderPrescribes) {
    const OddGifCase& c = GetParam();
    const std::string path = ScratchPath(std::string(c.name) + ".gif");
    WriteBytes(path, QByteArray::fromBase64(c.base64).toStdString());
    // A giflib failure also gives an empty grid, but PixelsByGiflib has already added a test
    // failure by then.
    const PixelGrid expected = c.expected(path);
    CPictureInfo* mask = nullptr;
    const PicturePtr picture(GifCodec().LoadFile(path.c_str(), mask, 0));
    if (expected.empty()) {
        EXPECT_EQ(picture, nullptr);
        return;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelsOf(*picture), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, CodecGifOddFiles, testing::ValuesIn(kOddGifCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodecGifTest, ExportsRefuseSavingMemoryAndColourCounts) {
    // The plugin is loaded by its path, apart from the manager, so its exports can be called
    // directly.
    const HMODULE module = LoadLibrary((std::string(VC_PROGRAM_DIR) + "/plugins/codecgif.phl").c_str());
    ASSERT_NE(module, nullptr);
    auto saveFile = reinterpret_cast<CodecSaveFile*>(GetProcAddress(module, kSaveFileExport));
    auto loadFileAs = reinterpret_cast<CodecLoadFileAs*>(GetProcAddress(module, kLoadFileAsExport));
    auto loadFromMemory =
        reinterpret_cast<CodecLoadFromMemory*>(GetProcAddress(module, kLoadFromMemoryExport));
    auto countFile =
        reinterpret_cast<CodecCountColorsUsedFile*>(GetProcAddress(module, kCountColorsUsedFileExport));
    auto countMemory =
        reinterpret_cast<CodecCountColorsUsedMemory*>(GetProcAddress(module, kCountColorsUsedMemoryExport));
    // All five exports must be found before any of them is called.
    ASSERT_TRUE(saveFile && loadFileAs && loadFromMemory && countFile && countMemory);
    // These three exports only have to exist; they are not called here.
    ASSERT_NE(GetProcAddress(module, kMyLoadBitmapFileExport), nullptr);
    ASSERT_NE(GetProcAddress(module, kMyLoadBitmapZipExport), nullptr);
    ASSERT_NE(GetProcAddress(module, kGetBitsPtrExport), nullptr);

    const std::string gif = GifOfRows(
        4, 4, [](int) { return 0x123456; }, "tiny");
    const PicturePtr picture = MakePicture(4, 4, [](int, int) { return 0x123456; });
    // A real picture gives -1 and a null picture gives 0, two different refusals.
    EXPECT_EQ(saveFile(picture.get(), ScratchPath("out.gif").c_str(), 8, 0), -1);
    EXPECT_EQ(saveFile(nullptr, ScratchPath("out.gif").c_str(), 8, 0), 0);
    CPictureInfo* mask = nullptr;
    // Even a valid GIF file is refused by the load-as export, and so are null bytes with a real
    // size by the load-from-memory export.
    EXPECT_EQ(loadFileAs(gif.c_str(), "gif", 0, mask), nullptr);
    const std::string bytes = ReadBytes(gif);
    EXPECT_EQ(loadFromMemory(nullptr, DWORD(bytes.size()), "gif", mask), nullptr);
    // Counting colours gives -1 both for a file and for memory.
    EXPECT_EQ(countFile(gif.c_str()), -1);
    EXPECT_EQ(countMemory(nullptr, 0, "gif"), -1);
    FreeLibrary(module);
}

} // namespace
