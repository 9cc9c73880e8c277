// The print progress dialog during a print job: print_progress_helper FOLDER shows the dialog as the
// print command does (created, shown and updated), prints its screen rectangle, the rectangles of its
// status text and bar and the colours they paint with, then prints an edit-mode page of large pictures
// on the built-in PDF printer into FOLDER, in narrow bands, with the dialog as the job's progress. The
// job blocks the thread; "done" follows it.

#include "image/PictureInfo.h"
#include "output/PrintDlg.h"
#include "output/PrintPage.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "platform/gdi/Dc.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"
#include "platform/ui/QtTranslations.h"
#include "tests/output/ProgramModules.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/UiTestSupport.h"

#include <iostream>
#include <memory>

namespace {

constexpr int kProgressId = 1335;
constexpr int kStatusId = 1336;

// An A4 page of six large pictures in two columns.
std::unique_ptr<CTemplate> PageOfPictures() {
    auto page = std::make_unique<CTemplate>();
    page->SetPageSize({2100, 2970});
    const COLORREF colours[] = {0x3060C0, 0x40A040, 0xC08030, 0x8040A0, 0x30A0A0, 0xA03030};
    for (int index = 0; index < 6; ++index) {
        const int left = 100 + (index % 2) * 1000;
        const int top = 100 + (index / 2) * 950;
        auto* picture = new CDrawImage(CRect(left, top, left + 900, top + 850));
        const std::unique_ptr<CPictureInfo> filled(
            CPictureInfo::CreateFilled(CSize(2400, 2200), colours[index], 24));
        picture->SetAdjustedDib(filled.get());
        page->InsertObject(picture, -1);
    }
    return page;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    EnsureUiApplication();
    LoadQtGermanTranslations();
    FakeAppServices services;
    const ProgramModules modules(services, VC_PROGRAM_DIR, {kPrintPaintingText, kPrintSendingText});
    if (!modules.Loaded())
        return 1;

    CPrintDlg progress;
    if (!progress.Create(CPrintDlg::kTemplateId, nullptr))
        return 1;
    progress.CenterWindow();
    progress.ShowWindow(SW_SHOW);
    progress.UpdateWindow();
    PrintScreenPlace("dialog", progress);
    PrintScreenPlace("status", *progress.GetDlgItem(kStatusId));
    PrintScreenPlace("bar", *progress.GetDlgItem(kProgressId));
    PrintSystemColour("face", COLOR_BTNFACE);
    PrintSystemColour("fill", COLOR_HIGHLIGHT);
    std::cout << "printing" << std::endl;

    const std::unique_ptr<CTemplate> page = PageOfPictures();
    HDC printer = CreateDC("", kBuiltInPdfPrinterName, "", nullptr);
    if (!printer)
        return 1;
    const CString output = CString(argv[1]) + "/seite.pdf";
    DOCINFO info;
    info.lpszDocName = "Seite";
    info.lpszOutput = output.GetString();
    CDC* dc = CDC::FromHandle(printer);
    PrintPageSources sources;
    sources.page = page.get();
    sources.canvasClient = CSize(570, 435);
    PrintPageOptions options;
    options.editMode = true;
    options.bandSize = CSize(4000, 60);
    const bool printed = dc->StartDoc(&info) > 0 && dc->StartPage() > 0 &&
                         PrintPage(dc, sources, options, &progress) && dc->EndPage() > 0 && dc->EndDoc() > 0;
    DeleteDC(printer);
    std::cout << "done" << std::endl;
    progress.DestroyWindow();
    return printed ? 0 : 1;
}
