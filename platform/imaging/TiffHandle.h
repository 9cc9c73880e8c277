#pragma once
// What the TIFF readers share: a libtiff handle that closes itself, and a message handler that keeps
// libtiff's errors and warnings away from its global handlers.

#include <cstdarg>
#include <memory>
#include <tiffio.h>

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// For TIFFOpenOptionsSetErrorHandlerExtR and ...WarningHandlerExtR: every message counts as handled, so
// nothing reaches libtiff's global handlers.
inline int IgnoreTiffMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}
