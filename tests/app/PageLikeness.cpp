// Renderings of a page read and compared block by block.

#include "tests/app/PageLikeness.h"

#include "page/PreviewWnd.h"
#include "platform/gdi/Dc.h"
#include "tests/support/RunTool.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

// Only whole 16-pixel blocks inside the first raster's width and height are compared, so a partial
// block at the right or bottom edge is skipped; the second raster must be at least as large.
int BlockDifference(const PdfRaster& first, const PdfRaster& second) {
    constexpr int kBlock = 16;
    int worst = 0;
    for (int top = 0; top + kBlock <= first.height; top += kBlock) {
        for (int left = 0; left + kBlock <= first.width; left += kBlock) {
            // Each shift picks one channel of a 0xRRGGBB pixel: red, then green, then blue.
            for (int shift : {16, 8, 0}) {
                int firstSum = 0, secondSum = 0;
                for (int y = top; y < top + kBlock; ++y) {
                    for (int x = left; x < left + kBlock; ++x) {
                        firstSum += static_cast<int>((first.At(x, y) >> shift) & 0xFF);
                        secondSum += static_cast<int>((second.At(x, y) >> shift) & 0xFF);
                    }
                }
                // The sum difference divided by 256 is the mean difference, truncated: red sums of
                // 5120 and 2560 give 10.
                worst = std::max(worst, std::abs(firstSum - secondSum) / (kBlock * kBlock));
            }
        }
    }
    return worst;
}

PdfRaster CanvasPage(CPreviewWnd& canvas) {
    const CRect page = canvas.GetPageRect();
    CDC* shown = canvas.GetMemoryDC();
    PdfRaster raster;
    raster.width = page.Width();
    raster.height = page.Height();
    // Pixels are appended row by row from the page's top-left corner, so index y * width + x
    // addresses the page, not the window.
    for (int y = page.top; y < page.bottom; ++y) {
        for (int x = page.left; x < page.right; ++x) {
            const COLORREF pixel = shown->GetPixel(x, y);
            // A COLORREF keeps red in its low byte; repacking as 0xRRGGBB matches the shifts
            // BlockDifference reads.
            raster.pixels.push_back(static_cast<unsigned>(GetRValue(pixel)) << 16 |
                                    static_cast<unsigned>(GetGValue(pixel)) << 8 | GetBValue(pixel));
        }
    }
    return raster;
}

PdfRaster PictureFileAt(const CString& path, QSize size) {
    QTemporaryDir folder;
    const std::string scaled = folder.path().toStdString() + "/scaled.ppm";
    // Flattening onto white drops transparency, and "!" forces the exact size whatever the aspect;
    // a failing tool yields an empty raster.
    if (RunTool("/usr/bin/convert '" + path.str() + "' -background white -flatten -resize " +
                std::to_string(size.width()) + "x" + std::to_string(size.height()) + "! -depth 8 '" + scaled +
                "'") != 0)
        return {};
    const QImage image(QString::fromStdString(scaled));
    if (image.size() != size)
        return {};
    PdfRaster raster;
    raster.width = size.width();
    raster.height = size.height();
    // Masking with 0xFFFFFF drops the alpha byte of the pixel value.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            raster.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return raster;
}
