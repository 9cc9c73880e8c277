// The printers of a real CUPS daemon: a private cupsd with a cups-pdf queue, started for these tests
// and stopped after them. Skipped when the daemon cannot be started here.

#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/PrivateCupsDaemon.h"

#include <QDir>
#include <cmath>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs the printer functions against a real CUPS daemon that holds one cups-pdf queue. The tests
// list the installed printers and the default, read the queue's paper numbers and sizes, merge its
// settings, measure a printer context's page, and read back the jobs' PDFs and completed
// attributes from the daemon. Every test in the suite shares the one daemon, which is started once
// before them and deleted after them, so a test that points the CUPS client elsewhere must
// reconnect it before it ends.
constexpr const char* kQueue = PrivateCupsDaemon::kQueue;

class CupsPrinterTest : public ::testing::Test {
protected:
    // The GUI application is made first, then the daemon is started once for the whole suite. Its
    // success is kept so that each test can skip itself instead of failing.
    static void SetUpTestSuite() {
        EnsureGuiApplication();
        s_daemon = new PrivateCupsDaemon;
        s_started = s_daemon->Start();
    }
    static void TearDownTestSuite() { delete s_daemon; }
    void SetUp() override {
        if (!s_started)
            GTEST_SKIP() << "no private cupsd could be started here";
    }

    static inline PrivateCupsDaemon* s_daemon = nullptr;
    static inline bool s_started = false;
};

TEST_F(CupsPrinterTest, QueueIsListedWithItsModelAndDeviceUri) {
    std::vector<BYTE> buffer;
    // The buffer is filled with PRINTER_INFO_2 records, and the count is returned: the queue comes
    // first and the built-in PDF printer second.
    const DWORD count = EnumerateInstalledPrinters(buffer);
    ASSERT_EQ(count, 2u);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2*>(buffer.data());
    EXPECT_STREQ(printers[0].pPrinterName, kQueue);
    EXPECT_STREQ(printers[0].pDriverName, "Generic CUPS-PDF Printer (w/ options)");
    EXPECT_EQ(QString(printers[0].pPortName), s_daemon->DeviceUri());
    // Of the two flags, only the default one may be set: the queue is the default printer and is
    // not hidden.
    EXPECT_EQ(printers[0].Attributes & (PRINTER_ATTRIBUTE_DEFAULT | PRINTER_ATTRIBUTE_HIDDEN),
              PRINTER_ATTRIBUTE_DEFAULT);
    ASSERT_NE(printers[0].pDevMode, nullptr);
    EXPECT_EQ(printers[0].pDevMode->dmPaperSize, DMPAPER_A4) << "the queue's default paper";
    EXPECT_STREQ(printers[1].pPrinterName, kBuiltInPdfPrinterName);

    char name[128];
    // On the way in, chars holds the buffer's size in characters.
    DWORD chars = sizeof name;
    ASSERT_TRUE(GetDefaultPrinter(name, &chars));
    EXPECT_STREQ(name, kQueue);
}

TEST_F(CupsPrinterTest, PapersOfTheQueueHaveOneNumberEach) {
    // A null output buffer asks only for the count. The second call, with room for that many
    // WORDs, must fill the same number.
    const int count = DeviceCapabilities(kQueue, "cups-pdf:/", DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(count, 10);
    std::vector<WORD> numbers(static_cast<size_t>(count));
    ASSERT_EQ(DeviceCapabilities(kQueue, "", DC_PAPERS, reinterpret_cast<LPSTR>(numbers.data()), nullptr),
              count);
    // A set drops duplicates, so equal sizes mean that each paper has its own number.
    EXPECT_EQ(std::set<WORD>(numbers.begin(), numbers.end()).size(), numbers.size());
    std::vector<POINT> sizes(static_cast<size_t>(count));
    ASSERT_EQ(DeviceCapabilities(kQueue, "", DC_PAPERSIZE, reinterpret_cast<LPSTR>(sizes.data()), nullptr),
              count);
    // DC_PAPERSIZE gives each size in tenths of a millimetre at the same index as its number, so
    // A4 reads 2100 x 2970.
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == DMPAPER_A4) {
            EXPECT_EQ(sizes[i].x, 2100);
            EXPECT_EQ(sizes[i].y, 2970);
        }
    }
}

// The cups-pdf queue prints in colour on one side: its settings keep colour and refuse both sides.
TEST_F(CupsPrinterTest, QueueOffersColourButOneSide) {
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter(kQueue, &printer, nullptr));
    DEVMODE input{};
    // DM_OUT_BUFFER alone fills input with the queue's defaults.
    ASSERT_EQ(DocumentProperties(nullptr, printer, kQueue, &input, nullptr, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(input.dmColor, DMCOLOR_COLOR);
    input.dmFields |= DM_DUPLEX;
    input.dmDuplex = DMDUP_VERTICAL;
    DEVMODE output{};
    // With both flags, the changed input is merged into the queue's settings. The refused duplex
    // comes back with its field flag cleared.
    EXPECT_EQ(DocumentProperties(nullptr, printer, kQueue, &output, &input, DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    ClosePrinter(printer);
    EXPECT_EQ(output.dmColor, DMCOLOR_COLOR);
    EXPECT_EQ(output.dmFields & DM_DUPLEX, 0u);
}

TEST_F(CupsPrinterTest, PrinterDcOfTheQueueMeasuresItsPage) {
    HDC dc = CreateDC("", kQueue, "", nullptr);
    ASSERT_NE(dc, nullptr);
    // At 300 dots per inch, an A4 sheet of 210 x 297 mm is 210 × 300 / 25.4 = 2480.3, rounded to
    // 2480, by 297 × 300 / 25.4 = 3507.9, rounded to 3508 dots.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
    DeleteDC(dc);
}

TEST_F(CupsPrinterTest, WithoutTheDaemonOnlyThePdfPrinterIsLeft) {
    // Pointing the CUPS client at a socket that does not exist leaves only the built-in printer.
    // Reconnect at the end puts the shared daemon back for the tests that follow.
    cupsSetServer("/nonexistent/cups.sock");
    std::vector<BYTE> buffer;
    const DWORD count = EnumerateInstalledPrinters(buffer);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(reinterpret_cast<const PRINTER_INFO_2*>(buffer.data())->pPrinterName,
                 kBuiltInPdfPrinterName);
    s_daemon->Reconnect();
}

// The settings' colour choice goes to the queue with the job; a queue that prints on one side only gets
// no choice of sides.
TEST_F(CupsPrinterTest, JobCarriesTheChosenColourMode) {
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter(kQueue, &printer, nullptr));
    DEVMODE input{};
    ASSERT_EQ(DocumentProperties(nullptr, printer, kQueue, &input, nullptr, DM_OUT_BUFFER), IDOK);
    // DM_COLOR is added to dmFields so that the merge takes the colour from input.
    input.dmFields |= DM_COLOR;
    input.dmColor = DMCOLOR_MONOCHROME;
    DEVMODE settings{};
    ASSERT_EQ(DocumentProperties(nullptr, printer, kQueue, &settings, &input, DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    ClosePrinter(printer);
    ASSERT_EQ(settings.dmColor, DMCOLOR_MONOCHROME);

    constexpr const char* kTitle = "Vellumcraft colour test";
    // The PDFs already in the daemon's folder are noted, so that afterwards only this job's output
    // is counted.
    const QStringList before = s_daemon->Pdfs();
    HDC dc = CreateDC("", kQueue, "", &settings);
    ASSERT_NE(dc, nullptr);
    DOCINFO info;
    info.lpszDocName = kTitle;
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    CDC::FromHandle(dc)->FillSolidRect(100, 100, 200, 200, RGB(255, 0, 0));
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // Waits up to 60000 ms for the queue to finish, so that the PDF and the completed job's
    // attributes exist before they are read.
    ASSERT_TRUE(s_daemon->WaitUntilIdle(60000)) << "the job stayed queued";
    EXPECT_EQ(s_daemon->PdfsSince(before).size(), 1) << "one PDF from cups-pdf";

    // The completed job is looked up by its title.
    EXPECT_EQ(PrivateCupsDaemon::CompletedJobAttribute(kTitle, "print-color-mode"), "monochrome");
    EXPECT_EQ(PrivateCupsDaemon::CompletedJobAttribute(kTitle, "sides"), "")
        << "a queue without duplex keeps its own";
}

// The PDF folder in the account's home, where cups-pdf writes unless told otherwise; read only.
QStringList AccountPdfFolder() {
    // getpwuid can return null, and then the folder counts as empty.
    const passwd* account = getpwuid(getuid());
    return account ? QDir(QString::fromLocal8Bit(account->pw_dir) + "/PDF").entryList(QDir::Files)
                   : QStringList();
}

// The queue writes into the daemon's own folder: nothing lands in the account's home.
TEST_F(CupsPrinterTest, JobOnTheQueuePrintsThePageAsDrawn) {
    const QStringList before = s_daemon->Pdfs();
    const QStringList inHome = AccountPdfFolder();
    HDC dc = CreateDC("", kQueue, "", nullptr);
    ASSERT_NE(dc, nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    // Converts millimetres to dots at the context's own resolution, rounded to the nearest dot.
    const auto dots = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    DOCINFO info;
    info.lpszDocName = "Vellumcraft queue test";
    ASSERT_GT(StartDoc(dc, &info), 0);
    // Drawing coordinates start at the printable area's corner, so PHYSICALOFFSETX and
    // PHYSICALOFFSETY are subtracted to land the box at the sheet's own 30 and 40 mm.
    ASSERT_GT(StartPage(dc), 0);
    // 20 x 30 mm black at (30, 40) mm of the sheet.
    CDC::FromHandle(dc)->FillSolidRect(dots(30) - GetDeviceCaps(dc, PHYSICALOFFSETX),
                                       dots(40) - GetDeviceCaps(dc, PHYSICALOFFSETY), dots(50) - dots(30),
                                       dots(70) - dots(40), RGB(0, 0, 0));
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_TRUE(s_daemon->WaitUntilIdle(60000)) << "the job stayed queued";

    // The home's PDF folder must list the same files as before the job.
    EXPECT_EQ(AccountPdfFolder(), inHome);
    const QStringList added = s_daemon->PdfsSince(before);
    ASSERT_EQ(added.size(), 1) << "one PDF from cups-pdf";
    const std::string path = added.front().toStdString();
    const std::vector<QSizeF> sizes = PdfPageSizes(path);
    // The first page is rasterised at 300 dpi to find the dark area's pixel rectangle. An A4 page
    // is 595.3 x 841.9 points.
    const QRect box = PdfDarkBox(path, 1, 300);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 595.3, 1.0);
    EXPECT_NEAR(sizes[0].height(), 841.9, 1.0);
    // The tolerance is a quarter millimetre at 300 dpi, about 2.95 pixels. Right and bottom get +1
    // because QRect's right and bottom are the last pixel inside, so 50 mm is expected near 590.6.
    const double tolerance = 0.25 * 300 / 25.4;
    EXPECT_NEAR(box.left(), 30 * 300 / 25.4, tolerance);
    EXPECT_NEAR(box.top(), 40 * 300 / 25.4, tolerance);
    EXPECT_NEAR(box.right() + 1, 50 * 300 / 25.4, tolerance);
    EXPECT_NEAR(box.bottom() + 1, 70 * 300 / 25.4, tolerance);
}

} // namespace
