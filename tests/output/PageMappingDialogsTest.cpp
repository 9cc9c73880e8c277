// Settling a template's paper on a printer (a paper of its name, the chooser, a stored mapping) and the
// page-mapping list of one printer driver, on fake printers.

#include "output/ChoosePageDialog.h"
#include "output/PageMapDialog.h"
#include "output/PageMappings.h"
#include "output/PrinterMappingList.h"
#include "tests/output/PrintDialogFixture.h"

#include <QTimer>

namespace {

// Every mapping in these tests is built for this fake printer; the tests differ only in its papers
// and stored mappings.
constexpr char kMappedPrinter[] = "Laser";
constexpr char kDriver[] = "Fake Driver";
constexpr char kPort[] = "fake:/";

// The papers share one A4 size and differ only in number and name, so the match can only depend on
// the name.
PrinterPaper A4PaperNamed(short number, const char* name) {
    return PrinterPaper{.number = number, .name = name, .width = 2100, .length = 2970};
}

class PageMappingTest : public PrintDialogTest {
protected:
    // The string 62008 is the chooser's message; its %s gets the template name exactly as it was
    // passed to Build.
    void SetUp() override {
        PrintDialogTest::SetUp();
        m_app.SetString(62008, "Kein Papier heißt „%s“.");
        m_app.SetString(62010, "Vorlage");
        m_app.SetString(62011, "Papier");
        m_printers.Add(kMappedPrinter, kDriver, kPort);
        // The list is installed for all the code under test; TearDown removes it before the base
        // fixture tears down.
        SetPageMappings(&m_mappings);
    }
    void TearDown() override {
        SetPageMappings(nullptr);
        PrintDialogTest::TearDown();
    }

    void SetPapers(const std::vector<PrinterPaper>& papers) {
        // This replaces the fake printer's whole paper list, so the tests call it before Build.
        m_printers.Get(kMappedPrinter).capabilities.papers = papers;
    }

    _tPRINTER_MAPPING* Build(const CString& templateName, LPCTSTR device = kMappedPrinter) {
        // Build passes no DEVMODE; other printers are named through device and share the driver
        // and port.
        return m_mappings.BuildForPrinter(nullptr, device, kDriver, kPort, templateName);
    }

    // While the chooser shows, step acts on it (and must end it); whether it showed.
    static void WhenChooserShows(const std::function<void(CChoosePageDialog&)>& step, bool* shown) {
        // The zero-delay timer fires inside the nested modal loop that Build opens for the
        // chooser. Because Build only returns once the chooser has ended, step must close it. If
        // no chooser appears within WaitForDialog's attempts, shown stays false and step is never
        // run.
        QTimer::singleShot(0, [step, shown] {
            auto* chooser = WaitForDialog<CChoosePageDialog>();
            *shown = chooser != nullptr;
            if (chooser)
                step(*chooser);
        });
    }

    // This is the list under test.
    CPrinterMappingList m_mappings;
};

TEST_F(PageMappingTest, PaperOfTheTemplatesNameMapsSilently) {
    // The padded name is trimmed and matched against the default paper "Letter" at index 1 without
    // regard to case, so no chooser or message appears.
    _tPRINTER_MAPPING* mapping = Build("  letter ");
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->paperIndex, 1u);
    EXPECT_EQ(mapping->templateName, "letter");
    EXPECT_EQ(Build("LETTER"), mapping) << "names that differ in case find the same mapping";
    EXPECT_TRUE(m_app.Messages().empty());
}

TEST_F(PageMappingTest, PrintersSharingADriverShareTheMapping) {
    // A second printer with the same driver finds the mapping already stored for the first,
    // because mappings are looked up by driver and template name.
    m_printers.Add("Tinte", kDriver, kPort);
    _tPRINTER_MAPPING* mapping = Build("A4");
    EXPECT_EQ(Build("A4", "Tinte"), mapping);
    EXPECT_EQ(m_mappings.GetCount(), 1);
}

TEST_F(PageMappingTest, ChooserPreselectsThePaperBeginningWithTheName) {
    // No paper is named "a4", so the chooser opens and preselects the first paper whose trimmed
    // name begins with it. That is " A4 Fotopapier " at list position 1. Position 1 is what is
    // stored, not its paper number 9.
    SetPapers(
        {A4PaperNamed(1, "Letter"), A4PaperNamed(9, " A4 Fotopapier "), A4PaperNamed(10, "A4 Normalpapier")});
    bool shown = false;
    CString preselected, message;
    WhenChooserShows(
        [&](CChoosePageDialog& chooser) {
            auto* papers = static_cast<CComboBox*>(chooser.GetDlgItem(CChoosePageDialog::kPaperListId));
            papers->GetLBText(papers->GetCurSel(), preselected);
            chooser.GetDlgItemText(CChoosePageDialog::kMessageId, message);
            Press(chooser, IDOK);
        },
        &shown);
    _tPRINTER_MAPPING* mapping = Build("a4");
    EXPECT_TRUE(shown);
    EXPECT_EQ(preselected, "A4 Fotopapier");
    EXPECT_EQ(message, "Kein Papier heißt „a4“.");
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->paperIndex, 1u);
}

TEST_F(PageMappingTest, ChooserEndsOnlyThroughOk) {
    SetPapers({A4PaperNamed(1, "Letter"), A4PaperNamed(9, "Legal")});
    bool shown = false, openAfterCancel = false;
    WhenChooserShows(
        [&](CChoosePageDialog& chooser) {
            Press(chooser, IDCANCEL);
            // Cancel, Escape and WM_CLOSE are each tried in turn; pumping afterwards lets any
            // close they queued take effect before the check.
            TypeKey(&chooser, Qt::Key_Escape);
            chooser.SendMessage(WM_CLOSE);
            PumpMessages();
            openAfterCancel = ActiveDialog() == &chooser;
            auto* papers = static_cast<CComboBox*>(chooser.GetDlgItem(CChoosePageDialog::kPaperListId));
            papers->SetCurSel(1);
            // SetCurSel alone sends no CBN_SELCHANGE, so the notice the chooser listens for is
            // sent by hand.
            chooser.SendMessage(WM_COMMAND, MAKEWPARAM(CChoosePageDialog::kPaperListId, CBN_SELCHANGE), 0);
            Press(chooser, IDOK);
        },
        &shown);
    _tPRINTER_MAPPING* mapping = Build("Postkarte");
    EXPECT_TRUE(openAfterCancel);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->paperIndex, 1u);
}

TEST_F(PageMappingTest, StoredPaperBeyondThePrintersListIsSettledAgain) {
    // Index 5 lies past the printer's papers, so Build settles the paper again by name (A4 at 0).
    // It updates the stored entry rather than adding a second one.
    m_mappings.AddMapping(5, kDriver, "A4");
    _tPRINTER_MAPPING* mapping = Build("A4");
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->paperIndex, 0u);
    EXPECT_EQ(m_mappings.GetCount(), 1);
}

TEST_F(PageMappingTest, PrinterWithoutPaperNamesGivesNoMapping) {
    DEVMODE devMode{};
    // A printer that doesn't open has no paper names. Build then reports message 31369 once and
    // stores nothing.
    m_printers.Get(kMappedPrinter).opens = false;
    EXPECT_EQ(m_mappings.BuildForPrinter(&devMode, kMappedPrinter, kDriver, kPort, "A4"), nullptr);
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{31369});
    EXPECT_EQ(m_mappings.GetCount(), 0);
}

class PageMapDialogTest : public PageMappingTest {
protected:
    // The enumerated record of the printer, as the print dialog hands it over.
    PRINTER_INFO_2* Printer() {
        // The buffer is a member because the returned record points into it; each call refills it
        // and makes earlier records invalid.
        m_enumeration.clear();
        const DWORD count = EnumerateInstalledPrinters(m_enumeration);
        auto* printers = reinterpret_cast<PRINTER_INFO_2*>(m_enumeration.data());
        for (DWORD i = 0; i < count; ++i) {
            if (CString(printers[i].pPrinterName) == kMappedPrinter)
                return &printers[i];
        }
        return nullptr;
    }

    struct Row {
        CString templateName, paperName;
        bool operator==(const Row&) const = default;
    };
    // Column 0 holds the template name and column 1 the paper name.
    static std::vector<Row> Rows(CCBListCtrl& list) {
        std::vector<Row> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back({list.GetItemText(row, 0), list.GetItemText(row, 1)});
        return rows;
    }

    INT_PTR Run(const std::function<void(CPageMapDialog&)>& step) {
        CPageMapDialog dialog(nullptr);
        dialog.SetSelection(Printer());
        // Making column 1 editable lets the paper cell be clicked open, which the paper-choice
        // test needs.
        dialog.GetMappingList().m_editableColumns.Add(1);
        return RunWith(dialog, [step](CDialog& shown) { step(static_cast<CPageMapDialog&>(shown)); });
    }

    std::vector<BYTE> m_enumeration;
};

TEST_F(PageMapDialogTest, ListsTheDriversMappingsThatNeedOne) {
    // This row is left out because paper 0 is named A4, so the template would map to it anyway.
    m_mappings.AddMapping(0, kDriver, "A4"); // the paper of its own name
    m_mappings.AddMapping(1, kDriver, "Postkarte");
    m_mappings.AddMapping(0, "Other Driver", "Brief");
    // The driver name is matched without regard to case, so this row is listed. Its index 7 has no
    // paper, so the paper cell stays empty.
    m_mappings.AddMapping(7, "FAKE DRIVER", "Alt"); // a paper the driver no longer has
    std::vector<Row> rows;
    CString printerName, heading;
    Run([&](CPageMapDialog& dialog) {
        rows = Rows(dialog.GetMappingList());
        dialog.GetDlgItemText(CPageMapDialog::kPrinterNameId, printerName);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(printerName, kMappedPrinter);
    EXPECT_EQ(rows, (std::vector<Row>{{"Postkarte", "Letter"}, {"Alt", ""}}));
}

TEST_F(PageMapDialogTest, DeleteRemovesTheSelectedRowsMappings) {
    m_mappings.AddMapping(1, kDriver, "Postkarte");
    m_mappings.AddMapping(1, kDriver, "Brief");
    std::vector<Row> rows;
    Run([&](CPageMapDialog& dialog) {
        // The deletion takes effect on the list at once, so ending the dialog with Cancel still
        // leaves only "Brief".
        dialog.GetMappingList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Press(dialog, CPageMapDialog::kDeleteId);
        rows = Rows(dialog.GetMappingList());
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(rows, (std::vector<Row>{{"Brief", "Letter"}}));
    ASSERT_EQ(m_mappings.GetCount(), 1);
    EXPECT_EQ(m_mappings.GetHead()->templateName, "Brief");
}

TEST_F(PageMapDialogTest, ChoosingAnotherPaperChangesTheMapping) {
    _tPRINTER_MAPPING* mapping = m_mappings.AddMapping(1, kDriver, "Postkarte");
    Run([&](CPageMapDialog& dialog) {
        ASSERT_TRUE(WaitUntilActive(&dialog));
        CCBListCtrl& list = dialog.GetMappingList();
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        // The click point lies 10 pixels into the paper column of row 0. The first click selects
        // the row and the second opens the editor, which takes the focus.
        const CPoint paperCell(row.left + static_cast<CListCtrl&>(list).GetColumnWidth(0) + 10,
                               row.CenterPoint().y);
        ClickAt(&list, paperCell); // selects the row
        PumpMessages();
        ClickAt(&list, paperCell); // opens the choices
        PumpMessages();
        CWnd* choices = CWnd::GetFocus();
        ASSERT_NE(choices, nullptr);
        // Up moves from Letter (1) to A4 (0), and Return commits that choice to the row and to the
        // mapping.
        TypeKey(choices, Qt::Key_Up);
        TypeKey(choices, Qt::Key_Return);
        PumpMessages();
        EXPECT_EQ(list.GetItemText(0, 1), "A4");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(mapping->paperIndex, 0u) << "written at once; Cancel undoes nothing";
}

TEST_F(PageMapDialogTest, PrinterWithoutPaperNamesClosesTheList) {
    // The record is taken while the printer still opens. The dialog then ends with IDCANCEL as it
    // opens, so DoModal is called directly instead of through RunWith.
    PRINTER_INFO_2* printer = Printer();
    m_printers.Get(kMappedPrinter).opens = false;
    CPageMapDialog dialog(nullptr);
    dialog.SetSelection(printer);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{31369});
}

} // namespace
