// Print jobs on printer contexts, written to PDF and read back with pdfinfo and pdftoppm.

#include "platform/print/PrintJob.h"

#include "platform/base/LastError.h"
#include "platform/print/FakePrinterSystem.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace {

// Prints black boxes through printer contexts of a fake printer and of the built-in PDF printer,
// then checks the written PDF's page sizes, box positions, page count and pixels. The fixture sets
// up the fake printer system, the app services, a scripted file chooser and a temporary folder.
// PrinterDc turns a printer's default settings, optionally changed, into a context, and PrintBoxes
// runs one StartDoc, StartPage, EndPage, EndDoc job on it. Other tests cover refused call orders,
// aborts, cancelled and aborted file choices, a full disk, a file that cannot be created, an
// unreachable queue and a context deleted in the middle of a job.
constexpr char kPrinter[] = "Laser";
constexpr int kDpi = 300;

// Converts millimetres to dots at 300 dpi, rounded: 30 mm gives 354.3, which rounds to 354.
int Dots(double millimetres) {
    return static_cast<int>(std::lround(millimetres * kDpi / 25.4));
}

// Returns false when the file cannot be opened or nothing is written.
bool WriteText(const CString& path, const char* text) {
    QFile file(QString::fromUtf8(path.GetString()));
    return file.open(QIODevice::WriteOnly) && file.write(text) > 0;
}

QByteArray ReadAll(const CString& path) {
    QFile file(QString::fromUtf8(path.GetString()));
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files of this process cannot grow beyond a few bytes while it lives, as on a full disk.
class DiskNearlyFull {
public:
    // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of a signal that
    // ends the process. Only the soft limit is lowered to 64 bytes. The previous limit and handler
    // are kept for the destructor.
    DiskNearlyFull() {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit tiny = m_limit;
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskNearlyFull() {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copying is refused so that the saved limit and handler are restored exactly once.
    DiskNearlyFull(const DiskNearlyFull&) = delete;
    DiskNearlyFull& operator=(const DiskNearlyFull&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

class PrintJobTest : public UiTest {
protected:
    PrintJobTest() {
        // A4 with 4 mm left and right, 5 mm top and 10 mm bottom.
        m_printers.Add(kPrinter).capabilities.papers[0].margins = RECT{40, 50, 40, 100};
        m_services.SetString(7121, "PDF-Dokument (*.pdf)|*.pdf||");
    }

    // A context for the printer with its settings changed by change.
    static HDC PrinterDc(const char* printer, const std::function<void(DEVMODE&)>& change = nullptr) {
        // Returns null when the printer cannot be opened.
        HANDLE handle = nullptr;
        if (!OpenPrinter(printer, &handle, nullptr))
            return nullptr;
        DEVMODE devMode{};
        // DM_OUT_BUFFER alone copies the printer's defaults into devMode. The handle is closed
        // before CreateDC, which takes the printer by name.
        DocumentProperties(nullptr, handle, printer, &devMode, nullptr, DM_OUT_BUFFER);
        ClosePrinter(handle);
        if (change)
            change(devMode);
        return CreateDC("", printer, "", &devMode);
    }

    // Prints pages sheets, each with a black box at (x, y) mm of the sheet, w x h mm.
    static int PrintBoxes(HDC dc, const CString& output, int pages, double x, double y, double w, double h) {
        DOCINFO info;
        info.lpszDocName = "Test";
        // An empty output leaves lpszOutput null, so the printer picks the destination itself: the
        // PDF printer asks through the file chooser, and the fake printer sends the job to its
        // queue.
        info.lpszOutput = output.IsEmpty() ? nullptr : output.GetString();
        const int job = StartDoc(dc, &info);
        // A start result of 0, as from a cancelled file choice, or below 0 is passed back
        // unchanged.
        if (job <= 0)
            return job;
        CDC* context = CDC::FromHandle(dc);
        // Device coordinates start at the printable area, so the physical offset is subtracted to
        // place the box at x, y mm of the sheet.
        const int left = Dots(x) - GetDeviceCaps(dc, PHYSICALOFFSETX);
        const int top = Dots(y) - GetDeviceCaps(dc, PHYSICALOFFSETY);
        for (int page = 0; page < pages; ++page) {
            if (context->StartPage() <= 0)
                return SP_ERROR;
            // Width and height are differences of rounded edges, so both edges fall on the same
            // dots as the sheet positions. For x 30 and w 20 this gives 591 - 354 = 237 dots,
            // where Dots(20) alone would be 236.
            context->FillSolidRect(left, top, Dots(x + w) - Dots(x), Dots(y + h) - Dots(y), RGB(0, 0, 0));
            if (context->EndPage() <= 0)
                return SP_ERROR;
        }
        return context->EndDoc();
    }

    CString Output(const char* name) const { return m_folder.Path() + "/" + name; }

    // A context inside the first page of a job to output, the page blackened; null when that fails.
    static HDC InsideBlackPage(const CString& output) {
        HDC dc = PrinterDc(kPrinter);
        DOCINFO info;
        info.lpszOutput = output;
        // On a failed start the context is deleted here, so the caller has only null to handle.
        if (StartDoc(dc, &info) <= 0 || StartPage(dc) <= 0) {
            DeleteDC(dc);
            return nullptr;
        }
        CDC::FromHandle(dc)->FillSolidRect(0, 0, 1000, 1000, RGB(0, 0, 0));
        // The job and the page stay open; the caller ends or aborts them and deletes the context.
        return dc;
    }

    CFakePrinterSystem m_printers;
    FakeAppServices m_services;
    ScriptedFileChooser m_chooser;
    // Every output file goes into this folder, and tests check its listing for files left behind.
    TempFolder m_folder;
};

TEST_F(PrintJobTest, BoxLiesWhereItWasDrawnOnTheSheet) {
    // Either printer: the sheet's own corner, and a printable area 4 and 5 mm in.
    for (const char* printer : {kPrinter, kBuiltInPdfPrinterName}) {
        HDC dc = PrinterDc(printer);
        ASSERT_NE(dc, nullptr);
        const CString output = Output("box.pdf");
        ASSERT_GT(PrintBoxes(dc, output, 1, 30, 40, 20, 30), 0) << printer;
        DeleteDC(dc);
        const std::vector<QSizeF> sizes = PdfPageSizes(output.GetString());
        ASSERT_EQ(sizes.size(), 1u) << printer;
        // A4 at 210 x 297 mm is 595.3 x 841.9 points at 72 points per inch.
        EXPECT_NEAR(sizes[0].width(), 595.3, 0.5);
        EXPECT_NEAR(sizes[0].height(), 841.9, 0.5);
        const QRect box = PdfDarkBox(output.GetString(), 1, kDpi);
        // A quarter millimetre at 300 dpi is about 2.95 dots. Right and bottom are the last dark
        // pixel, hence the +1 when comparing the far edges.
        const double tolerance = 0.25 * kDpi / 25.4;
        EXPECT_NEAR(box.left(), 30 * kDpi / 25.4, tolerance) << printer;
        EXPECT_NEAR(box.top(), 40 * kDpi / 25.4, tolerance) << printer;
        EXPECT_NEAR(box.right() + 1, 50 * kDpi / 25.4, tolerance) << printer;
        EXPECT_NEAR(box.bottom() + 1, 70 * kDpi / 25.4, tolerance) << printer;
    }
}

TEST_F(PrintJobTest, SheetFollowsTheDeviceMode) {
    const struct {
        const char* name;
        std::function<void(DEVMODE&)> change;
        double width, height; // points
    } cases[] = {
        {"Landscape", [](DEVMODE& d) { d.dmOrientation = DMORIENT_LANDSCAPE; }, 841.9, 595.3},
        {"Letter", [](DEVMODE& d) { d.dmPaperSize = DMPAPER_LETTER; }, 612, 792},
        {"CustomSizeKept",
         [](DEVMODE& d) {
             d.dmPaperSize = 0;
             // DM_PAPERSIZE is cleared and the width and length fields are set, so the sheet is
             // taken from dmPaperWidth and dmPaperLength in tenths of a millimetre.
             d.dmFields = (d.dmFields & ~DM_PAPERSIZE) | DM_PAPERWIDTH | DM_PAPERLENGTH;
             d.dmPaperWidth = 1000;
             d.dmPaperLength = 1500;
         },
         283.5, 425.2},
    };
    // Expected sizes are in points. Landscape A4 swaps 595.3 and 841.9, Letter at 8.5 x 11 in is
    // 612 x 792, and 1000 x 1500 tenths of a millimetre are 100 x 150 mm, which is 283.5 x 425.2.
    for (const auto& c : cases) {
        HDC dc = PrinterDc(kBuiltInPdfPrinterName, c.change);
        ASSERT_NE(dc, nullptr) << c.name;
        const CString output = Output("sheet.pdf");
        ASSERT_GT(PrintBoxes(dc, output, 1, 10, 10, 10, 10), 0) << c.name;
        DeleteDC(dc);
        const std::vector<QSizeF> sizes = PdfPageSizes(output.GetString());
        ASSERT_EQ(sizes.size(), 1u) << c.name;
        EXPECT_NEAR(sizes[0].width(), c.width, 0.5) << c.name;
        EXPECT_NEAR(sizes[0].height(), c.height, 0.5) << c.name;
    }
}

TEST_F(PrintJobTest, EachPageIsOneSheet) {
    HDC dc = PrinterDc(kPrinter);
    const CString output = Output("three.pdf");
    ASSERT_GT(PrintBoxes(dc, output, 3, 10, 10, 10, 10), 0);
    DeleteDC(dc);
    EXPECT_EQ(PdfPageSizes(output.GetString()).size(), 3u);
    // A dark box found on page 3 at 72 dpi shows that the drawing reached the last sheet.
    EXPECT_FALSE(PdfDarkBox(output.GetString(), 3, 72).isNull());
}

// The device mode's copies repeat each sheet in the file: the same drawing, text included, page after page.
TEST_F(PrintJobTest, CopiesRepeatEachSheet) {
    const auto print = [this](const char* name, SHORT copies) {
        // Each call asks for the given number of copies by setting dmCopies together with its
        // field flag.
        HDC dc = PrinterDc(kPrinter, [copies](DEVMODE& d) {
            d.dmFields |= DM_COPIES;
            d.dmCopies = copies;
        });
        DOCINFO info;
        const CString output = Output(name);
        info.lpszOutput = output;
        CDC* context = CDC::FromHandle(dc);
        // printed short-circuits: once a step fails, the later StartPage, EndPage and EndDoc calls
        // are skipped, though the drawing still runs. Any failure gives an empty path.
        bool printed = StartDoc(dc, &info) > 0;
        for (const char* text : {"Erste Seite", "Zweite Seite"}) {
            printed = printed && context->StartPage() > 0;
            context->FillSolidRect(Dots(10), Dots(10), Dots(20), Dots(30), RGB(0, 0, 0));
            context->TextOut(Dots(40), Dots(20), text);
            printed = printed && context->EndPage() > 0;
        }
        printed = printed && context->EndDoc() > 0;
        DeleteDC(dc);
        return printed ? output : CString();
    };
    const CString once = print("once.pdf", 1);
    const CString thrice = print("thrice.pdf", 3);
    ASSERT_FALSE(once.IsEmpty());
    ASSERT_FALSE(thrice.IsEmpty());
    ASSERT_EQ(PdfPageSizes(thrice.GetString()).size(), 6u);
    // Two pages at three copies make six sheets. Sheets 1 to 3 must match the first page of the
    // single copy and sheets 4 to 6 the second, pixel for pixel at 100 dpi.
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const PdfRaster copy = PdfPageRaster(thrice.GetString(), page, 100);
        const PdfRaster original = PdfPageRaster(once.GetString(), page <= 3 ? 1 : 2, 100);
        ASSERT_GT(copy.width, 0);
        EXPECT_EQ(copy.pixels, original.pixels);
    }
}

// An aborted job delivers nothing, inside a page or between pages; an old file stays.
TEST_F(PrintJobTest, AbortedJobDeliversNothing) {
    const CString output = Output("kept.pdf");
    ASSERT_TRUE(WriteText(output, "old"));
    // Covers an abort with the page still open and an abort after EndPage.
    for (const bool insidePage : {true, false}) {
        SCOPED_TRACE(insidePage);
        HDC dc = InsideBlackPage(output);
        ASSERT_NE(dc, nullptr);
        if (!insidePage)
            ASSERT_GT(EndPage(dc), 0);
        EXPECT_GT(AbortDoc(dc), 0);
        // After a successful abort no job is left, so both a second AbortDoc and EndDoc are
        // refused.
        EXPECT_EQ(AbortDoc(dc), SP_ERROR) << "no job left";
        EXPECT_EQ(EndDoc(dc), SP_ERROR);
        DeleteDC(dc);
        EXPECT_EQ(ReadAll(output), "old");
        // The folder holds only the old file, so no partial output was left beside it.
        EXPECT_EQ(m_folder.Names().size(), 1u) << "nothing beside it";
    }
}

TEST_F(PrintJobTest, CallsOutOfOrderAreRefused) {
    HDC dc = PrinterDc(kPrinter);
    // Without StartDoc, neither a page nor the end of a job is accepted.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DOCINFO info;
    const CString output = Output("order.pdf");
    info.lpszOutput = output;
    ASSERT_GT(StartDoc(dc, &info), 0);
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR) << "one job at a time";
    EXPECT_EQ(EndPage(dc), SP_ERROR) << "no page open";
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page is open";
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    // A memory context is not a printer's context, so StartDoc on it is refused.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDoc(memory, &info), SP_ERROR) << "no printer's context";
    DeleteDC(memory);
}

// A new user's home has no documents folder yet: the chooser starts at home, not in the working folder.
TEST_F(PrintJobTest, PdfChooserStartsInTheDocumentsFolderElseAtHome) {
    // HOME and XDG_CONFIG_HOME are saved for the end, then both are pointed into the temporary
    // folder so that the lookup sees a fresh home.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const CString newHome = Output("home");
    ASSERT_TRUE(QDir().mkpath(newHome.GetString()));
    qputenv("HOME", newHome.GetString());
    qputenv("XDG_CONFIG_HOME", (newHome + "/.config").GetString());
    HDC dc = PrinterDc(kBuiltInPdfPrinterName);
    // In the first round only the home exists, so the chooser opens there. The second round
    // creates Documents, and the chooser opens in it.
    for (const CString& expected : {newHome, newHome + "/Documents"}) {
        QDir().mkpath(expected.GetString());
        m_chooser.Cancel();
        // The chooser is cancelled each time, so StartDoc returns 0 and no file is written.
        EXPECT_EQ(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
        ASSERT_FALSE(m_chooser.Requests().empty());
        EXPECT_EQ(m_chooser.Requests().back().folder, expected);
    }
    DeleteDC(dc);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
}

TEST_F(PrintJobTest, PdfPrinterAsksForTheFile) {
    m_chooser.Pick({Output("chosen.pdf")});
    HDC dc = PrinterDc(kBuiltInPdfPrinterName);
    ASSERT_GT(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    const FileChooserRequest& request = m_chooser.Requests().front();
    EXPECT_TRUE(request.save);
    // The chooser is asked to save, with Vellumcraft.pdf suggested as the name and one file type
    // offered.
    EXPECT_EQ(request.fileName, "Vellumcraft.pdf");
    ASSERT_EQ(request.types.size(), 1u);
    EXPECT_EQ(PdfPageSizes(Output("chosen.pdf").GetString()).size(), 1u);

    // Cancelled: no job, and the caller can tell it from a failure.
    m_chooser.Cancel();
    // Clearing the last error first shows that ERROR_CANCELLED was set by the cancelled print.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    EXPECT_EQ(m_chooser.Requests().size(), 2u);
    DeleteDC(dc);
}

// AbortDoc from a handler that runs under the PDF printer's save dialog (the progress window's Cancel)
// ends the dialog as cancelled: a name picked after it is not taken and no file is made. The context
// then prints as before.
TEST_F(PrintJobTest, AbortWhileTheFileIsChosenEndsTheChoice) {
    HDC dc = PrinterDc(kBuiltInPdfPrinterName);
    int aborted = 0;
    // The action given to Do runs while the chooser is showing, and it calls AbortDoc on the
    // context whose StartDoc is waiting for the choice.
    m_chooser.Do([&] { aborted = AbortDoc(dc); });
    m_chooser.Pick({Output("late.pdf")});
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    EXPECT_GT(aborted, 0);
    // The one pick is reported as not taken, and no file appears in the folder.
    EXPECT_EQ(m_chooser.PickResults(), std::vector<bool>{false});
    EXPECT_TRUE(m_folder.Names().empty());
    EXPECT_EQ(AbortDoc(dc), SP_ERROR) << "no job and no choice left";

    // The same context then starts a new job and writes the picked file.
    m_chooser.Pick({Output("next.pdf")});
    ASSERT_GT(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
    EXPECT_EQ(PdfPageSizes(Output("next.pdf").GetString()).size(), 1u);
    DeleteDC(dc);
}

TEST_F(PrintJobTest, FailedDeliveryKeepsTheOldFile) {
    const CString output = Output("kept.pdf");
    ASSERT_TRUE(WriteText(output, "old"));
    HDC dc = InsideBlackPage(output);
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(EndPage(dc), 0);
    {
        // The low limit lasts only for EndDoc; its scope ends before the old file is read back.
        DiskNearlyFull full;
        EXPECT_LT(EndDoc(dc), 0);
    }
    EXPECT_EQ(ReadAll(output), "old");
    DeleteDC(dc);
}

TEST_F(PrintJobTest, FileThatCannotBeCreatedFailsTheStart) {
    HDC dc = PrinterDc(kPrinter);
    DOCINFO info;
    const CString output = Output("missing/folder.pdf");
    info.lpszOutput = output;
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
    // The failed start leaves a last error set.
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);
    DeleteDC(dc);
}

TEST_F(PrintJobTest, QueueThatRefusesTheJobFailsTheEnd) {
    // No CUPS daemon answers here, so the fake printer's queue cannot take the job.
    setenv("CUPS_SERVER", (m_folder.Path() + "/no.sock").GetString(), 1);
    HDC dc = PrinterDc(kPrinter);
    // The output is empty, so the job goes to the queue; a negative result from PrintBoxes marks
    // the refused job.
    EXPECT_LT(PrintBoxes(dc, "", 1, 10, 10, 10, 10), 0);
    DeleteDC(dc);
    unsetenv("CUPS_SERVER");
}

TEST_F(PrintJobTest, ContextDeletedInsideAJobLeavesNoFile) {
    HDC dc = PrinterDc(kPrinter);
    DOCINFO info;
    const CString output = Output("abandoned.pdf");
    info.lpszOutput = output;
    ASSERT_GT(StartDoc(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The context is deleted with the job and a page still open.
    DeleteDC(dc);
    EXPECT_TRUE(m_folder.Names().empty());
}

} // namespace
