#pragma once
// The formats the library reads, told apart by their first bytes, and reading a whole file image.

#include "platform/base/String.h"
#include "platform/imaging/ImagingBitmap.h"
#include "platform/imaging/ImagingFile.h"
#include "platform/imaging/RowReceiver.h"

#include <cstddef>
#include <memory>
#include <span>

// A whole file's bytes in one block that is not cleared before the read, on huge pages from one huge page
// on: reading a photo costs a few page faults instead of one every 4 KB. A contiguous range of bytes.
class CFileImage {
public:
    const BYTE* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    const BYTE* begin() const { return data(); }
    const BYTE* end() const { return data() + m_size; }
    // Room for bytes bytes, the former contents gone; null when it cannot be had.
    BYTE* Allocate(std::size_t bytes);

private:
    struct Free {
        void operator()(BYTE* block) const;
    };
    std::unique_ptr<BYTE, Free> m_bytes;
    std::size_t m_size = 0;
};

// The whole file at path (looked up ignoring letter case when it does not exist as written).
// False when it cannot be read or is larger than any picture file this library reads.
bool ReadFileImage(const CString& path, CFileImage& file);

// The format code of a file image, or 0 for none this library reads.
int FormatOfFileImage(std::span<const BYTE> file);

// The file information of a file image, format and size included.
bool ReadFileImageInfo(std::span<const BYTE> file, ImagingFileInfo& info);

// Decodes a file image at the depth its information gives, after checking its size against the DIB
// limits. minWidth and minHeight, when above 0, let a JPEG decode at a reduced scale that stays at
// least that large.
bool DecodeFileImage(std::span<const BYTE> file, CImagingBitmap& bitmap, ImagingFileInfo& info,
                     int minWidth = 0, int minHeight = 0);

// Hands a file image's rows to the receiver without holding the whole picture, for the formats that
// allow it (PNG that is not interlaced; bilevel, palette and grey TIFF pages). format is the file's
// format code.
RowStreaming StreamFileImageRows(std::span<const BYTE> file, int format, CRowReceiver& receiver);
