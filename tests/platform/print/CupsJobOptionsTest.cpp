// A printer context's settings as the IPP attributes a CUPS job carries. The media names are those of
// the PWG 5101.1 table: the standard name of a paper the queue lists, else one that states the size.

#include "platform/print/CupsJobOptions.h"

#include "platform/print/DevMode.h"
#include "platform/print/PrinterPage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks how a PrinterPage's colour, sides, copies and sheet become the name=value pairs that
// CupsJobOptions returns, and what CupsMediaName makes of a sheet size. Joined flattens those
// pairs into one space-separated string so that each case compares against a single literal: the
// pairs copies=1 and media=iso_a4_210x297mm become "copies=1 media=iso_a4_210x297mm".
std::string Joined(const std::vector<CupsJobOption>& options) {
    std::string text;
    for (const auto& [name, value] : options)
        text += std::string(text.empty() ? "" : " ") + name + "=" + value;
    return text;
}

TEST(CupsJobOptionsTest, ColourDuplexAndCopiesBecomeJobAttributes) {
    struct Case {
        SHORT color;
        SHORT duplex;
        int copies;
        const char* attributes;
    };
    // A colour or sides value of 0, or the colour 7, adds no attribute. Copies appears in every
    // case, and the order is always colour, then sides, then copies.
    const Case cases[] = {
        {DMCOLOR_COLOR, DMDUP_SIMPLEX, 1, "print-color-mode=color sides=one-sided copies=1"},
        {DMCOLOR_MONOCHROME, DMDUP_VERTICAL, 1,
         "print-color-mode=monochrome sides=two-sided-long-edge copies=1"},
        {DMCOLOR_COLOR, DMDUP_HORIZONTAL, 10, "print-color-mode=color sides=two-sided-short-edge copies=10"},
        {0, 0, 3, "copies=3"},
        {7, DMDUP_SIMPLEX, 1, "sides=one-sided copies=1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attributes);
        PrinterPage page;
        page.color = test.color;
        page.duplex = test.duplex;
        page.copies = test.copies;
        EXPECT_EQ(Joined(CupsJobOptions(page)), test.attributes);
    }
}

TEST(CupsJobOptionsTest, SheetBecomesTheJobsMedia) {
    struct Case {
        const char* name;
        int width; // tenths of a millimetre
        int length;
        bool listed;
        const char* media;
    };
    // Sizes are in tenths of a millimetre, and the custom name repeats the size in whole
    // millimetres, so 1480 x 2100 gives 148x210mm. A size the queue does not list, or a listed
    // size with no standard name, takes the custom form. A zero width gives no name.
    const Case cases[] = {
        {"A4", 2100, 2970, true, "iso_a4_210x297mm"},
        {"A5", 1480, 2100, true, "iso_a5_148x210mm"},
        {"Letter", 2159, 2794, true, "na_letter_8.5x11in"},
        {"A5NotListed", 1480, 2100, false, "custom_148x210mm_148x210mm"},
        {"10x15NotListed", 1000, 1500, false, "custom_100x150mm_100x150mm"},
        {"Custom", 1500, 2000, false, "custom_150x200mm_150x200mm"},
        {"ListedButNoStandard", 1500, 2000, true, "custom_150x200mm_150x200mm"},
        {"NoSize", 0, 2970, true, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CupsMediaName(test.width, test.length, test.listed), test.media);
        PrinterPage page;
        page.sheetWidth = test.width;
        page.sheetLength = test.length;
        page.listedPaper = test.listed;
        // A default page carries copies=1, and an empty media name adds no media attribute after
        // it.
        const std::string expected = std::string("copies=1") + (*test.media ? " media=" : "") + test.media;
        EXPECT_EQ(Joined(CupsJobOptions(page)), expected);
    }
}

} // namespace
