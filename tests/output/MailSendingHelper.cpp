// The send-mail sheet while its mail is being sent: mail_sending_helper PORT shows the sheet with the
// program's language modules, fills in a mail, prints the screen rectangles of the sheet, its status
// text and its progress bar with the colours they paint with, then clicks "Senden": the send blocks the
// thread until the SMTP server on 127.0.0.1:PORT has taken the mail. Prints "done" at the end.

#include "output/MailMgr.h"
#include "output/PrintMainWnd.h"
#include "output/SendMailPropertySheet.h"
#include "page/Template.h"
#include "platform/base/Profile.h"
#include "platform/ui/QtTranslations.h"
#include "tests/output/ProgramModules.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

constexpr int kProgressId = 1019;
constexpr int kStatusId = 1287;
constexpr int kSendId = 1492;
// Large enough that the mail's twenty steps take their time against a server that reads slowly.
constexpr size_t kPictureBytes = 6 << 20;

// Saves a picture file of kPictureBytes for the mail.
class PageSource final : public IPrintMainWnd {
public:
    CTemplate* GetPrintTemplate() override { return &page; }
    CWnd* GetPrintParent() override { return nullptr; }
    void RunPrintJob(DEVMODE*, LPCTSTR, LPCTSTR, LPCTSTR, float, BOOL, int) override {}
    BOOL SavePageImageScaled(const CString& path, int) override {
        std::ofstream file(path.GetString(), std::ios::binary);
        for (size_t i = 0; i < kPictureBytes; ++i)
            file.put(static_cast<char>(i * 7 % 251));
        return file.good() ? TRUE : FALSE;
    }
    CPictureInfo* RenderPagePictureScaled(int) override { return nullptr; }
    void ExportHtml() override {}
    void SendByMail() override {}

    CTemplate page;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    EnsureUiApplication();
    LoadQtGermanTranslations();
    FakeAppServices services;
    TempFolder profile;
    SetProfileFolderForTesting(profile.Path());
    const ProgramModules modules(services, VC_PROGRAM_DIR,
                                 {367u, 408u, 416u, 417u, 418u, 419u, 420u, 62052u});
    if (!modules.Loaded())
        return 1;
    CMailMgr mail;
    mail.SetServer("127.0.0.1");
    mail.SetPort(static_cast<UINT>(std::atoi(argv[1])));
    mail.SetSender("anna@example.org");
    PageSource source;
    source.page.SetPageSize({2100, 2970});
    source.page.SetName("Postkarte.tpl");
    SetPrintMainWnd(&source);

    CSendMailPropertySheet sheet(&source.page, nullptr);
    QTimer::singleShot(300, [&] {
        CPropertyPage& page = *sheet.GetPage(0);
        page.SetDlgItemText(1234, "Jürgen Meier <juergen@example.org>");
        page.SetDlgItemText(1235, "Grüße aus dem Urlaub");
        page.SetDlgItemText(1286, "Liebe Grüße vom Meer!\r\nBis bald, Anna");
        PrintScreenPlace("sheet", sheet);
        PrintScreenPlace("status", *page.GetDlgItem(kStatusId));
        PrintScreenPlace("bar", *page.GetDlgItem(kProgressId));
        PrintSystemColour("face", COLOR_BTNFACE);
        PrintSystemColour("fill", COLOR_HIGHLIGHT);
        std::cout << "sending" << std::endl;
        ClickAt(page.GetDlgItem(kSendId), CPoint(10, 10));
        std::cout << "done" << std::endl;
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    SetPrintMainWnd(nullptr);
    SetProfileFolderForTesting("");
    return 0;
}
