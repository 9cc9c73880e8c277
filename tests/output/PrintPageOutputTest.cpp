// Pages printed through a print job to PDF and read back with pdfinfo and pdftoppm: objects land where
// the page puts them, on the sheet the template asks for, moved by a stored calibration.

#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "output/PrintPage.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/Template.h"
#include "platform/print/FakePrinterSystem.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"
#include "tests/image/DibBuilder.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TempFolder.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char kPrinter[] = "Laser";
constexpr int kDpi = 300;

double Pixels(double millimetres) {
    return millimetres * kDpi / 25.4;
}

class PrintPageOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    PrintPageOutputTest() {
        // A4 with 4 mm left and right, 5 mm top and 10 mm bottom.
        m_printers.Add(kPrinter).capabilities.papers[0].margins = RECT{40, 50, 40, 100};
        m_sources.page = &m_template;
        m_sources.canvasClient = CSize(700, 990);
        m_options.editMode = true;
    }

    // A 2:3 picture object of one colour (0xRRGGBB) at position (page units).
    void AddPicture(const CRect& position, unsigned colour) {
        auto* image = new CDrawImage(position);
        const std::unique_ptr<CPictureInfo> picture = FilledPicture(20, 30, colour);
        image->SetAdjustedDib(picture.get());
        m_template.InsertObject(image, -1);
    }
    void AddBlackPicture(const CRect& position) { AddPicture(position, 0x000000); }
    // A clipart of one colour (0xRRGGBB), opaque all over, at position turned by tenths of a degree.
    void AddClipart(const CRect& position, unsigned colour, int rotation) {
        auto* entry = new CClipart;
        entry->GetPicturePair().SetImage(FilledPicture(8, 8, colour).release());
        entry->GetPicturePair().SetMask(FilledPicture(8, 8, 0xFFFFFF).release());
        auto* clipart = new CDrawClipart(position, entry);
        clipart->SetRotation(rotation);
        clipart->UpdateRotated();
        m_template.InsertObject(clipart, -1);
    }

    // Prints the page on the printer set up by change into a PDF; its path, empty on failure.
    std::string PrintToPdf(const std::function<void(DEVMODE&)>& change = nullptr) {
        HANDLE handle = nullptr;
        if (!OpenPrinter(kPrinter, &handle, nullptr))
            return {};
        DEVMODE devMode{};
        DocumentProperties(nullptr, handle, kPrinter, &devMode, nullptr, DM_OUT_BUFFER);
        ClosePrinter(handle);
        if (change)
            change(devMode);
        HDC dc = CreateDC("", kPrinter, "", &devMode);
        const CString output = m_folder.Path() + "/page.pdf";
        DOCINFO info;
        info.lpszOutput = output;
        CDC* printer = CDC::FromHandle(dc);
        const bool printed = printer->StartDoc(&info) > 0 && printer->StartPage() > 0 &&
                             PrintPage(printer, m_sources, m_options, m_progress) && printer->EndPage() > 0 &&
                             printer->EndDoc() > 0;
        DeleteDC(dc);
        return printed ? std::string(output.GetString()) : std::string();
    }

    CFakePrinterSystem m_printers;
    CTemplate m_template;
    PrintPageSources m_sources;
    PrintPageOptions m_options;
    IPrintProgress* m_progress = nullptr;
    TempFolder m_folder;
};

TEST_F(PrintPageOutputTest, PictureLiesWhereThePagePutsIt) {
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(1);
    AddBlackPicture(CRect(300, 400, 500, 700)); // 20 x 30 mm at (30, 40) mm
    const std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty());
    const std::vector<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 595.3, 0.5);
    const QRect box = PdfDarkBox(pdf, 1, kDpi);
    const double tolerance = Pixels(0.25);
    EXPECT_NEAR(box.left(), Pixels(30), tolerance);
    EXPECT_NEAR(box.top(), Pixels(40), tolerance);
    EXPECT_NEAR(box.right() + 1, Pixels(50), tolerance);
    EXPECT_NEAR(box.bottom() + 1, Pixels(70), tolerance);
}

TEST_F(PrintPageOutputTest, LandscapeTemplateOnALandscapeSheet) {
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(2); // turned: 297 x 210 mm
    AddBlackPicture(CRect(2000, 1000, 2200, 1300));
    const std::string pdf = PrintToPdf([](DEVMODE& d) { d.dmOrientation = DMORIENT_LANDSCAPE; });
    ASSERT_FALSE(pdf.empty());
    const std::vector<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 841.9, 0.5);
    EXPECT_NEAR(sizes[0].height(), 595.3, 0.5);
    const QRect box = PdfDarkBox(pdf, 1, kDpi);
    EXPECT_NEAR(box.left(), Pixels(200), Pixels(0.25));
    EXPECT_NEAR(box.top(), Pixels(100), Pixels(0.25));
}

// The calibration is where the user measured the mark that the calibration page draws at 50 mm: the page
// moves by what the mark missed (a mark found at 49.5 mm moves it 0.5 mm right and down), less the 2 dots
// every calibration adds. None stored (0) moves nothing. A full-page background, which starts in the
// printer's margins, moves along with the rest: the picture keeps its size.
TEST_F(PrintPageOutputTest, StoredCalibrationMovesThePageByWhatTheMarkMissed) {
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(1);
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "with a full-page background" : "alone");
        while (CDrawObj* object = m_template.GetObjectAt(0)) {
            m_template.RemoveObject(object);
            delete object;
        }
        if (background)
            AddPicture(CRect(0, 0, 2100, 2970), 0xFFE0A0);
        AddPicture(CRect(300, 400, 500, 700), 0x000000);
        m_options.calibration = PrintCalibration{};
        const QRect plain = PdfDarkBox(PrintToPdf(), 1, kDpi);
        ASSERT_FALSE(plain.isNull());
        const struct {
            float measured;
            double shiftMillimetres;
            int extraDots;
        } cases[] = {{0.0f, 0.0, 0}, {49.5f, 0.5, 2}, {50.5f, -0.5, 2}, {51.0f, -1.0, 2}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.measured);
            m_options.calibration = PrintCalibration{c.measured, c.measured};
            const QRect calibrated = PdfDarkBox(PrintToPdf(), 1, kDpi);
            const double expected = Pixels(c.shiftMillimetres) - c.extraDots;
            EXPECT_NEAR(calibrated.left() - plain.left(), expected, Pixels(0.1));
            EXPECT_NEAR(calibrated.top() - plain.top(), expected, Pixels(0.1));
            EXPECT_NEAR(calibrated.width(), plain.width(), 1);
            EXPECT_NEAR(calibrated.height(), plain.height(), 1);
        }
    }
}

// A clipart prints over the box that it covers on the canvas: in normal mode, where the picture is fitted
// into its frame, a clipart wider than tall and beyond the frame leaves the picture its size; turned, a
// clipart prints whole, not cut to its unturned box.
TEST_F(PrintPageOutputTest, AClipartPrintsAsTheCanvasShowsItAndLeavesThePageUnstretched) {
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(1);
    // The normal-mode picture, 2:3 in a 2:3 frame at (30, 30) mm, 100 x 150 mm; a light grey clipart of
    // 60 x 15 mm right of and below it.
    CWorkBitmap work;
    const std::unique_ptr<CPictureInfo> black = FilledPicture(20, 30, 0x000000);
    work.SetAdjustedDib(black.get());
    m_template.InsertObject(new CDrawRect(CRect(300, 300, 1300, 1800)), -1);
    AddClipart(CRect(1400, 2000, 2000, 2150), 0xC0C0C0, 0);
    m_options.editMode = false;
    m_sources.picture = &work;
    const QRect photo = PdfDarkBox(PrintToPdf(), 1, kDpi);
    ASSERT_FALSE(photo.isNull());
    const double tolerance = Pixels(0.25);
    EXPECT_NEAR(photo.left(), Pixels(30), tolerance);
    EXPECT_NEAR(photo.top(), Pixels(30), tolerance);
    EXPECT_NEAR(photo.right() + 1, Pixels(130), tolerance) << "the picture unstretched";
    EXPECT_NEAR(photo.bottom() + 1, Pixels(180), tolerance);

    // Edit mode: a black clipart of 40 x 40 mm centred at (120, 120) mm, turned by 45 degrees, alone.
    while (CDrawObj* object = m_template.GetObjectAt(0)) {
        m_template.RemoveObject(object);
        delete object;
    }
    AddClipart(CRect(1000, 1000, 1400, 1400), 0x000000, 450);
    m_options.editMode = true;
    const QRect turned = PdfDarkBox(PrintToPdf(), 1, kDpi);
    ASSERT_FALSE(turned.isNull());
    const double half = 20.0 * std::sqrt(2.0);
    EXPECT_NEAR(turned.left(), Pixels(120 - half), Pixels(1));
    EXPECT_NEAR(turned.right() + 1, Pixels(120 + half), Pixels(1)) << "its corners on paper";
    EXPECT_NEAR(turned.top(), Pixels(120 - half), Pixels(1));
    EXPECT_NEAR(turned.bottom() + 1, Pixels(120 + half), Pixels(1));
}

// Printing shows the wait cursor while the page is painted and sent, and only then.
TEST_F(PrintPageOutputTest, PrintingShowsTheWaitCursor) {
    class CursorAtProgress final : public IPrintProgress {
    public:
        void Begin(int, UINT) override { Note(); }
        void Step() override { Note(); }
        std::vector<Qt::CursorShape> seen;

    private:
        void Note() {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        }
    };
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(1);
    AddBlackPicture(CRect(300, 400, 500, 700));
    CursorAtProgress progress;
    m_progress = &progress;
    ASSERT_FALSE(PrintToPdf().empty());
    ASSERT_FALSE(progress.seen.empty());
    for (const Qt::CursorShape shape : progress.seen)
        EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintPageOutputTest, EmptyPageCountsAsPrinted) {
    m_template.SetPageSize(CSize(2100, 2970));
    m_template.SetOrientation(1);
    const std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(PdfDarkBox(pdf, 1, 72).isNull());
}

} // namespace
