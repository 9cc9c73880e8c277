// The send-mail sheet: its text conversions, the page's controls and checks, the help, and mails sent
// from it through a real SMTP server and read back by Python's email package.

#include "output/MailMgr.h"
#include "output/PrintMainWnd.h"
#include "output/SendMailPropertySheet.h"
#include "page/Template.h"
#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/ui/ShellExecute.h"
#include "tests/output/AiosmtpdServer.h"
#include "tests/output/MailClock.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// One TextToHtml case: the test name, the mail text as typed, and the HTML it must become.
struct TextToHtmlCase {
    const char* name;
    const char* text;
    const char* html;
};

class TextToHtmlTest : public ::testing::TestWithParam<TextToHtmlCase> {};

TEST_P(TextToHtmlTest, ConvertsTheMailText) {
    EXPECT_EQ(CString(GetParam().html), TextToHtml(GetParam().text));
}

// The cases trace the order of conversion. Markup characters are escaped before blanks and line
// breaks are replaced, so a typed "&nbsp;" becomes "&amp;nbsp;" while the real blank after it
// becomes "&nbsp;". Each "\r\n" becomes "<br>", so two give two. Non-ASCII letters pass through
// unchanged. The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Texts, TextToHtmlTest,
                         ::testing::Values(TextToHtmlCase{"BlankAndLineBreak", "a b\r\nc", "a&nbsp;b<br>c"},
                                           TextToHtmlCase{"Empty", "", ""},
                                           TextToHtmlCase{"MarkupIsEscapedFirst", "<b>\"R&D\"</b>",
                                                          "&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;"},
                                           TextToHtmlCase{"AnEntityStaysText", "&nbsp; x",
                                                          "&amp;nbsp;&nbsp;x"},
                                           TextToHtmlCase{"UmlautsStay", "Grüße\r\n\r\n", "Grüße<br><br>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A third of the page size scaled, turned to the page's shape as the canvas shows it: orientation 1 shows
// the first member across, any other the second.
TEST(PictureSizeTextTest, IsAThirdOfThePageScaledInThePagesShape) {
    // Stored page size, orientation and scale percent, and the "across x down" text expected for
    // them.
    struct SizeCase {
        const char* name;
        CSize stored;
        int orientation;
        int percent;
        const char* text;
    };
    // Worked examples: 2100 x 2970 standing gives a third, 700 x 990, and at 10 percent a tenth of
    // that, 70 x 99. With orientation 0 the second member goes first, so 1050 x 1480 shows as 1480
    // / 3 = 493 across and 1050 / 3 = 350 down, and 600 x 300 shows as 100 x 200.
    const SizeCase cases[] = {
        {"AcrossAsStored", {600, 300}, 1, 100, "200 x 100"},
        {"AcrossAsStoredHalf", {600, 300}, 1, 50, "100 x 50"},
        {"StandingAsStored", {2100, 2970}, 1, 100, "700 x 990"},
        {"StandingRounded", {2100, 2970}, 1, 10, "70 x 99"},
        {"PostcardShownAcross", {1050, 1480}, 0, 100, "493 x 350"},
        {"StoredAcrossShownStanding", {600, 300}, 0, 100, "100 x 200"},
        {"SquareStaysSquare", {900, 900}, 0, 100, "300 x 300"},
    };
    for (const SizeCase& c : cases) {
        // A fresh page for each case, so no size or orientation carries over from the previous
        // one.
        CTemplate page;
        page.SetPageSize(c.stored);
        page.SetOrientation(c.orientation);
        // The case name goes into the failure message so a failing row can be told apart.
        EXPECT_EQ(CString(c.text), PictureSizeText(page, c.percent)) << c.name;
    }
}

// The main window as the sheet sees it: it saves a fixed picture file and notes the scale it was asked.
class PictureMainWnd final : public IPrintMainWnd {
public:
    // Hands the fixture's page to the sheet, which takes its size, orientation and name from it.
    CTemplate* GetPrintTemplate() override { return &page; }
    CWnd* GetPrintParent() override { return nullptr; }
    void RunPrintJob(DEVMODE*, LPCTSTR, LPCTSTR, LPCTSTR, float, BOOL, int) override {}
    // Records the percent and path before looking at writes, so a save meant to fail still shows
    // what was asked.
    BOOL SavePageImageScaled(const CString& path, int percent) override {
        percents.push_back(percent);
        savedPaths.push_back(path);
        if (!writes)
            return FALSE;
        // Writes pictureBytes in binary, so the file holds exactly those bytes for later
        // comparison.
        std::ofstream(path.GetString(), std::ios::binary) << pictureBytes;
        return TRUE;
    }
    // Stubs; no test here checks anything these would produce.
    CPictureInfo* RenderPagePictureScaled(int) override { return nullptr; }
    void ExportHtml() override {}
    void SendByMail() override {}

    CTemplate page;
    // False makes every save fail without writing a file.
    bool writes = true;
    // The bytes each successful save writes; the delivery test compares the mailed attachment
    // against them.
    std::string pictureBytes;
    // One entry per save call, in call order, whether or not the save wrote.
    std::vector<int> percents;
    std::vector<CString> savedPaths;
};

// Records what the help opened, answering the configured result.
class RecordingLauncher final : public IShellLauncher {
public:
    // Records each path the sheet asks to open, then reports result as the launch outcome.
    INT_PTR Open(const CString& path) override {
        opened.push_back(path);
        return result;
    }
    // Defaults to a started launch; the help test sets SE_ERR_NOASSOC to make a launch fail.
    INT_PTR result = kShellExecuteStarted;
    std::vector<CString> opened;
};

class SendMailSheetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Points the profile folder at a temporary one, so settings the tests write, such as
        // EmailHelpFile, go there.
        SetProfileFolderForTesting(m_profile.Path());
        // Loads the German resource module and makes it the active resource handle, keeping the
        // previous one for TearDown, so resources looked up during a test come from it.
        m_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        ASSERT_NE(nullptr, m_resources);
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_resources);
        // Strings the assertions compare with: the sheet's caption, the close button's text, and
        // the templates for a missing file and a refused entry, whose %s takes the path or the
        // entry.
        m_services.SetString(367, "Seite per E-Mail senden");
        m_services.SetString(62052, "Schließen");
        m_services.SetString(208, "Es fehlt: %s");
        m_services.SetString(7100, "Unzulässig: %s");
        // 2100 x 2970 standing gives the "700 x 990" shown at 100 percent; the page's file stem
        // becomes the picture's name, Grüße.jpg.
        m_mainWnd.page.SetPageSize({2100, 2970});
        m_mainWnd.page.SetOrientation(1); // standing
        m_mainWnd.page.SetName("C:\\Vorlagen\\Grüße.tpl");
        // 3000 filler bytes. Because 13 is odd, i * 13 % 256 runs through every byte value, so any
        // byte the mail altered would show in the comparison.
        for (int i = 0; i < 3000; ++i)
            m_mainWnd.pictureBytes.push_back(static_cast<char>(i * 13 % 256));
        // Registers the fake main window for the sheet to save pictures through; TearDown
        // unregisters it.
        SetPrintMainWnd(&m_mainWnd);
        // Default server and sender. Tests set the port per case, either to a real server of the
        // test or to port 1, where none of the test's servers listens.
        m_manager.SetServer("127.0.0.1");
        m_manager.SetSender("anna@example.org");
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so the old resource handle is back in place before its
        // replacement module is freed.
        SetPrintMainWnd(nullptr);
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_resources);
        SetProfileFolderForTesting("");
        UiTest::TearDown();
    }

    // Runs the sheet; while it shows, act gets the sheet and its send page, then the sheet is closed.
    void RunSheet(const std::function<void(CSendMailPropertySheet&, CPropertyPage&)>& act) {
        CSendMailPropertySheet sheet(&m_mainWnd.page, nullptr);
        // The zero-delay timer fires only once DoModal's message loop runs, so act sees the shown
        // sheet. EndDialog then ends that loop; without it DoModal would not return. The
        // by-reference capture holds because sheet and act outlive DoModal.
        QTimer::singleShot(0, [&] {
            act(sheet, *sheet.GetPage(0));
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    // Puts the "An" recipients, the subject and the mail text into their fields by control id.
    static void Fill(CPropertyPage& page, const char* recipients, const char* subject, const char* text) {
        page.SetDlgItemText(1234, recipients);
        page.SetDlgItemText(1235, subject);
        page.SetDlgItemText(1286, text);
    }
    // Sends the click notification to window as the button itself would, without moving the mouse.
    static void Click(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    TempFolder m_profile;
    HMODULE m_resources = nullptr;
    HINSTANCE m_previous = nullptr;
    FakeAppServices m_services;
    PictureMainWnd m_mainWnd;
    // The mail settings used by the sheet's sending; tests change its port, sender and help file.
    CMailMgr m_manager;
};

TEST_F(SendMailSheetTest, ShowsCloseInPlaceOfOkCancelAndTheStartValues) {
    CString caption, close, scale, size;
    bool okShown = true;
    bool applyThere = true;
    UINT plainChecked = 0;
    // Everything is read while the sheet shows, because its controls are gone once RunSheet
    // returns.
    RunSheet([&](CSendMailPropertySheet& sheet, CPropertyPage& page) {
        sheet.GetWindowText(caption);
        okShown = sheet.GetDlgItem(IDOK)->IsWindowVisible();
        applyThere = sheet.GetDlgItem(ID_APPLY_NOW) != nullptr;
        sheet.GetDlgItem(IDCANCEL)->GetWindowText(close);
        page.GetDlgItemText(1292, scale);
        page.GetDlgItemText(1493, size);
        // 1442 is the plain-text choice, which starts out checked.
        plainChecked = page.IsDlgButtonChecked(1442);
    });
    EXPECT_EQ(CString("Seite per E-Mail senden"), caption);
    EXPECT_FALSE(okShown);
    EXPECT_FALSE(applyThere);
    EXPECT_EQ(CString("Schließen"), close);
    EXPECT_EQ(CString("100"), scale);
    EXPECT_EQ(CString("700 x 990"), size);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), plainChecked);
}

TEST_F(SendMailSheetTest, TypingAScaleShowsThePictureSize) {
    CString size;
    RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
        // 50 percent of the third: 2100 / 3 * 0.5 = 350 and 2970 / 3 * 0.5 = 495.
        page.SetDlgItemText(1292, "50");
        page.GetDlgItemText(1493, size);
        // An empty field while typing shows nothing and asks nothing.
        page.SetDlgItemText(1292, "");
    });
    EXPECT_EQ(CString("350 x 495"), size);
    EXPECT_TRUE(m_services.Messages().empty());
}

TEST_F(SendMailSheetTest, WithoutRecipientsNothingIsSaved) {
    RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
        // Two blanks count as no recipients. Message 407 comes up and no picture is saved, so
        // percents stays empty.
        Fill(page, "  ", "Betreff", "Text");
        Click(page, 1492);
    });
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(407u));
    EXPECT_TRUE(m_mainWnd.percents.empty());
}

// A picture that is not written fails the sending before the server is asked; the folder it was to go
// to is gone afterwards.
TEST_F(SendMailSheetTest, APictureNotWrittenIsNotMailed) {
    // With saves failing, 7103 is the only message expected. The port is 1, so the send could not
    // reach a server of the test in any case.
    m_mainWnd.writes = false;
    m_manager.SetPort(1);
    RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
        Fill(page, "ben@example.org", "Betreff", "Text");
        Click(page, 1492);
    });
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(7103u));
    ASSERT_EQ(1u, m_mainWnd.savedPaths.size());
    // The file is named after the page's file stem. The folder the sheet made for it must be
    // removed again.
    EXPECT_THAT(m_mainWnd.savedPaths[0].GetString(), ::testing::EndsWith("/Grüße.jpg"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(m_mainWnd.savedPaths[0].GetString()).parent_path()));
}

struct MailScaleCase {
    const char* typed;
    int sent;
};

TEST_F(SendMailSheetTest, TheScaleIsClampedWhenSending) {
    // Port 1 again; the save, which records the clamped percent, happens before any delivery is
    // tried.
    m_manager.SetPort(1);
    for (const MailScaleCase& scale :
         {MailScaleCase{"5", 10}, MailScaleCase{"500", 300}, MailScaleCase{"120", 120}}) {
        CString shown;
        m_mainWnd.percents.clear();
        RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
            Fill(page, "ben@example.org", "Betreff", "Text");
            page.SetDlgItemText(1292, scale.typed);
            Click(page, 1492);
            page.GetDlgItemText(1292, shown);
        });
        EXPECT_THAT(m_mainWnd.percents, ElementsAre(scale.sent)) << scale.typed;
        // The scale field is also rewritten with the clamped value.
        EXPECT_EQ(std::to_string(scale.sent), shown.GetString());
    }
}

TEST_F(SendMailSheetTest, HelpOpensTheHelpFileOrTellsWhyNot) {
    TempFolder program;
    // A temporary program folder holding hilfe/email.html, so the setting's relative path resolves
    // against it.
    SetProgramFolderForTesting(program.Path());
    std::filesystem::create_directory(std::string(program.Path().GetString()) + "/hilfe");
    std::ofstream(std::string(program.Path().GetString()) + "/hilfe/email.html") << "<html></html>";
    RecordingLauncher launcher;
    SetShellLauncher(&launcher);
    struct HelpCase {
        const char* setting;
        INT_PTR launched;
        std::vector<UINT> messages;
        const char* text;
    };
    const std::string folder = program.Path().GetString();
    // Cases: a forward-slash path is found and launched with no message. A backslash path opens
    // the same file, and a failed launch there gives message 174. A missing file is never launched
    // and gives a text message, id 0, built from string 208 with the full path.
    for (const HelpCase& help :
         {HelpCase{"hilfe/email.html", kShellExecuteStarted, {}, ""},
          HelpCase{"hilfe\\email.html", SE_ERR_NOASSOC, {174u}, ""},
          HelpCase{"hilfe/fehlt.html", kShellExecuteStarted, {0u}, "/hilfe/fehlt.html"},
          HelpCase{"fehlt/email.html", kShellExecuteStarted, {0u}, "/fehlt/email.html"}}) {
        // The setting is written to the profile and then reloaded by the manager, so each case
        // starts from it.
        WriteProfileString("Settings", "EmailHelpFile", help.setting);
        m_manager.LoadSettings();
        launcher.result = help.launched;
        m_services.ClearMessages();
        RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) { Click(page, 4); });
        EXPECT_EQ(help.messages, m_services.MessageIds()) << help.setting;
        if (*help.text) {
            EXPECT_EQ("Es fehlt: " + folder + help.text, m_services.Messages().at(0).text.GetString());
        }
    }
    // Only the two cases with an existing file reach the launcher, both with the same
    // forward-slash path.
    EXPECT_THAT(launcher.opened,
                ElementsAre(program.Path() + "/hilfe/email.html", program.Path() + "/hilfe/email.html"));
    // Unhooks the launcher and program folder so later tests see neither.
    SetShellLauncher(nullptr);
    SetProgramFolderForTesting("");
}

// Prints what a recipient's program makes of the one mail in the Maildir, a field a line.
constexpr char kSheetMailReader[] = R"(
import email, email.policy, glob, sys
path = glob.glob(sys.argv[1] + '/new/*')[0]
message = email.message_from_binary_file(open(path, 'rb'), policy=email.policy.default)
print('type=' + message.get_content_type())
print('subject=' + message['Subject'])
print('date=' + message['Date'].datetime.isoformat())
print('from=' + message['X-MailFrom'])
print('rcpt=' + message['X-RcptTo'])
for part in message.walk():
    if part.get_content_maintype() == 'multipart':
        continue
    content = part.get_content()
    if isinstance(content, str):
        print(part.get_content_type() + '=' + content.replace('\r\n', '|').replace('\n', '|'))
    else:
        print(part.get_content_type() + ' same=' + str(content == open(sys.argv[2], 'rb').read()) +
              ' name=' + str(part.get_filename()) + ' id=' + str(part['Content-ID']))
)";

TEST_F(SendMailSheetTest, PlainAndHtmlMailsArriveAsWritten) {
    // Fixes the clock so the Date header has a known value.
    FixedMailClock clock;
    TempFolder folder;
    const std::string base = folder.Path().GetString();
    const std::string longLine(1000, 'l');
    // The ".x" line must survive SMTP's leading-dot rule. longLine is longer than SMTP's
    // 998-character line limit, so it must travel wrapped or encoded and still arrive whole.
    const std::string text = "Liebe Grüße!\r\n.x\r\n" + longLine + "\r\nEnde";
    std::ofstream(base + "/read.py") << kSheetMailReader;
    std::ofstream(base + "/picture.jpg", std::ios::binary) << m_mainWnd.pictureBytes;
    // Plain text first, then HTML, each with its own server and Maildir.
    for (const bool html : {false, true}) {
        const std::string serverFolder = base + (html ? "/html" : "/plain");
        std::filesystem::create_directory(serverFolder);
        AiosmtpdServer server(serverFolder);
        ASSERT_TRUE(server.Started());
        m_manager.SetPort(server.Port());
        m_services.ClearMessages();
        CString status;
        RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
            // "Kopie an" (1225) adds a second envelope recipient. The display name "Jürgen Meier"
            // is not part of the envelope address.
            Fill(page, "Jürgen Meier <juergen@example.org>", "Grüße aus Köln", text.c_str());
            page.SetDlgItemText(1225, "cleo@example.org");
            if (html) {
                // Switches from the plain-text choice (1442) to HTML (1443).
                page.CheckDlgButton(1442, BST_UNCHECKED);
                page.CheckDlgButton(1443, BST_CHECKED);
            }
            Click(page, 1492);
            page.GetDlgItemText(1287, status);
        });
        // 408 is the message for a successful send, and the status field then shows string 419.
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(408u));
        EXPECT_EQ(m_services.LoadString(419), status);
        // The UTF-8 locale lets Python print the umlauts. The arguments are the Maildir and the
        // reference picture.
        const std::string read = ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 '" + base + "/read.py' '" +
                                            server.Maildir() + "' '" + base + "/picture.jpg'");
        const std::string head = "subject=Grüße aus Köln\n"
                                 "date=2025-12-10T21:53:20+01:00\n"
                                 "from=anna@example.org\n"
                                 "rcpt=juergen@example.org, cleo@example.org\n";
        // The HTML text has no blank before its wrap width, so it starts on a line of its own.
        if (html) {
            // HTML arrives as multipart/related, with the picture referenced by a cid matching its
            // Content-ID. Plain text arrives as multipart/mixed, with the picture as an
            // application/octet-stream attachment and no Content-ID.
            EXPECT_EQ("type=multipart/related\n" + head +
                          "text/html=|<html><body>Liebe&nbsp;Grüße!<br>.x<br>" + longLine +
                          "<br>Ende<br> <img src=\"cid:1234567\"></body></html>\n"
                          "image/jpeg same=True name=Grüße.jpg id=<1234567>\n",
                      read);
        } else {
            EXPECT_EQ("type=multipart/mixed\n" + head + "text/plain=Liebe Grüße!|.x|" + longLine +
                          "|Ende\n"
                          "application/octet-stream same=True name=Grüße.jpg id=None\n",
                      read);
        }
    }
}

// One field-injection case; an empty refused means the mail must be sent to envelope.
struct SheetInjectionCase {
    const char* name;
    const char* recipients;
    const char* moreRecipients;
    const char* sender;
    const char* refused;  // the entry or address message 7100 names, shown as typed; none when sent
    const char* envelope; // the recipients the server was given
};

class SendMailInjectionTest : public SendMailSheetTest,
                              public ::testing::WithParamInterface<SheetInjectionCase> {};

// Whatever is typed into "An", "Kopie an" or the sender setting, the server is given exactly the
// addresses shown, or nothing at all.
TEST_P(SendMailInjectionTest, TheServerGetsOnlyTheAddressesShown) {
    const SheetInjectionCase& c = GetParam();
    TempFolder folder;
    const std::string base = folder.Path().GetString();
    AiosmtpdServer server(base);
    ASSERT_TRUE(server.Started());
    m_manager.SetPort(server.Port());
    // The sender setting is one of the fields under test.
    m_manager.SetSender(c.sender);
    RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
        Fill(page, c.recipients, "Betreff", "Text");
        page.SetDlgItemText(1225, c.moreRecipients);
        CWnd* send = page.GetDlgItem(1492);
        // A real mouse click on the send button, so the button's normal input path is used.
        ClickAt(send, CPoint(10, 10));
    });
    std::vector<std::string> arrived;
    // The new folder may be missing when nothing arrived.
    if (std::filesystem::exists(server.Maildir() + "/new"))
        for (const auto& mail : std::filesystem::directory_iterator(server.Maildir() + "/new"))
            arrived.push_back(ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 -c \"import email,sys; "
                                         "print(email.message_from_binary_file(open(sys.argv[1],'rb'))"
                                         "['X-RcptTo'], end='')\" '" +
                                         mail.path().string() + "'"));
    if (*c.refused) {
        ASSERT_EQ(1u, m_services.Messages().size());
        EXPECT_EQ(CString("Unzulässig: ") + c.refused, m_services.Messages()[0].text);
        EXPECT_TRUE(arrived.empty());
    } else {
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(408u));
        EXPECT_THAT(arrived, ElementsAre(c.envelope));
    }
}

// Line breaks, text after a closing '>', a second address after the first and a second '<' are
// refused. For a second '<' only the address part is named. Only the last case is sent, with ';'
// between the entries in "Kopie an", giving three envelope recipients.
INSTANTIATE_TEST_SUITE_P(
    Fields, SendMailInjectionTest,
    ::testing::Values(
        SheetInjectionCase{"CommandAfterALineBreakInTo", "a@b.c>\r\nRCPT TO:<evil@x.org>", "",
                           "anna@example.org", "a@b.c>??RCPT TO:<evil@x.org>", ""},
        SheetInjectionCase{"CommandWithoutALineBreakInTo", "a@b.c> RCPT TO:<evil@x.org>", "",
                           "anna@example.org", "a@b.c> RCPT TO:<evil@x.org>", ""},
        SheetInjectionCase{"CommandInCopy", "ben@example.org", "cleo@example.org>\r\nRCPT TO:<evil@x.org>",
                           "anna@example.org", "cleo@example.org>??RCPT TO:<evil@x.org>", ""},
        SheetInjectionCase{"CommandInAName", "Ben\r\nRCPT TO:<evil@x.org> <ben@example.org>", "",
                           "anna@example.org", "Ben??RCPT TO:<evil@x.org> <ben@example.org>", ""},
        SheetInjectionCase{"SecondAngleInAnAddress", "Ben <ben@example.org<evil@x.org>", "",
                           "anna@example.org", "ben@example.org<evil@x.org", ""},
        SheetInjectionCase{"CommandInTheSender", "ben@example.org", "",
                           "anna@example.org>\r\nRCPT TO:<evil@x.org",
                           "anna@example.org>??RCPT TO:<evil@x.org", ""},
        SheetInjectionCase{"TextAfterTheAddressIsNoAddress", "Ben <ben@example.org> RCPT TO:<evil@x.org>", "",
                           "anna@example.org", "Ben <ben@example.org> RCPT TO:<evil@x.org>", ""},
        SheetInjectionCase{"SecondAddressAfterOneInCopy", "ben@example.org",
                           "Cleo <cleo@example.org> dora@example.org", "anna@example.org",
                           "Cleo <cleo@example.org> dora@example.org", ""},
        SheetInjectionCase{"SecondAddressAfterOneInTheSender", "ben@example.org", "",
                           "Anna <anna@example.org> Ben <ben@example.org>",
                           "Anna <anna@example.org> Ben <ben@example.org>", ""},
        SheetInjectionCase{"BothFields", "Ben <ben@example.org>", "Cleo <cleo@example.org>; dora@example.org",
                           "anna@example.org", "", "ben@example.org, cleo@example.org, dora@example.org"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a recipient's program reads of the one mail in the Maildir, parsed strictly: the envelope's
// recipients, then each mailbox of To as "name|address", then the To line as the header's own parser
// gives it back, and the defects found in it.
constexpr char kToReader[] = R"(
import email, email.policy, glob, sys
path = glob.glob(sys.argv[1] + '/new/*')[0]
message = email.message_from_binary_file(open(path, 'rb'), policy=email.policy.strict)
to = message['To']
print(message['X-RcptTo'])
print(', '.join(mailbox.display_name + '|' + mailbox.addr_spec for mailbox in to.addresses))
print(str(to))
print(len(to.defects), end='')
)";

// One typed-recipients case: its name, the keys typed into "An", the refused entry, and
// kToReader's expected output.
struct TypedRecipientsCase {
    const char* name;
    const char* typed;    // into "An", key by key
    const char* refused;  // the entry message 7100 names; none when sent
    const char* received; // what kToReader prints
};

class TypedRecipientsTest : public SendMailSheetTest,
                            public ::testing::WithParamInterface<TypedRecipientsCase> {};

// Addresses typed into "An" with ',' or ' ' between them, or anything after a closing '>', are refused
// before the server is reached; ';' sends to each, and a name typed in quotes arrives quoted once.
TEST_P(TypedRecipientsTest, ReachTheServerAsTheUserMeantThem) {
    const TypedRecipientsCase& c = GetParam();
    FixedMailClock clock;
    TempFolder folder;
    const std::string base = folder.Path().GetString();
    AiosmtpdServer server(base);
    ASSERT_TRUE(server.Started());
    m_manager.SetPort(server.Port());
    RunSheet([&](CSendMailPropertySheet&, CPropertyPage& page) {
        // "An" starts empty, so only the typed keys fill it.
        Fill(page, "", "Betreff", "Text");
        CWnd* to = page.GetDlgItem(1234);
        // Clicks into the field and then types key by key, so any per-key handling of the field
        // runs.
        ClickAt(to, CPoint(4, 4));
        TypeText(to, c.typed);
        ClickAt(page.GetDlgItem(1492), CPoint(10, 10));
    });
    const bool arrived = std::filesystem::exists(server.Maildir() + "/new") &&
                         !std::filesystem::is_empty(server.Maildir() + "/new");
    if (*c.refused) {
        // A refusal here arrives as a text message (id 0) built from the 7100 template.
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(0u));
        ASSERT_EQ(1u, m_services.Messages().size());
        EXPECT_EQ(CString("Unzulässig: ") + c.refused, m_services.Messages()[0].text);
        EXPECT_FALSE(arrived);
        return;
    }
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(408u));
    ASSERT_TRUE(arrived);
    // The reader is written only once a mail has arrived to be read.
    std::ofstream(base + "/read.py") << kToReader;
    EXPECT_EQ(c.received, ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 '" + base + "/read.py' '" +
                                     server.Maildir() + "'"));
}

// Commas between addresses, blanks between addresses and further text after a closing '>' are
// refused. ';' gives one mailbox each. A name with a comma arrives quoted exactly once, typed with
// quotes or without, and the header has no defects.
INSTANTIATE_TEST_SUITE_P(
    Lists, TypedRecipientsTest,
    ::testing::Values(
        TypedRecipientsCase{"CommaBetweenAddresses", "anna@example.org, ben@example.org",
                            "anna@example.org, ben@example.org", ""},
        TypedRecipientsCase{"BlankBetweenAddresses", "anna@example.org ben@example.org",
                            "anna@example.org ben@example.org", ""},
        TypedRecipientsCase{"CommaBetweenNamedAddresses", "Anna <anna@example.org>, Ben <ben@example.org>",
                            "Anna <anna@example.org>, Ben <ben@example.org>", ""},
        TypedRecipientsCase{"NamedAddressAfterANamedOne", "Anna <anna@example.org> Ben <ben@example.org>",
                            "Anna <anna@example.org> Ben <ben@example.org>", ""},
        TypedRecipientsCase{"TwoAngledAddresses", "<anna@example.org> <ben@example.org>",
                            "<anna@example.org> <ben@example.org>", ""},
        TypedRecipientsCase{"PlainAddressAfterANamedOne", "Anna <anna@example.org> ben@example.org",
                            "Anna <anna@example.org> ben@example.org", ""},
        TypedRecipientsCase{"SemicolonAfterANamedAddress", "Anna <anna@example.org> ; <ben@example.org>", "",
                            "anna@example.org, ben@example.org\n"
                            "Anna|anna@example.org, |ben@example.org\n"
                            "Anna <anna@example.org>, ben@example.org\n0"},
        TypedRecipientsCase{"SemicolonSendsToEach", "anna@example.org; ben@example.org", "",
                            "anna@example.org, ben@example.org\n"
                            "|anna@example.org, |ben@example.org\n"
                            "anna@example.org, ben@example.org\n0"},
        TypedRecipientsCase{"QuotedNameWithAComma",
                            "\"Meier, Anna\" <anna@example.org>;Ben <ben@example.org>", "",
                            "anna@example.org, ben@example.org\n"
                            "Meier, Anna|anna@example.org, Ben|ben@example.org\n"
                            "\"Meier, Anna\" <anna@example.org>, Ben <ben@example.org>\n0"},
        TypedRecipientsCase{"UnquotedNameWithAComma", "Meier, Anna <anna@example.org>", "",
                            "anna@example.org\n"
                            "Meier, Anna|anna@example.org\n"
                            "\"Meier, Anna\" <anna@example.org>\n0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
