/*
 * Joins the system's printers with the built-in PDF printer. It answers capability questions for
 * either, picks the default printer, and builds device modes. DefaultDevMode builds a record from
 * a printer's capabilities. MergeDevMode then copies onto such a record only those flagged fields
 * of an outside record that the same capabilities allow, so the merged record holds only settings
 * the printer can take. FindPrinterPaper is the paper lookup that the merge and its callers share.
 */
#include "platform/print/PrinterCatalog.h"

#include "platform/print/DevMode.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/Spooler.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace {

InstalledPrinter BuiltInPdfPrinter() {
    return InstalledPrinter{.name = kBuiltInPdfPrinterName, .driver = kBuiltInPdfPrinterName, .port = "pdf:"};
}

// A PDF page has no unprintable edge; 300 dpi keeps a banded A4 page within memory.
PrinterCapabilities BuiltInPdfCapabilities() {
    PrinterCapabilities capabilities;
    // The list is fixed at six papers, with no margins, because a PDF page has no unprintable
    // edge.
    for (SHORT number : {DMPAPER_A4, DMPAPER_A3, DMPAPER_A5, DMPAPER_A6, DMPAPER_LETTER, DMPAPER_LEGAL}) {
        // The result is dereferenced without a check, so each of these numbers must be in the
        // paper table.
        const PaperSizeEntry entry = *FindPaperByNumber(number);
        capabilities.papers.push_back(
            PrinterPaper{.number = number,
                         .name = CString(QPageSize::name(entry.pageSize).toStdString()),
                         .width = entry.width,
                         .length = entry.length});
    }
    capabilities.defaultPaper = DMPAPER_A4;
    capabilities.resolutions = {150, 300, 600};
    capabilities.defaultResolution = 300;
    // The PDF writer has no grey mode: a file keeps the page's colours.
    capabilities.monochrome = false;
    return capabilities;
}

bool Offers(const PrinterCapabilities& capabilities, SHORT dpi) {
    // Only an exact match counts. A negative DMRES_* quality is taken only if the list holds that
    // value.
    return std::find(capabilities.resolutions.begin(), capabilities.resolutions.end(), dpi) !=
           capabilities.resolutions.end();
}

void MergePaper(DEVMODE* target, const DEVMODE& input, const PrinterCapabilities& capabilities) {
    // A custom size needs both flags and both sides within 1..30000. For example, width 2100 and
    // length 0 is not a custom size.
    const bool customSize = (input.dmFields & DM_PAPERWIDTH) && (input.dmFields & DM_PAPERLENGTH) &&
                            IsPaperSide(input.dmPaperWidth) && IsPaperSide(input.dmPaperLength);
    if (customSize) {
        target->dmPaperWidth = input.dmPaperWidth;
        target->dmPaperLength = input.dmPaperLength;
        target->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        // A custom size clears the paper number, unless the next step finds that number on the
        // printer; then both the number and the sides stay.
        target->dmPaperSize = 0;
        target->dmFields &= ~DM_PAPERSIZE;
    }
    if ((input.dmFields & DM_PAPERSIZE) && FindPrinterPaper(capabilities, input.dmPaperSize)) {
        target->dmPaperSize = input.dmPaperSize;
        target->dmFields |= DM_PAPERSIZE;
        // A known paper number without a custom size drops any sides the target held, so the
        // number alone decides the sheet.
        if (!customSize) {
            target->dmPaperWidth = 0;
            target->dmPaperLength = 0;
            target->dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
        }
    }
}

} // namespace

std::vector<InstalledPrinter> ListAllPrinters() {
    // Any system printer that uses the built-in name is dropped. The built-in printer always comes
    // last in the list.
    std::vector<InstalledPrinter> printers = GetPrinterSystem().ListPrinters();
    // The built-in printer's name stays unique, so that one name never stands for two printers.
    std::erase_if(printers,
                  [](const InstalledPrinter& printer) { return printer.name == kBuiltInPdfPrinterName; });
    printers.push_back(BuiltInPdfPrinter());
    return printers;
}

bool GetPrinterCapabilities(const CString& name, PrinterCapabilities* capabilities) {
    // Every name except the built-in one goes to the printer system, which answers false for a
    // printer it cannot open.
    if (name != kBuiltInPdfPrinterName)
        return GetPrinterSystem().GetCapabilities(name, capabilities);
    *capabilities = BuiltInPdfCapabilities();
    return true;
}

bool OpenPrinterRecord(const CString& name, InstalledPrinter* printer, PrinterCapabilities* capabilities) {
    for (const InstalledPrinter& candidate : ListAllPrinters()) {
        if (candidate.name == name) {
            *printer = candidate;
            // Returns the capability answer, so a listed printer that cannot be opened still gives
            // false, though *printer is already filled.
            return GetPrinterCapabilities(name, capabilities);
        }
    }
    return false;
}

CString DefaultPrinterName() {
    // The first system printer marked default and not hidden wins. With none, the built-in PDF
    // printer is the default.
    for (const InstalledPrinter& printer : GetPrinterSystem().ListPrinters()) {
        if (printer.isDefault && !printer.hidden)
            return printer.name;
    }
    return kBuiltInPdfPrinterName;
}

DEVMODE DefaultDevMode(const CString& printerName, const PrinterCapabilities& capabilities) {
    DEVMODE devMode{};
    // dmDriverExtra stays 0, and duplex, custom sides and source are left unflagged.
    SetDeviceName(&devMode, printerName);
    devMode.dmSpecVersion = DM_SPECVERSION;
    devMode.dmSize = sizeof(DEVMODE);
    devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_PRINTQUALITY |
                       DM_YRESOLUTION | DM_COLOR | DM_COLLATE;
    devMode.dmOrientation = capabilities.defaultOrientation;
    devMode.dmPaperSize = capabilities.defaultPaper;
    devMode.dmScale = 100;
    devMode.dmCopies = 1;
    // The printer's default resolution is clamped to 1..9600 so it fits a SHORT. For example, 0
    // becomes 1 and 12000 becomes 9600.
    const SHORT dpi = static_cast<SHORT>(std::clamp(capabilities.defaultResolution, 1, int{kMaxPrinterDpi}));
    devMode.dmPrintQuality = dpi;
    devMode.dmYResolution = dpi;
    devMode.dmColor = capabilities.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    return devMode;
}

void MergeDevMode(DEVMODE* target, const DEVMODE& input, const PrinterCapabilities& capabilities) {
    // A field is copied, and its flag set, only when the input flags it and the value is possible.
    // Otherwise the target keeps its own value and flag; an input dmCopies of 0, for example,
    // leaves the target's copies.
    const auto take = [&](DWORD field, SHORT DEVMODE::*setting, bool possible) {
        if (!(input.dmFields & field) || !possible)
            return;
        target->*setting = input.*setting;
        target->dmFields |= field;
    };
    take(DM_ORIENTATION, &DEVMODE::dmOrientation,
         input.dmOrientation == DMORIENT_PORTRAIT || input.dmOrientation == DMORIENT_LANDSCAPE);
    MergePaper(target, input, capabilities);
    take(DM_SCALE, &DEVMODE::dmScale, input.dmScale > 0);
    take(DM_COPIES, &DEVMODE::dmCopies, input.dmCopies > 0);
    take(DM_PRINTQUALITY, &DEVMODE::dmPrintQuality, Offers(capabilities, input.dmPrintQuality));
    take(DM_YRESOLUTION, &DEVMODE::dmYResolution, Offers(capabilities, input.dmYResolution));
    take(DM_COLOR, &DEVMODE::dmColor,
         (input.dmColor == DMCOLOR_MONOCHROME && capabilities.monochrome) ||
             (input.dmColor == DMCOLOR_COLOR && capabilities.color));
    take(DM_DUPLEX, &DEVMODE::dmDuplex,
         input.dmDuplex == DMDUP_SIMPLEX || (capabilities.duplex && (input.dmDuplex == DMDUP_VERTICAL ||
                                                                     input.dmDuplex == DMDUP_HORIZONTAL)));
    // Collate is taken only as 0 or 1.
    take(DM_COLLATE, &DEVMODE::dmCollate, input.dmCollate == 0 || input.dmCollate == 1);
    // The paper source is taken whenever it is flagged, with no check of its value.
    take(DM_DEFAULTSOURCE, &DEVMODE::dmDefaultSource, true);
}

const PrinterPaper* FindPrinterPaper(const PrinterCapabilities& capabilities, SHORT number) {
    // With duplicate numbers the first listed paper is found. Null when the printer has no paper
    // of that number.
    for (const PrinterPaper& paper : capabilities.papers) {
        if (paper.number == number)
            return &paper;
    }
    return nullptr;
}
