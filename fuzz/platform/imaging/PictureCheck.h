#pragma once
// What every picture a decoder gives must hold, for the imaging fuzzers.

#include "image/DibValidation.h"
#include "platform/imaging/ImagingBitmap.h"

#include <cstring>

// Traps unless the picture passes the picture gate unchanged and has an alpha byte for each pixel where
// it has transparency.
inline void CheckPicture(const CImagingBitmap& bitmap) {
    const std::vector<BYTE>& dib = bitmap.GetDib();
    const NormalizedDib normalized = NormalizeExternalDib(std::span<const BYTE>(dib));
    if (!normalized || normalized.length != dib.size() ||
        std::memcmp(normalized.block.get(), dib.data(), dib.size()) != 0)
        __builtin_trap();
    const std::size_t pixels = std::size_t(bitmap.GetWidth()) * std::size_t(bitmap.GetHeight());
    if (bitmap.HasTransparency() && bitmap.GetAlpha().size() != pixels)
        __builtin_trap();
}
