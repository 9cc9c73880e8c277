// The printer calibration: what it shows and stores per printer, which entries it refuses, and the
// calibration page on the built-in PDF printer read back with pdftoppm: its corner lies at its nominal
// 50 mm from the sheet's corner.

#include "output/PrnJustierenDlg.h"

#include "output/CalibrationPage.h"
#include "output/PrinterSection.h"
#include "platform/base/Profile.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterDc.h"
#include "tests/output/PrintDialogFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// The printer SetUp registers for every test; all tests but the one on the built-in PDF printer
// calibrate it.
constexpr char kCalibratedPrinter[] = "Laser";
constexpr int kDpi = 300;

class PrnJustierenDlgTest : public PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        // Added after the base fixture's setup, so Printer can find it by name among the
        // enumerated printers.
        m_printers.Add(kCalibratedPrinter);
    }

    // The enumerated record of a printer.
    PRINTER_INFO_2* Printer(const CString& name) {
        // Cleared and refilled on each call. The returned record points into m_enumeration, so it
        // holds only until the next call to Printer.
        m_enumeration.clear();
        const DWORD count = EnumerateInstalledPrinters(m_enumeration);
        auto* printers = reinterpret_cast<PRINTER_INFO_2*>(m_enumeration.data());
        // Exact name match over the enumerated records. An unknown name gives nullptr, which Run
        // hands to the dialog as it is.
        for (DWORD i = 0; i < count; ++i) {
            if (name == printers[i].pPrinterName)
                return &printers[i];
        }
        return nullptr;
    }

    // Runs the dialog for the printer; step acts on it and must end it.
    INT_PTR Run(const CString& printer, const std::function<void(CPrnJustierenDlg&)>& step) {
        // m_pPrinter must be set before RunWith shows the dialog, because the dialog fills its
        // fields from that record.
        CPrnJustierenDlg dialog(nullptr);
        dialog.m_pPrinter = Printer(printer);
        // The step must press a button that ends the dialog. Its result, IDOK or IDCANCEL here, is
        // what Run returns.
        return RunWith(dialog, [step](CDialog& shown) { step(static_cast<CPrnJustierenDlg&>(shown)); });
    }

    static CString Text(CDialog& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }

    // Reads both offsets with -1 as the default, so (-1, -1) means nothing was written. Values are
    // hundredths of a millimetre, so 49.5 mm is 4950.
    static std::pair<int, int> Stored(const CString& printer) {
        const CString section = PrinterSection(printer);
        return {static_cast<int>(GetProfileInt(section, "PrintOffsetX", -1)),
                static_cast<int>(GetProfileInt(section, "PrintOffsetY", -1))};
    }

    // Backing store for the records Printer returns; tests that change a devmode change it here.
    std::vector<BYTE> m_enumeration;
};

// Zero offsets read back rather than the -1 default, so OK writes 0 for both even without a
// calibration.
TEST_F(PrnJustierenDlgTest, NeverCalibratedShowsTheNominalMarkAndOkStoresNone) {
    CString x, y, nominalX, nominalY, name;
    const INT_PTR result = Run(kCalibratedPrinter, [&](CPrnJustierenDlg& dialog) {
        x = Text(dialog, CPrnJustierenDlg::kOffsetXId);
        y = Text(dialog, CPrnJustierenDlg::kOffsetYId);
        nominalX = Text(dialog, CPrnJustierenDlg::kNominalXId);
        nominalY = Text(dialog, CPrnJustierenDlg::kNominalYId);
        name = Text(dialog, CPrnJustierenDlg::kPrinterNameId);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The edits show one decimal with a comma, while the nominal fields show whole millimetres.
    EXPECT_EQ(x, "50,0");
    EXPECT_EQ(y, "50,0");
    EXPECT_EQ(nominalX, "50");
    EXPECT_EQ(nominalY, "50");
    EXPECT_EQ(name, kCalibratedPrinter);
    EXPECT_EQ(Stored(kCalibratedPrinter), std::make_pair(0, 0));
    EXPECT_TRUE(m_mainWnd.offsets.empty()) << "the main window's offsets stay";
}

TEST_F(PrnJustierenDlgTest, StoredValuesShowWithADecimalCommaAndOkKeepsThem) {
    const CString network = "\\\\srv\\p";
    m_printers.Add(network);
    // The network name "\\srv\p" reads back from section "//srv/p", so PrinterSection turns each
    // backslash into a slash.
    WriteProfileInt("//srv/p", "PrintOffsetX", 4950);
    WriteProfileInt("//srv/p", "PrintOffsetY", 5120);
    CString x, y;
    Run(network, [&](CPrnJustierenDlg& dialog) {
        x = Text(dialog, CPrnJustierenDlg::kOffsetXId);
        y = Text(dialog, CPrnJustierenDlg::kOffsetYId);
        Press(dialog, IDOK);
    });
    // 4950 hundredths shows as "49,5": divided by 100, one decimal, comma.
    EXPECT_EQ(x, "49,5");
    EXPECT_EQ(y, "51,2");
    EXPECT_EQ(Stored(network), std::make_pair(4950, 5120));
    // OK passes the shown values to the main window once, as floats in millimetres.
    ASSERT_EQ(m_mainWnd.offsets.size(), 1u);
    EXPECT_FLOAT_EQ(m_mainWnd.offsets[0].first, 49.5f);
    EXPECT_FLOAT_EQ(m_mainWnd.offsets[0].second, 51.2f);
}

// One typed X offset and what OK must store. Y keeps its shown 50,0, so an accepted entry stores Y
// as 5000.
struct EntryCase {
    const char* name;
    const char* typed;
    int stored; // hundredths, or -1 when refused
};

class CalibrationEntryTest : public PrnJustierenDlgTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CalibrationEntryTest, TakesAMarkPositionOnTheSheet) {
    const EntryCase& c = GetParam();
    const INT_PTR result = Run(kCalibratedPrinter, [&](CPrnJustierenDlg& dialog) {
        dialog.SetDlgItemText(CPrnJustierenDlg::kOffsetXId, c.typed);
        Press(dialog, IDOK);
        // A refused entry leaves the dialog open after its message, so Cancel must end it. An
        // accepted one was already ended by OK.
        if (c.stored < 0)
            Press(dialog, IDCANCEL);
    });
    if (c.stored < 0) {
        EXPECT_EQ(result, IDCANCEL) << "stays open after the refusal";
        // Exactly one message, id 403, and no offset written, not even Y.
        EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{403});
        EXPECT_EQ(Stored(kCalibratedPrinter), std::make_pair(-1, -1));
    } else {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(m_app.Messages().empty());
        EXPECT_EQ(Stored(kCalibratedPrinter), std::make_pair(c.stored, 5000));
    }
}

// Accepted: a point or a comma as the decimal sign, text after the number, and up to 209,9.
// Refused: a sign, no digit before the comma, nothing, more than 210, a number whose hundredths
// overflow the stored int, and infinity.
INSTANTIATE_TEST_SUITE_P(Entries, CalibrationEntryTest,
                         ::testing::Values(EntryCase{"DecimalPoint", "49.5", 4950},
                                           EntryCase{"DecimalComma", "49,5", 4950},
                                           EntryCase{"TrailingText", "49,5 mm", 4950},
                                           EntryCase{"AtTheSheetsEdge", "209,9", 20990},
                                           EntryCase{"Minus", "-49,5", -1}, EntryCase{"Comma", ",5", -1},
                                           EntryCase{"Empty", "", -1},
                                           EntryCase{"BeyondTheSheet", "210,5", -1},
                                           EntryCase{"OverflowsTheStoredValue", "99999999999", -1},
                                           EntryCase{"Infinite", "1e999", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test page button is enabled only when the devmode names a paper. That is a nonzero paper
// number under DM_PAPERSIZE, or a custom size with both width and length flagged.
TEST_F(PrnJustierenDlgTest, TestPageNeedsAPaperInTheDeviceMode) {
    struct Case {
        const char* name;
        std::function<void(DEVMODE&)> change;
        bool enabled;
    };
    const Case cases[] = {
        {"PaperNumber", [](DEVMODE&) {}, true},
        {"NoPaper", [](DEVMODE& d) { d.dmFields &= ~DM_PAPERSIZE; }, false},
        {"PaperZero", [](DEVMODE& d) { d.dmPaperSize = 0; }, false},
        {"CustomSize",
         [](DEVMODE& d) {
             // Drops the paper number and flags both custom dimensions, given in tenths of a
             // millimetre: 100 by 150 mm.
             d.dmFields = (d.dmFields & ~DM_PAPERSIZE) | DM_PAPERLENGTH | DM_PAPERWIDTH;
             d.dmPaperWidth = 1000;
             d.dmPaperLength = 1500;
         },
         true},
        {"CustomSizeWithoutLength",
         [](DEVMODE& d) {
             // Only the width is flagged, so the size is incomplete and the button stays disabled.
             d.dmFields = (d.dmFields & ~DM_PAPERSIZE) | DM_PAPERWIDTH;
             d.dmPaperWidth = 1000;
         },
         false},
    };
    for (const Case& c : cases) {
        CPrnJustierenDlg dialog(nullptr);
        dialog.m_pPrinter = Printer(kCalibratedPrinter);
        // The change edits the record in m_enumeration, which the dialog reads through m_pPrinter.
        ASSERT_NE(dialog.m_pPrinter->pDevMode, nullptr);
        c.change(*dialog.m_pPrinter->pDevMode);
        // Starts opposite to the expectation, so a step that never runs fails the check.
        BOOL enabled = !c.enabled;
        RunWith(dialog, [&](CDialog& shown) {
            enabled = shown.GetDlgItem(CPrnJustierenDlg::kTestPageId)->IsWindowEnabled();
            Press(shown, IDCANCEL);
        });
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

// The page rendered in grey at kDpi.
QImage RenderedPage(const CString& pdf) {
    QTemporaryDir folder;
    // With -singlefile and -gray, pdftoppm writes a single file named stem + ".pgm".
    const std::string stem = folder.path().toStdString() + "/page";
    // A failing tool gives a null image, which callers assert against.
    if (RunTool("pdftoppm -gray -singlefile -r " + std::to_string(kDpi) + " '" + pdf.GetString() + "' '" +
                stem + "'") != 0)
        return {};
    QImage page(QString::fromStdString(stem + ".pgm"));
    // One byte per pixel, which Dark reads straight from the scan line.
    return page.convertToFormat(QImage::Format_Grayscale8);
}

bool Dark(const QImage& page, int x, int y) {
    // Darker than mid grey counts as ink.
    return page.constScanLine(y)[x] < 128;
}

// The corner of the mark: where the leftmost long vertical line and the topmost long horizontal line
// begin (the arrows' lines lie right of and below them). Null when there is none.
QPoint MarkCorner(const QImage& page, int longLine) {
    // Top edge of the mark: the first row holding a horizontal dark run of at least longLine
    // pixels.
    int cornerY = -1;
    for (int y = 0; y < page.height() && cornerY < 0; ++y) {
        for (int x = 0, run = 0; x < page.width() && cornerY < 0; ++x) {
            run = Dark(page, x, y) ? run + 1 : 0;
            if (run >= longLine)
                cornerY = y;
        }
    }
    // Left edge: the first column holding a vertical dark run of that length, found apart from the
    // row.
    int cornerX = -1;
    for (int x = 0; x < page.width() && cornerX < 0; ++x) {
        for (int y = 0, run = 0; y < page.height() && cornerX < 0; ++y) {
            run = Dark(page, x, y) ? run + 1 : 0;
            if (run >= longLine)
                cornerX = x;
        }
    }
    // If either edge is missing, the result is a null QPoint, far from 590 pixels, so the position
    // checks fail.
    return cornerX < 0 || cornerY < 0 ? QPoint() : QPoint(cornerX, cornerY);
}

// For example, 210 mm gives 2480.3 pixels and 0.1 mm gives 1.18.
double Pixels(double millimetres) {
    return millimetres * kDpi / 25.4;
}

// The mark stays at its nominal place whatever the edits hold or the printer has stored, so that a second
// round of calibration measures the printer again instead of the first round's correction.
TEST_F(PrnJustierenDlgTest, TestPageMarkStaysAtItsNominalPlace) {
    // Stored offsets of 49.5 mm, which must not move the printed mark.
    WriteProfileInt(PrinterSection(kBuiltInPdfPrinterName), "PrintOffsetX", 4950);
    WriteProfileInt(PrinterSection(kBuiltInPdfPrinterName), "PrintOffsetY", 4950);
    QTemporaryDir folder;
    const CString stored = (folder.path() + "/stored-49.5.pdf").toStdString().c_str();
    const CString typed = (folder.path() + "/typed-30-70.pdf").toStdString().c_str();
    ScriptedFileChooser chooser;
    CString shownX;
    Run(kBuiltInPdfPrinterName, [&](CPrnJustierenDlg& dialog) {
        shownX = Text(dialog, CPrnJustierenDlg::kOffsetXId);
        // Each test page asks for an output file, and the chooser answers with the next picked
        // path.
        chooser.Pick({stored});
        Press(dialog, CPrnJustierenDlg::kTestPageId);
        dialog.SetDlgItemText(CPrnJustierenDlg::kOffsetXId, "30");
        dialog.SetDlgItemText(CPrnJustierenDlg::kOffsetYId, "70,0");
        chooser.Pick({typed});
        Press(dialog, CPrnJustierenDlg::kTestPageId);
        Press(dialog, IDCANCEL);
    });
    EXPECT_TRUE(m_app.Messages().empty());
    EXPECT_EQ(shownX, "49,5");
    // A run of 30 mm, about 354 pixels, counts as a long line.
    const int longLine = static_cast<int>(Pixels(30));
    for (const CString& pdf : {stored, typed}) {
        const QImage page = RenderedPage(pdf);
        ASSERT_FALSE(page.isNull()) << pdf.GetString();
        EXPECT_NEAR(page.width(), Pixels(210), 2) << "A4";
        const QPoint corner = MarkCorner(page, longLine);
        // Within 0.1 mm of 50 mm for both files, though one followed stored 49.5 and the other
        // typed 30 and 70.
        EXPECT_NEAR(corner.x(), Pixels(50), Pixels(0.1)) << pdf.GetString();
        EXPECT_NEAR(corner.y(), Pixels(50), Pixels(0.1)) << pdf.GetString();
    }
}

TEST_F(PrnJustierenDlgTest, CalibrationPageCountsFromTheSheetsCornerNotThePrintableArea) {
    // Margins give the sheet a printable area off its corner, so the mark would be off by
    // PHYSICALOFFSET if it were drawn from that area.
    m_printers.Get(kCalibratedPrinter).capabilities.papers[0].margins = RECT{40, 50, 40, 100};
    QTemporaryDir folder;
    const CString pdf = (folder.path() + "/mark.pdf").toStdString().c_str();
    HDC dc = CreateDC("", kCalibratedPrinter, "", nullptr);
    ASSERT_NE(dc, nullptr);
    CDC* printer = CDC::FromHandle(dc);
    // Without a vertical offset the test could not tell the two origins apart.
    EXPECT_GT(printer->GetDeviceCaps(PHYSICALOFFSETY), 0);
    DOCINFO info;
    info.lpszOutput = pdf;
    ASSERT_GT(printer->StartDoc(&info), 0);
    printer->StartPage();
    DrawCalibrationPage(printer);
    printer->EndPage();
    ASSERT_GT(printer->EndDoc(), 0);
    DeleteDC(dc);
    const QPoint corner = MarkCorner(RenderedPage(pdf), static_cast<int>(Pixels(30)));
    // Tolerance 0.25 mm, about 2.95 pixels.
    EXPECT_NEAR(corner.x(), Pixels(50), Pixels(0.25));
    EXPECT_NEAR(corner.y(), Pixels(50), Pixels(0.25));
}

} // namespace
