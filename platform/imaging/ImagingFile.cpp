// The file side's entry points: telling the format by content, and handing each call to its codec.
#include "platform/imaging/ImagingFile.h"

#include "platform/base/AtomicFileWriter.h"
#include "platform/base/Path.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/DepthConversion.h"
#include "platform/imaging/FileFormats.h"
#include "platform/imaging/IconCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MetafileCodec.h"
#include "platform/imaging/PcxCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/imaging/TiffCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Loading at 1 bit reads mask files: black and white at half brightness, never dithered.
bool ToLoadDepth(int bitsPerPixel, CImagingBitmap& decoded) {
    // A 1-bit load uses the threshold instead of ConvertDepth. Because Attach replaces the DIB,
    // the alpha is copied first and attached again.
    if (bitsPerPixel == 1) {
        std::vector<BYTE> alpha = decoded.GetAlpha();
        decoded.Attach(ThresholdedDib(decoded), std::move(alpha));
        return true;
    }
    // A depth of 0 keeps the decoded depth.
    return bitsPerPixel == 0 || decoded.ConvertDepth(bitsPerPixel);
}

// The picture is decoded into a local bitmap and moved into the caller's bitmap only on success.
// On any failure, including running out of memory, the caller's bitmap and info stay untouched.
bool Load(std::span<const BYTE> file, int bitsPerPixel, CImagingBitmap& bitmap, ImagingFileInfo* info) {
    if (bitsPerPixel != 0 && !IsDibDepth(bitsPerPixel))
        return false;
    try {
        ImagingFileInfo fileInfo;
        CImagingBitmap decoded;
        if (!DecodeFileImage(file, decoded, fileInfo) || !ToLoadDepth(bitsPerPixel, decoded))
            return false;
        bitmap = std::move(decoded);
        if (info)
            *info = fileInfo;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool ReadImagingFileInfo(const CString& path, ImagingFileInfo& info) {
    CFileImage file;
    // The whole file is read into memory before its header is parsed.
    return ReadFileImage(path, file) && ReadImagingMemoryInfo(file.data(), file.size(), info);
}

bool ReadImagingMemoryInfo(const void* data, std::size_t size, ImagingFileInfo& info) {
    if (!data)
        return false;
    return ReadFileImageInfo({static_cast<const BYTE*>(data), size}, info);
}

bool LoadImagingFile(const CString& path, int bitsPerPixel, CImagingBitmap& bitmap, ImagingFileInfo* info) {
    CFileImage file;
    return ReadFileImage(path, file) && Load(file, bitsPerPixel, bitmap, info);
}

bool LoadImagingMemory(const void* data, std::size_t size, int bitsPerPixel, CImagingBitmap& bitmap,
                       ImagingFileInfo* info) {
    // A null pointer fails before Load is called. A size of zero is left for the decoder to
    // reject.
    return data && Load({static_cast<const BYTE*>(data), size}, bitsPerPixel, bitmap, info);
}

bool LoadImagingFileToBlock(const CString& path, DibBlockMaker make, void* context,
                            CImagingBitmap& transparent, ImagingFileInfo* info) {
    CFileImage file;
    if (!ReadFileImage(path, file))
        return false;
    try {
        ImagingFileInfo fileInfo;
        // The size is checked from the header alone, before any pixel memory is made.
        if (!ReadFileImageInfo(file, fileInfo) || !IsDibSizeAllowed(fileInfo.width, fileInfo.height))
            return false;
        if (fileInfo.format == kFormatJpeg) {
            // A JPEG is decoded straight into the block that make supplies, without a
            // CImagingBitmap in between.
            if (!DecodeJpegToBlock(file, make, context))
                return false;
        } else {
            CImagingBitmap decoded;
            if (!DecodeFileImage(file, decoded, fileInfo))
                return false;
            // A picture with transparency goes to transparent, and make is never called. Callers
            // must check which of the two outputs was filled.
            if (decoded.HasTransparency()) {
                transparent = std::move(decoded);
            } else {
                const std::vector<BYTE>& dib = decoded.GetDib();
                // make must return at least dib.size() bytes. A null block makes the load fail.
                BYTE* block = make(dib.size(), context);
                if (!block)
                    return false;
                std::memcpy(block, dib.data(), dib.size());
            }
        }
        if (info)
            *info = fileInfo;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int SaveImagingMemory(std::vector<BYTE>& file, const CImagingBitmap& bitmap, int format, int bitsPerPixel,
                      int quality) {
    if (bitmap.IsEmpty())
        return kImagingErrorInvalid;
    try {
        std::vector<BYTE> encoded;
        // An unknown format leaves this value in place, so the call returns kImagingErrorFormat.
        int result = kImagingErrorFormat;
        switch (format) {
        case kFormatBmp:
            result = EncodeBmp(bitmap, bitsPerPixel, encoded);
            break;
        case kFormatJpeg:
            result = EncodeJpeg(bitmap, bitsPerPixel, quality, encoded);
            break;
        case kFormatPng:
            result = EncodePng(bitmap, bitsPerPixel, encoded);
            break;
        case kFormatTiff:
            result = EncodeTiff(bitmap, bitsPerPixel, encoded);
            break;
        case kFormatPcx:
            result = EncodePcx(bitmap, bitsPerPixel, encoded);
            break;
        case kFormatCur:
            result = EncodeCursor(bitmap, bitsPerPixel, encoded);
            break;
        case kFormatMetafile:
            result = EncodeWmf(bitmap, bitsPerPixel, encoded);
            break;
        default:
            break;
        }
        // file is replaced only on success. After any error it keeps its previous contents.
        if (result == kImagingSuccess)
            file = std::move(encoded);
        return result;
    } catch (const std::bad_alloc&) {
        return kImagingErrorMemory;
    }
}

int SaveImagingFile(const CString& path, const CImagingBitmap& bitmap, int format, int bitsPerPixel,
                    int quality) {
    std::vector<BYTE> file;
    const int result = SaveImagingMemory(file, bitmap, format, bitsPerPixel, quality);
    if (result != kImagingSuccess)
        return result;
    // The path is written with forward slashes. Any write failure is reported as
    // kImagingErrorFile.
    return WriteFileAtomically(BackslashesToSlashes(path), file.data(), file.size()) ? kImagingSuccess
                                                                                     : kImagingErrorFile;
}

int JpegQualityOfFactor(int quality) {
    // The factor maps linearly from kQualityBest to 100 and from kQualitySmallest to 1. Halfway
    // between them gives 100 − round(49.5) = 50, and factors outside that range are clamped to 1
    // through 100.
    const double q = 100.0 - std::round((quality - kQualityBest) * 99.0 / (kQualitySmallest - kQualityBest));
    return int(std::clamp(q, 1.0, 100.0));
}
