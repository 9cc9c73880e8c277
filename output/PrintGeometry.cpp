// Where a page's objects lie in the print picture and on the printer's sheet.

#include "output/PrintGeometry.h"

#include "platform/gdi/Dc.h"
#include "platform/print/PrinterDc.h"

#include <algorithm>

namespace {

// What a calibration moves the print by on the sheet, in dots: (measured mark - nominal mark), rounded,
// plus 2, against the axis. A mark that landed short of its 50 mm moves the print that much further right
// and down; a mark never measured (0) moves nothing.
int SheetShift(float mark, float dotsPerMillimetre) {
    // Exactly 0 means the mark was never measured.
    if (mark == 0.0f)
        return 0;
    const double error = static_cast<double>(mark) - static_cast<double>(kCalibrationMarkMillimetres);
    // For example, at 600 dpi (about 23.62 dots per mm) a mark measured at 49 mm gives an error of
    // -23.62. That rounds to -23, plus 2 is -21, so the print moves 21 dots.
    return -(RoundForPrint(error * dotsPerMillimetre) + 2);
}

} // namespace

int RoundForPrint(double value) {
    // Negative values move towards zero past the half: -2.7 gives -2.
    return static_cast<int>(value + 0.5);
}

CSize PrintPageSize(CSize stored, int orientation) {
    // Any orientation value other than 1 swaps width and height.
    return orientation == 1 ? stored : CSize(stored.cy, stored.cx);
}

CSize PrintDibSize(CSize page, bool editMode) {
    // For example, a page width of 2101 gives 1750.83, which becomes 1750 in normal mode and 1751
    // in edit mode.
    const double width = page.cx / 1.2, height = page.cy / 1.2;
    if (editMode)
        return CSize(RoundForPrint(width), RoundForPrint(height));
    return CSize(static_cast<int>(width), static_cast<int>(height));
}

BITMAPINFOHEADER PrintDibHeader(CSize dib) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = dib.cx;
    header.biHeight = dib.cy;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and is stored as
    // 304.
    const DWORD stride = (static_cast<DWORD>(dib.cx) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(dib.cy);
    return header;
}

CRect InflateForScale(CRect rect, double scale) {
    // Each side grows by half the scale percentage, so the whole width grows by scale percent. For
    // example, width 1000 with scale 10 grows 50 on each side, giving 1100.
    rect.InflateRect(RoundForPrint(rect.Width() * scale / 200.0),
                     RoundForPrint(rect.Height() * scale / 200.0));
    return rect;
}

CRect FitPicture(const CRect& area, int pictureWidth, int pictureHeight) {
    // The smaller ratio keeps the picture inside the area. Both picture sizes must be non-zero.
    const float f = std::min(static_cast<float>(area.Width()) / static_cast<float>(pictureWidth),
                             static_cast<float>(area.Height()) / static_cast<float>(pictureHeight));
    const int width = static_cast<int>(static_cast<float>(pictureWidth) * f);
    const int height = static_cast<int>(static_cast<float>(pictureHeight) * f);
    CRect fitted = area;
    // For example, a 300x200 area with a 100x100 picture gives f = 2, a 200x200 result, and 50
    // added to the left edge.
    fitted.top += (area.Height() - height) / 2;
    fitted.bottom = fitted.top + height;
    fitted.left += (area.Width() - width) / 2;
    fitted.right = fitted.left + width;
    fitted.NormalizeRect();
    return fitted;
}

CRect MapToDib(int pictureWidth, int pictureHeight, CRect position, CSize dib, CSize page, bool fit) {
    // One scale serves both axes, so the page keeps its aspect in the picture.
    const float s = std::min(static_cast<float>(dib.cx) / static_cast<float>(page.cx),
                             static_cast<float>(dib.cy) / static_cast<float>(page.cy));
    const auto scaled = [s](LONG v) { return static_cast<LONG>(static_cast<float>(v) * s); };
    CRect area(scaled(position.left), scaled(position.top), scaled(position.right), scaled(position.bottom));
    area.NormalizeRect();
    if (fit && pictureWidth != 0 && pictureHeight != 0)
        return FitPicture(area, pictureWidth, pictureHeight);
    return area;
}

PrinterMetrics PrinterMetricsOf(CDC* printerDc) {
    PrinterMetrics metrics;
    metrics.offsetX = printerDc->GetDeviceCaps(PHYSICALOFFSETX);
    metrics.offsetY = printerDc->GetDeviceCaps(PHYSICALOFFSETY);
    metrics.dpiX = printerDc->GetDeviceCaps(LOGPIXELSX);
    metrics.dpiY = printerDc->GetDeviceCaps(LOGPIXELSY);
    metrics.printableWidth = printerDc->GetDeviceCaps(HORZRES);
    metrics.printableHeight = printerDc->GetDeviceCaps(VERTRES);
    metrics.landscapeTurn = SheetTurnOf(printerDc->GetSafeHdc());
    return metrics;
}

CRect MapToPrinter(const PrinterMetrics& printer, bool mirror, int mirrorWidth, double scale,
                   int pictureWidth, int pictureHeight, CRect position, bool fit) {
    // Dots per millimetre. The 0.1 below turns tenth-millimetre page units into millimetres.
    const float px = static_cast<float>(printer.dpiX) / 25.4f, py = static_cast<float>(printer.dpiY) / 25.4f;
    if (scale != 0.0)
        position = InflateForScale(position, scale);
    if (mirror) {
        // Reflecting swaps the left and right edges; NormalizeRect below puts them back in order.
        position.left = mirrorWidth - position.left;
        position.right = mirrorWidth - position.right;
    }
    // For example, at 600 dpi a left edge of 100 units (10 mm) becomes 236.2, rounded to 236 dots.
    CRect area(RoundForPrint(position.left * 0.1 * px), RoundForPrint(position.top * 0.1 * py),
               RoundForPrint(position.right * 0.1 * px), RoundForPrint(position.bottom * 0.1 * py));
    area.NormalizeRect();
    // An object starting in the unprintable margin lands on the printable edge and keeps its size.
    area.OffsetRect(-std::min<LONG>(area.left, printer.offsetX), -std::min<LONG>(area.top, printer.offsetY));
    area.right = std::min<LONG>(area.right, printer.printableWidth);
    area.bottom = std::min<LONG>(area.bottom, printer.printableHeight);
    // Fitting happens after the cut at the printable edges, so the picture is fitted into the part
    // that prints.
    if (fit && pictureWidth != 0 && pictureHeight != 0)
        area = FitPicture(area, pictureWidth, pictureHeight);
    area.NormalizeRect();
    return area;
}

CSize CalibrationShift(const PrinterMetrics& printer, const PrintCalibration& calibration) {
    const float px = static_cast<float>(printer.dpiX) / 25.4f, py = static_cast<float>(printer.dpiY) / 25.4f;
    // A turned sheet swaps which axis each measured error corrects, with signs that follow the
    // direction of the turn.
    switch (printer.landscapeTurn) {
    case 90: // the page's top edge lies along the sheet's left edge
        return CSize(-SheetShift(calibration.offsetY, px), SheetShift(calibration.offsetX, py));
    case 270: // the page's top edge lies along the sheet's right edge
        return CSize(SheetShift(calibration.offsetY, px), -SheetShift(calibration.offsetX, py));
    default:
        return CSize(SheetShift(calibration.offsetX, px), SheetShift(calibration.offsetY, py));
    }
}
