// A property sheet of two pages from the gallery's own templates, with the German texts of the program's
// text module on its buttons.

#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/PropertySheet.h"
#include "tools/controlsgallery/Galleries.h"
#include "tools/controlsgallery/Snapshot.h"

#include <QTimer>
#include <cstdio>

namespace {

// Dialog template IDs for the two pages; they are looked up in the resource handle set from the
// templates module.
constexpr UINT kGeneralPage = 900;
constexpr UINT kPreviewPage = 901;

class GeneralPage : public CPropertyPage {
public:
    GeneralPage() : CPropertyPage(kGeneralPage) {}

protected:
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        // The control IDs match controls in the gallery's templates; the values give the snapshots
        // filled-in fields, a ticked box and the first of two radio buttons chosen.
        SetDlgItemText(1001, "Urlaub an der Ostsee");
        CheckDlgButton(1002, BST_CHECKED);
        CheckRadioButton(1003, 1004, 1003);
        return TRUE;
    }
};

class PreviewPage : public CPropertyPage {
public:
    PreviewPage() : CPropertyPage(kPreviewPage) {}

protected:
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        SetDlgItemText(1011, "100");
        SetDlgItemText(1013, "794 x 1123");
        return TRUE;
    }
};

} // namespace

bool SavePropertySheet(const QString& folder) {
    HMODULE templates = LoadLibrary(VC_GALLERY_MODULE);
    HMODULE texts = LoadLibrary(VC_GERMAN_TEXT_MODULE);
    // Both modules are needed, the templates for the pages and the texts for the buttons, so
    // either one failing to load ends the run with false.
    if (!templates || !texts) {
        std::fprintf(stderr, "the gallery's modules are missing\n");
        return false;
    }
    // The resource handle and the app services are set before any page or sheet is built, and torn
    // down in reverse order after DoModal returns.
    AfxSetResourceHandle(templates);
    CLanguageModuleServices services(texts);
    SetAppServices(&services);

    GeneralPage general;
    PreviewPage preview;
    CPropertySheet sheet("Eigenschaften");
    sheet.AddPage(&general);
    sheet.AddPage(&preview);
    bool saved = false;
    // The single-shot timer is queued before DoModal blocks. Its callback reads sheet.m_hWnd, so
    // it relies on running while the sheet is shown. It captures saved by reference, and
    // EndDialog(IDCANCEL) ends the modal call.
    QTimer::singleShot(0, [&] {
        saved = Save(sheet.m_hWnd, folder + "/property-sheet.png");
        sheet.SetActivePage(1);
        // Short-circuit: if the first snapshot failed, the second is not taken and saved stays
        // false.
        saved = saved && Save(sheet.m_hWnd, folder + "/property-sheet-second-tab.png");
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();

    // Clears the services pointer before services goes out of scope and before the text module it
    // wraps is freed.
    SetAppServices(nullptr);
    AfxSetResourceHandle(nullptr);
    FreeLibrary(texts);
    FreeLibrary(templates);
    return saved;
}
