// The main window's way out to the internet: the panel beside its button, the web page of the page's
// objects opened through the desktop's xdg-open, and the mode and page checks before both.

#include "app/MainWnd.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/WindowRecord.h"
#include "tests/app/MainWndInternetFixture.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <string>

namespace {

using ::testing::ElementsAre;

// The shown internet panel: the top-level window with the publish key.
CWnd* OpenPanel() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const HWND window = widget->isVisible() ? WindowOfWidget(widget) : nullptr;
        if (window && CWnd::FromHandle(window)->GetDlgItem(150))
            return CWnd::FromHandle(window);
    }
    return nullptr;
}

// The control with that id in the shown windows other than the main window.
CWnd* FindControl(int id, const CWnd* mainWnd) {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (!topLevel->isVisible() || WindowOfWidget(topLevel) == mainWnd->m_hWnd)
            continue;
        for (const QWidget* widget : topLevel->findChildren<QWidget*>()) {
            const HWND window = WindowOfWidget(widget);
            CWnd* control = window ? CWnd::FromHandle(window) : nullptr;
            if (control && control->GetDlgCtrlID() == id)
                return control;
        }
    }
    return nullptr;
}

// The width and height that the shown size dialog's fields hold.
std::vector<std::string> ShownSides(const CWnd* mainWnd) {
    std::vector<std::string> sides;
    for (int id : {1013, 1014}) {
        CString text;
        if (CWnd* field = FindControl(id, mainWnd))
            field->GetWindowText(text);
        sides.push_back(text.GetString());
    }
    return sides;
}

TEST_F(MainWndInternetTest, ThePanelOpensBesideTheInternetButton) {
    CRect button;
    m_window->GetButton(CMainWnd::kInternet)->GetWindowRect(&button);
    CRect panel;
    QTimer::singleShot(0, [&] {
        if (CWnd* open = OpenPanel()) {
            open->GetWindowRect(&panel);
            open->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    });
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(2100, BN_CLICKED), 0);
    EXPECT_EQ(CRect(button.right + 2, button.top, button.right + 2 + 172, button.top + 57), panel);
}

TEST_F(MainWndInternetTest, TheWebPageNeedsEditModeAndAPage) {
    m_services.SetEditMode(FALSE);
    m_window->ExportHtml();
    m_services.SetEditMode(TRUE);
    m_window->ExportHtml();
    m_window->SendByMail();
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(311u, 153u, 153u));
    EXPECT_TRUE(m_chooser.Requests().empty());
}

TEST_F(MainWndInternetTest, TheWebPageIsWrittenAtTheChosenWidthAndOpened) {
    CTemplate* page = EditPage();
    page->SetPageSize(CSize(2970, 2100));
    page->SetOrientation(1);
    std::vector<std::string> proposed;
    m_chooser.Do([&] { proposed = ShownSides(m_window); });
    m_chooser.Pick({File("Seite")});
    m_window->ExportHtml();
    EXPECT_THAT(proposed, ElementsAre("800", "566"));
    EXPECT_TRUE(std::filesystem::exists(File("Seite.htm").GetString()));
    EXPECT_EQ(std::string(File("Seite.htm").GetString()), m_desktop->Opened());
    EXPECT_TRUE(m_services.Messages().empty());
}

// The proposed height follows the page as shown: a page lying across, by its stored sides or by its
// orientation, is less high than wide.
TEST_F(MainWndInternetTest, TheProposedHeightFollowsThePageAsShown) {
    struct ShownCase {
        const char* name;
        CSize stored;
        int orientation;
        const char* height;
    };
    const ShownCase cases[] = {
        {"StoredAcross", {2970, 2100}, 1, "566"},
        {"ShownAcross", {2100, 2970}, 0, "566"},
        {"Standing", {2100, 2970}, 1, "1131"},
    };
    CTemplate* page = EditPage();
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        page->SetPageSize(c.stored);
        page->SetOrientation(c.orientation);
        std::vector<std::string> proposed;
        m_chooser.Do([&] { proposed = ShownSides(m_window); });
        m_chooser.Cancel();
        m_window->ExportHtml();
        EXPECT_THAT(proposed, ElementsAre("800", c.height));
    }
}

// A width typed past the limit on a portrait page: the page goes out as wide as its height allows,
// in its own proportions. The clipart at x 300 of the 2100 wide page shows where the width went.
TEST_F(MainWndInternetTest, AWidthPastTheLimitKeepsThePagesProportions) {
    EditPage()->SetOrientation(1);
    m_chooser.Do([&] {
        if (CWnd* width = FindControl(1013, m_window))
            width->SetWindowText("12000");
    });
    m_chooser.Pick({File("Seite")});
    m_window->ExportHtml();
    std::ifstream html(File("Seite.htm").GetString());
    const std::string text((std::istreambuf_iterator<char>(html)), std::istreambuf_iterator<char>());
    int rightmost = -1;
    for (std::size_t at = text.find("left:"); at != std::string::npos; at = text.find("left:", at + 5))
        rightmost = std::max(rightmost, std::atoi(text.c_str() + at + 5));
    // 300 x 7071 / 2100, the height 2970 x 7071 / 2100 being the limit of 10000.
    EXPECT_NEAR(1010, rightmost, 1);
}

} // namespace
