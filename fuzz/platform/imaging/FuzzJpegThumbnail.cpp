// The first step of a JPEG thumbnail on hostile files: the decoder at an eighth, and libjpeg for what it
// leaves, reached directly rather than after a full-size decode, so that files libjpeg refuses at full
// size reach the fast decoder too. Every picture that comes out must pass the picture gate unchanged.
#include "PictureCheck.h"
#include "platform/imaging/FileFormats.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> file(data, size);
    ImagingFileInfo info;
    if (!ReadFileImageInfo(file, info) || info.format != kFormatJpeg)
        return 0;
    // The smallest thumbnail asks for the largest reduction.
    CImagingBitmap thumbnail;
    if (DecodeFileImage(file, thumbnail, info, 1, 1))
        CheckPicture(thumbnail);
    return 0;
}
