// The main window's print job on the queue of a private CUPS daemon with the cups-pdf driver, read back
// with pdfinfo and pdftoppm: each paper reaches the queue's PDF on a sheet of its own size with the
// picture where the page puts it, and copies are the queue's to make. Skipped when no daemon can be
// started here.

#include "platform/print/PaperSizes.h"
#include "tests/app/MainWndCupsPrintFixture.h"
#include "tests/support/PdfProbe.h"

#include <memory>

namespace {

constexpr int kDpi = 300;

double Pixels(double millimetres) {
    return millimetres * kDpi / 25.4;
}

double Points(double millimetres) {
    return millimetres * 72 / 25.4;
}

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
        const std::unique_ptr<BYTE[]> devMode = QueueDevMode(PrivateCupsDaemon::kQueue, c.paper, c.custom);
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
    const std::unique_ptr<BYTE[]> devMode = QueueDevMode(PrivateCupsDaemon::kQueue, DMPAPER_A4, CSize());
    ASSERT_TRUE(devMode);
    const SHORT copiesBefore = reinterpret_cast<DEVMODE*>(devMode.get())->dmCopies;
    const QStringList written = PrintOnTheQueue(reinterpret_cast<DEVMODE*>(devMode.get()), 3);
    ASSERT_EQ(written.size(), 1) << "one PDF from cups-pdf";
    EXPECT_EQ(PdfPageSizes(written.front().toStdString()).size(), 1u) << "one page sent";
    EXPECT_EQ(PrivateCupsDaemon::CompletedJobAttribute("Doc", "copies"), "3");
    EXPECT_EQ(reinterpret_cast<DEVMODE*>(devMode.get())->dmCopies, copiesBefore);
}

} // namespace
