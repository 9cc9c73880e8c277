/*
 * Reads and writes TIFF files held in memory through libtiff, whose client callbacks work on a
 * MemoryStream that must outlive the handle. Reading looks only at the first page, and its tags
 * choose the reader. Bilevel, palette and grey strips are read row by row into a DIB of their own
 * depth. Floating-point samples go to GraphicsMagick, and all other pages go through libtiff's
 * RGBA reader into 24 or 32 bits. Before any picture memory is taken, the size is checked and
 * every strip must lie inside the file and be large enough to decode to its rows. Writing makes
 * one LZW page, top row first.
 */
#include "platform/imaging/TiffCodec.h"

#include "platform/imaging/DeflateLimits.h"
#include "platform/imaging/DepthConversion.h"
#include "platform/imaging/MagickReader.h"
#include "platform/imaging/TiffHandle.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <tiffio.h>

namespace {

// No single allocation of libtiff may exceed this: a strip of the largest picture of 32 bits.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{kMaxDibPixels} * 4;

// A file image in memory that libtiff reads from, or a growing block it writes into.
struct MemoryStream {
    // The file being read; once out is set, reads come from out instead.
    const BYTE* data = nullptr;
    // The growing output, set only for writing; seeks may then go past the end.
    std::vector<BYTE>* out = nullptr;
    // Bytes that hold data: the file's length, or the furthest byte written so far.
    std::size_t size = 0;
    std::size_t offset = 0;
};

MemoryStream& StreamOf(thandle_t handle) {
    return *static_cast<MemoryStream*>(handle);
}

// Copies up to count bytes from the offset and returns how many, 0 at the end. A negative count,
// or an offset past size (which a seek while writing can leave), gives -1.
tmsize_t ReadStream(thandle_t handle, void* buffer, tmsize_t count) {
    MemoryStream& s = StreamOf(handle);
    if (count < 0 || s.offset > s.size)
        return -1;
    const std::size_t n = std::min(std::size_t(count), s.size - s.offset);
    std::memcpy(buffer, (s.out ? s.out->data() : s.data) + s.offset, n);
    s.offset += n;
    return tmsize_t(n);
}

// Writes at the offset and grows out as needed; resize fills any gap left by a seek with zeros. It
// returns -1 when reading or out of memory, which libtiff takes as a failed write.
tmsize_t WriteStream(thandle_t handle, void* buffer, tmsize_t count) {
    MemoryStream& s = StreamOf(handle);
    if (!s.out || count < 0)
        return -1;
    try {
        if (s.offset + std::size_t(count) > s.out->size())
            s.out->resize(s.offset + std::size_t(count));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(s.out->data() + s.offset, buffer, std::size_t(count));
    s.offset += std::size_t(count);
    s.size = std::max(s.size, s.offset);
    return count;
}

// SEEK_SET keeps base 0, and the sum is taken in 64 bits; a result below base, past 2^40 bytes, or
// past the end while reading returns -1. With size 100, SEEK_END and offset 5 reach 105 only when
// writing.
toff_t SeekStream(thandle_t handle, toff_t offset, int whence) {
    MemoryStream& s = StreamOf(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = s.offset;
    else if (whence == SEEK_END)
        base = s.size;
    const std::uint64_t target = base + offset;
    // Reading never goes past the end; writing may leave a gap that the next write fills.
    if (target < base || (!s.out && target > s.size) || target > std::uint64_t{1} << 40)
        return toff_t(-1);
    s.offset = std::size_t(target);
    return target;
}

// Nothing to close: the stream belongs to the caller.
int CloseStream(thandle_t) {
    return 0;
}

toff_t StreamSize(thandle_t handle) {
    return StreamOf(handle).size;
}

// Returning 0 tells libtiff that the file cannot be mapped, so every read goes through ReadStream.
int MapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

// Opens stream in mode "r" or "w"; a null handle means the options or the open failed. Single
// allocations are capped at kMaxTiffAllocation, messages go to IgnoreTiffMessage, and the options
// are freed once the open has used them.
TiffHandle OpenStream(MemoryStream& stream, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, IgnoreTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreTiffMessage, nullptr);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &stream, ReadStream, WriteStream, SeekStream, CloseStream,
                                   StreamSize, MapNothing, UnmapNothing, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tiff);
}

// The tags that decide how a page is read.
struct TiffPage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // These defaults stand for tags a file leaves out; ReadPage overwrites them only where libtiff
    // gives a value.
    std::uint16_t bitsPerSample = 1;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t sampleFormat = SAMPLEFORMAT_UINT;
    // Set when any extra sample is alpha, associated or not.
    bool hasAlpha = false;
    bool tiled = false;
};

// Reads the tags of the current directory, which is the first page right after opening; a missing
// width or height stays 0.
TiffPage ReadPage(TIFF* tiff) {
    TiffPage page;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &page.bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &page.samplesPerPixel);
    // Without a photometric tag, three or more samples are taken as RGB and fewer as black-is-zero
    // grey.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &page.photometric))
        page.photometric = page.samplesPerPixel >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &page.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &page.sampleFormat);
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extra)
        for (std::uint16_t i = 0; i < extraCount; ++i)
            if (extra[i] == EXTRASAMPLE_ASSOCALPHA || extra[i] == EXTRASAMPLE_UNASSALPHA)
                page.hasAlpha = true;
    page.tiled = TIFFIsTiled(tiff) != 0;
    return page;
}

// The pages this code reads itself: strips, not tiles, with one unsigned sample, either grey at 1,
// 2, 4, 8 or 16 bits or a palette at 1, 2, 4 or 8 bits.
bool IsNativePage(const TiffPage& page) {
    const bool grey =
        page.photometric == PHOTOMETRIC_MINISBLACK || page.photometric == PHOTOMETRIC_MINISWHITE;
    const bool palette = page.photometric == PHOTOMETRIC_PALETTE;
    const int bits = page.bitsPerSample;
    return !page.tiled && page.samplesPerPixel == 1 && page.sampleFormat == SAMPLEFORMAT_UINT &&
           ((grey && (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16)) ||
            (palette && (bits == 1 || bits == 2 || bits == 4 || bits == 8)));
}

// Native palette pages keep their depth, except that 2 bits become 4, since a DIB has no 2-bit
// form; native grey pages become 1 or 8 bits. Other pages take 32 bits with alpha and 24 without,
// so 16-bit grey gives 8, a 2-bit palette 4 and RGBA 32.
int DibDepthOfTiffPage(const TiffPage& page) {
    if (IsNativePage(page)) {
        if (page.photometric == PHOTOMETRIC_PALETTE)
            return page.bitsPerSample == 2 ? 4 : page.bitsPerSample;
        return page.bitsPerSample == 1 ? 1 : 8;
    }
    return page.hasAlpha ? 32 : 24;
}

// A short codec name for ImagingFileInfo; codecs not listed are "Other".
const char* TiffCompressionName(std::uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE:
        return "None";
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        return "CCITT";
    case COMPRESSION_LZW:
        return "LZW";
    case COMPRESSION_OJPEG:
    case COMPRESSION_JPEG:
        return "JPEG";
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return "Deflate";
    case COMPRESSION_PACKBITS:
        return "PackBits";
    default:
        return "Other";
    }
}

// The DIB colour table for a native page, with 2, 16 or 256 entries. The result is empty for a
// palette page without a complete colour map, and callers then refuse the page.
std::vector<RGBQUAD> NativePalette(TIFF* tiff, const TiffPage& page, int dibDepth) {
    std::vector<RGBQUAD> palette(std::size_t{1} << dibDepth, RGBQUAD{0, 0, 0, 0});
    const std::size_t fileEntries = std::size_t{1} << page.bitsPerSample;
    if (page.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
            return {};
        // Some writers store 8-bit values in the 16-bit colour map.
        bool eightBit = true;
        // Only the file's 1 << bitsPerSample entries are checked: 4 for a 2-bit palette whose DIB
        // table has 16.
        for (std::size_t i = 0; i < fileEntries; ++i)
            eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        // Writers make 16-bit levels as 257 times the 8-bit ones.
        auto level = [&](std::uint16_t v) { return BYTE(eightBit ? v : v / 257); };
        // 65535 / 257 = 255 and 32896 / 257 = 128.
        for (std::size_t i = 0; i < fileEntries; ++i)
            palette[i] = RGBQUAD{level(blue[i]), level(green[i]), level(red[i]), 0};
        return palette;
    }
    // Grey tables give 1-bit pages levels 0 and 255, and give entry i of an 8-bit table level i,
    // since NativeRowToDib already spreads 2-, 4- and 16-bit samples over 0..255. White-is-zero
    // pages reverse the table, so entry 0 becomes 255.
    const bool inverted = page.photometric == PHOTOMETRIC_MINISWHITE;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const BYTE grey = BYTE(palette.size() == 2 ? i * 255 : i);
        palette[i] = RGBQUAD{BYTE(inverted ? 255 - grey : grey), BYTE(inverted ? 255 - grey : grey),
                             BYTE(inverted ? 255 - grey : grey), 0};
    }
    return palette;
}

// The fewest coded bytes from which a codec can make `decoded` bytes of `rows` rows of `width` pixels:
// its largest expansion. Codecs not listed here are given no bound but one byte.
std::uint64_t LeastCodedBytes(std::uint16_t compression, std::uint64_t decoded, std::uint64_t rows,
                              std::uint64_t width) {
    // Nothing decoded needs no bytes, whatever the codec.
    if (decoded == 0)
        return 0;
    switch (compression) {
    case COMPRESSION_NONE:
        return decoded;
    case COMPRESSION_PACKBITS: // two bytes repeat one up to 128 times
        // 1,000,000 decoded bytes need at least (1,000,000 + 63) / 64 = 15,625 coded bytes.
        return (decoded + 63) / 64;
    case COMPRESSION_LZW: // a code of at least 9 bits stands for at most 4096 bytes
        // 9 bits for each 4096 bytes, rounded up: 1,048,576 decoded bytes need at least 288 coded
        // bytes.
        return (decoded * 9 + 4096 * 8 - 1) / (4096 * 8);
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        // Rounded up, so any nonzero amount needs at least one byte.
        return (decoded + kLargestDeflateRatio - 1) / kLargestDeflateRatio;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: // a row like the one above costs a single bit
        // This depends on the rows alone: 100 rows need 13 bytes.
        return (rows + 7) / 8;
    case COMPRESSION_JPEG: // every block of 8 x 8 pixels costs at least a bit
        // A 100 x 50 strip has 13 x 7 = 91 blocks, so it needs at least (91 + 7) / 8 = 12 bytes;
        // old-style JPEG falls to the default.
        return ((width + 7) / 8 * ((rows + 7) / 8) + 7) / 8;
    default:
        return 1;
    }
}

// Every strip or tile lies inside the file and is large enough to decode to the rows it claims: a
// tiny file that claims a huge picture is refused before room for the picture is made.
bool StripsFitTheFile(TIFF* tiff, const TiffPage& page, std::size_t fileBytes) {
    const std::uint32_t count = TIFFNumberOfStrips(tiff);
    if (count == 0)
        return false;
    std::uint32_t rowsPerStrip = 0, tileWidth = 0, tileHeight = 0;
    if (page.tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // Clamped to 1..height, so the division below is never by zero and a strip never claims
        // more rows than the page.
        rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, page.height);
    }
    // With separate planes, the strip list repeats once for each plane, so strip % stripsPerPlane
    // is a strip's place within its plane. For height 100 and 30 rows a strip, there are 4 strips
    // a plane: strip 3 starts at row 90 and holds 10 rows, and strip 5 holds rows 30 to 59 of the
    // next plane.
    const std::uint32_t stripsPerPlane = page.tiled ? count : (page.height - 1) / rowsPerStrip + 1;
    for (std::uint32_t strip = 0; strip < count; ++strip) {
        int error = 0;
        const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, strip, &error);
        const std::uint64_t bytes = TIFFGetStrileByteCountWithErr(tiff, strip, &error);
        // bytes is compared with what lies past offset rather than with offset + bytes, so neither
        // test can overflow.
        if (error || offset > fileBytes || bytes > fileBytes - offset)
            return false;
        std::uint64_t rows = tileHeight, width = tileWidth, decoded = 0;
        if (page.tiled) {
            // A tile always decodes to a whole tile, even at the picture's edge.
            decoded = std::uint64_t(TIFFTileSize64(tiff));
        } else {
            const std::uint32_t first = strip % stripsPerPlane * rowsPerStrip;
            rows = first < page.height ? std::min(rowsPerStrip, page.height - first) : 0;
            width = page.width;
            // The last strip of a plane may hold fewer rows, and TIFFVStripSize64 gives the
            // decoded size for that many.
            decoded = std::uint64_t(TIFFVStripSize64(tiff, std::uint32_t(rows)));
        }
        if (bytes < LeastCodedBytes(page.compression, decoded, rows, width))
            return false;
    }
    return true;
}

// One row of a bilevel, palette or grey page moved into the DIB's own form.
void NativeRowToDib(const BYTE* in, int width, int bits, int depth, std::int64_t neededLineBytes, BYTE* out) {
    if (bits == depth) { // 1, 4 or 8 bits: the same packing as the DIB
        // neededLineBytes covers the row's pixels only, not libtiff's longer line or the DIB's
        // padding.
        std::memcpy(out, in, std::size_t(neededLineBytes));
        return;
    }
    // The remaining cases write one pixel at a time. 2-bit palette indexes are OR-ed into 4-bit
    // nibbles, so out must start zeroed. 2-, 4- and 16-bit grey become one byte spread over
    // 0..255.
    for (int x = 0; x < width; ++x) {
        if (bits == 2) {
            // 2-bit samples are read most significant first, so pixel 1 is bits 5 and 4 of byte 0.
            const int value = (in[x >> 2] >> (6 - 2 * (x & 3))) & 3;
            if (depth == 4)
                out[x >> 1] |= BYTE((x & 1) ? value : value << 4);
            else
                out[x] = BYTE(value * 85);
        } else if (bits == 4) { // grey
            // 15 * 17 = 255, so level 15 becomes white.
            out[x] = BYTE(((in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F) * 17);
        } else { // 16-bit grey, in the machine's byte order after libtiff's swapping
            std::uint16_t value;
            std::memcpy(&value, in + 2 * x, 2);
            // Keeps the high byte, so 0xABCD becomes 0xAB.
            out[x] = BYTE(value >> 8);
        }
    }
}

// Bilevel, palette and grey pages read row by row: rowTarget(y) gives where row y goes in the DIB's own
// form, rowDone(y) follows once it is there.
template <typename RowTarget, typename RowDone>
bool ReadNativeRows(TIFF* tiff, const TiffPage& page, int depth, RowTarget rowTarget, RowDone rowDone) {
    // libtiff's line may hold more than the pixels need, but a shorter one is refused.
    const tmsize_t lineBytes = TIFFScanlineSize(tiff);
    const std::int64_t neededLineBytes = (std::int64_t{page.width} * page.bitsPerSample + 7) / 8;
    if (lineBytes < neededLineBytes)
        return false;
    std::vector<BYTE> line(static_cast<std::size_t>(lineBytes));
    // Lines are read in order, top first, into one reused buffer.
    for (std::uint32_t y = 0; y < page.height; ++y) {
        if (TIFFReadScanline(tiff, line.data(), y, 0) < 0)
            return false;
        NativeRowToDib(line.data(), int(page.width), page.bitsPerSample, depth, neededLineBytes,
                       rowTarget(y));
        rowDone(y);
    }
    return true;
}

// The picture is the only large block.
bool DecodeNative(TIFF* tiff, const TiffPage& page, CImagingBitmap& bitmap) {
    const int width = int(page.width), height = int(page.height);
    const int depth = DibDepthOfTiffPage(page);
    std::vector<RGBQUAD> palette = NativePalette(tiff, page, depth);
    if (palette.empty())
        return false;
    std::vector<BYTE> dib = MakeDib(width, height, depth, palette);
    BYTE* bottom = DibBottomRow(dib);
    const std::int64_t dibRowBytes = DibRowBytes(width, depth);
    // File row y, counted from the top, goes to DIB row height - 1 - y, counted from the bottom.
    auto rowTarget = [&](std::uint32_t y) { return bottom + dibRowBytes * (height - 1 - std::int64_t{y}); };
    if (!ReadNativeRows(tiff, page, depth, rowTarget, [](std::uint32_t) {}))
        return false;
    bitmap.Attach(std::move(dib));
    return true;
}

// The index of pixel x of a DIB row of 1, 4 or 8 bits.
int IndexAt(const BYTE* row, int depth, int x) {
    if (depth == 8)
        return row[x];
    if (depth == 4)
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// Native pages row by row through one DIB row, handed on as grey where every palette entry is grey, else
// as blue-green-red.
bool StreamNative(TIFF* tiff, const TiffPage& page, CRowReceiver& receiver) {
    const int width = int(page.width);
    const int depth = DibDepthOfTiffPage(page);
    const std::vector<RGBQUAD> palette = NativePalette(tiff, page, depth);
    if (palette.empty())
        return false;
    // Grey pages always give grey tables; palette pages count as grey only when every entry has
    // equal red, green and blue.
    const bool grey = std::all_of(palette.begin(), palette.end(), [](const RGBQUAD& q) {
        return q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue;
    });
    const int channels = grey ? 1 : 3;
    std::vector<BYTE> dibRow(std::size_t(DibRowBytes(width, depth)));
    std::vector<BYTE> pixels(std::size_t(width) * std::size_t(channels));
    receiver.Begin(width, int(page.height), channels);
    auto rowTarget = [&](std::uint32_t) {
        // Cleared for each row, because NativeRowToDib ORs 2-bit indexes into the nibbles.
        std::fill(dibRow.begin(), dibRow.end(), BYTE(0));
        return dibRow.data();
    };
    auto rowDone = [&](std::uint32_t) {
        BYTE* out = pixels.data();
        for (int x = 0; x < width; ++x) {
            // Every index fits the table, which has 1 << depth entries for indexes of depth bits.
            const RGBQUAD& entry = palette[std::size_t(IndexAt(dibRow.data(), depth, x))];
            if (grey) {
                *out++ = entry.rgbBlue;
            } else {
                *out++ = entry.rgbBlue, *out++ = entry.rgbGreen, *out++ = entry.rgbRed;
            }
        }
        receiver.Row(pixels.data());
    };
    return ReadNativeRows(tiff, page, depth, rowTarget, rowDone);
}

// Everything else through libtiff's RGBA reader, rows bottom first as the DIB has them.
bool DecodeRgba(TIFF* tiff, const TiffPage& page, CImagingBitmap& bitmap) {
    char message[1024] = {};
    // Refuses pages that the RGBA reader cannot convert.
    if (!TIFFRGBAImageOK(tiff, message))
        return false;
    TIFFRGBAImage image;
    // The 1 makes the reader stop at the first error instead of going on.
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message))
        return false;
    // The file's own orientation is ignored; rows come bottom first.
    image.req_orientation = ORIENTATION_BOTLEFT;
    image.orientation = ORIENTATION_TOPLEFT;
    const std::size_t pixels = std::size_t(page.width) * page.height;
    // Left uninitialised: a file that claims a large picture and fails early touches little memory.
    std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[pixels]);
    // A failed allocation counts as a failed read, and the RGBA state is ended either way before
    // returning.
    const bool read = raster && TIFFRGBAImageGet(&image, raster.get(), page.width, page.height) != 0;
    const bool alpha = image.alpha != 0;
    TIFFRGBAImageEnd(&image);
    if (!read)
        return false;

    const int width = int(page.width), height = int(page.height);
    const int depth = alpha ? 32 : 24;
    std::vector<BYTE> dib = MakeDib(width, height, depth, {});
    std::vector<BYTE> alphaBytes(alpha ? pixels : 0);
    BYTE* bottom = DibBottomRow(dib);
    const std::int64_t rowBytes = DibRowBytes(width, depth);
    // Raster row y is already DIB row y from the bottom.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = raster.get() + std::size_t(y) * page.width;
        BYTE* out = bottom + rowBytes * y;
        for (int x = 0; x < width; ++x, out += depth / 8) {
            const std::uint32_t p = in[x];
            int red = int(TIFFGetR(p)), green = int(TIFFGetG(p)), blue = int(TIFFGetB(p));
            if (alpha) {
                // The RGBA reader premultiplies; the DIB keeps plain colours.
                const int a = int(TIFFGetA(p));
                if (a != 0 && a != 255) {
                    // Rounded division undoes the premultiplying: red 64 at alpha 128 becomes (64
                    // * 255 + 64) / 128 = 128. Alpha 0 keeps its zero colours, 255 needs no
                    // change, and min caps values that damaged data could push past 255.
                    red = std::min(255, (red * 255 + a / 2) / a);
                    green = std::min(255, (green * 255 + a / 2) / a);
                    blue = std::min(255, (blue * 255 + a / 2) / a);
                }
                // A 32-bit DIB keeps alpha in its fourth byte, and the same value goes into the
                // separate plane, bottom row first.
                out[3] = BYTE(a);
                alphaBytes[std::size_t(y) * std::size_t(width) + std::size_t(x)] = BYTE(a);
            }
            out[0] = BYTE(blue), out[1] = BYTE(green), out[2] = BYTE(red);
        }
    }
    bitmap.Attach(std::move(dib), std::move(alphaBytes));
    return true;
}

} // namespace

// II or MM gives the byte order, and the version that follows in that order is 42 for classic TIFF
// or 43 for BigTIFF.
bool IsTiffFile(std::span<const BYTE> file) {
    return file.size() >= 4 &&
           ((file[0] == 'I' && file[1] == 'I' && (file[2] == 42 || file[2] == 43) && file[3] == 0) ||
            (file[0] == 'M' && file[1] == 'M' && file[2] == 0 && (file[3] == 42 || file[3] == 43)));
}

// Reads only the first page's tags; sizes beyond int are capped, and bitsPerPixel is the DIB depth
// that a decode of the page would give.
bool ReadTiffInfo(std::span<const BYTE> file, ImagingFileInfo& info) {
    MemoryStream stream{file.data(), nullptr, file.size(), 0};
    TiffHandle tiff = OpenStream(stream, "r");
    if (!tiff)
        return false;
    const TiffPage page = ReadPage(tiff.get());
    info.width = int(std::min<std::uint32_t>(page.width, 0x7FFFFFFF));
    info.height = int(std::min<std::uint32_t>(page.height, 0x7FFFFFFF));
    info.bitsPerPixel = DibDepthOfTiffPage(page);
    info.compression = TiffCompressionName(page.compression);
    info.hasTransparency = page.hasAlpha;
    return true;
}

// Refuses oversized pages, and files whose strips cannot hold the rows they claim, before any
// picture memory is taken; it then picks the reader.
bool DecodeTiff(std::span<const BYTE> file, CImagingBitmap& bitmap) {
    MemoryStream stream{file.data(), nullptr, file.size(), 0};
    TiffHandle tiff = OpenStream(stream, "r");
    if (!tiff)
        return false;
    const TiffPage page = ReadPage(tiff.get());
    if (!IsDibSizeAllowed(page.width, page.height) || !StripsFitTheFile(tiff.get(), page, file.size()))
        return false;
    // libtiff's RGBA reader takes whole numbers only; GraphicsMagick reads floating-point samples.
    if (page.sampleFormat == SAMPLEFORMAT_IEEEFP)
        return DecodeWithMagick(file, kFormatTiff, DibDepthOfTiffPage(page), bitmap);
    return IsNativePage(page) ? DecodeNative(tiff.get(), page, bitmap) : DecodeRgba(tiff.get(), page, bitmap);
}

// Only native pages stream; others report NotStreamable before the size check, and any failure
// after that check reports Failed.
RowStreaming StreamTiffRows(std::span<const BYTE> file, CRowReceiver& receiver) {
    MemoryStream stream{file.data(), nullptr, file.size(), 0};
    TiffHandle tiff = OpenStream(stream, "r");
    if (!tiff)
        return RowStreaming::Failed;
    const TiffPage page = ReadPage(tiff.get());
    if (!IsNativePage(page))
        return RowStreaming::NotStreamable;
    if (!IsDibSizeAllowed(page.width, page.height) || !StripsFitTheFile(tiff.get(), page, file.size()))
        return RowStreaming::Failed;
    return StreamNative(tiff.get(), page, receiver) ? RowStreaming::Done : RowStreaming::Failed;
}

namespace {

// One sample for palettes of 1, 2, 4 or 8 bits; three or four 8-bit samples for RGB without or
// with alpha.
struct TiffLayout {
    int bitsPerSample;
    int samplesPerPixel;
    int photometric;
};

// Sets the tags for one LZW page and writes it top row first from the bottom-up DIB. alpha is the
// source bitmap's plane, bottom row first, used only with four samples; when it is empty the
// pixels are opaque. Returns false when a line or the directory cannot be written.
bool WritePage(TIFF* tiff, const DibLayout& dib, const TiffLayout& layout, const std::vector<BYTE>& alpha) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(dib.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(dib.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(layout.bitsPerSample));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(layout.samplesPerPixel));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, std::uint16_t(layout.photometric));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, std::uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, std::uint16_t(ORIENTATION_TOPLEFT));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, std::uint16_t(COMPRESSION_LZW));
    // Passing 0 lets libtiff choose the number of rows a strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (layout.samplesPerPixel == 4) {
        // The fourth sample is plain alpha, not premultiplied, as the DIB keeps it.
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), extra);
    }
    std::vector<std::uint16_t> colourMap;
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        // The map has 1 << bitsPerSample entries a channel, red, then green, then blue, and
        // entries missing from the DIB's table stay black; 8-bit levels times 257 fill 16 bits, so
        // 255 becomes 65535.
        const std::size_t entries = std::size_t{1} << layout.bitsPerSample;
        colourMap.assign(3 * entries, 0);
        for (std::size_t i = 0; i < entries && i < std::size_t(dib.paletteEntries); ++i) {
            colourMap[i] = std::uint16_t(dib.palette[i].rgbRed * 257);
            colourMap[entries + i] = std::uint16_t(dib.palette[i].rgbGreen * 257);
            colourMap[2 * entries + i] = std::uint16_t(dib.palette[i].rgbBlue * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, colourMap.data(), colourMap.data() + entries,
                     colourMap.data() + 2 * entries);
    }

    // Packed bytes of one TIFF row: 10 pixels take 3 bytes at 2 bits and 30 bytes at three 8-bit
    // samples.
    const std::size_t lineBytes =
        (std::size_t(dib.width) * std::size_t(layout.bitsPerSample * layout.samplesPerPixel) + 7) / 8;
    std::vector<BYTE> line(lineBytes);
    for (int y = 0; y < dib.height; ++y) {
        const int dibRow = dib.height - 1 - y;
        const BYTE* in = dib.Row(dibRow);
        // Cleared for each row, because 2-bit indexes are OR-ed in.
        std::fill(line.begin(), line.end(), 0);
        for (int x = 0; x < dib.width; ++x) {
            if (layout.bitsPerSample == 2) { // from 4-bit indexes
                // Keeps the low two bits of each nibble, since the DIB was made with 4 colours;
                // pixel 0 goes into the top two bits of byte 0.
                const int index = (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 3;
                line[std::size_t(x >> 2)] |= BYTE(index << (6 - 2 * (x & 3)));
            } else if (layout.samplesPerPixel >= 3) {
                // The DIB here is 24 bits with blue first, while TIFF samples go red first.
                const BYTE* p = in + std::ptrdiff_t(x) * (dib.bitsPerPixel / 8);
                BYTE* q = line.data() + std::size_t(x) * std::size_t(layout.samplesPerPixel);
                q[0] = p[2], q[1] = p[1], q[2] = p[0];
                if (layout.samplesPerPixel == 4)
                    q[3] = alpha.empty()
                               ? 255
                               : alpha[std::size_t(dibRow) * std::size_t(dib.width) + std::size_t(x)];
            }
        }
        // Palettes of 1, 4 and 8 bits copy the DIB row whole over the cleared line.
        if (layout.bitsPerSample != 2 && layout.samplesPerPixel == 1)
            std::memcpy(line.data(), in, lineBytes); // 1, 4 and 8 bits pack like the DIB
        // Lines are written in order, with y counting from the top.
        if (TIFFWriteScanline(tiff, line.data(), std::uint32_t(y), 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(tiff) != 0;
}

} // namespace

// 0 keeps the bitmap's own depth. Depths other than 1 to 8, 16, 24 and 32 return
// kImagingErrorFormat, and any libtiff failure is reported as a memory error. file is replaced
// only on success.
int EncodeTiff(const CImagingBitmap& bitmap, int bitsPerPixel, std::vector<BYTE>& file) {
    if (bitsPerPixel == 0)
        bitsPerPixel = bitmap.GetBitsPerPixel();
    CImagingBitmap prepared;
    TiffLayout layout{8, 3, PHOTOMETRIC_RGB};
    if (bitsPerPixel >= 1 && bitsPerPixel <= 8) {
        // Bits a pixel as stored; 2-bit pixels are made at 4 bits with 4 colours and packed on writing.
        static constexpr int kStoredBits[] = {0, 1, 2, 4, 4, 8, 8, 8, 8};
        // For example, 3 bits are stored at 4 with 8 colours, and 6 bits at 8 with 64.
        const int stored = kStoredBits[bitsPerPixel];
        layout = TiffLayout{stored, 1, PHOTOMETRIC_PALETTE};
        prepared.Attach(ConvertedDib(bitmap, stored == 2 ? 4 : stored, 1 << bitsPerPixel));
    } else if (bitsPerPixel == 16) {
        // 5 bits a channel, stored in a 24-bit file: TIFF has no 5-5-5 pixels that readers agree on.
        CImagingBitmap highColour;
        // The first conversion reduces the colours to the 16-bit form; the second widens them for
        // writing.
        highColour.Attach(ConvertedDib(bitmap, 16, 0));
        prepared.Attach(ConvertedDib(highColour, 24, 0));
    } else if (bitsPerPixel == 24) {
        prepared.Attach(ConvertedDib(bitmap, 24, 0));
    } else if (bitsPerPixel == 32) {
        layout.samplesPerPixel = 4;
        // The colour is written as 24 bits, and WritePage adds the alpha from the source bitmap's
        // plane.
        prepared.Attach(ConvertedDib(bitmap, 24, 0));
    } else {
        return kImagingErrorFormat;
    }

    DibLayout dib;
    const std::vector<BYTE>& block = prepared.GetDib();
    if (!ReadDibLayout(reinterpret_cast<const BITMAPINFOHEADER*>(block.data()), block.size(), dib))
        return kImagingErrorMemory;
    std::vector<BYTE> out;
    // Writing mode: any reads libtiff makes come back from out.
    MemoryStream stream{nullptr, &out, 0, 0};
    // stream must outlive tiff, whose callbacks point at it.
    TiffHandle tiff = OpenStream(stream, "w");
    if (!tiff)
        return kImagingErrorMemory;
    if (!WritePage(tiff.get(), dib, layout, bitmap.GetAlpha()))
        return kImagingErrorMemory;
    tiff.reset(); // closing writes the last of the file
    file = std::move(out);
    return kImagingSuccess;
}
