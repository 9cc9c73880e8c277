// Every shipped template, with a photo in its frames, a text and cliparts turned by 0, 30, 45 and 90
// degrees, two of them wider than tall, shows one page on the canvas, on paper (the built-in PDF printer,
// read back by pdftoppm), in the exported picture, in the mail's picture, in the web page's picture of the
// whole page and in the web page of the page's objects laid out as a browser lays it: each has the shape of
// the canvas's page and, scaled to it, differs from it by no more than the road's block difference. So does
// a normal-mode page under a mat of the "Rahmen" album, and one whose photo the move pad shifted, zoomed and
// turned.

#include "app/EffectsDialogs.h"
#include "app/VellumcraftApp.h"
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "library/DSObjMgr.h"
#include "library/LibrarySetup.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "output/PrintMainWnd.h"
#include "output/PrinterDevMode.h"
#include "page/DrawClipart.h"
#include "page/DrawText.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "page/TemplateList.h"
#include "platform/base/AppServices.h"
#include "platform/base/Arrays.h"
#include "platform/base/Module.h"
#include "platform/print/Spooler.h"
#include "tests/app/FakeEffectsDialogs.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/app/PageLikeness.h"
#include "tests/image/DibBuilder.h"
#include "tests/page/FakeCanvasHost.h"
#include "tests/support/ChoosingMenuPresenter.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"
#include "tests/support/WebPageLayout.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kTemplates = VC_PROGRAM_DIR "/library/Vorlagen/";
constexpr int kAcross = 2;
constexpr int kStanding = 1;
constexpr UINT kMovePadButton = 2088;

// The move pad's keys as a user presses them, in this order, with the pad's steps of 15 pixels, 10 percent
// and 15 degrees.
struct PadPresses {
    int right = 0;
    int down = 0;
    int zoomIn = 0;
    int zoomOut = 0;
    int turnLeft = 0;
    bool Any() const { return right + down + zoomIn + zoomOut + turnLeft != 0; }
};

struct OutputsCase {
    const char* name;
    const char* file;
    bool turned; // shown the other way than it ships
    bool editMode;
    bool positionDialog; // the 45-degree clipart turned by the position dialog, the canvas taken right after
    const char* mat = nullptr; // normal mode: a mat of the shipped "Rahmen" album, by file name
    PadPresses pad = {};
    const char* stencil = nullptr; // normal mode: a stencil of the shipped "Schablonen" album, by file name
};

// The templates of one mode, each both ways round, the turned ones alternating between the modes.
std::vector<OutputsCase> Cases(bool editMode) {
    const std::vector<std::pair<const char*, const char*>> templates = {
        {"A4Hoch", "a4_hoch_ein_bild.tpl"},           {"A4Quer", "a4_quer_ein_bild.tpl"},
        {"Randlos10x15", "10x15_randlos.tpl"},        {"MitRand13x18", "13x18_mit_rand.tpl"},
        {"ZweiBilder", "a4_zwei_bilder.tpl"},         {"VierBilder", "a4_vier_bilder.tpl"},
        {"SechsBilder", "a4_sechs_bilder.tpl"},       {"Mosaik", "a4_mosaik.tpl"},
        {"PostkarteA6", "postkarte_a6.tpl"},          {"GlueckwunschkarteA5", "glueckwunschkarte_a5.tpl"},
        {"EinladungA5Quer", "einladung_a5_quer.tpl"}, {"WeihnachtskarteA6", "weihnachtskarte_a6.tpl"},
    };
    // The names outlive the cases, which keep pointers to them.
    static std::vector<std::string> names[2];
    std::vector<std::string>& own = names[editMode ? 1 : 0];
    own.clear();
    own.reserve(templates.size() + 1);
    std::vector<OutputsCase> cases;
    for (size_t i = 0; i < templates.size(); ++i) {
        const bool turned = editMode == (i % 2 == 1);
        own.push_back(std::string(templates[i].first) + (turned ? "Gedreht" : ""));
        cases.push_back({own.back().c_str(), templates[i].second, turned, editMode, false});
    }
    if (editMode) {
        own.emplace_back("PostkarteA6NachDemPositionsdialog");
        cases.push_back({own.back().c_str(), "postkarte_a6.tpl", false, true, true});
    }
    return cases;
}

// Normal-mode pages under a mat and with the photo moved by the move pad: every template with round corners
// or an oval frame under the oval mat, which turns only rectangles oval; one under a rectangular mat; and the
// default A4 page's photo shifted, zoomed and turned, once through a stencil.
std::vector<OutputsCase> MattedAndMovedCases() {
    constexpr const char* kOvalMat = "ovales_passepartout.jpg";
    constexpr const char* kWoodMat = "holzrahmen.jpg";
    const auto matted = [](const char* name, const char* file, const char* mat) {
        return OutputsCase{name, file, false, false, false, mat, {}};
    };
    const auto moved = [](const char* name, PadPresses pad, const char* stencil = nullptr) {
        return OutputsCase{name, "a4_hoch_ein_bild.tpl", false, false, false, nullptr, pad, stencil};
    };
    return {
        matted("VierBilderOvalerRahmen", "a4_vier_bilder.tpl", kOvalMat),
        matted("MosaikOvalerRahmen", "a4_mosaik.tpl", kOvalMat),
        matted("GlueckwunschkarteA5OvalerRahmen", "glueckwunschkarte_a5.tpl", kOvalMat),
        matted("EinladungA5QuerOvalerRahmen", "einladung_a5_quer.tpl", kOvalMat),
        matted("WeihnachtskarteA6OvalerRahmen", "weihnachtskarte_a6.tpl", kOvalMat),
        matted("A4HochOvalerRahmen", "a4_hoch_ein_bild.tpl", kOvalMat),
        matted("VierBilderHolzrahmen", "a4_vier_bilder.tpl", kWoodMat),
        moved("A4HochNachUntenVerschoben", {.down = 2}),
        moved("A4HochVergroessert", {.zoomIn = 2}),
        moved("A4HochVerkleinert", {.zoomOut = 2}),
        moved("A4HochGedreht", {.turnLeft = 1}),
        moved("A4HochVerschobenVergroessertGedreht", {.right = 2, .down = 1, .zoomIn = 1, .turnLeft = 1}),
        moved("A4HochSchabloneVerschobenVergroessert", {.down = 2, .zoomIn = 2}, "herz.png"),
    };
}

// A clipart of colour bands across its picture, opaque but for a transparent band at its bottom.
CDrawClipart* BandedClipart(const CRect& position, int rotation) {
    constexpr int kSide = 12;
    DibBuilder picture(kSide, kSide, 24);
    DibBuilder mask(kSide, kSide, 24);
    std::vector<unsigned> colours, opaque;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool seen = y < kSide * 5 / 6;
            // White where the mask is black: the pair's picture is white where it is transparent.
            colours.push_back(!seen               ? 0xFFFFFF
                              : x < kSide / 3     ? 0xD02020
                              : x < 2 * kSide / 3 ? 0x20A040
                                                  : 0x2040D0);
            opaque.push_back(seen ? 0xFFFFFF : 0x000000);
        }
    }
    picture.Pixels(colours);
    mask.Pixels(opaque);
    auto* entry = new CClipart;
    entry->GetPicturePair().SetImage(PictureOf(picture));
    entry->GetPicturePair().SetMask(PictureOf(mask));
    auto* clipart = new CDrawClipart(position, entry);
    clipart->SetRotation(rotation);
    clipart->UpdateRotated();
    return clipart;
}

class PageOutputsTest : public MainWndPageTest, public ::testing::WithParamInterface<OutputsCase> {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            m_previousDataHome = previous;
        setenv("XDG_DATA_HOME", (m_library.Path() + "/share").GetString(), 1);
        MainWndPageTest::SetUp();
        SetProgramFolderForTesting(VC_PROGRAM_DIR);
        ASSERT_TRUE(PrepareLibrarySettings());
        m_manager = std::make_unique<CDSObjMgr>();
        m_manager->LoadInstallSettings();
        m_programCodecs.LoadPlugins();
        // The photo: four colour quarters, wider than tall, so that a squeezed or moved one shows.
        DibBuilder photo(48, 32, 24);
        std::vector<unsigned> quarters;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                quarters.push_back(y < 16 ? (x < 24 ? 0xE0C020 : 0x3060C0) : (x < 24 ? 0x20A0A0 : 0x802040));
        photo.Pixels(quarters);
        ASSERT_TRUE(std::unique_ptr<CPictureInfo>(PictureOf(photo))->WriteBmpFile(File("foto.bmp")));
        // The moved photo: the quarters under a dark band across its top six rows, so that a zoom, which
        // grows the photo evenly on every side, moves an edge inside the frame.
        for (size_t i = 0; i < 48 * 6; ++i)
            quarters[i] = 0x202060;
        photo.Pixels(quarters);
        ASSERT_TRUE(std::unique_ptr<CPictureInfo>(PictureOf(photo))->WriteBmpFile(File("baender.bmp")));
    }
    void TearDown() override {
        MainWndPageTest::TearDown();
        m_manager.reset();
        SetProgramFolderForTesting("");
        if (m_previousDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
    }

    CPreviewWnd* Canvas() const { return static_cast<CPreviewWnd*>(m_window->GetPreviewWnd()); }

    // The shipped template as the row shows it, with the photo in its frames and the added objects, made
    // the window's page. Returns the 45-degree clipart, unturned when the position dialog is to turn it.
    CDrawClipart* ShowPage(const OutputsCase& c) {
        auto shipped = std::make_unique<CTemplate>();
        EXPECT_EQ(ReadTemplateFile((kTemplates + c.file).c_str(), *shipped), TemplateFileRead::kRead);
        if (c.turned)
            shipped->SetOrientation(shipped->GetOrientation() == kStanding ? kAcross : kStanding);
        const CSize stored = shipped->GetPageSize();
        const CSize extent = shipped->GetOrientation() == kStanding ? stored : CSize(stored.cy, stored.cx);
        const int side = std::min(extent.cx, extent.cy);
        const int margin = side / 20;
        // A clipart wider than tall at the top right and a turned one at the bottom right, both beyond the
        // frames, which keep 8 mm or more from the edges; two small ones turned and unturned between, and a
        // wide one at the left turned a quarter, standing taller than wide.
        shipped->InsertObject(
            BandedClipart(CRect(extent.cx - side / 3 - 10, 10, extent.cx - 10, 10 + side / 9), 0), -1);
        shipped->InsertObject(
            BandedClipart(CRect(extent.cx * 2 / 5, extent.cy * 9 / 20, extent.cx * 2 / 5 + side / 8,
                                extent.cy * 9 / 20 + side / 8),
                          0),
            -1);
        shipped->InsertObject(BandedClipart(CRect(extent.cx / 5, extent.cy * 13 / 20,
                                                  extent.cx / 5 + side / 8, extent.cy * 13 / 20 + side / 8),
                                            300),
                              -1);
        shipped->InsertObject(BandedClipart(CRect(extent.cx / 20, extent.cy * 3 / 10,
                                                  extent.cx / 20 + side / 4, extent.cy * 3 / 10 + side / 12),
                                            900),
                              -1);
        auto* turned = BandedClipart(CRect(extent.cx - side / 5 - margin, extent.cy - side / 5 - margin,
                                           extent.cx - margin, extent.cy - margin),
                                     c.positionDialog ? 0 : 450);
        shipped->InsertObject(turned, -1);

        m_services.SetEditMode(c.editMode ? TRUE : FALSE);
        EXPECT_TRUE(m_window->AddPicturesToPage(File(c.pad.Any() ? "baender.bmp" : "foto.bmp")));
        if (!c.editMode) {
            m_window->SetTemplate(shipped.release());
            if (c.mat)
                m_window->SetMat(Shipped<CMat>("Rahmen", c.mat));
            if (c.stencil)
                m_window->SetStencil(Shipped<CStencil>("Schablonen", c.stencil));
            return turned;
        }
        std::unique_ptr<CTemplate> page(
            shipped->FillWithPicture(m_window->GetWorkBitmap(), nullptr, nullptr, false));
        // The copy keeps the objects' order: the turned clipart is its last.
        auto* turnedCopy = static_cast<CDrawClipart*>(page->GetObjectAt(page->GetObjectCount() - 1));
        auto* text =
            new CDrawText(CRect(extent.cx / 20, extent.cy * 17 / 20, extent.cx / 2, extent.cy * 19 / 20),
                          "Grüße vom Rhein");
        text->SetTemplate(page.get());
        page->InsertObject(text, -1);
        m_window->SetTemplate(page.release());
        return turnedCopy;
    }

    // An entry of a shipped album, a mat or a stencil, loaded as the category panel hands it over.
    template <class Entry>
    static Entry* Shipped(const char* folder, const char* file) {
        auto* entry = new Entry;
        entry->SetFilePath(CString(VC_PROGRAM_DIR "/library/") + folder + "/" + file);
        EXPECT_TRUE(entry->LoadData()) << file;
        return entry;
    }

    // The move pad opened by its button and its keys pressed, with the pad's steps set as a user types
    // them into its fields; closed with its OK.
    void PressPadKeys(const PadPresses& pad) {
        CVellumcraftApp app; // the pad's steps are the program's
        SetAppServices(&m_services);
        app.SetShiftStep(15);
        app.SetZoomStep(10);
        app.SetRotateStep(150);
        m_dialogs.movePad = [&pad](IMovePadOwner& owner) {
            const std::pair<int, void (IMovePadOwner::*)()> presses[] = {
                {pad.right, &IMovePadOwner::IncreasePictureOffsetX},
                {pad.down, &IMovePadOwner::IncreasePictureOffsetY},
                {pad.zoomIn, &IMovePadOwner::IncreasePictureZoom},
                {pad.zoomOut, &IMovePadOwner::DecreasePictureZoom},
                {pad.turnLeft, &IMovePadOwner::IncreasePictureRotation},
            };
            for (const auto& [count, key] : presses)
                for (int i = 0; i < count; ++i)
                    (owner.*key)();
            return IDOK;
        };
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(kMovePadButton, BN_CLICKED), 0);
        PumpMessages();
        const CWorkBitmap& moved = *m_window->GetWorkBitmap();
        ASSERT_EQ(moved.shiftX, 15 * pad.right);
        ASSERT_EQ(moved.shiftY, 15 * pad.down);
        ASSERT_EQ(moved.zoom, 100 + 10 * (pad.zoomIn - pad.zoomOut));
        ASSERT_EQ(moved.rotation, 150 * pad.turnLeft);
    }

    // The clipart is selected by a click and turned by 45 degrees through its context menu's position
    // dialog.
    void TurnByThePositionDialog(CDrawClipart* clipart) {
        const CRect box = clipart->GetPosition();
        const CPoint centre = Canvas()->ObjectToWindow(box).CenterPoint();
        ClickAt(Canvas(), centre);
        PumpMessages();
        m_pageDialogs.m_position = {box.Width(), box.Height(), box.left, box.top, 45.0};
        m_menus.m_choice = kCmdPosition;
        ClickAt(Canvas(), centre, Qt::RightButton);
        PumpMessages();
        ASSERT_EQ(clipart->GetRotation(), 450);
    }

    // The page printed by the built-in PDF printer on paper of the page's own size.
    CString PrintToPdf() {
        const CTemplate* page = GetPrintMainWnd()->GetPrintTemplate();
        DEVMODE* devMode = nullptr;
        GetPrinterDevMode(kBuiltInPdfPrinterName, kBuiltInPdfPrinterName, devMode);
        std::unique_ptr<BYTE[]> block(reinterpret_cast<BYTE*>(devMode));
        devMode->dmPaperSize = 0;
        devMode->dmPaperWidth = static_cast<SHORT>(page->GetPageSize().cx);
        devMode->dmPaperLength = static_cast<SHORT>(page->GetPageSize().cy);
        devMode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
        const CString path = File("seite.pdf");
        m_chooser.Pick({path});
        GetPrintMainWnd()->RunPrintJob(devMode, kBuiltInPdfPrinterName, kBuiltInPdfPrinterName, "pdf:", 0.0f,
                                       FALSE, 1);
        return path;
    }

    // The web page of the whole page: its one picture, as a browser shows it.
    CString WebPage() {
        CStringArray files;
        EXPECT_TRUE(Canvas()->ExportHtmlImage(File("netz.htm"), files));
        return File("netz.jpg");
    }

    // The web page of the page's objects at the canvas's width, as a browser lays it out.
    CString ObjectsWebPage(QSize shown) {
        CStringArray files;
        EXPECT_TRUE(Canvas()->ExportHtml(File("objekte.htm"), files, shown.width(), RGB(255, 255, 255)));
        QFile html(File("objekte.htm").GetString());
        EXPECT_TRUE(html.open(QIODevice::ReadOnly));
        const std::string text = html.readAll().toStdString();
        EXPECT_EQ(PlacedImages(text).size(), static_cast<size_t>(files.GetSize()))
            << "a div for every picture";
        EXPECT_TRUE(ComposeWebPage(m_files.Path(), text, shown, "objekte.bmp"));
        return File("objekte.bmp");
    }

    TempFolder m_library;
    std::string m_previousDataHome;
    std::unique_ptr<CDSObjMgr> m_manager;
    CExtMgr m_programCodecs{VC_PROGRAM_DIR}; // the current manager while it lives
    FakePageDialogs m_pageDialogs;
    ChoosingMenuPresenter m_menus;
    ScriptedFileChooser m_chooser;
    FakeEffectsDialogs m_dialogs;
};

// The rendering's shape is the canvas page's within a pixel: scaled to the canvas's width, its height is
// the canvas's, give or take a pixel and the rendering's own rounding to whole units (pixels, or the PDF
// writer's whole points), one of them at the canvas's scale.
void ExpectShape(const char* what, QSizeF rendering, QSize shown) {
    ASSERT_GT(rendering.height(), 0.0) << what;
    const double ownRounding = shown.height() / rendering.height();
    EXPECT_NEAR(rendering.height() * shown.width() / rendering.width(), shown.height(), 1.0 + ownRounding)
        << what << " of " << rendering.width() << " x " << rendering.height() << " against the canvas's "
        << shown.width() << " x " << shown.height();
}

TEST_P(PageOutputsTest, EveryOutputShowsTheCanvassPage) {
    const OutputsCase& c = GetParam();
    CDrawClipart* turned = ShowPage(c);
    ASSERT_NE(turned, nullptr);
    ASSERT_TRUE(Canvas()->Redraw());
    if (c.positionDialog)
        TurnByThePositionDialog(turned);
    if (c.pad.Any()) {
        PressPadKeys(c.pad);
        ASSERT_TRUE(Canvas()->Redraw());
    }
    const PdfRaster canvas = CanvasPage(*Canvas());
    const QSize shown(canvas.width, canvas.height);
    ASSERT_GT(shown.width(), 100);

    const CString pdf = PrintToPdf();
    const std::vector<QSizeF> sheets = PdfPageSizes(pdf.str());
    ASSERT_EQ(sheets.size(), 1u) << "one printed page";
    ExpectShape("the sheet", sheets[0], shown);
    EXPECT_LE(BlockDifference(PdfPageRaster(pdf.str(), 1, shown), canvas), kSamePage) << "on paper";

    const OwnedPicture exported(m_window->RenderPagePicture());
    ASSERT_NE(exported, nullptr);
    ExpectShape("the exported picture", QSizeF(exported->GetWidth(), exported->GetHeight()), shown);
    ASSERT_TRUE(exported->WriteBmpFile(File("bild.bmp")));
    EXPECT_LE(BlockDifference(PictureFileAt(File("bild.bmp"), shown), canvas), kSamePage) << "exported";

    ASSERT_TRUE(m_window->SavePageImageScaled(File("mail.jpg"), 100));
    const OwnedPicture mailed(m_window->RenderPagePictureScaled(100));
    ASSERT_NE(mailed, nullptr);
    ExpectShape("the mail's picture", QSizeF(mailed->GetWidth(), mailed->GetHeight()), shown);
    EXPECT_LE(BlockDifference(PictureFileAt(File("mail.jpg"), shown), canvas), kSamePage) << "mailed";

    EXPECT_LE(BlockDifference(PictureFileAt(WebPage(), shown), canvas), kSamePage) << "on the web page";
    // The main window offers the web page of the objects in edit mode only.
    if (c.editMode)
        EXPECT_LE(BlockDifference(PictureFileAt(ObjectsWebPage(shown), shown), canvas), kSamePage)
            << "on the web page of the objects";
}

// A suite for each mode, so that the two run side by side.
INSTANTIATE_TEST_SUITE_P(EditMode, PageOutputsTest, ::testing::ValuesIn(Cases(true)),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(NormalMode, PageOutputsTest, ::testing::ValuesIn(Cases(false)),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(NormalModeMattedAndMoved, PageOutputsTest,
                         ::testing::ValuesIn(MattedAndMovedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
