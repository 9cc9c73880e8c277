/*
 * Reads BMP headers for file information, decodes BMP files through a reader function registered
 * at run time, and writes BMP files from bitmaps. ReadBmpInfo parses either the 12-byte core
 * header or an info header of 40 bytes or more straight from the file bytes. DecodeBmp hands the
 * whole file to the registered reader and rebuilds the DIB it returns from its pixels and palette
 * unless that DIB already has a 40-byte header, bottom-up rows and a palette count. EncodeBmp
 * converts the bitmap to the wanted depth and puts the 14-byte file header in front. DecodeBmp
 * fails until SetBmpFileReader has stored a reader; the reader is kept in an atomic so one thread
 * can set it while another loads it.
 */
#include "platform/imaging/BmpCodec.h"

#include "platform/base/ByteOrder.h"
#include "platform/imaging/DepthConversion.h"

#include <atomic>
#include <cstring>

namespace {

constexpr std::size_t kFileHeaderBytes = sizeof(BITMAPFILEHEADER);
constexpr DWORD kCoreHeaderBytes = sizeof(BITMAPCOREHEADER);
constexpr DWORD kBmpInfoHeaderBytes = sizeof(BITMAPINFOHEADER);
// Bit-field masks of 32-bit pixels laid out as blue, green, red and an unused byte.
constexpr DWORD kPlainRedMask = 0x00FF0000, kPlainGreenMask = 0x0000FF00, kPlainBlueMask = 0x000000FF;

// The registered reader, null until SetBmpFileReader stores one; DecodeBmp returns false while it
// is null.
std::atomic<BmpFileReader> g_reader{nullptr};

const char* BmpCompressionName(DWORD compression) {
    switch (compression) {
    case BI_RGB:
        return "None";
    case BI_RLE8:
    case BI_RLE4:
        return "RLE";
    case BI_BITFIELDS:
        return "Bitfields";
    default:
        return "Other";
    }
}

// Bit-field pixels come out of the picture's reader at 24 bits unless they are plain 32-bit ones.
int DepthOfBitFields(std::span<const BYTE> file, DWORD headerBytes, int bitCount) {
    // Offset 54 is 14 + 40. After a 40-byte header the three masks follow the header, and in
    // headers of 52 bytes or more they are header bytes 40 to 51, so both cases read the same file
    // offset.
    const std::size_t masks = kFileHeaderBytes + 40; // inside a longer header, or right behind a 40-byte one
    // Depths other than 32, files too short for all 12 mask bytes, and header sizes that hold no
    // masks there (12 bytes, or 41 to 51) all count as 24.
    if (bitCount != 32 || file.size() < masks + 12 ||
        (headerBytes < 52 && headerBytes != kBmpInfoHeaderBytes))
        return 24;
    // Only the red, green and blue masks are compared; a fourth mask is never looked at.
    const bool plain = ReadLe32(&file[masks]) == kPlainRedMask &&
                       ReadLe32(&file[masks + 4]) == kPlainGreenMask &&
                       ReadLe32(&file[masks + 8]) == kPlainBlueMask;
    return plain ? 32 : 24;
}

// Readers that take the fourth byte of 32-bit pixels for alpha would show a picture of zeros there as
// fully transparent: an opaque picture stores 255.
void MakeOpaque(std::vector<BYTE>& dib) {
    // Starts at the first stored row, past header and palette, and sets every fourth byte. This
    // works because 32-bit rows have no padding. The test pixel + 3 < end never touches a partial
    // pixel at the end.
    BYTE* pixel = DibBottomRow(dib);
    for (BYTE* end = dib.data() + dib.size(); pixel + 3 < end; pixel += 4)
        pixel[3] = 0xFF;
}

} // namespace

void SetBmpFileReader(BmpFileReader reader) {
    g_reader.store(reader);
}

bool IsBmpFile(std::span<const BYTE> file) {
    // At least 14 + 12 bytes are needed, so the header size field and a whole core header can be
    // read without further checks.
    return file.size() >= kFileHeaderBytes + kCoreHeaderBytes && file[0] == 'B' && file[1] == 'M';
}

bool ReadBmpInfo(std::span<const BYTE> file, ImagingFileInfo& info) {
    if (!IsBmpFile(file))
        return false;
    const BYTE* header = file.data() + kFileHeaderBytes;
    // The header's first DWORD is its own size, and that size selects which layout follows.
    const DWORD headerBytes = ReadLe32(header);
    int bitCount = 0;
    DWORD compression = BI_RGB;
    // The core header has 16-bit unsigned width and height, with the bit count at offset 10 after
    // the planes word.
    if (headerBytes == kCoreHeaderBytes) {
        info.width = ReadLe16(header + 4);
        info.height = ReadLe16(header + 6);
        bitCount = ReadLe16(header + 10);
    } else {
        // Header sizes below 40 other than 12 are refused, and the file must hold all 40 bytes
        // before the fields are read.
        if (headerBytes < kBmpInfoHeaderBytes || file.size() < kFileHeaderBytes + kBmpInfoHeaderBytes)
            return false;
        // The height is read as signed 32 bits and widened, so that negating it cannot overflow. A
        // negative height marks top-down rows and is reported by its magnitude; for example, -100
        // is reported as 100.
        const std::int64_t height = std::int32_t(ReadLe32(header + 8));
        info.width = std::int32_t(ReadLe32(header + 4));
        info.height = int(height < 0 ? std::max<std::int64_t>(-height, 0) : height);
        bitCount = ReadLe16(header + 14);
        compression = ReadLe32(header + 16);
    }
    // The bit count must be 1, 4, 8, 16, 24 or 32.
    if (!IsDibDepth(bitCount))
        return false;
    // Only bit-field pictures can report a depth other than the stored bit count. RLE4 and RLE8
    // both report their stored depth and are named "RLE".
    info.bitsPerPixel =
        compression == BI_BITFIELDS ? DepthOfBitFields(file, headerBytes, bitCount) : bitCount;
    info.compression = BmpCompressionName(compression);
    info.hasTransparency = false;
    return true;
}

bool DecodeBmp(std::span<const BYTE> file, CImagingBitmap& bitmap) {
    // The reader is loaded once, so the null test and the call use the same function even if
    // another thread replaces it meanwhile.
    const BmpFileReader reader = g_reader.load();
    std::vector<BYTE> dib;
    if (!reader || !reader(file.data(), file.size(), dib))
        return false;
    DibLayout layout;
    // This checks the returned DIB's header, dimensions, uncompressed form and length before its
    // pixels are touched.
    if (!ReadDibLayout(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), dib.size(), layout))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // The library's own form counts every palette entry and has its rows right behind the palette.
    if (header.biSize != kBmpInfoHeaderBytes || header.biHeight < 0 ||
        (header.biBitCount <= 8 && header.biClrUsed == 0)) {
        dib = WriteDib(ReadBytePixels(layout), layout.bitsPerPixel,
                       std::vector<RGBQUAD>(layout.palette, layout.palette + layout.paletteEntries));
    }
    // The bitmap takes over the DIB's bytes.
    bitmap.Attach(std::move(dib));
    return true;
}

int EncodeBmp(const CImagingBitmap& bitmap, int bitsPerPixel, std::vector<BYTE>& file) {
    // A depth of 0 keeps the bitmap's own depth.
    if (bitsPerPixel == 0)
        bitsPerPixel = bitmap.GetBitsPerPixel();
    if (!IsDibDepth(bitsPerPixel))
        return kImagingErrorFormat;
    // The third argument is 2 or 16 colours at 1 and 4 bits, and 256 at every greater depth.
    std::vector<BYTE> dib = ConvertedDib(bitmap, bitsPerPixel, 1 << std::min(bitsPerPixel, 8));
    // ReduceFromBgr leaves the fourth byte of 32-bit pixels at 0, so opaque pictures get 255
    // there.
    if (bitsPerPixel == 32 && !bitmap.HasTransparency())
        MakeOpaque(dib);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // The palette size comes from the written header's biClrUsed, so bfOffBits agrees with where
    // ConvertedDib put the rows.
    const DWORD paletteBytes = header.biBitCount <= 8 ? header.biClrUsed * sizeof(RGBQUAD) : 0;

    file.clear();
    file.reserve(kFileHeaderBytes + dib.size());
    file.push_back('B');
    file.push_back('M');
    AppendLe32(file, DWORD(kFileHeaderBytes + dib.size())); // bfSize: the whole file
    // The two reserved words, both zero.
    AppendLe16(file, 0);
    AppendLe16(file, 0);
    AppendLe32(file, DWORD(kFileHeaderBytes + header.biSize + paletteBytes)); // bfOffBits: the rows
    // The DIB follows the 14 file-header bytes unchanged: header, palette, rows.
    file.insert(file.end(), dib.begin(), dib.end());
    return kImagingSuccess;
}
