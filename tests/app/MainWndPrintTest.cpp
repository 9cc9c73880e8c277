// The print commands and the print job on the real main window, with fake printers and the built-in PDF
// printer: what the user is told when a print cannot happen, and what reaches the sheet when it can.

#include "app/VellumcraftApp.h"
#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/DSObjMgr.h"
#include "output/PageMappings.h"
#include "output/PrintMainWnd.h"
#include "output/PrintMsgDlg.h"
#include "output/PrinterDevMode.h"
#include "output/PrinterMappingList.h"
#include "output/PrinterSection.h"
#include "output/PrintersManager.h"
#include "page/DrawClipart.h"
#include "page/DrawRect.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/base/LastError.h"
#include "platform/base/Profile.h"
#include "platform/gdi/Dc.h"
#include "platform/print/FakePrinterSystem.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/Spooler.h"
#include "platform/sound/PlaySound.h"
#include "platform/ui/WindowRecord.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/app/PageLikeness.h"
#include "tests/image/DibBuilder.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <iterator>
#include <memory>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr char kPhoto[] = "Foto";

// A printer's device mode as its driver gives it; null when it has none.
std::unique_ptr<BYTE[]> DevModeOf(const char* printer) {
    DEVMODE* devMode = nullptr;
    GetPrinterDevMode(printer, printer, devMode);
    return std::unique_ptr<BYTE[]>(reinterpret_cast<BYTE*>(devMode));
}

DEVMODE* AsDevMode(const std::unique_ptr<BYTE[]>& block) {
    return reinterpret_cast<DEVMODE*>(block.get());
}

// A printer description without a device mode, laid out as the printers manager keeps one.
PRINTER_INFO_2* InfoWithoutDevMode(const char* name) {
    const size_t nameBytes = std::strlen(name) + 1;
    auto* block = new BYTE[sizeof(PRINTER_INFO_2) + nameBytes]();
    auto* info = reinterpret_cast<PRINTER_INFO_2*>(block);
    info->pPrinterName = reinterpret_cast<LPSTR>(block + sizeof(PRINTER_INFO_2));
    std::memcpy(info->pPrinterName, name, nameBytes);
    return info;
}

// Records the file names of the sounds played.
class RecordingPrintSound final : public ISoundOutput {
public:
    RecordingPrintSound() : m_previous(SetSoundOutput(this)) {}
    ~RecordingPrintSound() override { SetSoundOutput(m_previous); }
    RecordingPrintSound(const RecordingPrintSound&) = delete;
    RecordingPrintSound& operator=(const RecordingPrintSound&) = delete;
    void Play(const CString& path) override { played.push_back(NameOf(path)); }

    std::vector<std::string> played;

private:
    ISoundOutput* m_previous;
};

class MainWndPrintTest : public MainWndPageTest {
protected:
    void SetUp() override {
        MainWndPageTest::SetUp();
        WriteProfileInt("Settings", "PrintMsg", 1);
        // The formatted messages show their id and arguments.
        for (UINT id : {29u, 30u, 43u, 44u})
            m_services.SetString(id, CString((std::to_string(id) + " %s").c_str()));
        m_services.SetString(32, "32 %s %.1f %.1f %s");
        m_printers.Add(kPhoto);
    }

    // The stored printers as start-up merges them.
    void MergeInstalledPrinters() {
        std::vector<BYTE> buffer;
        const DWORD count = EnumerateInstalledPrinters(buffer);
        m_manager.MergePrinters(reinterpret_cast<PRINTER_INFO_2*>(buffer.data()), count, FALSE);
    }

    // The edit page, A4 portrait, named for its paper; the window owns it.
    CTemplate* NamedPage(const char* name) {
        CTemplate* page = EditPage();
        page->SetName(name);
        page->SetOrientation(DMORIENT_PORTRAIT);
        return page;
    }

    // The job on the built-in PDF printer, the file chosen as path.
    void PrintToPdf(DEVMODE* devMode, const CString& path, int copies) {
        m_chooser.Pick({path});
        GetPrintMainWnd()->RunPrintJob(devMode, kBuiltInPdfPrinterName, kBuiltInPdfPrinterName, "pdf:", 0.0f,
                                       FALSE, copies);
    }

    // Each box as "<string id> <style>", or its text for a formatted one.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const FakeAppServices::ShownMessage& message : m_services.Messages())
            shown.push_back(message.stringId
                                ? std::to_string(message.stringId) + " " + std::to_string(message.style)
                                : message.text.str() + " " + std::to_string(message.style));
        return shown;
    }

    CString Output(const char* name) const { return m_files.Path() + "/" + name; }

    static int VisibleWindows() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return static_cast<int>(
            std::count_if(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }));
    }

    CPrintersManager m_manager;
    ScriptedFileChooser m_chooser;
};

TEST_F(MainWndPrintTest, TheWindowIsTheMainWindowOfPrintingWhileItExists) {
    EXPECT_EQ(GetPrintMainWnd(), static_cast<IPrintMainWnd*>(m_window));
    EXPECT_EQ(GetPrintMainWnd()->GetPrintParent(), m_window);
    CTemplate* page = EditPage();
    EXPECT_EQ(GetPrintMainWnd()->GetPrintTemplate(), page);
    m_window->DestroyWindow();
    m_window = nullptr;
    EXPECT_EQ(GetPrintMainWnd(), nullptr);
}

TEST_F(MainWndPrintTest, DirectPrintTellsWhyItCannotPrint) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    } cases[] = {
        {"NoDefaultPrinter", [] {}, "28 0"},
        {"NoStoredDevMode", [this] { m_manager.LoadPrinterInfo(kPhoto, nullptr); }, "29 Foto 0"},
        {"PrinterWithoutDevMode",
         [this] {
             MergeInstalledPrinters();
             m_manager.SetPrinterInfo(InfoWithoutDevMode(kPhoto));
         },
         "30 Foto 0"},
        {"NoPage",
         [this] {
             MergeInstalledPrinters();
             m_manager.LoadPrinterInfo(kPhoto, nullptr);
         },
         "31 0"},
        {"NoPaperFits",
         [this] {
             MergeInstalledPrinters();
             m_manager.LoadPrinterInfo(kPhoto, nullptr);
             NamedPage("Quadrat")->SetPageSize(CSize(1000, 1205));
         },
         "32 Quadrat 100.0 120.5 Foto 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        m_services.ClearMessages();
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), 0);
        EXPECT_THAT(Shown(), ElementsAre(c.expected));
    }
}

TEST_F(MainWndPrintTest, DirectPrintPrintsOnThePaperOfTheDefaultPrinterThatFitsThePage) {
    MergeInstalledPrinters();
    ASSERT_TRUE(m_manager.LoadPrinterInfo(kBuiltInPdfPrinterName, nullptr));
    NamedPage("A5 quer")->SetPageSize(CSize(1480, 2100));
    WriteProfileInt("Settings", "ScaledFactor", 3);
    m_chooser.Pick({Output("direct.pdf")});
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), 0);
    EXPECT_THAT(Shown(), IsEmpty());
    const std::vector<QSizeF> sizes = PdfPageSizes(Output("direct.pdf").str());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 419.5, 0.5) << "the A5 paper that fits the page";
    EXPECT_NEAR(sizes[0].height(), 595.3, 0.5);
    EXPECT_TRUE(m_window->IsWindowEnabled());
}

// The object numbers of the pictures on each page of a PDF, as pdfimages lists them.
std::vector<std::string> PictureObjects(const CString& pdf) {
    std::istringstream listing(ToolOutput("pdfimages -list '" + pdf.str() + "'"));
    std::vector<std::string> objects;
    std::string line;
    for (int row = 0; std::getline(listing, line); ++row) {
        std::istringstream fields(line);
        std::vector<std::string> columns{std::istream_iterator<std::string>(fields), {}};
        // Two heading rows; the object number is the eleventh column.
        if (row >= 2 && columns.size() > 10)
            objects.push_back(columns[10]);
    }
    return objects;
}

// The page is rendered once however many copies: the file repeats its one picture on every page.
TEST_F(MainWndPrintTest, CopiesRepeatThePagesOnePictureAndTheDeviceModeKeepsItsCopies) {
    NamedPage("A4");
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    ASSERT_TRUE(devMode);
    const SHORT copies = AsDevMode(devMode)->dmCopies;
    PrintToPdf(AsDevMode(devMode), Output("three.pdf"), 3);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(PdfPageSizes(Output("three.pdf").str()).size(), 3u);
    const std::vector<std::string> pictures = PictureObjects(Output("three.pdf"));
    ASSERT_EQ(pictures.size(), 3u) << "one picture a page";
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_EQ(AsDevMode(devMode)->dmCopies, copies);

    PrintToPdf(AsDevMode(devMode), Output("one.pdf"), 1);
    EXPECT_EQ(PdfDarkBox(Output("three.pdf").str(), 3, 72), PdfDarkBox(Output("one.pdf").str(), 1, 72))
        << "the last copy as the page printed alone";
}

// A page that cannot be made, or a sheet that memory runs out for, is not delivered as a blank sheet
// reported as printed; the job still ends: the window enabled, the progress dialog closed, no document
// left behind (neither the PDF file nor the spool file of a queue).
TEST_F(MainWndPrintTest, PageThatFailsLeavesNoDocumentAndIsTold) {
    const struct {
        const char* name;
        CSize page;
        const char* printer;
    } cases[] = {
        {"NoWidth", CSize(0, 2970), kBuiltInPdfPrinterName},
        // A damaged or hostile file: the bytes of the print picture pass the range of 64-bit integers.
        {"NearTheIntegerLimit", CSize(INT_MAX, INT_MAX), kBuiltInPdfPrinterName},
        {"MemoryRunsOutAtTheSheet", CSize(2100, 2970), "Knapp"},
    };
    m_printers.Add("Knapp").memoryRunsOutAt = PrintJobStep::EndPage;
    const char* const temporary = std::getenv("TMPDIR");
    const std::string previousTemporary = temporary ? temporary : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NamedPage("A4")->SetPageSize(c.page);
        const std::unique_ptr<BYTE[]> devMode = DevModeOf(c.printer);
        ASSERT_TRUE(devMode);
        const std::filesystem::path folder = Output(c.name).str();
        std::filesystem::create_directory(folder);
        // A queue's document is spooled in the temporary folder.
        setenv("TMPDIR", folder.c_str(), 1);
        const int windows = VisibleWindows();
        m_services.ClearMessages();
        if (std::strcmp(c.printer, kBuiltInPdfPrinterName) == 0)
            PrintToPdf(AsDevMode(devMode), (folder / "leer.pdf").c_str(), 2);
        else
            GetPrintMainWnd()->RunPrintJob(AsDevMode(devMode), c.printer, "Fake Driver", "fake:/", 0.0f,
                                           FALSE, 1);
        EXPECT_THAT(Shown(), ElementsAre("105 0"));
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "neither the file nor one beside it";
        EXPECT_TRUE(m_window->IsWindowEnabled());
        EXPECT_EQ(VisibleWindows(), windows) << "the progress dialog closed";
    }
    if (temporary)
        setenv("TMPDIR", previousTemporary.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(MainWndPrintTest, PaperIsSettledFromTheDeviceModeTheCustomSizeOrThePageMapping) {
    NamedPage("Brief");
    const struct {
        const char* name;
        SHORT paper, width, length;
        double pointsWide, pointsHigh;
        DWORD fieldsAfter; // of DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH
    } cases[] = {
        {"PaperNumber", DMPAPER_A5, 0, 0, 419.5, 595.3, DM_PAPERSIZE},
        {"CustomSizeKept", 0, 1000, 1500, 283.5, 425.2, DM_PAPERWIDTH | DM_PAPERLENGTH},
        {"Mapped", 0, 1000, 0, 612, 792, DM_PAPERSIZE},
    };
    CPrinterMappingList mappings;
    SetPageMappings(&mappings);
    // The built-in printer's fifth paper is Letter.
    mappings.AddMapping(4, kBuiltInPdfPrinterName, "Brief");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<BYTE[]> block = DevModeOf(kBuiltInPdfPrinterName);
        DEVMODE* devMode = AsDevMode(block);
        devMode->dmPaperSize = c.paper;
        devMode->dmPaperWidth = c.width;
        devMode->dmPaperLength = c.length;
        devMode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
        const CString output = Output(c.name) + ".pdf";
        PrintToPdf(devMode, output, 1);
        EXPECT_THAT(Shown(), IsEmpty());
        const std::vector<QSizeF> sizes = PdfPageSizes(output.str());
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].width(), c.pointsWide, 0.5);
        EXPECT_NEAR(sizes[0].height(), c.pointsHigh, 0.5);
        EXPECT_EQ(devMode->dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH), c.fieldsAfter);
        EXPECT_EQ(devMode->dmFields & DM_ORIENTATION, DM_ORIENTATION);
    }
    SetPageMappings(nullptr);
}

TEST_F(MainWndPrintTest, JobTellsWhyItCannotPrint) {
    using Printer = CFakePrinterSystem::Printer;
    const auto refuse = [](PrintJobStep step, DWORD error) {
        return [step, error](Printer& p) { p.refusals = {{step, error}}; };
    };
    const struct {
        const char* printer;
        bool paperless;    // the device mode names no paper: the job settles it
        bool withMappings; // a page-mapping list is installed
        int copies;
        std::function<void(Printer&)> arrange;
        std::vector<std::string> expected;
    } cases[] = {
        {"Leer", true, false, 1, [](Printer& p) { p.capabilities.papers.clear(); }, {"44 Leer 64"}},
        {"Wackel", true, false, 1, [](Printer& p) { p.answersLeft = 1; }, {"43 Wackel 64"}},
        // Without a list the job alone says that no paper was found.
        {"OhneListe", true, false, 1, [](Printer&) {}, {"31369 0"}},
        // The list cannot read the paper names and says so; the job says it once more.
        {"Namenlos", true, true, 1, [](Printer& p) { p.answersLeft = 2; }, {"31369 0", "31369 0"}},
        {"Weg", false, false, 1, [](Printer& p) { p.opens = false; }, {"105 16"}},
        {"Verweigert", false, false, 1, refuse(PrintJobStep::StartDoc, ERROR_ACCESS_DENIED), {"105 64"}},
        {"Abgebrochen", false, false, 1, refuse(PrintJobStep::StartDoc, ERROR_CANCELLED), {}},
        {"Spooler", false, false, 1, refuse(PrintJobStep::StartDoc, ERROR_PRINT_CANCELLED), {}},
        // The first refused sheet ends the copies; the document is still ended, and its refusal told.
        {"Blatt",
         false,
         false,
         3,
         [](Printer& p) {
             p.refusals = {{PrintJobStep::EndPage, ERROR_WRITE_FAULT},
                           {PrintJobStep::EndDoc, ERROR_WRITE_FAULT}};
         },
         {"105 0", "105 64"}},
        // No CUPS daemon answers here, so the queue cannot take the job.
        {"Warteschlange", false, false, 1, [](Printer&) {}, {"105 64"}},
    };
    NamedPage("A4");
    const CString socket = m_files.Path() + "/no.sock";
    setenv("CUPS_SERVER", socket.GetString(), 1);
    CPrinterMappingList mappings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const std::unique_ptr<BYTE[]> block = DevModeOf(kPhoto);
        ASSERT_TRUE(block);
        DEVMODE* devMode = AsDevMode(block);
        if (c.paperless)
            devMode->dmPaperSize = 0;
        devMode->dmOrientation = DMORIENT_LANDSCAPE;
        const DWORD fields = devMode->dmFields;
        c.arrange(m_printers.Add(c.printer));
        SetPageMappings(c.withMappings ? &mappings : nullptr);
        m_services.ClearMessages();
        GetPrintMainWnd()->RunPrintJob(devMode, c.printer, "Fake Driver", "fake:/", 0.0f, FALSE, c.copies);
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_TRUE(m_window->IsWindowEnabled());
        if (std::string(c.printer) == "Weg") {
            EXPECT_EQ(devMode->dmFields, fields) << "restored when no context can be made";
            EXPECT_EQ(devMode->dmOrientation, DMORIENT_LANDSCAPE);
        }
    }
    SetPageMappings(nullptr);
    unsetenv("CUPS_SERVER");
}

TEST_F(MainWndPrintTest, StartThatFailsIsToldAndACancelledFileChoiceIsNot) {
    NamedPage("A4");
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    m_chooser.Cancel();
    GetPrintMainWnd()->RunPrintJob(AsDevMode(devMode), kBuiltInPdfPrinterName, kBuiltInPdfPrinterName,
                                   "pdf:", 0.0f, FALSE, 1);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_TRUE(m_window->IsWindowEnabled());

    PrintToPdf(AsDevMode(devMode), Output("missing/folder.pdf"), 1);
    EXPECT_THAT(Shown(), ElementsAre("105 64"));
    EXPECT_TRUE(m_window->IsWindowEnabled());
}

TEST_F(MainWndPrintTest, OffsetsComeFromThePrintersOwnSection) {
    const char* const network = "\\\\srv\\p";
    CFakePrinterSystem::Printer& printer = m_printers.Add(network);
    printer.capabilities.papers.clear();
    WriteProfileInt(PrinterSection(network), "PrintOffsetX", 4950);
    WriteProfileInt(PrinterSection(network), "PrintOffsetY", 0);
    NamedPage("A4");
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kPhoto);
    AsDevMode(devMode)->dmPaperSize = 0;
    GetPrintMainWnd()->RunPrintJob(AsDevMode(devMode), network, "Fake Driver", "fake:/", 0.0f, FALSE, 1);
    EXPECT_FLOAT_EQ(m_window->GetPrintOffsetX(), 49.5f);
    EXPECT_FLOAT_EQ(m_window->GetPrintOffsetY(), 0.0f);
}

// The shown top-level window of the title; null without one.
CWnd* ShownWindowTitled(const char* title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            if (HWND window = WindowOfWidget(widget))
                return CWnd::FromHandle(window);
    return nullptr;
}

// Cancel on "Drucken" while the PDF file is being chosen ends the job: the chooser closes as cancelled,
// the name picked after it is not taken and no file is written, and the main window stays disabled until
// the job returns, with no message.
TEST_F(MainWndPrintTest, CancelOnTheProgressEndsTheJobAndItsFileChoice) {
    struct CancelCase {
        const char* name;
        std::function<void(CWnd& progress)> cancel;
    };
    const CancelCase cases[] = {
        {"Abbrechen", [](CWnd& progress) { ClickAt(progress.GetDlgItem(IDCANCEL), CPoint(5, 5)); }},
        {"Escape", [](CWnd& progress) { TypeKey(&progress, Qt::Key_Escape); }},
    };
    NamedPage("A4");
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = (m_files.Path() + "/" + c.name).GetString();
        std::filesystem::create_directory(folder);
        bool progressShown = false;
        bool progressHidden = false;
        bool enabledUnderTheChooser = true;
        m_chooser.Do([&] {
            CWnd* progress = ShownWindowTitled("Drucken");
            progressShown = progress != nullptr;
            if (!progress)
                return;
            c.cancel(*progress);
            PumpMessages();
            progressHidden = !progress->IsWindowVisible();
            enabledUnderTheChooser = m_window->IsWindowEnabled();
        });
        m_chooser.Pick({CString((folder / "Seite.pdf").c_str())});
        GetPrintMainWnd()->RunPrintJob(AsDevMode(devMode), kBuiltInPdfPrinterName, kBuiltInPdfPrinterName,
                                       "pdf:", 0.0f, FALSE, 1);
        EXPECT_TRUE(progressShown);
        EXPECT_TRUE(progressHidden);
        EXPECT_FALSE(enabledUnderTheChooser) << "the main window came back while the chooser ran";
        ASSERT_FALSE(m_chooser.PickResults().empty());
        EXPECT_FALSE(m_chooser.PickResults().back()) << "the name picked after Cancel was taken";
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a file was written after Cancel";
        EXPECT_TRUE(m_window->IsWindowEnabled()) << "the job's end gives the main window back";
        EXPECT_EQ(nullptr, ShownWindowTitled("Drucken"));
        EXPECT_THAT(Shown(), IsEmpty());
    }
    EXPECT_EQ(2u, m_chooser.PickResults().size());
}

TEST_F(MainWndPrintTest, NormalModeWithoutAPictureEndsSilently) {
    m_services.SetEditMode(FALSE);
    CTemplate* page = new CTemplate;
    page->SetPageSize(CSize(2100, 2970));
    m_window->SetTemplate(page);
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    PrintToPdf(AsDevMode(devMode), Output("none.pdf"), 1);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(m_chooser.Requests(), IsEmpty());
}

// A box of pixels (0xRRGGBB) that pixelAt gives.
PdfRaster BoxOf(const CRect& box, const std::function<unsigned(int x, int y)>& pixelAt) {
    PdfRaster part;
    part.width = box.Width();
    part.height = box.Height();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            part.pixels.push_back(pixelAt(x, y));
    return part;
}

// Normal mode prints the card as the canvas shows it: the clipart with the picture, in list order, so that
// a clipart listed before the frame lies under the picture and one listed after it over the picture.
TEST_F(MainWndPrintTest, NormalModePrintsTheClipartAsTheCanvasShowsIt) {
    m_services.SetEditMode(FALSE);
    ASSERT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
    // The resource manager finds the clipart's files; a green clipart whose right half is transparent.
    const CDSObjMgr library;
    const std::unique_ptr<CPictureInfo> green(CPictureInfo::CreateFilled(CSize(8, 8), RGB(0, 160, 0), 24));
    ASSERT_TRUE(green->WriteBmpFile(File("blatt.bmp")));
    DibBuilder mask(8, 8, 24);
    std::vector<unsigned> halves;
    for (int i = 0; i < 64; ++i)
        halves.push_back(i % 8 < 4 ? 0xFFFFFF : 0x000000);
    mask.Pixels(halves);
    ASSERT_TRUE(std::unique_ptr<CPictureInfo>(PictureOf(mask))->WriteBmpFile(File("blatt.msk")));
    const auto clipart = [this](const CRect& position) {
        auto* entry = new CClipart;
        entry->SetFilePath(File("blatt.bmp"));
        auto* drawn = new CDrawClipart(position, entry);
        drawn->RebuildRotated();
        return drawn;
    };
    // The A5 card: a clipart under the frame's top-left corner, the frame, a clipart over its bottom-right
    // corner and one beside it.
    const CRect cliparts[] = {CRect(40, 40, 540, 540), CRect(1000, 1200, 1440, 1640),
                              CRect(160, 1600, 660, 2040)};
    auto* card = new CTemplate;
    card->SetPageSize(CSize(1480, 2100));
    card->SetOrientation(DMORIENT_PORTRAIT);
    card->SetName("Karte");
    card->InsertObject(clipart(cliparts[0]), -1);
    card->InsertObject(new CDrawRect(CRect(140, 140, 1340, 1500)), -1);
    card->InsertObject(clipart(cliparts[1]), -1);
    card->InsertObject(clipart(cliparts[2]), -1);
    m_window->SetTemplate(card);
    auto* canvas = static_cast<CPreviewWnd*>(m_window->GetPreviewWnd());
    ASSERT_TRUE(canvas->Redraw());

    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    AsDevMode(devMode)->dmPaperSize = DMPAPER_A5;
    PrintToPdf(AsDevMode(devMode), Output("karte.pdf"), 1);
    ASSERT_THAT(Shown(), IsEmpty());
    const CRect pageShown = canvas->ObjectToWindow(CRect(0, 0, 1480, 2100));
    const PdfRaster printed =
        PdfPageRaster(Output("karte.pdf").str(), 1, QSize(pageShown.Width(), pageShown.Height()));
    ASSERT_EQ(printed.width, pageShown.Width());
    CDC* shown = canvas->GetMemoryDC();
    for (const CRect& position : cliparts) {
        SCOPED_TRACE(testing::Message() << "the clipart at " << position.left << ", " << position.top);
        const CRect box = canvas->ObjectToWindow(position);
        const PdfRaster onPaper =
            BoxOf(box, [&](int x, int y) { return printed.At(x - pageShown.left, y - pageShown.top); });
        const PdfRaster onScreen = BoxOf(box, [&](int x, int y) {
            const COLORREF pixel = shown->GetPixel(x, y);
            return static_cast<unsigned>(GetRValue(pixel)) << 16 |
                   static_cast<unsigned>(GetGValue(pixel)) << 8 | GetBValue(pixel);
        });
        EXPECT_LE(BlockDifference(onPaper, onScreen), kSamePage);
    }
}

TEST_F(MainWndPrintTest, PrintCommandClicksAndTheJobSoundsEvenWhenItPrintsNothing) {
    std::filesystem::create_directory(File("Sound").str());
    for (const char* name : {"Sound/tick.wav", "Sound/camera.wav"})
        std::ofstream(File(name).str()) << "RIFF";
    m_services.SetEditMode(FALSE); // and no picture: the job ends after its sound
    const std::unique_ptr<BYTE[]> devMode = DevModeOf(kBuiltInPdfPrinterName);
    for (const BYTE soundOn : {TRUE, FALSE}) {
        SCOPED_TRACE(static_cast<int>(soundOn));
        m_services.SetSound(soundOn, File("Sound"));
        RecordingPrintSound sound;
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(2024, BN_CLICKED), 0);
        GetPrintMainWnd()->RunPrintJob(AsDevMode(devMode), kBuiltInPdfPrinterName, kBuiltInPdfPrinterName,
                                       "pdf:", 0.0f, FALSE, 1);
        if (soundOn)
            EXPECT_THAT(sound.played, ElementsAre("tick.wav", "camera.wav"));
        else
            EXPECT_THAT(sound.played, IsEmpty());
    }
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(m_chooser.Requests(), IsEmpty());
}

TEST_F(MainWndPrintTest, PrintCommandShowsTheHintUntilItIsTurnedOff) {
    WriteProfileInt("Settings", "PrintMsg", 0);
    int hints = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&hints] {
        auto* hint = dynamic_cast<CPrintMsgDlg*>(CWnd::GetActiveWindow());
        if (!hint)
            return;
        ++hints;
        hint->CheckDlgButton(1006, BST_CHECKED);
        hint->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    answer.start(10);
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(2024, BN_CLICKED), 0);
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(2024, BN_CLICKED), 0);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(GetProfileInt("Settings", "PrintMsg", 0), 1u);
}

} // namespace
