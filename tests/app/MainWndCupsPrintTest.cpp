// The main window's print job on the queue of a private CUPS daemon with the cups-pdf driver, read back
// with pdfinfo and pdftoppm: each paper reaches the queue's PDF on a sheet of its own size with the
// picture where the page puts it, and copies are the queue's to make. Skipped when no daemon can be
// started here.

#include "image/PictureInfo.h"
#include "output/PrintMainWnd.h"
#include "output/PrinterDevMode.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterSystem.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/image/DibBuilder.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/PrivateCupsDaemon.h"

#include <memory>

namespace {

constexpr const char* kQueue = PrivateCupsDaemon::kQueue;
constexpr const char* kDriver = "Generic CUPS-PDF Printer (w/ options)";
constexpr int kDpi = 300;

double Pixels(double millimetres) {
    return millimetres * kDpi / 25.4;
}

double Points(double millimetres) {
    return millimetres * 72 / 25.4;
}

class MainWndCupsPrintTest : public MainWndPageTest {
protected:
    static void SetUpTestSuite() {
        MainWndPageTest::SetUpTestSuite();
        s_daemon = new PrivateCupsDaemon;
        s_started = s_daemon->Start();
    }
    static void TearDownTestSuite() {
        delete s_daemon;
        s_daemon = nullptr;
        MainWndPageTest::TearDownTestSuite();
    }
    void SetUp() override {
        MainWndPageTest::SetUp();
        if (!s_started)
            GTEST_SKIP() << "no private cupsd could be started here";
        SetPrinterSystem(nullptr); // the daemon's printers in place of the fake ones
    }

    // Edit mode with a page of that size and orientation that holds a black 20 x 30 mm picture at
    // (30, 40) mm.
    void BlackPicturePage(CSize size, int orientation) {
        m_services.SetEditMode(TRUE);
        auto* page = new CTemplate;
        page->SetPageSize(size);
        page->SetOrientation(orientation);
        page->SetName("Seite");
        auto* image = new CDrawImage(CRect(300, 400, 500, 700));
        const std::unique_ptr<CPictureInfo> black = FilledPicture(20, 30, 0x000000);
        image->SetAdjustedDib(black.get());
        page->InsertObject(image, -1);
        m_window->SetTemplate(page);
    }

    // The queue's device mode with a paper number, or with a custom size when paper is 0.
    static std::unique_ptr<BYTE[]> QueueDevMode(SHORT paper, CSize custom) {
        DEVMODE* devMode = nullptr;
        std::unique_ptr<BYTE[]> block(reinterpret_cast<BYTE*>(GetPrinterDevMode(kQueue, kQueue, devMode)));
        if (!block)
            return block;
        devMode->dmPaperSize = paper;
        devMode->dmPaperWidth = static_cast<SHORT>(custom.cx);
        devMode->dmPaperLength = static_cast<SHORT>(custom.cy);
        devMode->dmFields |= paper ? DM_PAPERSIZE : DM_PAPERWIDTH | DM_PAPERLENGTH;
        return block;
    }

    // Runs the job and waits for the queue; the PDFs cups-pdf wrote for it.
    QStringList PrintOnTheQueue(DEVMODE* devMode, int copies) {
        const QStringList before = s_daemon->Pdfs();
        GetPrintMainWnd()->RunPrintJob(devMode, kQueue, kDriver, s_daemon->DeviceUri().toUtf8().constData(),
                                       0.0f, FALSE, copies);
        EXPECT_TRUE(m_services.Messages().empty());
        EXPECT_TRUE(m_window->IsWindowEnabled());
        EXPECT_TRUE(s_daemon->WaitUntilIdle(60000)) << "the job stayed queued";
        return s_daemon->PdfsSince(before);
    }

    static inline PrivateCupsDaemon* s_daemon = nullptr;
    static inline bool s_started = false;
};

// The queue's default paper is A4; every other one goes to the queue as the job's media, so that it is
// printed on, not fitted onto the default. Landscape reaches the sheet turned once: the page's top edge
// along the sheet's left one.
TEST_F(MainWndCupsPrintTest, EachPaperReachesASheetOfItsSizeWithThePictureInPlace) {
    const struct {
        const char* name;
        CSize page;
        int orientation;
        SHORT paper;
        CSize custom;
        QSizeF sheet;   // millimetres
        QRectF picture; // millimetres on the sheet
    } cases[] = {
        {"Letter", CSize(2159, 2794), 1, DMPAPER_LETTER, CSize(), QSizeF(215.9, 279.4),
         QRectF(30, 40, 20, 30)},
        {"A5", CSize(1480, 2100), 1, DMPAPER_A5, CSize(), QSizeF(148, 210), QRectF(30, 40, 20, 30)},
        {"10x15", CSize(1000, 1500), 1, 0, CSize(1000, 1500), QSizeF(100, 150), QRectF(30, 40, 20, 30)},
        {"Custom", CSize(1600, 2400), 1, 0, CSize(1600, 2400), QSizeF(160, 240), QRectF(30, 40, 20, 30)},
        {"A4Landscape", CSize(2100, 2970), 2, DMPAPER_A4, CSize(), QSizeF(210, 297), QRectF(40, 247, 30, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlackPicturePage(c.page, c.orientation);
        const std::unique_ptr<BYTE[]> devMode = QueueDevMode(c.paper, c.custom);
        ASSERT_TRUE(devMode);
        const QStringList written = PrintOnTheQueue(reinterpret_cast<DEVMODE*>(devMode.get()), 1);
        ASSERT_EQ(written.size(), 1) << "one PDF from cups-pdf";
        const std::string path = written.front().toStdString();
        const std::vector<QSizeF> sizes = PdfPageSizes(path);
        ASSERT_EQ(sizes.size(), 1u);
        // The queue's sheets are whole points (its A5 is 421 x 595) and it centres the page on them, so the
        // custom size is one whose sides are near whole points and far from the queue's own papers.
        EXPECT_NEAR(sizes[0].width(), Points(c.sheet.width()), 1.5);
        EXPECT_NEAR(sizes[0].height(), Points(c.sheet.height()), 1.5);
        const QRect box = PdfDarkBox(path, 1, kDpi);
        const double tolerance = Pixels(0.25);
        EXPECT_NEAR(box.left(), Pixels(c.picture.left()), tolerance);
        EXPECT_NEAR(box.top(), Pixels(c.picture.top()), tolerance);
        EXPECT_NEAR(box.right() + 1, Pixels(c.picture.right()), tolerance);
        EXPECT_NEAR(box.bottom() + 1, Pixels(c.picture.bottom()), tolerance);
    }
}

// The page is sent once with the count: the queue makes the copies.
TEST_F(MainWndCupsPrintTest, CopiesAreTheQueuesToMake) {
    BlackPicturePage(CSize(2100, 2970), 1);
    const std::unique_ptr<BYTE[]> devMode = QueueDevMode(DMPAPER_A4, CSize());
    ASSERT_TRUE(devMode);
    const SHORT copiesBefore = reinterpret_cast<DEVMODE*>(devMode.get())->dmCopies;
    const QStringList written = PrintOnTheQueue(reinterpret_cast<DEVMODE*>(devMode.get()), 3);
    ASSERT_EQ(written.size(), 1) << "one PDF from cups-pdf";
    EXPECT_EQ(PdfPageSizes(written.front().toStdString()).size(), 1u) << "one page sent";
    EXPECT_EQ(PrivateCupsDaemon::CompletedJobAttribute("Doc", "copies"), "3");
    EXPECT_EQ(reinterpret_cast<DEVMODE*>(devMode.get())->dmCopies, copiesBefore);
}

} // namespace
