// The decoder at an eighth against the codec's own libjpeg path at that scale, with the same settings
// and the same rules for data cut short: wherever the fast decoder makes a picture, libjpeg must make the
// same, byte for byte. The fast decoder follows libjpeg's C transforms, so libjpeg's SIMD code is off.
#include "platform/imaging/FileFormats.h"
#include "platform/imaging/JpegCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

BYTE* IntoVector(std::size_t bytes, void* context) {
    auto& dib = *static_cast<std::vector<BYTE>*>(context);
    dib.resize(bytes);
    return dib.data();
}

} // namespace

// Before libjpeg's first use, which reads the switch once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("JSIMD_FORCENONE", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> file(data, size);
    ImagingFileInfo info;
    if (!ReadFileImageInfo(file, info) || info.format != kFormatJpeg)
        return 0;
    std::vector<BYTE> fast;
    if (!DecodeJpegToBlock(file, IntoVector, &fast, 1, 1, JpegEighthDecoder::FastOnly))
        return 0;
    std::vector<BYTE> libjpeg;
    if (!DecodeJpegToBlock(file, IntoVector, &libjpeg, 1, 1, JpegEighthDecoder::LibjpegOnly) ||
        fast != libjpeg)
        std::abort();
    return 0;
}
