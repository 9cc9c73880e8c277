// The JPEG decoder at an eighth against libjpeg itself, on files that cjpeg writes.
#include "platform/imaging/JpegEighth.h"

#include "ImagingFixtures.h"
#include "platform/imaging/DibLayout.h"
#include "platform/imaging/JpegCodec.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

// A picture with smooth parts, hard edges and grain, so that the coefficients take short and long codes.
std::string Ppm(int width, int height) {
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    unsigned grain = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245 + 12345;
            const int noise = static_cast<int>(grain >> 27) - 16;
            const int edge = (x / 13 + y / 11) % 2 ? 90 : 0;
            ppm += static_cast<char>(std::clamp(x * 255 / width + noise, 0, 255));
            ppm += static_cast<char>(std::clamp(y * 255 / height + edge - 45 + noise, 0, 255));
            ppm += static_cast<char>(std::clamp((x + y) % 256 - noise, 0, 255));
        }
    return ppm;
}

struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};

    explicit Decoder(const std::vector<BYTE>& file) {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = [](j_common_ptr common) {
            std::longjmp(reinterpret_cast<Decoder*>(common->client_data)->jump, 1);
        };
        errors.emit_message = [](j_common_ptr, int) {};
        jpeg_create_decompress(&info);
        info.client_data = this;
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ReadHeader() {
        if (setjmp(jump))
            return false;
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    }

    // The picture as libjpeg gives it at an eighth, with the settings of a thumbnail's first step, top row
    // first, without padding; empty when libjpeg fails.
    std::vector<BYTE> Eighth() {
        std::vector<BYTE> pixels;
        if (setjmp(jump))
            return {};
        info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        info.do_block_smoothing = FALSE;
        jpeg_start_decompress(&info);
        const std::size_t row = std::size_t(info.output_width) * info.output_components;
        pixels.resize(row * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW at = pixels.data() + row * info.output_scanline;
            jpeg_read_scanlines(&info, &at, 1);
        }
        return pixels;
    }
};

// The DIB's pixels, top row first, without padding.
std::vector<BYTE> PixelsOf(const std::vector<BYTE>& dib) {
    DibLayout layout;
    if (!ReadDibLayout(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), dib.size(), layout))
        return {};
    const std::size_t row = std::size_t(layout.width) * (layout.bitsPerPixel / 8);
    std::vector<BYTE> pixels;
    for (int y = layout.height - 1; y >= 0; --y)
        pixels.insert(pixels.end(), layout.Row(y), layout.Row(y) + row);
    return pixels;
}

BYTE* IntoVector(std::size_t bytes, void* context) {
    auto& dib = *static_cast<std::vector<BYTE>*>(context);
    dib.assign(bytes, 0xCD);
    return dib.data();
}

struct FileCase {
    const char* name;
    const char* options; // cjpeg's
    bool taken;          // whether the decoder at an eighth takes the file
};

const FileCase kFileCases[] = {
    {"Sampled420", "-sample 2x2", true},
    {"Sampled422", "-sample 2x1", true},
    {"Sampled444", "-sample 1x1", true},
    {"Grey", "-grayscale", true},
    {"RestartAfterEachMcu", "-sample 2x2 -restart 1B", true},
    {"RestartAfterSevenMcus", "-sample 1x1 -restart 7B", true},
    {"RestartAfterEachRow", "-grayscale -restart 1", true},
    {"FinestQuality", "-quality 100 -sample 1x1", true},
    {"CoarsestQuality", "-quality 1", true},
    {"OptimizedTables", "-optimize -quality 95", true},
    {"Progressive", "-progressive", false},
    {"Arithmetic", "-arithmetic", false},
    {"StoredAsRgb", "-rgb", false},
    {"Sampled440", "-sample 1x2", false},
};

class JpegEighthTest : public testing::TestWithParam<FileCase> {};

TEST_P(JpegEighthTest, GivesLibjpegsPixelsOrLeavesTheFileToIt) {
    const FileCase& c = GetParam();
    const TempFolder folder;
    const std::string in = std::string(folder.Path().GetString()) + "/in.ppm";
    const std::string out = std::string(folder.Path().GetString()) + "/out.jpg";
    // Sizes of whole MCUs and of cut ones, below and above a row of MCUs of one restart interval.
    for (const auto& [width, height] : {std::pair(64, 48), std::pair(203, 149), std::pair(9, 17)}) {
        const std::string ppm = Ppm(width, height);
        WriteBytes(in, std::vector<BYTE>(ppm.begin(), ppm.end()));
        ASSERT_TRUE(RunCommand("cjpeg " + std::string(c.options) + " -outfile " + out + " " + in)) << c.name;
        const std::vector<BYTE> file = ReadBytes(out);

        Decoder reference(file);
        ASSERT_TRUE(reference.ReadHeader());
        const std::vector<BYTE> expected = reference.Eighth();
        ASSERT_FALSE(expected.empty());

        Decoder header(file);
        ASSERT_TRUE(header.ReadHeader());
        std::vector<BYTE> dib;
        ASSERT_EQ(c.taken, DecodeJpegEighth(header.info, IntoVector, &dib)) << c.name;
        if (c.taken)
            EXPECT_EQ(expected, PixelsOf(dib)) << c.name << " " << width << " x " << height;

        CImagingBitmap decoded;
        ASSERT_TRUE(DecodeJpeg(file, decoded, 1, 1)) << c.name;
        EXPECT_EQ(expected, PixelsOf(decoded.GetDib())) << c.name << " " << width << " x " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, JpegEighthTest, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// Data that ends early, or at a marker in the middle of the picture, is left to libjpeg, which refuses it.
TEST(JpegEighth, LeavesDataCutShortToLibjpeg) {
    const TempFolder folder;
    const std::string in = std::string(folder.Path().GetString()) + "/in.ppm";
    const std::string out = std::string(folder.Path().GetString()) + "/out.jpg";
    const std::string ppm = Ppm(203, 149);
    WriteBytes(in, std::vector<BYTE>(ppm.begin(), ppm.end()));
    ASSERT_TRUE(RunCommand("cjpeg -sample 2x2 -restart 2B -outfile " + out + " " + in));
    const std::vector<BYTE> whole = ReadBytes(out);
    std::vector<BYTE> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * 2 / 3));
    std::vector<BYTE> marker = cut;
    marker.insert(marker.end(), {0xFF, 0xD9});
    std::vector<BYTE> wrongRestart = whole;
    for (std::size_t i = whole.size() / 2; i + 1 < whole.size(); ++i)
        if (wrongRestart[i] == 0xFF && (wrongRestart[i + 1] & 0xF8) == 0xD0) {
            wrongRestart[i + 1] ^= 0x01;
            break;
        }
    for (const auto& [what, file] : {std::pair("cut", cut), std::pair("end marker", marker),
                                     std::pair("restart out of turn", wrongRestart)}) {
        Decoder header(file);
        ASSERT_TRUE(header.ReadHeader()) << what;
        std::vector<BYTE> dib;
        EXPECT_FALSE(DecodeJpegEighth(header.info, IntoVector, &dib)) << what;
        EXPECT_TRUE(dib.empty()) << what;
    }
    CImagingBitmap decoded;
    EXPECT_FALSE(DecodeJpeg(cut, decoded, 1, 1));
    EXPECT_FALSE(DecodeJpeg(marker, decoded, 1, 1));
}

} // namespace
