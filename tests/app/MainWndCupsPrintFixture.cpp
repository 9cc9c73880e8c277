// One private CUPS daemon for the main window's print tests, and the pages and device modes they print.

#include "tests/app/MainWndCupsPrintFixture.h"

#include "image/PictureInfo.h"
#include "output/PrintMainWnd.h"
#include "output/PrinterDevMode.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "platform/print/PrinterSystem.h"
#include "tests/image/DibBuilder.h"

// Starts one private CUPS daemon for the whole suite, kept in the static s_daemon until
// TearDownTestSuite deletes it, and builds the pages and device modes the tests print. SetUp skips
// each test when the daemon did not start. A test calls BlackPicturePage, then QueueDevMode, then
// passes that block to PrintOnTheQueue, which returns only the PDFs written during that job.
void MainWndCupsPrintTest::SetUpTestSuite() {
    MainWndPageTest::SetUpTestSuite();
    s_daemon = new PrivateCupsDaemon;
    // The result is kept, not asserted, so a failed start skips the tests in SetUp instead of
    // failing suite setup.
    s_started = s_daemon->Start();
}

void MainWndCupsPrintTest::TearDownTestSuite() {
    delete s_daemon;
    s_daemon = nullptr;
    MainWndPageTest::TearDownTestSuite();
}

void MainWndCupsPrintTest::SetUp() {
    MainWndPageTest::SetUp();
    if (!s_started)
        GTEST_SKIP() << "no private cupsd could be started here";
    SetPrinterSystem(nullptr); // the daemon's printers in place of the fake ones
}

void MainWndCupsPrintTest::BlackPicturePage(CSize size, int orientation, bool background) {
    m_services.SetEditMode(TRUE);
    auto* page = new CTemplate;
    page->SetPageSize(size);
    page->SetOrientation(orientation);
    page->SetName("Seite");
    const auto add = [page](const CRect& position, unsigned colour) {
        auto* image = new CDrawImage(position);
        const std::unique_ptr<CPictureInfo> picture = FilledPicture(20, 30, colour);
        image->SetAdjustedDib(picture.get());
        page->InsertObject(image, -1);
    };
    // With orientation 2 the sides swap, e.g. 2100 x 2970 gives 2970 x 2100, so the background
    // covers the turned page.
    const CSize turned = orientation == 1 ? size : CSize(size.cy, size.cx);
    if (background)
        add(CRect(0, 0, turned.cx, turned.cy), 0xFFE8B0);
    add(CRect(300, 400, 500, 700), 0x000000);
    m_window->SetTemplate(page);
}

std::unique_ptr<BYTE[]> MainWndCupsPrintTest::QueueDevMode(const QString& queue, SHORT paper, CSize custom) {
    const QByteArray name = queue.toUtf8();
    DEVMODE* devMode = nullptr;
    std::unique_ptr<BYTE[]> block(
        reinterpret_cast<BYTE*>(GetPrinterDevMode(name.constData(), name.constData(), devMode)));
    if (!block)
        return block;
    devMode->dmPaperSize = paper;
    devMode->dmPaperWidth = static_cast<SHORT>(custom.cx);
    devMode->dmPaperLength = static_cast<SHORT>(custom.cy);
    // A nonzero paper sets only DM_PAPERSIZE; paper 0 with custom 1000 x 1500 sets width 1000,
    // length 1500 and their two flags.
    devMode->dmFields |= paper ? DM_PAPERSIZE : DM_PAPERWIDTH | DM_PAPERLENGTH;
    return block;
}

QStringList MainWndCupsPrintTest::PrintOnTheQueue(DEVMODE* devMode, int copies) {
    // Taken before the job so PdfsSince reports only files the job added.
    const QStringList before = s_daemon->Pdfs();
    GetPrintMainWnd()->RunPrintJob(devMode, PrivateCupsDaemon::kQueue, kDriver,
                                   s_daemon->DeviceUri().toUtf8().constData(), 0.0f, FALSE, copies);
    EXPECT_TRUE(m_services.Messages().empty());
    EXPECT_TRUE(m_window->IsWindowEnabled());
    EXPECT_TRUE(s_daemon->WaitUntilIdle(60000)) << "the job stayed queued";
    return s_daemon->PdfsSince(before);
}
