// The web page written again over an earlier one, with the real question whether to replace it: run
// under a private X server by web_page_replace_x11.py, which clicks the question's Ja button with the
// mouse where this test says the button lies.

#include "app/MainWnd.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/QtMessageBoxPresenter.h"
#include "tests/app/MainWndInternetFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

namespace {

using ::testing::ElementsAre;

// The real message box the program shows next: once it is on the screen, the place of its button with
// that text goes to standard output as "answer LEFT TOP WIDTH HEIGHT" for the script to click; the box's
// text is kept.
class MessageBoxOnScreen {
public:
    explicit MessageBoxOnScreen(const char* button)
        : m_button(button), m_previous(&GetMessageBoxPresenter()) {
        SetMessageBoxPresenter(&m_presenter);
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { TellWhereWhenShown(); });
        m_timer.start();
    }
    ~MessageBoxOnScreen() { SetMessageBoxPresenter(m_previous); }
    MessageBoxOnScreen(const MessageBoxOnScreen&) = delete;
    MessageBoxOnScreen& operator=(const MessageBoxOnScreen&) = delete;

    const std::string& Text() const { return m_text; }

private:
    void TellWhereWhenShown() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed() || !m_text.empty())
            return;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove('&') != m_button)
                continue;
            m_text = box->text().toStdString();
            const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
            std::cout << "answer " << topLeft.x() << ' ' << topLeft.y() << ' ' << button->width() << ' '
                      << button->height() << std::endl;
        }
    }

    QString m_button;
    IMessageBoxPresenter* m_previous;
    CQtMessageBoxPresenter m_presenter;
    QTimer m_timer;
    std::string m_text;
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            entry.is_directory()
                ? "(Ordner)"
                : std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    return contents;
}

class WebPageReplaceOnScreenTest : public MainWndInternetTest {};

// The page again under the name of an earlier export, wider and with one more picture, whose name a
// folder takes: the question names the page, then message 155 once, no new file, and the earlier page and
// its images as they were.
TEST_F(WebPageReplaceOnScreenTest, AWebPageThatCannotBeWrittenWhollyLeavesTheEarlierOneAsItWas) {
    const std::string web = File("Web").GetString();
    std::filesystem::create_directory(web);
    CTemplate* page = EditPage();
    m_chooser.Pick({File("Web/Seite")});
    m_window->ExportHtml();
    ASSERT_EQ(std::string(File("Web/Seite.htm").GetString()), m_desktop->Opened());
    ASSERT_TRUE(m_services.Messages().empty());
    ASSERT_TRUE(std::filesystem::exists(File("Web/Seite4.gif").GetString()));

    page->SetPageSize(CSize(2970, 2100));
    page->InsertObject(Image(page, "c.bmp", 400), -1);
    std::filesystem::create_directory(File("Web/Seite5.jpg").GetString());
    const std::map<std::string, std::string> earlier = Contents(web);
    m_services.SetString(64102, "„%s“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
    MessageBoxOnScreen replace("Ja");
    m_chooser.Pick({File("Web/Seite")});
    m_window->ExportHtml();
    ASSERT_THAT(m_chooser.PickResults(), ElementsAre(true, true));
    EXPECT_NE(replace.Text().find("„Seite.htm“ ist bereits vorhanden."), std::string::npos)
        << "the question names the page: " << replace.Text();
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(155u));
    EXPECT_EQ(earlier, Contents(web));
}

} // namespace
