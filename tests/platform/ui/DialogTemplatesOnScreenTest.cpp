// Every dialog template of the program's language module on a real screen (run under an X server): the
// dialog opens (a page inside its sheet, a child form inside a frame), and each control that shows must
// show on the screen as it renders itself, outside the controls that lie above it. A group box above a
// control covers only its frame and caption. A dialog its template draws must show something: neither its
// picture nor what shows of a control may be of one colour. Every text a control draws (static texts,
// button labels, and in lists and combo boxes a worst-case item in the control's font, bold and italic)
// must show whole: drawn again unclipped, no glyph pixel may lie outside what the control shows of it.
// With VC_DIALOG_SHOTS set to a folder, the picture of each dialog its template draws is saved there as
// the screen shows it; the dialogs their classes draw, wholly or in part, are pictured by the program's
// own sweep (tests/app/modal_windows_x11.py).

#include "platform/base/AppServices.h"
#include "platform/base/DialogTemplate.h"
#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DcTextInk.h"
#include "platform/gdi/QtInterop.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxState.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WindowInternals.h"
#include "tests/support/TextSweep.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum class Host {
    Window, // a popup of its own
    Page,   // a property page inside its sheet
    Form,   // a child form inside a frame of the template's size
};

enum class Look {
    Template, // the template's controls draw the dialog
    Class,    // its class draws it or some of its controls (a skin, colour swatches, previews): the template
              // alone shows blanks there, and the program's sweep takes its picture
};

struct TemplateRow {
    const char* file;
    UINT id;
    Host host;
    std::vector<UINT> sheetPages; // the sheet's pages, the row's among them
    Look look = Look::Template;
};

void PrintTo(const TemplateRow& row, std::ostream* out) {
    *out << row.file;
}

// One row per file under lang/deu/dialogs.
const std::vector<TemplateRow> kRows = {
    {"100-about", 100, Host::Window, {}, Look::Class},
    {"102-effects", 102, Host::Window, {}, Look::Class},
    {"108-save-picture", 108, Host::Form, {}},
    {"112-resource-manager", 112, Host::Page, {112}, Look::Class},
    {"134-object-position", 134, Host::Window, {}},
    {"156-album", 156, Host::Window, {}, Look::Class},
    {"157-find-photo", 157, Host::Window, {}},
    {"158-sort-album", 158, Host::Window, {}},
    {"164-print-album", 164, Host::Window, {}},
    {"174-progress", 174, Host::Window, {}},
    {"201-save-project", 201, Host::Window, {}},
    {"232-settings", 232, Host::Window, {}, Look::Class},
    {"267-template-info", 267, Host::Window, {}},
    {"269-photo-info", 269, Host::Window, {}},
    {"270-splash", 270, Host::Window, {}, Look::Class},
    {"326-add-album", 326, Host::Window, {}},
    {"332-two-colours", 332, Host::Window, {}, Look::Class},
    {"374-print", 374, Host::Window, {}},
    {"388-busy", 388, Host::Window, {}},
    {"415-printer-calibration", 415, Host::Window, {}},
    {"416-move-pad", 416, Host::Window, {}, Look::Class},
    {"417-tool-panel", 417, Host::Window, {}, Look::Class},
    {"418-font-properties", 418, Host::Window, {}, Look::Class},
    {"424-browse-file", 424, Host::Window, {}},
    {"435-file-comments", 435, Host::Window, {}},
    {"473-delete-pictures", 473, Host::Window, {}},
    {"474-print-hint", 474, Host::Window, {}},
    {"512-html-save", 512, Host::Form, {}},
    {"596-resource-info", 596, Host::Window, {}},
    {"600-mail-settings", 600, Host::Window, {}},
    {"6010-browse-settings", 6010, Host::Window, {}, Look::Class},
    {"6039-mail-preview", 6039, Host::Page, {6040, 6039}},
    {"6040-send-mail", 6040, Host::Page, {6040, 6039}},
    {"656-print-progress", 656, Host::Window, {}},
    {"684-choose-paper", 684, Host::Window, {}},
    {"685-page-mappings", 685, Host::Window, {}},
    {"7010-scanner-panel", 7010, Host::Window, {}},
    {"7011-camera-panel", 7011, Host::Window, {}},
    {"7110-internet-panel", 7110, Host::Window, {}, Look::Class},
    {"7130-print-setup", 7130, Host::Window, {}},
    {"7131-printer-properties", 7131, Host::Window, {}},
    {"718-album-properties", 718, Host::Form, {}},
    {"719-object-properties", 719, Host::Form, {}},
    {"7300-driver-wait", 7300, Host::Window, {}},
};

QRect ScreenRect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Whether a lies above b on the screen: Qt stacks each widget's children in their list's order, the last
// on top. A window is neither above nor below its own ancestors and descendants.
bool IsAbove(const QWidget* a, const QWidget* b) {
    std::vector<const QWidget*> chainA;
    std::vector<const QWidget*> chainB;
    for (const QWidget* w = a; w; w = w->parentWidget())
        chainA.insert(chainA.begin(), w);
    for (const QWidget* w = b; w; w = w->parentWidget())
        chainB.insert(chainB.begin(), w);
    size_t split = 0;
    while (split < chainA.size() && split < chainB.size() && chainA[split] == chainB[split])
        ++split;
    if (split == 0 || split == chainA.size() || split == chainB.size())
        return false;
    const QObjectList& siblings = chainA[split - 1]->children();
    return siblings.indexOf(chainA[split]) > siblings.indexOf(chainB[split]);
}

bool IsGroupBox(HWND window) {
    return window->windowClass == &kButtonClass && (window->style & BS_TYPEMASK) == BS_GROUPBOX;
}

// What a control covers of the screen below it: a group box its caption's line and a thin frame.
QRegion Cover(HWND window) {
    const QWidget* widget = WidgetOf(window);
    const QRect place = ScreenRect(widget);
    if (!IsGroupBox(window))
        return widget->mask().isEmpty() ? QRegion(place) : widget->mask().translated(place.topLeft());
    constexpr int kFrame = 3;
    const int caption = QFontMetrics(FontToQFont(window->font)).height() + 1;
    QRegion cover(place.left(), place.top(), place.width(), caption);
    cover += QRect(place.left(), place.top(), kFrame, place.height());
    cover += QRect(place.right() - kFrame + 1, place.top(), kFrame, place.height());
    cover += QRect(place.left(), place.bottom() - kFrame + 1, place.width(), kFrame);
    return cover;
}

QImage ScreenPicture(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Waits until the window has painted and the screen shows it the same on two looks in a row; the deadline
// lies far above what a loaded machine takes.
QImage SettledPicture(const QRect& area) {
    QImage previous;
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    while (!deadline.hasExpired()) {
        PumpMessages();
        QTest::qWait(50);
        QImage current = ScreenPicture(area);
        if (current == previous)
            return current;
        previous = std::move(current);
    }
    return previous;
}

// A shown control and what shows of it on the screen: its place (or its mask) inside the frame, less what
// the controls above it cover.
using ShownPart = std::pair<HWND, QRegion>;

std::vector<ShownPart> ShownParts(HWND dialog, const QRect& frame) {
    std::vector<HWND> shown;
    CollectShown(dialog, shown);
    std::vector<ShownPart> parts;
    for (HWND control : shown) {
        const QWidget* widget = WidgetOf(control);
        const QRect place = ScreenRect(widget);
        QRegion part = widget->mask().isEmpty() ? QRegion(place) : widget->mask().translated(place.topLeft());
        part &= frame;
        for (HWND other : shown) {
            if (other != control && IsAbove(WidgetOf(other), widget))
                part -= Cover(other);
        }
        parts.emplace_back(control, part);
    }
    return parts;
}

// Whether the region's pixels of the picture are all of one colour; a region of one pixel has no second
// to differ from, and is not counted.
bool OneColour(const QImage& picture, const QRegion& region) {
    int pixels = 0;
    QRgb first = 0;
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb colour = picture.pixel(x, y) & 0xFFFFFF;
                if (pixels++ == 0)
                    first = colour;
                else if (colour != first)
                    return false;
            }
        }
    }
    return pixels > 1;
}

// A text still to come with no frame of its own (a static its owner fills at run time, a combo box's edit
// field): in a template it shows one colour.
bool IsTextToCome(HWND window) {
    const DWORD type = window->style & SS_TYPEMASK;
    const bool staticText =
        window->windowClass == &kStaticClass &&
        (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP);
    const bool unframed = !(window->style & (WS_BORDER | SS_SUNKEN));
    return (staticText || window->windowClass == &kEditClass) && unframed &&
           CWnd::FromHandle(window)->GetWindowTextLength() == 0;
}

// Where the dialog's picture shows nothing: the whole of it in one colour, or a control of which all that
// shows is one colour (a blank where a button, a field or a text belongs).
std::string FlatPlaces(const QImage& screen, const QRect& frame, const std::vector<ShownPart>& parts) {
    std::string flat;
    if (OneColour(screen, QRegion(screen.rect())))
        flat += "the picture is one colour\n";
    for (const auto& [control, part] : parts) {
        if (!IsTextToCome(control) && OneColour(screen, part.translated(-frame.topLeft())))
            flat += Describe(control) + ": shows one colour\n";
    }
    return flat;
}

// An item every list filled at run time must show whole: capital umlauts' dots and descenders.
constexpr const char* kWorstCaseItem = "ÄÖÜ gjpqy";

// Puts the worst-case item into a list, a tree or a combo box (chosen, so that its field shows it);
// false for other controls.
bool AddWorstCaseItem(HWND control) {
    CWnd* window = CWnd::FromHandle(control);
    char text[32];
    std::strcpy(text, kWorstCaseItem);
    if (control->windowClass == &kComboBoxClass) {
        window->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        window->SendMessage(CB_SETCURSEL, 0, 0);
        return true;
    }
    if (control->windowClass == &kListViewClass) {
        LVCOLUMN column{LVCF_WIDTH | LVCF_TEXT, 0, WidgetOf(control)->width(), text, 0, 0};
        window->SendMessage(LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
        LVITEM item{LVIF_TEXT, 0, 0, 0, 0, text, 0, 0, 0};
        window->SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        return true;
    }
    if (control->windowClass == &kTreeViewClass) {
        TVINSERTSTRUCT insert{TVI_ROOT, TVI_LAST, {}};
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = text;
        window->SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert));
        return true;
    }
    return false;
}

// The worst-case item in the control's font, bold and italic: in the control and in a combo box's
// open list.
std::string CutWorstCaseItems(HWND control) {
    const HFONT own = control->font ? control->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT shape{};
    ::GetObject(own, sizeof(shape), &shape);
    const bool ownerDrawn = control->windowClass == &kComboBoxClass && IsOwnerDrawn(control);
    std::string cuts;
    int shown = 0;
    const TextInkWatch seen(
        [&](const TextInk& ink) { shown += ink.text == QString::fromUtf8(kWorstCaseItem); });
    for (const auto& [name, bold, italic] : {std::tuple{"", false, false}, std::tuple{" bold", true, false},
                                             std::tuple{" italic", false, true}}) {
        LOGFONT variant = shape;
        variant.lfWeight = bold ? FW_BOLD : shape.lfWeight;
        variant.lfItalic = italic ? TRUE : shape.lfItalic;
        CFont font;
        font.CreateFontIndirect(&variant);
        CWnd* window = CWnd::FromHandle(control);
        window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
        const std::string described = Describe(control) + std::string(name);
        const int before = shown;
        cuts += CutTexts(control, described);
        if (control->windowClass == &kComboBoxClass)
            cuts += CutTextsOfOpenList(control, described);
        // Lists their owners draw show nothing here; every other list shows the item.
        if (shown == before && !ownerDrawn)
            cuts += described + ": the item does not show\n";
        window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(own), FALSE);
    }
    return cuts;
}

// Every shown control's texts, lists and combo boxes with the worst-case item.
std::string CutTextsOfControls(HWND dialog) {
    SettledPicture(ScreenRect(WidgetOf(dialog)));
    std::vector<HWND> shown;
    CollectShown(dialog, shown);
    std::string cuts;
    for (HWND control : shown)
        cuts += AddWorstCaseItem(control) ? CutWorstCaseItems(control) : CutTexts(control, Describe(control));
    return cuts;
}

// Opens the row's dialog as the program shows it and hands look the window that holds it.
void WithShownTemplate(const TemplateRow& row, HMODULE resources, const std::function<void(HWND)>& look) {
    switch (row.host) {
    case Host::Window: {
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(row.id, nullptr));
        dialog.ShowWindow(SW_SHOW);
        look(dialog.m_hWnd);
        dialog.DestroyWindow();
        break;
    }
    case Host::Form: {
        DialogTemplate formTemplate;
        ASSERT_TRUE(LoadDialogTemplate(resources, row.id, formTemplate));
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, 100, 100, formTemplate.size.cx,
                                   formTemplate.size.cy, nullptr, nullptr));
        CDialog form;
        ASSERT_TRUE(form.Create(row.id, &frame));
        form.MoveWindow(0, 0, formTemplate.size.cx, formTemplate.size.cy);
        form.ShowWindow(SW_SHOW);
        frame.ShowWindow(SW_SHOW);
        look(frame.m_hWnd);
        frame.DestroyWindow();
        break;
    }
    case Host::Page: {
        std::vector<std::unique_ptr<CPropertyPage>> pages;
        CPropertySheet sheet("Seiten", nullptr);
        for (UINT page : row.sheetPages) {
            pages.push_back(std::make_unique<CPropertyPage>(page));
            sheet.AddPage(pages.back().get());
        }
        const auto shown = std::find(row.sheetPages.begin(), row.sheetPages.end(), row.id);
        sheet.SetActivePage(static_cast<int>(shown - row.sheetPages.begin()));
        QTimer::singleShot(0, [&] {
            look(sheet.m_hWnd);
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
        break;
    }
    }
}

class DialogTemplatesOnScreenTest : public UiTest, public ::testing::WithParamInterface<TemplateRow> {
protected:
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        // A steady text cursor: the screen and a control's own rendering may not catch it blinking apart.
        QApplication::setCursorFlashTime(0);
        QCursor::setPos(0, 0);
        s_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        s_texts = LoadLibrary(VC_PROGRAM_DIR "/qz_txt.deu");
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_texts);
        FreeLibrary(s_resources);
    }
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        ASSERT_NE(s_texts, nullptr);
        AfxSetResourceHandle(s_resources);
        SetAppServices(&m_services);
    }
    void TearDown() override {
        UiTest::TearDown();
        SetAppServices(nullptr);
        AfxSetResourceHandle(nullptr);
    }

    // Each shown control against its own rendering, one line per control that differs; and in a dialog its
    // template draws, each place that shows nothing. The picture of such a dialog is saved.
    static std::string CompareControls(HWND dialog, const TemplateRow& row) {
        const QRect frame = ScreenRect(WidgetOf(dialog));
        const QImage screen = SettledPicture(frame);
        const std::vector<ShownPart> parts = ShownParts(dialog, frame);
        std::ostringstream differences;
        for (const auto& [control, compared] : parts) {
            QWidget* widget = WidgetOf(control);
            const QRect place = ScreenRect(widget);
            // The control's own rendering, without a background of its own: where it is not opaque (the
            // rounded corners of Qt's frames) the screen shows it blended with what lies below, and only
            // its opaque pixels are compared.
            QImage own(widget->size(), QImage::Format_ARGB32_Premultiplied);
            own.fill(Qt::transparent);
            widget->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
            own = own.convertToFormat(QImage::Format_ARGB32);
            int differing = 0;
            for (const QRect& rect : compared) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    for (int x = rect.left(); x <= rect.right(); ++x) {
                        const QRgb rendered = own.pixel(x - place.left(), y - place.top());
                        const QRgb onScreen = screen.pixel(x - frame.left(), y - frame.top());
                        differing +=
                            qAlpha(rendered) == 255 && (onScreen & 0xFFFFFF) != (rendered & 0xFFFFFF);
                    }
                }
            }
            if (differing)
                differences << Describe(control) << ": " << differing << " pixels differ\n";
        }
        if (row.look == Look::Class)
            return differences.str();
        SavePicture(screen, row.file);
        return differences.str() + FlatPlaces(screen, frame, parts);
    }

    static void SavePicture(const QImage& picture, const CString& name) {
        const QByteArray folder = qgetenv("VC_DIALOG_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        picture.save(QString::fromLocal8Bit(folder) + "/" + QString::fromUtf8(name.GetString()) + ".png");
    }

    static HMODULE s_resources;
    static HMODULE s_texts;
    CLanguageModuleServices m_services{s_texts};
};

HMODULE DialogTemplatesOnScreenTest::s_resources = nullptr;
HMODULE DialogTemplatesOnScreenTest::s_texts = nullptr;

TEST_P(DialogTemplatesOnScreenTest, EveryControlThatShowsIsSeenAsItRendersItself) {
    const TemplateRow& row = GetParam();
    std::string differences = "not shown";
    WithShownTemplate(row, s_resources, [&](HWND root) { differences = CompareControls(root, row); });
    EXPECT_EQ(differences, "");
}

TEST_P(DialogTemplatesOnScreenTest, EveryTextShowsWhole) {
    std::string cuts = "not shown";
    WithShownTemplate(GetParam(), s_resources, [&](HWND root) { cuts = CutTextsOfControls(root); });
    EXPECT_EQ(cuts, "");
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplatesOnScreenTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "Template" + name;
                         });

TEST(DialogTemplateRows, EveryTemplateOfTheLanguageModuleHasARow) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VC_SOURCE_DIR "/lang/deu/dialogs"))
        files.insert(entry.path().stem().string());
    std::set<std::string> rows;
    for (const TemplateRow& row : kRows)
        rows.insert(row.file);
    EXPECT_EQ(rows, files);
}

} // namespace
