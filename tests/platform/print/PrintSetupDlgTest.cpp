// The print set-up window of CPrintDialog::DoModal: the printers it offers, what OK puts into the
// dialog's blocks, Cancel, a printer that is gone and the printer's own settings dialog cancelled.

#include "platform/print/PrintSetupDlg.h"

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/print/FakePrinterSystem.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterPropertiesDlg.h"
#include "platform/print/Spooler.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <functional>

namespace {

// Drives the print set-up dialog that CPrintDialog::DoModal shows, with German resources loaded
// and three fake printers, one of them the default and one hidden. WhenShown queues a step that
// runs inside DoModal's message loop: it waits until the active window is of the wanted dialog
// class, then acts on it, so each test calls WhenShown before DoModal. The steps pick items, check
// radio buttons and press buttons by sending WM_COMMAND. The tests then read the DEVNAMES and
// DEVMODE blocks that the print dialog holds.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> step) {
    QTimer::singleShot(0, [step] {
        Dialog* dialog = nullptr;
        // Up to 200 rounds of pumping messages wait for the dialog to become active; if it never
        // does, ASSERT_NE ends the step.
        for (int i = 0; i < 200 && !dialog; ++i) {
            dialog = dynamic_cast<Dialog*>(CWnd::GetActiveWindow());
            if (!dialog)
                PumpMessages();
        }
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

CComboBox& SetupDlgCombo(CDialog& dialog, int id) {
    // Assumes that the control with this id is a combo box.
    return *static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

CString ItemText(CDialog& dialog, int id, int index) {
    CString text;
    SetupDlgCombo(dialog, id).GetLBText(index, text);
    return text;
}

void Press(CDialog& dialog, int id) {
    // Sends the click notification directly, so the dialog handles the button before this call
    // returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

class PrintSetupDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Laser is the default and Versteckt is hidden; Tinte gets its own driver and port names.
        m_printers.Add("Laser").info.isDefault = TRUE;
        m_printers.Add("Versteckt").info.hidden = TRUE;
        m_printers.Add("Tinte", "Ink Driver", "ink:/");
        m_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        ASSERT_NE(nullptr, m_resources);
        m_previous = AfxGetResourceHandle();
        // The German resource module supplies the dialogs' resources. The previous handle is
        // restored in TearDown.
        AfxSetResourceHandle(m_resources);
        // GetDefaults fills hDevMode and hDevNames for the default printer; TearDown frees both
        // blocks.
        ASSERT_TRUE(m_dialog.GetDefaults());
    }
    void TearDown() override {
        GlobalFree(m_dialog.m_pd.hDevMode);
        GlobalFree(m_dialog.m_pd.hDevNames);
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_resources);
        UiTest::TearDown();
    }
    DEVMODE HeldDevMode() {
        // GetDevMode locks the block, and the copy is taken before the unlock so that the lock
        // count stays balanced.
        DEVMODE devMode = *m_dialog.GetDevMode();
        GlobalUnlock(m_dialog.m_pd.hDevMode);
        return devMode;
    }

    CFakePrinterSystem m_printers;
    HMODULE m_resources = nullptr;
    HINSTANCE m_previous = nullptr;
    CPrintDialog m_dialog{TRUE};
};

TEST_F(PrintSetupDlgTest, OkWithAnotherPrinterGivesNewBlocks) {
    ASSERT_EQ(m_dialog.GetDeviceName(), "Laser");
    const HGLOBAL oldNames = m_dialog.m_pd.hDevNames;
    std::vector<CString> listed;
    WhenShown<CPrintSetupDlg>([&](CPrintSetupDlg& dialog) {
        for (int i = 0; i < SetupDlgCombo(dialog, CPrintSetupDlg::kPrinterId).GetCount(); ++i)
            listed.push_back(ItemText(dialog, CPrintSetupDlg::kPrinterId, i));
        // SetCurSel sends no notification, so CBN_SELCHANGE is sent by hand to make the dialog
        // react to the new printer.
        SetupDlgCombo(dialog, CPrintSetupDlg::kPrinterId).SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CPrintSetupDlg::kPrinterId, CBN_SELCHANGE), 0);
        // Paper index 1 of the newly chosen printer is expected to come back as Letter.
        SetupDlgCombo(dialog, CPrintSetupDlg::kPaperId).SetCurSel(1);
        dialog.CheckRadioButton(CPrintSetupDlg::kPortraitId, CPrintSetupDlg::kLandscapeId,
                                CPrintSetupDlg::kLandscapeId);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(listed, (std::vector<CString>{"Laser", "Tinte", kBuiltInPdfPrinterName}))
        << "no hidden printer";
    // OK with another printer yields a new DEVNAMES block carrying that printer's driver and port.
    EXPECT_NE(m_dialog.m_pd.hDevNames, oldNames);
    EXPECT_EQ(m_dialog.GetDeviceName(), "Tinte");
    EXPECT_EQ(m_dialog.GetDriverName(), "Ink Driver");
    EXPECT_EQ(m_dialog.GetPortName(), "ink:/");
    const DEVMODE devMode = HeldDevMode();
    EXPECT_STREQ(devMode.dmDeviceName, "Tinte");
    EXPECT_EQ(devMode.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(devMode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(PrintSetupDlgTest, CancelKeepsTheHeldSetUp) {
    const HGLOBAL names = m_dialog.m_pd.hDevNames, mode = m_dialog.m_pd.hDevMode;
    WhenShown<CPrintSetupDlg>([](CPrintSetupDlg& dialog) {
        dialog.CheckRadioButton(CPrintSetupDlg::kPortraitId, CPrintSetupDlg::kLandscapeId,
                                CPrintSetupDlg::kLandscapeId);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    // A Cancel by the user leaves the extended error at 0.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "the user's Cancel";
    EXPECT_EQ(m_dialog.m_pd.hDevNames, names);
    EXPECT_EQ(m_dialog.m_pd.hDevMode, mode);
    // The landscape choice was only on screen, so the held settings stay portrait.
    EXPECT_EQ(HeldDevMode().dmOrientation, DMORIENT_PORTRAIT);
}

TEST_F(PrintSetupDlgTest, PrinterThatIsGoneIsReportedWithoutAWindow) {
    GlobalFree(m_dialog.m_pd.hDevNames);
    // This DEVNAMES names a printer that does not exist. No step is queued because no window is
    // expected.
    m_dialog.m_pd.hDevNames = MakeDevNames("Alt", "Abgebaut", "alt:/", 0);
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
    // The error's number is checked as well as its name.
    EXPECT_EQ(CommDlgExtendedError(), 4107u);
}

TEST_F(PrintSetupDlgTest, CancelledPropertiesLeaveTheSettingsShown) {
    int orientation = 0;
    WhenShown<CPrintSetupDlg>([&](CPrintSetupDlg& setup) {
        setup.CheckRadioButton(CPrintSetupDlg::kPortraitId, CPrintSetupDlg::kLandscapeId,
                               CPrintSetupDlg::kLandscapeId);
        // This step is queued before Properties is pressed and runs inside the properties dialog's
        // own modal loop.
        WhenShown<CPrinterPropertiesDlg>([](CPrinterPropertiesDlg& properties) {
            properties.CheckRadioButton(CPrinterPropertiesDlg::kPortraitId,
                                        CPrinterPropertiesDlg::kLandscapeId,
                                        CPrinterPropertiesDlg::kPortraitId);
            Press(properties, IDCANCEL);
        });
        Press(setup, CPrintSetupDlg::kPropertiesId);
        // This is read after the properties dialog returns: its cancelled portrait choice must not
        // reach the set-up window.
        orientation = setup.GetCheckedRadioButton(CPrintSetupDlg::kPortraitId, CPrintSetupDlg::kLandscapeId);
        Press(setup, IDOK);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(orientation, CPrintSetupDlg::kLandscapeId);
    EXPECT_EQ(HeldDevMode().dmOrientation, DMORIENT_LANDSCAPE);
}

} // namespace
