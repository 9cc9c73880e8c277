#pragma once
// Two renderings of one page side by side, as a person compares them: block by block, whatever scaling
// did to the edges, and the pictures compared: the canvas's page, a picture file and a printed PDF page.

#include "tests/support/PdfProbe.h"

class CPreviewWnd;
class CString;

// The largest block difference of two renderings of one page, as the road measures it
// (tests/desktop/pictures.py): block means differ by scaling and font smoothing only, while a picture or
// clipart missing, moved, stretched or cut by a few millimetres moves whole blocks much further.
inline constexpr int kSamePage = 40;

// The largest distance between the mean colours (one channel) of corresponding 16-pixel blocks of two
// pictures of one size: small when both show the same thing.
int BlockDifference(const PdfRaster& first, const PdfRaster& second);
// The page as the canvas's off-screen bitmap holds it, inside its page rectangle.
PdfRaster CanvasPage(CPreviewWnd& canvas);
// A picture file as ImageMagick reads it, scaled to size exactly; empty when it cannot be read.
PdfRaster PictureFileAt(const CString& path, QSize size);
