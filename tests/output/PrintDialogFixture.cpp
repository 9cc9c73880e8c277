/*
 * Runs each print dialog test against a profile in its own temporary folder, with the language
 * module qz_res.deu as the resource handle and the fake main window serving an A4 template. SetUp
 * installs these in that order and TearDown removes them in reverse, restoring the earlier
 * resource handle before the module is freed. FakePrintMainWnd keeps a copy of every print job it
 * is asked for. RunWith queues the test's step so that it runs inside the dialog's own modal loop.
 */
#include "tests/output/PrintDialogFixture.h"

#include "output/PrintMainWnd.h"
#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/ui/Dialog.h"

#include <QTimer>
#include <cstring>

void FakePrintMainWnd::RunPrintJob(DEVMODE* devMode, LPCTSTR device, LPCTSTR driver, LPCTSTR port,
                                   float scale, BOOL showHint, int copies) {
    Job job;
    // A null DEVMODE leaves the job's copy zeroed; otherwise only the fixed DEVMODE size is
    // copied.
    if (devMode)
        std::memcpy(&job.devMode, devMode, sizeof job.devMode);
    job.device = device;
    job.driver = driver;
    job.port = port;
    job.scale = scale;
    job.showHint = showHint;
    job.copies = copies;
    jobs.push_back(job);
}

CDialog* ActiveDialog() {
    return dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
}

void Press(CDialog& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void PrintDialogTest::SetUp() {
    UiTest::SetUp();
    SetProfileFolderForTesting(m_folder.Path());
    m_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
    ASSERT_NE(nullptr, m_resources);
    m_previousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_resources);
    m_page.SetPageSize(CSize(2100, 2970));
    m_page.SetOrientation(1);
    m_page.SetStoredText("A4");
    m_mainWnd.page = &m_page;
    SetPrintMainWnd(&m_mainWnd);
}

void PrintDialogTest::TearDown() {
    SetPrintMainWnd(nullptr);
    AfxSetResourceHandle(m_previousResources);
    FreeLibrary(m_resources);
    SetProfileFolderForTesting("");
    UiTest::TearDown();
}

INT_PTR PrintDialogTest::RunWith(CDialog& dialog, const std::function<void(CDialog&)>& step) {
    // The dialog is captured by reference; this holds because the step runs before DoModal
    // returns.
    QTimer::singleShot(0, [&dialog, step] { step(dialog); });
    return dialog.DoModal();
}
