/*
 * Decodes PNG files held in memory into bottom-up DIBs with a separate alpha plane, streams their
 * rows one at a time, and encodes DIBs back into PNG, all through libpng with memory callbacks. A
 * reader first takes the header under its own setjmp guard. Size checks then refuse pictures that
 * are too large, or files too short for the rows they claim. OutputOf then decides how libpng
 * shapes each row and whether it goes straight into the DIB or through a buffer that is split
 * afterwards. Each guarded function sets its own jump point, because libpng reports errors by a
 * long jump to the latest setjmp.
 */
#include "platform/imaging/PngCodec.h"

#include "platform/imaging/DeflateLimits.h"
#include "platform/imaging/DepthConversion.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <png.h>

namespace {

// The bytes every PNG file opens with; IsPngFile compares the start of a span against them.
constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Ancillary chunks the decoder has no use for. libpng allocates a text chunk at the length its header
// claims before reading it, so a hostile file could make it ask for gigabytes; skipped chunks are only
// read past.
constexpr png_byte kSkippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// libpng's error callback must not return; the long jump lands on the setjmp of the guarded
// function in progress, which then returns false, and the message is dropped.
[[noreturn]] void LeavePngOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Warnings are dropped and libpng goes on after them.
void IgnoreWarning(png_structp, png_const_charp) {}

// The facts of a file's header, gathered inside the guarded call.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    int paletteEntries = 0;
    // Copies of the PLTE entries, at most 256, so later steps need not ask libpng again.
    png_color palette[256] = {};
    // True for a tRNS chunk of any kind, or for a colour type with an alpha channel.
    bool hasTransparency = false;
    // Number of tRNS entries, clamped to 0..256; for palette files entryAlpha holds that many
    // alphas, and indexes at or past the count are opaque.
    int transparentEntries = 0;
    BYTE entryAlpha[256] = {};
};

// Owns libpng's read structures for one decode and is the io pointer that ReadFromMemory gets
// back: data and size are the file, offset is how much has been read. The destructor frees
// whatever was created, so every early return cleans up.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const BYTE* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    PngHeader header;

    ~PngReader() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Hands libpng the next count bytes; asking for more than remain raises a libpng error, which
// jumps to the guarded caller. offset never passes size, so size - offset cannot wrap.
void ReadFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset)
        png_error(png, "cut short");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

// Creates the read structures and reads every chunk before the image data, filling r.header; any
// allocation or libpng failure returns false.
bool ReadPngHeader(PngReader& r) {
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngOnError, IgnoreWarning);
    if (!r.png)
        return false;
    r.info = png_create_info_struct(r.png);
    if (!r.info)
        return false;
    // From here a libpng error jumps back to this point and returns false; the jump point is valid
    // only while this function runs.
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_read_fn(r.png, &r, ReadFromMemory);
    // A picture wider or taller than kMaxDibSide raises an error inside png_read_info, before any
    // row memory is sought.
    png_set_user_limits(r.png, png_uint_32(kMaxDibSide), png_uint_32(kMaxDibSide));
    // Unknown chunks are never kept; the next call adds the listed known ones to them.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // Each name takes five bytes with its terminator, so the 17 names fill 85 bytes and the count
    // comes to 17.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                int(sizeof kSkippedChunks / 5));
    png_read_info(r.png, r.info);
    PngHeader& h = r.header;
    png_get_IHDR(r.png, r.info, &h.width, &h.height, &h.bitDepth, &h.colourType, &h.interlace, nullptr,
                 nullptr);
    png_colorp palette = nullptr;
    if (png_get_PLTE(r.png, r.info, &palette, &h.paletteEntries) != 0) {
        // Clamped so that the copy never overruns the 256-entry array.
        h.paletteEntries = std::clamp(h.paletteEntries, 0, 256);
        std::memcpy(h.palette, palette, sizeof(png_color) * std::size_t(h.paletteEntries));
    }
    png_bytep alpha = nullptr;
    png_color_16p colour = nullptr;
    // tRNS gives per-entry alphas for palette files and a single transparent colour for grey and
    // RGB files; only the palette alphas are copied, and libpng turns the colour into alpha later.
    if (png_get_tRNS(r.png, r.info, &alpha, &h.transparentEntries, &colour) != 0) {
        h.hasTransparency = true;
        h.transparentEntries = std::clamp(h.transparentEntries, 0, 256);
        if (alpha && h.colourType == PNG_COLOR_TYPE_PALETTE)
            std::memcpy(h.entryAlpha, alpha, std::size_t(h.transparentEntries));
    }
    if (h.colourType & PNG_COLOR_MASK_ALPHA)
        h.hasTransparency = true;
    return true;
}

// How the rows come out of libpng and where they go.
enum class Output {
    Indexes,     // palette or 1-bit grey indexes at the DIB's depth, straight into the DIB
    WideIndexes, // 2-bit palette indexes, one a byte, widened to 4 bits afterwards
    Grey,        // 8-bit grey into an 8-bit DIB
    GreyAlpha,   // grey and alpha bytes, split afterwards
    Bgr,         // straight into a 24-bit DIB
    BgrAlpha,    // blue, green, red, alpha, split afterwards (a transparent colour)
    Bgra,        // straight into a 32-bit DIB
};

// Chosen by colour type. 2-bit palettes are widened because a DIB has no 2-bit depth. Any grey
// file with a tRNS colour, 1-bit included, goes through GreyAlpha, and only 1-bit grey without one
// is read as indexes. For example, a 4-bit palette file gives Indexes and an RGB file with tRNS
// gives BgrAlpha.
Output OutputOf(const PngHeader& h) {
    switch (h.colourType) {
    case PNG_COLOR_TYPE_PALETTE:
        return h.bitDepth == 2 ? Output::WideIndexes : Output::Indexes;
    case PNG_COLOR_TYPE_GRAY:
        if (h.hasTransparency)
            return Output::GreyAlpha;
        return h.bitDepth == 1 ? Output::Indexes : Output::Grey;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return Output::Bgra;
    default:
        return h.hasTransparency ? Output::BgrAlpha : Output::Bgr;
    }
}

// The DIB depth that matches OutputOf: Indexes keep the file's 1, 4 or 8 bits, WideIndexes become
// 4, grey 8, colour 24, and a colour type with an alpha channel 32.
int DibDepthOfPng(const PngHeader& h) {
    switch (OutputOf(h)) {
    case Output::Indexes:
        return h.bitDepth;
    case Output::WideIndexes:
        return 4;
    case Output::Grey:
    case Output::GreyAlpha:
        return 8;
    case Output::Bgr:
    case Output::BgrAlpha:
        return 24;
    default:
        return 32;
    }
}

// Sets up libpng's transformations and reads all rows; rowBytes is what each row must hold.
bool ReadImage(PngReader& r, Output output, png_bytepp rows, std::size_t rowBytes) {
    // This needs its own jump point, because the one in ReadPngHeader belongs to a frame that has
    // returned.
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    // 16-bit samples are cut to 8, since every output here has 8 bits a sample or fewer.
    png_set_scale_16(r.png);
    switch (output) {
    case Output::WideIndexes:
        // 2-bit indexes come out one to a byte, and the loop in DecodePng packs them into nibbles.
        png_set_packing(r.png);
        break;
    case Output::Grey:
        png_set_expand_gray_1_2_4_to_8(r.png);
        break;
    case Output::GreyAlpha:
        png_set_tRNS_to_alpha(r.png);
        break;
    case Output::BgrAlpha:
        png_set_tRNS_to_alpha(r.png);
        png_set_bgr(r.png);
        break;
    case Output::Bgra:
        // Grey-alpha files become four bytes a pixel, to fill a 32-bit DIB.
        png_set_gray_to_rgb(r.png);
        png_set_bgr(r.png);
        break;
    case Output::Bgr:
        png_set_bgr(r.png);
        break;
    case Output::Indexes:
        break;
    }
    // With this, png_read_image runs every interlace pass into the same rows, so an interlaced
    // file ends up like a plain one.
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    // Refuses a layout whose rows would overrun the space given, for example when the
    // transformations give more bytes a pixel than the chosen output holds.
    if (png_get_rowbytes(r.png, r.info) > rowBytes)
        return false;
    png_read_image(r.png, rows);
    return true;
}

// Refuses a file whose data is too small to inflate to the rows its header claims; each row is a
// filter byte plus packed samples, counted in 64 bits. A 1000-pixel RGB row at 8 bits is 1 + (1000
// * 3 * 8 + 7) / 8 = 3001 bytes, and height such rows must fit within the file's size times
// kLargestDeflateRatio.
bool PngHoldsEnoughData(const PngHeader& h, std::size_t fileBytes) {
    const int channels = h.colourType == PNG_COLOR_TYPE_PALETTE || h.colourType == PNG_COLOR_TYPE_GRAY ? 1
                         : h.colourType == PNG_COLOR_TYPE_GRAY_ALPHA                                   ? 2
                         : h.colourType == PNG_COLOR_TYPE_RGB                                          ? 3
                                                                                                       : 4;
    const std::int64_t rowBytes = 1 + (std::int64_t{h.width} * channels * h.bitDepth + 7) / 8; // filter byte
    return rowBytes * h.height <= std::int64_t(fileBytes) * kLargestDeflateRatio;
}

// The colour table of a DIB of 1, 4 or 8 bits, with 2 to 256 entries.
std::vector<RGBQUAD> PngPaletteOf(const PngHeader& h, int dibDepth) {
    std::vector<RGBQUAD> palette(std::size_t{1} << dibDepth, RGBQUAD{0, 0, 0, 0});
    if (h.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Entries the file does not give stay black, so that every index has a colour.
        for (int i = 0; i < h.paletteEntries && i < int(palette.size()); ++i)
            palette[std::size_t(i)] = RGBQUAD{h.palette[i].blue, h.palette[i].green, h.palette[i].red, 0};
    } else {
        // Grey levels are spread evenly over 0..255: a 1-bit table gets step 255, so its entries
        // are 0 and 255, and an 8-bit table gets step 1, so entry i holds level i.
        const int step = 255 / (int(palette.size()) - 1);
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = RGBQUAD{BYTE(i * step), BYTE(i * step), BYTE(i * step), 0};
    }
    return palette;
}

bool IsGrey(const PngHeader& h) {
    return h.colourType == PNG_COLOR_TYPE_GRAY || h.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
}

// Reads the rows one by one into `row` as grey or blue-green-red bytes, with alpha where the file has
// transparency, and hands each on.
bool ReadRowsOneByOne(PngReader& r, std::vector<BYTE>& row, CRowReceiver& receiver) {
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_scale_16(r.png);
    png_set_expand(r.png); // palettes to colours, small greys to 8 bits, a transparent colour to alpha
    if (!IsGrey(r.header))
        png_set_bgr(r.png);
    png_read_update_info(r.png, r.info);
    // The sizes must match exactly, because each row is read into row and handed on whole, so
    // libpng's layout must equal the channels that StreamPngRows chose.
    if (png_get_rowbytes(r.png, r.info) != row.size())
        return false;
    // Rows come top first, one at a time, so only one row of memory is used.
    for (png_uint_32 y = 0; y < r.header.height; ++y) {
        png_read_row(r.png, row.data(), nullptr);
        receiver.Row(row.data());
    }
    return true;
}

} // namespace

bool IsPngFile(std::span<const BYTE> file) {
    return file.size() >= sizeof kSignature && std::memcmp(file.data(), kSignature, sizeof kSignature) == 0;
}

// Fills info from the header alone: no rows are decoded and no size checks are made. bitsPerPixel
// is the DIB depth that a decode would give.
bool ReadPngInfo(std::span<const BYTE> file, ImagingFileInfo& info) {
    PngReader r;
    r.data = file.data();
    r.size = file.size();
    if (!ReadPngHeader(r))
        return false;
    info.width = int(r.header.width);
    info.height = int(r.header.height);
    info.bitsPerPixel = DibDepthOfPng(r.header);
    info.compression = "Deflate";
    info.hasTransparency = r.header.hasTransparency;
    return true;
}

// Reads the header, refuses oversized pictures and short data, then decodes into a DIB and an
// alpha plane; on any failure it returns false and leaves bitmap untouched.
bool DecodePng(std::span<const BYTE> file, CImagingBitmap& bitmap) {
    PngReader r;
    r.data = file.data();
    r.size = file.size();
    if (!ReadPngHeader(r))
        return false;
    const PngHeader& h = r.header;
    if (!IsDibSizeAllowed(h.width, h.height) || !PngHoldsEnoughData(h, file.size()))
        return false;
    const int width = int(h.width), height = int(h.height);
    const Output output = OutputOf(h);
    const int depth = DibDepthOfPng(h);

    std::vector<BYTE> dib =
        MakeDib(width, height, depth, depth <= 8 ? PngPaletteOf(h, depth) : std::vector<RGBQUAD>{});
    // Rows that need work afterwards go through a buffer of their own, top row first.
    int bufferPixelBytes = 0;
    // Nonzero for the three outputs that libpng cannot write straight into the DIB: their rows go
    // to buffer at this many bytes a pixel and are split below. Zero leaves buffer empty.
    if (output == Output::WideIndexes)
        bufferPixelBytes = 1;
    else if (output == Output::GreyAlpha)
        bufferPixelBytes = 2;
    else if (output == Output::BgrAlpha)
        bufferPixelBytes = 4;
    std::vector<BYTE> buffer(std::size_t(width) * std::size_t(height) * std::size_t(bufferPixelBytes));
    const std::int64_t dibRowBytes = DibRowBytes(width, depth);
    // What libpng may fill per row: the packed buffer row, or the DIB's padded row.
    const std::size_t rowBytes =
        bufferPixelBytes ? std::size_t(width) * std::size_t(bufferPixelBytes) : std::size_t(dibRowBytes);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    BYTE* bottom = DibBottomRow(dib);
    // PNG rows come top first but a DIB keeps them bottom first, so file row y lands on DIB row
    // height - 1 - y; the top row of a 10-row picture is the ninth row above the bottom one.
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = bufferPixelBytes ? buffer.data() + rowBytes * std::size_t(y)
                                                : bottom + dibRowBytes * (height - 1 - y);
    if (!ReadImage(r, output, rows.data(), rowBytes))
        return false;

    // One alpha byte a pixel, bottom row first like the DIB; the plane stays empty when the file
    // has no transparency.
    std::vector<BYTE> alpha;
    if (h.hasTransparency)
        alpha.resize(std::size_t(width) * std::size_t(height));
    // The second pass runs only when rows must be split or alpha gathered; a direct decode without
    // transparency is already done.
    for (int y = 0; y < height && (bufferPixelBytes || h.hasTransparency); ++y) {
        const BYTE* in = rows[std::size_t(y)];
        BYTE* out = bottom + dibRowBytes * (height - 1 - y);
        BYTE* a = alpha.empty() ? nullptr : alpha.data() + std::size_t(width) * std::size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            switch (output) {
            case Output::WideIndexes:
                // Packs two indexes a byte, the even pixel in the high nibble, by OR-ing into the
                // DIB row, which must start with zero bits. The same index picks its palette
                // alpha, opaque past the tRNS entries.
                out[x >> 1] |= BYTE((x & 1) ? in[x] & 0x0F : in[x] << 4);
                if (a)
                    a[x] = in[x] < h.transparentEntries ? h.entryAlpha[in[x]] : 255;
                break;
            case Output::GreyAlpha:
                out[x] = in[2 * x];
                a[x] = in[2 * x + 1];
                break;
            case Output::BgrAlpha:
                std::memcpy(out + 3 * x, in + 4 * x, 3);
                a[x] = in[4 * x + 3];
                break;
            case Output::Bgra:
                // The alpha is already in the DIB's fourth byte; it is copied into the plane as
                // well.
                a[x] = out[4 * x + 3];
                break;
            default: { // palette indexes of 1, 4 or 8 bits straight in the DIB
                // Reads the index back from the packed row, high nibble first at 4 bits and the
                // most significant bit first at 1 bit: pixel 3 of a 1-bit row is bit 4 of byte 0.
                const int index = depth == 8   ? out[x]
                                  : depth == 4 ? (out[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F
                                               : (out[x >> 3] >> (7 - (x & 7))) & 1;
                a[x] = index < h.transparentEntries ? h.entryAlpha[index] : 255;
                break;
            }
            }
        }
    }
    // bitmap takes the DIB and the alpha plane only after decoding has succeeded.
    bitmap.Attach(std::move(dib), std::move(alpha));
    return true;
}

// Hands rows to receiver top first without building the whole picture. Interlaced files report
// NotStreamable, because their rows are complete only after every pass. Header and size failures
// report Failed. Begin comes before any row is read, so a failure may follow it.
RowStreaming StreamPngRows(std::span<const BYTE> file, CRowReceiver& receiver) {
    PngReader r;
    r.data = file.data();
    r.size = file.size();
    if (!ReadPngHeader(r))
        return RowStreaming::Failed;
    const PngHeader& h = r.header;
    if (h.interlace != PNG_INTERLACE_NONE)
        return RowStreaming::NotStreamable;
    if (!IsDibSizeAllowed(h.width, h.height) || !PngHoldsEnoughData(h, file.size()))
        return RowStreaming::Failed;
    // Grey, or blue, green and red, plus one alpha byte when there is transparency;
    // ReadRowsOneByOne checks that libpng's rows agree.
    const int channels = (IsGrey(h) ? 1 : 3) + (h.hasTransparency ? 1 : 0);
    std::vector<BYTE> row(std::size_t(h.width) * std::size_t(channels));
    receiver.Begin(int(h.width), int(h.height), channels);
    return ReadRowsOneByOne(r, row, receiver) ? RowStreaming::Done : RowStreaming::Failed;
}

namespace {

// Owns libpng's write structures, and file is the vector that WriteToMemory appends to; the
// destructor frees the structures on every path.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<BYTE>* file = nullptr;

    ~PngWriter() {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// Appends count bytes to the output. On allocation failure, png_error is called only after the
// catch block has ended, so its long jump never leaves an exception handler.
void WriteToMemory(png_structp png, png_bytep data, std::size_t count) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        writer->file->insert(writer->file->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

struct PngLayout {
    int width;
    int height;
    int bitDepth;
    int colourType;
    const png_color* palette;
    int paletteEntries;
};

// Writes a whole non-interlaced file from rows given top first; returns false on any libpng error.
bool WriteImage(PngWriter& w, const PngLayout& layout, png_bytepp rows) {
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngOnError, IgnoreWarning);
    if (!w.png)
        return false;
    w.info = png_create_info_struct(w.png);
    if (!w.info)
        return false;
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, WriteToMemory, FlushNothing);
    png_set_IHDR(w.png, w.info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth,
                 layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.palette)
        png_set_PLTE(w.png, w.info, layout.palette, layout.paletteEntries);
    png_write_info(w.png, w.info);
    // Set after png_write_info so that it touches only pixel rows: colour rows arrive in DIB
    // order, blue first, and libpng swaps them to red first.
    if (layout.colourType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(w.png);
    png_write_image(w.png, rows);
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

// 0 means the bitmap's own depth, with 16 taken as 24, since PNG has no 5-bit samples; depths
// other than 1, 4, 8, 24 and 32 return kImagingErrorFormat. file is replaced only on success.
int EncodePng(const CImagingBitmap& bitmap, int bitsPerPixel, std::vector<BYTE>& file) {
    if (bitsPerPixel == 0)
        bitsPerPixel = bitmap.GetBitsPerPixel() == 16 ? 24 : bitmap.GetBitsPerPixel();
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return kImagingErrorFormat;
    CImagingBitmap prepared;
    // Asks for 2 colours at 1 bit, 16 at 4 and 256 at 8 bits and above.
    prepared.Attach(ConvertedDib(bitmap, bitsPerPixel, 1 << std::min(bitsPerPixel, 8)));
    DibLayout dib;
    const std::vector<BYTE>& block = prepared.GetDib();
    ReadDibLayout(reinterpret_cast<const BITMAPINFOHEADER*>(block.data()), block.size(), dib);

    // The default is 8-bit RGB written straight from the rows of the 24-bit DIB.
    PngLayout layout{dib.width, dib.height, 8, PNG_COLOR_TYPE_RGB, nullptr, 0};
    std::vector<png_color> palette;
    std::vector<BYTE> quads; // 32-bit rows with the alpha the bitmap's transparency gives
    // PNG row y is DIB row height - 1 - y.
    std::vector<png_bytep> rows(static_cast<std::size_t>(dib.height));
    for (int y = 0; y < dib.height; ++y)
        rows[std::size_t(y)] = const_cast<BYTE*>(dib.Row(dib.height - 1 - y));
    if (dib.bitsPerPixel <= 8) {
        layout.bitDepth = dib.bitsPerPixel;
        layout.colourType = PNG_COLOR_TYPE_PALETTE;
        for (int i = 0; i < dib.paletteEntries; ++i)
            palette.push_back(
                png_color{dib.palette[i].rgbRed, dib.palette[i].rgbGreen, dib.palette[i].rgbBlue});
        layout.palette = palette.data();
        layout.paletteEntries = int(palette.size());
    } else if (dib.bitsPerPixel == 32) {
        layout.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        const std::size_t rowBytes = std::size_t(dib.width) * 4;
        quads.resize(rowBytes * std::size_t(dib.height));
        const std::vector<BYTE>& alpha = bitmap.GetAlpha();
        for (int y = 0; y < dib.height; ++y) {
            BYTE* out = quads.data() + rowBytes * std::size_t(dib.height - 1 - y);
            std::memcpy(out, dib.Row(y), rowBytes);
            for (int x = 0; x < dib.width; ++x)
                out[4 * x + 3] =
                    alpha.empty() ? 255 : alpha[std::size_t(y) * std::size_t(dib.width) + std::size_t(x)];
            rows[std::size_t(dib.height - 1 - y)] = out;
        }
    }

    PngWriter w;
    std::vector<BYTE> out;
    w.file = &out;
    // Any libpng failure is reported as a memory error.
    if (!WriteImage(w, layout, rows.data()))
        return kImagingErrorMemory;
    file = std::move(out);
    return kImagingSuccess;
}
