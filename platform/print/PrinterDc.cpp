// Printer contexts: the sheet, resolution, margins and copies of a device mode as GetDeviceCaps tells them.

#include "platform/print/PrinterDc.h"

#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/PrinterPage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The sheet as the printer feeds it: portrait sides and edges, tenths of a millimetre.
struct Sheet {
    // Portrait width and length of the sheet, in tenths of a millimetre.
    int width = 0;
    int length = 0;
    // The widths of the four unprintable edges, in tenths of a millimetre, not coordinates of a
    // rectangle.
    RECT margins{};
    bool listed = false; // one of the printer's papers
};

// CUPS refuses more copies than its MaxCopies, 9999 unless a queue's administrator says otherwise.
constexpr int kMaxCopies = 9999;

// Tries sources in order: the printer's own paper by the mode's number (with its margins, marked
// listed), a known size by that number (no margins), the mode's explicit width and length, the
// printer's default paper, and finally A4. A nonzero number that neither lookup knows falls
// through to the explicit size.
Sheet SheetOf(const DEVMODE& devMode, const PrinterCapabilities& capabilities) {
    if (devMode.dmPaperSize != 0) {
        if (const PrinterPaper* paper = FindPrinterPaper(capabilities, devMode.dmPaperSize))
            return Sheet{paper->width, paper->length, paper->margins, true};
        if (const auto entry = FindPaperByNumber(devMode.dmPaperSize))
            return Sheet{entry->width, entry->length, RECT{}};
    }
    if (devMode.dmPaperWidth > 0 && devMode.dmPaperLength > 0)
        return Sheet{devMode.dmPaperWidth, devMode.dmPaperLength, RECT{}};
    if (const PrinterPaper* paper = FindPrinterPaper(capabilities, capabilities.defaultPaper))
        return Sheet{paper->width, paper->length, paper->margins, true};
    // The dereference needs DMPAPER_A4 to be in the paper table.
    const PaperSizeEntry a4 = *FindPaperByNumber(DMPAPER_A4);
    return Sheet{a4.width, a4.length, RECT{}};
}

// A landscape page on the sheet turned as the printer turns it: by 90 degrees the page's top edge lies
// along the sheet's left one, by 270 along its right one.
Sheet Oriented(Sheet sheet, int turn) {
    // The sides swap and each margin moves to the edge it now lies on. For example, 2100 by 2970
    // with margins left 30, top 40, right 50 and bottom 60, turned 90, becomes 2970 by 2100 with
    // left 60, top 30, right 40 and bottom 50.
    const RECT m = sheet.margins;
    switch (turn) {
    case 90:
        return Sheet{sheet.length, sheet.width, RECT{m.bottom, m.left, m.top, m.right}, sheet.listed};
    case 270:
        return Sheet{sheet.length, sheet.width, RECT{m.top, m.right, m.bottom, m.left}, sheet.listed};
    // A turn of 0, or any other value, leaves the sheet as it is.
    default:
        return sheet;
    }
}

// There are 254 tenths of a millimetre to the inch, rounded to the nearest dot: A4's 2100 at 300
// dpi gives 630000 / 254 = 2480.3, so 2480 dots.
int ToDots(int tenthsOfMillimetre, int dpi) {
    return static_cast<int>(std::lround(tenthsOfMillimetre * static_cast<double>(dpi) / 254.0));
}

} // namespace

// dynamic_cast yields null when the extension is of another kind.
PrinterPage* PrinterPageOf(HDC dc) {
    return dynamic_cast<PrinterPage*>(GetDeviceExtension(dc));
}

int SheetTurnOf(HDC dc) {
    const PrinterPage* page = PrinterPageOf(dc);
    return page ? page->sheetTurn : 0;
}

HDC CreateDC(LPCTSTR, LPCTSTR device, LPCTSTR, const DEVMODE* devMode) {
    PrinterCapabilities capabilities;
    // Without a device name or readable capabilities, no context is created at all.
    if (!device || !GetPrinterCapabilities(device, &capabilities))
        return nullptr;
    DEVMODE settings = DefaultDevMode(device, capabilities);
    // A mode of another spec version or size is ignored, and the printer's defaults stand whole.
    if (devMode && devMode->dmSpecVersion == DM_SPECVERSION && devMode->dmSize == sizeof(DEVMODE))
        MergeDevMode(&settings, *devMode, capabilities);

    const Sheet portrait = SheetOf(settings, capabilities);
    // Any reported turn other than 270 is taken as 90.
    const int landscapeTurn = capabilities.landscapeTurn == 270 ? 270 : 90;
    const int turn = settings.dmOrientation == DMORIENT_LANDSCAPE ? landscapeTurn : 0;
    const Sheet sheet = Oriented(portrait, turn);
    const int dpiY = settings.dmYResolution > 0 ? settings.dmYResolution : capabilities.defaultResolution;
    // Only a positive dmPrintQuality is a resolution; zero and the negative DMRES_ quality levels
    // fall back to the vertical resolution.
    const int dpiX = settings.dmPrintQuality > 0 ? settings.dmPrintQuality : dpiY;
    const int physicalWidth = ToDots(sheet.width, dpiX);
    const int physicalHeight = ToDots(sheet.length, dpiY);
    const int offsetX = ToDots(sheet.margins.left, dpiX);
    const int offsetY = ToDots(sheet.margins.top, dpiY);
    // What remains after both margins, held at 0 so that margins wider than the sheet cannot give
    // a negative size.
    const int horzRes = std::max(0, physicalWidth - offsetX - ToDots(sheet.margins.right, dpiX));
    const int vertRes = std::max(0, physicalHeight - offsetY - ToDots(sheet.margins.bottom, dpiY));

    // A memory context that is then given the printer's measures, so that GetDeviceCaps answers
    // for the page.
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return nullptr;
    CDC* context = CDC::FromHandle(dc);
    const std::pair<int, int> caps[] = {
        {TECHNOLOGY, DT_RASPRINTER},
        {LOGPIXELSX, dpiX},
        {LOGPIXELSY, dpiY},
        {PHYSICALWIDTH, physicalWidth},
        {PHYSICALHEIGHT, physicalHeight},
        {PHYSICALOFFSETX, offsetX},
        {PHYSICALOFFSETY, offsetY},
        {HORZRES, horzRes},
        {VERTRES, vertRes},
    };
    for (const auto& [index, value] : caps)
        context->SetDeviceCaps(index, value);

    auto page = std::make_unique<PrinterPage>();
    page->device = device;
    // The page keeps the portrait sheet; its orientation lives in sheetTurn, while the dot
    // measures above are already turned.
    page->sheetWidth = portrait.width;
    page->sheetLength = portrait.length;
    page->listedPaper = portrait.listed;
    page->landscape = settings.dmOrientation == DMORIENT_LANDSCAPE;
    page->sheetTurn = turn;
    page->dpiX = dpiX;
    page->dpiY = dpiY;
    page->offsetX = offsetX;
    page->offsetY = offsetY;
    page->printableWidth = horzRes;
    page->printableHeight = vertRes;
    page->color = settings.dmColor;
    page->duplex = settings.dmDuplex;
    // Copies stay 1 unless the mode sets DM_COPIES with a positive count, which is held to
    // kMaxCopies.
    if ((settings.dmFields & DM_COPIES) && settings.dmCopies > 0)
        page->copies = std::min<int>(settings.dmCopies, kMaxCopies);
    // From here the context owns the page.
    AttachDeviceExtension(dc, std::move(page));
    return dc;
}
