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
#include <numeric>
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

// A JPEG file's segments before the first scan's data, each with its marker and its bytes after the
// length field.
struct Segment {
    BYTE marker;
    std::size_t begin;
    std::size_t end;
};

std::vector<Segment> SegmentsOf(const std::vector<BYTE>& file) {
    std::vector<Segment> segments;
    for (std::size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF;) {
        const std::size_t end = at + 2 + std::size_t(file[at + 2] << 8 | file[at + 3]);
        segments.push_back({file[at + 1], at + 4, std::min(end, file.size())});
        if (file[at + 1] == 0xDA)
            break;
        at = end;
    }
    return segments;
}

// The file with moved codes of its first AC table taken from the longest lengths to length 1: the count
// of codes and the segment's length stay, but length 1 claims more codes than fit.
std::vector<BYTE> CrowdedFirstAcTable(std::vector<BYTE> file, int moved) {
    for (const Segment& segment : SegmentsOf(file)) {
        for (std::size_t table = segment.begin; segment.marker == 0xC4 && table + 17 <= segment.end;) {
            BYTE* counts = &file[table + 1]; // of lengths 1 to 16
            const int total = std::accumulate(counts, counts + 16, 0);
            if (file[table] >> 4 == 1) {
                for (int length = 16; length > 1 && moved > 0; --length) {
                    const int taken = std::min<int>(moved, counts[length - 1]);
                    counts[length - 1] = BYTE(counts[length - 1] - taken);
                    counts[0] = BYTE(counts[0] + taken);
                    moved -= taken;
                }
                return file;
            }
            table += 17 + std::size_t(total);
        }
    }
    ADD_FAILURE() << "no AC table";
    return file;
}

// The file with its second quantisation table (chroma's) all 255s.
std::vector<BYTE> ChromaTableOf255s(std::vector<BYTE> file) {
    for (const Segment& segment : SegmentsOf(file)) {
        for (std::size_t table = segment.begin; segment.marker == 0xDB && table + 65 <= segment.end;
             table += 65) {
            EXPECT_EQ(file[table] >> 4, 0) << "8-bit tables";
            if ((file[table] & 15) == 1) {
                std::fill_n(file.begin() + std::ptrdiff_t(table + 1), 64, BYTE(255));
                return file;
            }
        }
    }
    ADD_FAILURE() << "no chroma table";
    return file;
}

std::vector<BYTE> CjpegFile(const TempFolder& folder, const std::string& ppm, const std::string& options) {
    const std::string in = std::string(folder.Path().GetString()) + "/in.ppm";
    const std::string out = std::string(folder.Path().GetString()) + "/out.jpg";
    WriteBytes(in, std::vector<BYTE>(ppm.begin(), ppm.end()));
    EXPECT_TRUE(RunCommand("cjpeg " + options + " -outfile " + out + " " + in)) << options;
    return ReadBytes(out);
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
    // Sizes of whole MCUs and of cut ones, below and above a row of MCUs of one restart interval.
    for (const auto& [width, height] : {std::pair(64, 48), std::pair(203, 149), std::pair(9, 17)}) {
        const std::vector<BYTE> file = CjpegFile(folder, Ppm(width, height), c.options);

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
    const std::vector<BYTE> whole = CjpegFile(folder, Ppm(203, 149), "-sample 2x2 -restart 2B");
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

// A table that claims more codes of one length than fit, which libjpeg refuses: the fast decoder must
// refuse it before it writes anything, and the thumbnail fails.
TEST(JpegEighth, RefusesAHuffmanTableWithMoreCodesOfALengthThanFit) {
    const TempFolder folder;
    const std::vector<BYTE> baseline = CjpegFile(folder, Ppm(64, 48), "-sample 2x2");
    for (const int moved : {3, 150}) {
        const std::vector<BYTE> file = CrowdedFirstAcTable(baseline, moved);
        ASSERT_EQ(file.size(), baseline.size());
        Decoder header(file);
        ASSERT_TRUE(header.ReadHeader()) << moved;
        std::vector<BYTE> dib;
        EXPECT_FALSE(DecodeJpegEighth(header.info, IntoVector, &dib)) << moved;
        CImagingBitmap thumbnail;
        EXPECT_FALSE(DecodeJpeg(file, thumbnail, 1, 1)) << moved;
    }
}

// Red and blue squares stored with the finest quantisation, then read with a chroma table of 255s: the
// dequantised chroma coefficients leave 16 bits, where libjpeg's SIMD transform differs from its C code.
// The thumbnail is the installed libjpeg's, SIMD and all.
TEST(JpegEighth, LeavesChromaBeyondSixteenBitsToLibjpeg) {
    std::string ppm = "P6\n64 48\n255\n";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ppm += (x / 8 + y / 8) % 2 ? std::string("\xFF\x00\x00", 3) : std::string("\x00\x00\xFF", 3);
    const TempFolder folder;
    const std::vector<BYTE> file = ChromaTableOf255s(CjpegFile(folder, ppm, "-quality 100 -sample 2x2"));

    Decoder reference(file);
    ASSERT_TRUE(reference.ReadHeader());
    const std::vector<BYTE> expected = reference.Eighth();
    ASSERT_EQ(expected.size(), 8u * 6 * 3);
    Decoder header(file);
    ASSERT_TRUE(header.ReadHeader());
    std::vector<BYTE> dib;
    EXPECT_FALSE(DecodeJpegEighth(header.info, IntoVector, &dib));
    CImagingBitmap thumbnail;
    ASSERT_TRUE(DecodeJpeg(file, thumbnail, 1, 1));
    EXPECT_EQ(PixelsOf(thumbnail.GetDib()), expected);
}

} // namespace
