// A main window and a modal sheet over it, for keys and clicks from another process: modal_keys_helper
// shows the program's main window, a form with a field (1141) and a default button (1142). The button,
// or Return in the field, opens a sheet made without a parent: a send page (513) whose own default button
// sends and which hides the sheet's OK, as the mail sheet's page does, and a second page (510).
// It prints, one line each: "main", "field" and "open" with their places on the screen once the form
// shows; "opened N" and the places "sheet", "sendfield" and "cancel" once the sheet shows; "text T" on
// each change of the main window's field; "sent T" with the send page's text when it sends; "closed"
// when the sheet has ended; "done" when Esc has closed the form. As modal_keys_helper save, the form
// opens a save dialog instead, with the program's file chooser, and prints "saved NAME" or "cancelled".

#include "platform/base/AppServices.h"
#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/QtFileChooser.h"
#include "platform/ui/WinApp.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/UiTestSupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstring>
#include <iostream>

namespace {

constexpr UINT kFormTemplate = 514;
constexpr UINT kSendTemplate = 513;
constexpr UINT kOtherTemplate = 510;
constexpr int kFieldId = 1141;
constexpr int kOpenId = 1142;
constexpr int kSendFieldId = 1131;
constexpr int kSendId = 1132;

CString ItemText(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

class SendPage final : public CPropertyPage {
public:
    SendPage() : CPropertyPage(kSendTemplate) {}

    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        if (CWnd* ok = GetParent()->GetDlgItem(IDOK))
            ok->ShowWindow(SW_HIDE);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kSendId && HIWORD(wParam) == BN_CLICKED) {
            std::cout << "sent " << ItemText(*this, kSendFieldId).GetString() << std::endl;
            return TRUE;
        }
        return CPropertyPage::OnCommand(wParam, lParam);
    }
};

class MainForm final : public CDialog {
public:
    explicit MainForm(bool save) : CDialog(kFormTemplate), m_save(save) {}

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kFieldId && code == EN_CHANGE) {
            std::cout << "text " << ItemText(*this, kFieldId).GetString() << std::endl;
            return TRUE;
        }
        if (id == kOpenId && code == BN_CLICKED) {
            if (m_save)
                RunSave();
            else
                RunSheet();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

protected:
    void OnCancel() override {
        std::cout << "done" << std::endl;
        DestroyWindow();
    }

private:
    void RunSheet() {
        SendPage send;
        CPropertyPage other(kOtherTemplate);
        CPropertySheet sheet("Senden", nullptr);
        sheet.AddPage(&send);
        sheet.AddPage(&other);
        std::cout << "opened " << ++m_opened << std::endl;
        QTimer::singleShot(0, [&] {
            PrintScreenPlace("sheet", sheet);
            PrintScreenPlace("sendfield", *send.GetDlgItem(kSendFieldId));
            PrintScreenPlace("cancel", *sheet.GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        std::cout << "closed" << std::endl;
    }

    static void RunSave() {
        CFileDialog dialog(FALSE);
        if (dialog.DoModal() == IDOK)
            std::cout << "saved " << dialog.GetFileName().GetString() << std::endl;
        else
            std::cout << "cancelled" << std::endl;
    }

    bool m_save;
    int m_opened = 0;
};

} // namespace

int main(int argc, char** argv) {
    EnsureUiApplication();
    const HMODULE templates = LoadLibrary(VC_UI_TEST_MODULE);
    const HMODULE texts = LoadLibrary(VC_GERMAN_TEXT_MODULE);
    if (!templates || !texts)
        return 1;
    AfxSetResourceHandle(templates);
    CLanguageModuleServices services(texts);
    SetAppServices(&services);
    CQtFileChooser chooser;
    SetFileChooser(&chooser);
    CWinApp application("Vellumcraft");
    MainForm form(argc > 1 && std::strcmp(argv[1], "save") == 0);
    if (!form.Create(kFormTemplate))
        return 1;
    application.m_pMainWnd = &form;
    PrintScreenPlace("main", form);
    PrintScreenPlace("field", *form.GetDlgItem(kFieldId));
    PrintScreenPlace("open", *form.GetDlgItem(kOpenId));
    const int result = application.Run();
    SetFileChooser(nullptr);
    SetAppServices(nullptr);
    FreeLibrary(texts);
    FreeLibrary(templates);
    return result;
}
