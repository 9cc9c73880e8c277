#pragma once
// The variable-length LZW decoder of GIF89a (appendix F) and the rows it fills.

#include "image/GifByteSource.h"

#include <cstdint>

class CImageImpl;

// The picture's rows from the top, in file order: one after the other, or in the four interlace passes
// (GIF89a appendix E): every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
class CGifRowCursor {
public:
    CGifRowCursor(CImageImpl& image, bool interlaced);

    // The current row's first byte; null once every row has been filled.
    BYTE* Row() const;
    int Width() const;
    void NextRow();

private:
    CImageImpl& m_image;
    bool m_interlaced;
    int m_row = 0; // counted from the top
    int m_pass = 0;
    int m_step;
};

// The most pixels that LZW data of that many bytes can decode to: each code is at least 3 bits, the n-th
// code's string is at most n pixels long, and no string is longer than the 4096 entries of the table.
std::uint64_t GifMostPixels(std::uint64_t dataBytes);

// How decoding ended.
enum class GifDecodeEnd {
    EndCode,        // the data's end code
    DataEnded,      // the file or the data sub-blocks ended first; the rows so far stay
    RowsFull,       // more pixels than the picture has
    NoTables = -10, // no memory for the code tables
    CodeSize = -20, // minimum code size below 1 or above 9
};

struct GifDecodeResult {
    GifDecodeEnd end = GifDecodeEnd::EndCode;
    // Codes that name no string yet: above the next free code (decoded as if they were the next free
    // code), or not below it right after a clear code (decoded as 0).
    int badCodes = 0;
    // Whether any pixel was put into the rows.
    bool anyPixel = false;
};

// Decodes one image's data (minimum code size, then sub-blocks) into the rows, a row's width of pixels each.
GifDecodeResult DecodeGifData(CGifByteSource& source, CGifRowCursor& rows);
