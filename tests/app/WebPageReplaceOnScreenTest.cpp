// The web pages written beside files that are already there, with the real questions of their Save As
// dialogs: run under a private X server by web_page_replace_x11.py, which clicks each question's button
// with the mouse where this test says the button lies. Every file of the folder is compared before and
// after: a page replaces what the user agreed to and nothing else.

#include "app/MainWnd.h"
#include "image/PictureInfo.h"
#include "output/HtmlSaveDlgCheck.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/Template.h"
#include "tests/app/MainWndInternetFixture.h"
#include "tests/app/ReplaceQuestionsOnScreen.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <memory>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class WebPageReplaceOnScreenTest : public MainWndInternetTest {
protected:
    void SetUp() override {
        MainWndInternetTest::SetUp();
        // The program's own texts of the questions and the single picture's file type.
        UseProgramTexts(m_services, {412u, 7200u, 7201u, 7202u, 64102u});
        std::filesystem::create_directory(Web());
    }

    std::string Web() const { return File("Web").GetString(); }
    std::string Web(const char* name) const { return Web() + "/" + name; }
    // Edit mode with a page of pictures side by side, showing these files.
    CTemplate* PhotoPage(std::initializer_list<CString> photos) {
        m_services.SetEditMode(TRUE);
        auto* page = new CTemplate;
        page->SetPageSize(CSize(2100, 2970));
        int left = 0;
        for (const CString& photo : photos) {
            auto* image = new CDrawImage(CRect(left, 0, left + 300, 300));
            image->SetTemplate(page);
            image->SetImageFile(photo, TRUE);
            page->InsertObject(image, -1);
            left += 400;
        }
        m_window->SetTemplate(page);
        return page;
    }
};

// The folder: the user's urlaub2.jpg and urlaub3.jpg are the names of the second and third
// picture of a page published as urlaub.html; urlaub4.jpg is not a picture's name. Nein keeps every
// file and leaves the dialog open; Ja replaces exactly the named files.
TEST_F(WebPageReplaceOnScreenTest, TheUsersFilesAtPictureNamesAreReplacedOnlyAfterAsking) {
    PhotoPage({File("a.bmp"), File("b.bmp"), File("c.bmp")});
    for (const char* name : {"urlaub2.jpg", "urlaub3.jpg", "urlaub4.jpg"})
        WriteFile(Web(name), std::string("Foto ") + name);
    const auto before = Contents(Web());
    MessageBoxesOnScreen answers({"Nein", "Ja"});

    m_chooser.Pick({Web("urlaub.html").c_str()});
    m_window->ExportHtml();
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false)) << "Nein returns to the dialog";
    EXPECT_EQ(before, Contents(Web()));

    m_chooser.Pick({Web("urlaub.html").c_str()});
    m_window->ExportHtml();
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false, true));
    ASSERT_EQ(2u, answers.Texts().size());
    for (const std::string& question : answers.Texts()) {
        EXPECT_THAT(question, HasSubstr("urlaub2.jpg\nurlaub3.jpg"));
        EXPECT_THAT(question, Not(HasSubstr("urlaub4.jpg")));
    }
    EXPECT_THAT(Changed(before, Contents(Web())),
                ElementsAre("urlaub.html", "urlaub1.jpg", "urlaub2.jpg", "urlaub3.jpg"));
    EXPECT_EQ(Web("urlaub.html"), m_desktop->Opened());
    EXPECT_THAT(m_services.Messages(), IsEmpty());
}

// An earlier page whose HTML shows urlaub2.jpg, published again: the one question about the page, and
// its own picture replaced without a second one.
TEST_F(WebPageReplaceOnScreenTest, AnEarlierPageReplacesItsOwnPicturesAfterTheOneQuestion) {
    PhotoPage({File("a.bmp"), File("b.bmp")});
    WriteFile(Web("urlaub.html"), "<HTML><BODY><IMG SRC=\"urlaub2.jpg\" ></BODY></HTML>");
    WriteFile(Web("urlaub2.jpg"), "das Bild der früheren Seite");
    WriteFile(Web("urlaub3.jpg"), "ein Foto");
    const auto before = Contents(Web());
    MessageBoxesOnScreen answers({"Ja"});
    m_chooser.Pick({Web("urlaub.html").c_str()});
    m_window->ExportHtml();
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(true));
    EXPECT_THAT(answers.Texts(),
                ElementsAre("„urlaub.html“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"));
    EXPECT_THAT(Changed(before, Contents(Web())), ElementsAre("urlaub.html", "urlaub1.jpg", "urlaub2.jpg"));
}

// The page's own photo reise1.jpg is the name of its first picture when the page is published as
// reise.html: said, back to the dialog, also after Ja to replacing the earlier page, and nothing
// written; the photo stays as it was.
TEST_F(WebPageReplaceOnScreenTest, ThePagesOwnPhotoIsNeverWrittenOver) {
    const std::unique_ptr<CPictureInfo> photo(
        CPictureInfo::CreateFilled(CSize(40, 30), RGB(200, 90, 30), 24));
    ASSERT_EQ(1, m_codecs2.SaveFile(photo.get(), Web("reise1.jpg").c_str(), 0, 2));
    PhotoPage({Web("reise1.jpg").c_str()});
    WriteFile(Web("reise.html"), "<HTML><BODY><IMG SRC=\"reise1.jpg\" ></BODY></HTML>");
    const auto before = Contents(Web());
    MessageBoxesOnScreen answers({"Ja", "OK"});
    m_chooser.Pick({Web("reise.html").c_str()});
    m_window->ExportHtml();
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false));
    ASSERT_EQ(2u, answers.Texts().size());
    EXPECT_THAT(answers.Texts()[1], HasSubstr("„reise1.jpg“ ist ein Foto dieser Seite."));
    EXPECT_EQ(before, Contents(Web()));
}

// The single picture's page: a typed .html is the page's name and its picture is beside it under the
// same stem; the user's zwei.jpg is asked about first. Published again, only the page's question comes.
// A name of another type gets .htm, and the question is about that name.
TEST_F(WebPageReplaceOnScreenTest, TheSinglePicturesPageWritesTheNameItAskedAbout) {
    EditPage();
    WriteFile(Web("zwei.jpg"), "ein Foto");
    WriteFile(Web("zwei.txt"), "eine Notiz");
    const auto start = Contents(Web());
    MessageBoxesOnScreen answers({"Ja", "Ja", "Nein"});

    m_chooser.Pick({Web("zwei.html").c_str()});
    EXPECT_TRUE(m_window->SaveAsHtml());
    ASSERT_EQ(1u, answers.Texts().size());
    EXPECT_THAT(answers.Texts()[0], HasSubstr("\n\nzwei.jpg\n\n"));
    const auto first = Contents(Web());
    EXPECT_THAT(Changed(start, first), ElementsAre("zwei.html", "zwei.jpg"));

    m_chooser.Pick({Web("zwei.html").c_str()});
    EXPECT_TRUE(m_window->SaveAsHtml());
    ASSERT_EQ(2u, answers.Texts().size());
    EXPECT_EQ("„zwei.html“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", answers.Texts()[1]);

    m_chooser.Pick({Web("zwei.txt").c_str()});
    EXPECT_TRUE(m_window->SaveAsHtml());
    EXPECT_EQ(2u, answers.Texts().size()) << "neither zwei.txt.htm nor zwei.txt.jpg is there";
    const auto third = Contents(Web());
    EXPECT_THAT(Changed(first, third), ElementsAre("zwei.txt.htm", "zwei.txt.jpg"));

    m_chooser.Pick({Web("zwei.txt").c_str()});
    EXPECT_FALSE(m_window->SaveAsHtml());
    ASSERT_EQ(3u, answers.Texts().size());
    EXPECT_EQ("„zwei.txt.htm“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", answers.Texts()[2]);
    EXPECT_EQ(third, Contents(Web()));
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(true, true, true, false));
}

// The page again under the name of an earlier export, wider and with one more picture, whose name a
// folder takes: the question names the page, then message 155 once, no new file, and the earlier page and
// its images as they were.
TEST_F(WebPageReplaceOnScreenTest, AWebPageThatCannotBeWrittenWhollyLeavesTheEarlierOneAsItWas) {
    CTemplate* page = EditPage();
    m_chooser.Pick({File("Web/Seite")});
    m_window->ExportHtml();
    ASSERT_EQ(std::string(File("Web/Seite.htm").GetString()), m_desktop->Opened());
    ASSERT_TRUE(m_services.Messages().empty());
    ASSERT_TRUE(std::filesystem::exists(File("Web/Seite4.gif").GetString()));

    page->SetPageSize(CSize(2970, 2100));
    page->InsertObject(Image(page, "c.bmp", 400), -1);
    std::filesystem::create_directory(File("Web/Seite5.jpg").GetString());
    const std::map<std::string, std::string> earlier = Contents(Web());
    MessageBoxesOnScreen replace({"Ja"});
    m_chooser.Pick({File("Web/Seite")});
    m_window->ExportHtml();
    ASSERT_THAT(m_chooser.PickResults(), ElementsAre(true, true));
    ASSERT_EQ(1u, replace.Texts().size());
    EXPECT_NE(replace.Texts()[0].find("„Seite.htm“ ist bereits vorhanden."), std::string::npos)
        << "the question names the page: " << replace.Texts()[0];
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(155u));
    EXPECT_EQ(earlier, Contents(Web()));
}

// How a photo stands at the name of the web page's picture: the photo itself, or another name of its file.
enum class PhotoName { Itself, HardLink, SymbolicLink, OpenedByLink };

struct OwnPhotoCase {
    const char* name;
    bool editMode;
    bool objectPage; // the internet panel's page of objects; else "Als Webseite speichern"
    const char* typed;
    const char* picture; // the page's picture that would take the photo's place
    PhotoName photoName;
    bool earlierPage; // the page's own name is taken: its question comes first and gets Ja
};

class WebPageOwnPhotoTest : public WebPageReplaceOnScreenTest,
                            public ::testing::WithParamInterface<OwnPhotoCase> {
protected:
    std::string Photos(const char* name = nullptr) const {
        const std::string folder = File("Fotos").GetString();
        return name ? folder + "/" + name : folder;
    }
};

// A picture the page shows, in either mode and by any name of its file, is never written over by the web
// page: message 7200 names it at once (after Ja to the page's own name), the dialog stays, and every file
// of both folders keeps its bytes.
TEST_P(WebPageOwnPhotoTest, APictureThePageShowsIsNeverWrittenOver) {
    const OwnPhotoCase& c = GetParam();
    std::filesystem::create_directory(Photos());
    const std::unique_ptr<CPictureInfo> photo(
        CPictureInfo::CreateFilled(CSize(60, 40), RGB(30, 120, 200), 24));
    const std::string stored = c.photoName == PhotoName::Itself ? Web(c.picture) : Photos("strand.jpg");
    ASSERT_EQ(1, m_codecs2.SaveFile(photo.get(), stored.c_str(), 0, 2));
    std::string opened = stored;
    if (c.photoName == PhotoName::HardLink)
        std::filesystem::create_hard_link(stored, Web(c.picture));
    if (c.photoName == PhotoName::SymbolicLink)
        std::filesystem::create_symlink(stored, Web(c.picture));
    if (c.photoName == PhotoName::OpenedByLink) {
        std::filesystem::copy_file(stored, Web(c.picture));
        std::filesystem::remove(stored);
        std::filesystem::create_symlink(Web(c.picture), stored);
    }
    if (c.editMode) {
        PhotoPage({opened.c_str()});
    } else {
        m_services.SetEditMode(FALSE);
        ASSERT_TRUE(m_window->AddPicturesToPage(opened.c_str()));
        auto* card = new CTemplate;
        card->SetPageSize(CSize(1480, 2100));
        card->InsertObject(new CDrawRect(CRect(140, 140, 1340, 1500)), -1);
        m_window->SetTemplate(card);
    }
    if (c.earlierPage)
        WriteFile(WebPagePathFor(Web(c.typed).c_str()).str(), "<HTML><BODY>eine frühere Seite</BODY></HTML>");
    const auto before = Contents(Web());
    const auto photosBefore = Contents(Photos());
    MessageBoxesOnScreen boxes(c.earlierPage ? std::initializer_list<const char*>{"Ja", "OK"}
                                             : std::initializer_list<const char*>{"OK"});

    m_chooser.Pick({Web(c.typed).c_str()});
    if (c.objectPage)
        m_window->ExportHtml();
    else
        EXPECT_FALSE(m_window->SaveAsHtml());
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false)) << "the dialog stays";
    ASSERT_EQ(c.earlierPage ? 2u : 1u, boxes.Texts().size());
    EXPECT_THAT(boxes.Texts().back(),
                HasSubstr(std::string("„") + c.picture + "“ ist ein Foto dieser Seite."));
    EXPECT_EQ(before, Contents(Web()));
    EXPECT_EQ(photosBefore, Contents(Photos()));
    EXPECT_THAT(m_services.Messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, WebPageOwnPhotoTest,
                         ::testing::Values(OwnPhotoCase{"NormalModeThePhotoItself", false, false, "strand",
                                                        "strand.jpg", PhotoName::Itself, false},
                                           OwnPhotoCase{"NormalModeAfterJaToTheEarlierPage", false, false,
                                                        "strand", "strand.jpg", PhotoName::Itself, true},
                                           OwnPhotoCase{"NormalModeHardLink", false, false, "strand",
                                                        "strand.jpg", PhotoName::HardLink, false},
                                           OwnPhotoCase{"NormalModeSymbolicLink", false, false, "strand.html",
                                                        "strand.jpg", PhotoName::SymbolicLink, false},
                                           OwnPhotoCase{"NormalModeOpenedByLink", false, false, "strand",
                                                        "strand.jpg", PhotoName::OpenedByLink, true},
                                           OwnPhotoCase{"EditModeSinglePictureHardLink", true, false,
                                                        "strand", "strand.jpg", PhotoName::HardLink, false},
                                           OwnPhotoCase{"EditModeObjectPageSymbolicLink", true, true,
                                                        "reise.html", "reise1.jpg", PhotoName::SymbolicLink,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
