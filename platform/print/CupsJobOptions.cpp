// A printer context's settings as the attributes of its CUPS job.

#include "platform/print/CupsJobOptions.h"

#include "platform/print/DevMode.h"
#include "platform/print/PrinterPage.h"

#include <cups/cups.h>

namespace {

// PWG sizes are in hundredths of a millimetre.
constexpr int kPwgUnitsPerTenth = 10;

} // namespace

std::vector<CupsJobOption> CupsJobOptions(const PrinterPage& page) {
    std::vector<CupsJobOption> options;
    if (page.color == DMCOLOR_MONOCHROME || page.color == DMCOLOR_COLOR)
        options.emplace_back("print-color-mode", page.color == DMCOLOR_MONOCHROME ? "monochrome" : "color");
    switch (page.duplex) {
    case DMDUP_SIMPLEX:
        options.emplace_back("sides", "one-sided");
        break;
    case DMDUP_VERTICAL:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case DMDUP_HORIZONTAL:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        break;
    }
    // Copies are always sent, whatever value the page holds.
    options.emplace_back("copies", std::to_string(page.copies));
    // The media attribute is left out when no name can be made, so the queue's default sheet
    // applies.
    if (const std::string media = CupsMediaName(page.sheetWidth, page.sheetLength, page.listedPaper);
        !media.empty())
        options.emplace_back("media", media);
    return options;
}

std::string CupsMediaName(int widthTenths, int lengthTenths, bool listedByQueue) {
    if (widthTenths <= 0 || lengthTenths <= 0)
        return {};
    // A5 at 1480 by 2100 tenths becomes 14800 by 21000 PWG units.
    const int width = widthTenths * kPwgUnitsPerTenth, length = lengthTenths * kPwgUnitsPerTenth;
    if (listedByQueue) {
        // The standard name is used only for a paper the queue lists, and only when the lookup
        // found an entry with a name.
        if (const pwg_media_t* standard = pwgMediaForSize(width, length); standard && standard->pwg)
            return standard->pwg;
    }
    char name[128];
    // If formatting fails, the empty result drops the media attribute.
    if (!pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr))
        return {};
    return name;
}
