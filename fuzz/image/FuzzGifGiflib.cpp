// The GIF reader against giflib on arbitrary bytes: where both read the first image, its size, every row
// that giflib decodes and the colours must be the same, except where the reader's own rules differ from
// giflib's: only the first image is read; with a transparent entry that entry is black, entries past the
// colour table and entry 255 white; rows decoded before damage are kept where giflib refuses the image;
// codes that name no string yet are decoded in a way of its own; and a later control block without
// transparency does not cancel an earlier one's. Where giflib decodes every row of the first image, the
// reader must not refuse the file, unless for a rule of its own: a signature other than "GIF8", a control
// block of a size other than 4, minimum code size 0, or a picture whose sizes, as giflib reads them, are
// beyond the program's limits.
#include "image/DibMemory.h"
#include "image/GifByteSource.h"
#include "image/ImageGIF.h"
#include "image/ImagePalette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <span>
#include <vector>

namespace {

struct Bytes {
    const std::uint8_t* next;
    std::size_t left;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto& bytes = *static_cast<Bytes*>(gif->UserData);
    const std::size_t taken = std::min(bytes.left, static_cast<std::size_t>(count));
    std::memcpy(out, bytes.next, taken);
    bytes.next += taken;
    bytes.left -= taken;
    return static_cast<int>(taken);
}

// What giflib reads of the first image: the rows it decodes before any error, top row first (empty rows
// where it gave none), the colour table in force and the transparent index of the one control block.
struct GiflibImage {
    bool found = false;
    int width = 0;
    int height = 0;
    std::vector<std::vector<GifByteType>> rows;
    std::vector<GifColorType> colours;
    bool everyRow = false; // every row of an image with pixels decoded without error
    int minimumCodeSize = -1;
    int controlBlocks = 0;
    bool oddControlBlock = false; // one of a size other than 4
    int transparentIndex = -1;
};

// The rows of the interlace passes in file order (GIF89a appendix E).
std::vector<int> RowsInFileOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

void ReadImage(GifFileType* gif, GiflibImage& image) {
    if (DGifGetImageDesc(gif) != GIF_OK)
        return;
    // The descriptor ends with the minimum code size, the last byte giflib took.
    image.minimumCodeSize = static_cast<Bytes*>(gif->UserData)->next[-1];
    const GifImageDesc& desc = gif->Image;
    image.found = true;
    image.width = desc.Width;
    image.height = desc.Height;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map)
        image.colours.assign(map->Colors, map->Colors + map->ColorCount);
    image.rows.assign(static_cast<std::size_t>(desc.Height), {});
    for (const int y : RowsInFileOrder(desc.Height, desc.Interlace)) {
        std::vector<GifByteType> row(static_cast<std::size_t>(desc.Width));
        if (DGifGetLine(gif, row.data(), desc.Width) != GIF_OK)
            return;
        image.rows[static_cast<std::size_t>(y)] = std::move(row);
    }
    // An image without pixels is no picture to either reader.
    image.everyRow = desc.Width > 0 && desc.Height > 0;
}

GiflibImage ReadWithGiflib(const std::uint8_t* data, std::size_t size) {
    GiflibImage image;
    Bytes bytes{data, size};
    int error = 0;
    GifFileType* gif = DGifOpen(&bytes, ReadBytes, &error);
    if (!gif)
        return image;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            ReadImage(gif, image);
            break;
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (type != EXTENSION_RECORD_TYPE || DGifGetExtension(gif, &code, &block) != GIF_OK)
            break;
        // giflib gives no block for a control block of size 0.
        if (code == GRAPHICS_EXT_FUNC_CODE && (!block || block[0] != 4)) {
            image.oddControlBlock = true;
        } else if (code == GRAPHICS_EXT_FUNC_CODE) {
            ++image.controlBlocks;
            if (block[1] & 0x01)
                image.transparentIndex = block[4];
        }
        while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
        }
        if (block)
            break;
    }
    DGifCloseFile(gif, &error);
    return image;
}

void Compare(const CImageGIF& ours, const GiflibImage& theirs) {
    if (ours.GetWidth() != theirs.width || ours.GetHeight() != theirs.height)
        std::abort();
    for (int y = 0; y < theirs.height; ++y) {
        const std::vector<GifByteType>& row = theirs.rows[static_cast<std::size_t>(y)];
        for (std::size_t x = 0; x < row.size(); ++x)
            if (ours.GetPixelIndex(static_cast<int>(x), theirs.height - 1 - y) != row[x])
                std::abort();
    }
    const bool oneControlBlock = theirs.controlBlocks == 1;
    if (oneControlBlock && ours.GetTransparentIndex() != theirs.transparentIndex)
        std::abort();
    const CImagePalette* palette = ours.GetPalette();
    if (!palette != theirs.colours.empty())
        std::abort();
    const int transparent = ours.GetTransparentIndex();
    for (std::size_t i = 0; i < theirs.colours.size(); ++i) {
        if (transparent >= 0 && (static_cast<int>(i) == transparent || i == 255))
            continue;
        BYTE red = 0, green = 0, blue = 0;
        const GifColorType& colour = theirs.colours[i];
        if (!palette->GetEntry(static_cast<int>(i), red, green, blue) || red != colour.Red ||
            green != colour.Green || blue != colour.Blue)
            std::abort();
    }
}

// The refusals that the reader's own rules give a file that giflib reads whole.
bool IsOwnRefusal(GifFault fault, const std::uint8_t* data, const GiflibImage& theirs) {
    switch (fault) {
    case GifFault::Signature:
        return data[3] != '8';
    case GifFault::GraphicControl:
        return theirs.oddControlBlock;
    case GifFault::CodeSize:
        return theirs.minimumCodeSize == 0;
    case GifFault::TooLarge:
        return !IsPictureSizeAllowed(theirs.width, theirs.height);
    case GifFault::OutOfMemory:
        // Under the sanitizer a failed allocation ends the run by itself: a refusal for memory within the
        // limits is the reader's own fault.
        return false;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGifByteSource source(std::span<const BYTE>(data, size));
    CImageGIF ours;
    const GifFault fault = ours.ReadFrom(source);
    const GiflibImage theirs = ReadWithGiflib(data, size);
    if (fault != GifFault::None) {
        if (theirs.everyRow && !IsOwnRefusal(fault, data, theirs))
            std::abort(); // a file that giflib reads whole, refused without a rule for it
        return 0;
    }
    if (theirs.found && ours.GetBadCodeCount() == 0)
        Compare(ours, theirs);
    return 0;
}
