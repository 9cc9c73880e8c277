// The print dialog: printers, the papers that fit the page, copies and the scale factor.

#include "output/CustomPrintDlg.h"

#include "output/PageMapDialog.h"
#include "output/PrintMainWnd.h"
#include "output/PrintScaleFactor.h"
#include "output/PrinterDevMode.h"
#include "output/PrintersManager.h"
#include "output/PrnJustierenDlg.h"
#include "output/TemplateInfoOpener.h"
#include "page/Template.h"
#include "platform/base/AppServices.h"

#include <cstring>

namespace {

// Each of these message IDs goes to AppServices() for its text, not shown directly.
constexpr UINT kNoPrinter = 173;
constexpr UINT kBadScale = 243;
constexpr UINT kNoFittingPaper = 65535;
// Paper queries: the message when the count fails and when the list fails; %s: the printer's name.
constexpr UINT kPaperSizeCountFailed = 48, kPaperSizeListFailed = 47;
// The same count-then-list pairing of messages, for the paper numbers (DC_PAPERS) and the paper
// names (DC_PAPERNAMES).
constexpr UINT kPapersCountFailed = 44, kPapersListFailed = 43;
constexpr UINT kPaperNamesCountFailed = 50, kPaperNamesListFailed = 49;
// Copies run from 1 to 10. DDV_MinMaxInt enforces this on OK, and the spin control gets the same
// range.
constexpr int kMinCopies = 1;
constexpr int kMaxCopies = 10;
constexpr int kFitTolerance = 50; // tenths of a millimetre each way

} // namespace

CCustomPrintDlg::CCustomPrintDlg(CWnd* parent) : CDialog(kTemplateId, parent) {}

// Null when there is no main window or it has no template, so every caller checks the result
// before using it.
CTemplate* CCustomPrintDlg::GetPage() {
    IPrintMainWnd* mainWnd = GetPrintMainWnd();
    return mainWnd ? mainWnd->GetPrintTemplate() : nullptr;
}

void CCustomPrintDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kSpinId, m_spin);
    DDX_Control(exchange, kPrinterListId, m_printerList);
    DDX_Text(exchange, kCopiesId, m_nCopies);
    DDV_MinMaxInt(exchange, m_nCopies, kMinCopies, kMaxCopies);
    DDX_Check(exchange, kCheckId, m_nCheck);
    DDX_Control(exchange, kPaperListId, m_paperList);
    DDX_Text(exchange, kPageSizeId, m_strPageSize);
    DDX_Text(exchange, kTemplateNameId, m_strTemplateName);
}

// Order matters here. The printer list must be filled and a printer chosen before the copies and
// scale are set up, because OnPrinterChanged fills the paper list and sets m_pSelected.
BOOL CCustomPrintDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CTemplate* page = GetPage();
    // Without a page there is nothing to describe or print, so the dialog closes at once.
    if (!page) {
        EndDialog(IDOK);
        return TRUE;
    }
    m_strTemplateName = page->GetStoredText();
    const CSize pageSize = page->GetPageSize();
    // Page sizes are in tenths of a millimetre, so a 2100 x 2970 page shows as "210.0 x 297.0 mm".
    m_strPageSize.Format("%.1f x %.1f mm", pageSize.cx * 0.1, pageSize.cy * 0.1);
    m_spin.SetBuddy(GetDlgItem(kCopiesId));
    m_paperList.ShowWindow(SW_SHOW);
    if (CWnd* paperLabel = GetDlgItem(kPaperLabelId))
        paperLabel->ShowWindow(SW_SHOW);
    CString defaultName;
    // With no printers, or none left after hidden and mode-less ones are skipped, the dialog is
    // cancelled.
    if (!FillPrinterList(defaultName) || m_printerList.GetCount() == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const int found = m_printerList.FindStringExact(-1, defaultName);
    // The stored current printer is preferred. If its name is not in the list, the first entry is
    // used.
    m_printerList.SetCurSel(found >= 0 ? found : 0);
    OnPrinterChanged();
    m_spin.SetRange(kMinCopies, kMaxCopies);
    m_spin.SetPos(kMinCopies);
    m_nCopies = kMinCopies;
    // This pushes the page size, template name and copies into their controls, so it must come
    // after all three are assigned.
    UpdateData(FALSE);
    m_nScale = StoredScaleFactor();
    CString scale;
    scale.Format("%d", m_nScale);
    SetDlgItemText(kScaleId, scale);
    if (CWnd* check = GetDlgItem(kCheckId))
        check->EnableWindow(FALSE);
    return TRUE;
}

// A printer without a device mode gets a fetched one. The buffer is owned by m_fetchedDevModes, so
// printer.pDevMode stays valid until that list is cleared in FillPrinterList or OnDestroy.
BOOL CCustomPrintDlg::EnsureDevMode(PRINTER_INFO_2& printer) {
    if (printer.pDevMode)
        return TRUE;
    std::unique_ptr<BYTE[]> fetched = FetchPrinterDevMode(printer.pPrinterName, printer.pDriverName);
    if (!fetched)
        return FALSE;
    printer.pDevMode = reinterpret_cast<DEVMODE*>(fetched.get());
    m_fetchedDevModes.push_back(std::move(fetched));
    return TRUE;
}

BOOL CCustomPrintDlg::FillPrinterList(CString& defaultName) {
    std::vector<BYTE> enumeration;
    const DWORD count = EnumerateInstalledPrinters(enumeration);
    if (count == 0) {
        AppServices().MessageBox(kNoPrinter, MB_ICONINFORMATION);
        return FALSE;
    }
    // m_pSelected and the fetched device modes belong to the enumeration being replaced. They are
    // dropped before m_printers takes the new one.
    m_pSelected = nullptr;
    m_fetchedDevModes.clear();
    m_printers = std::move(enumeration);
    m_printerCount = count;
    m_printerList.ResetContent();
    for (DWORD index = 0; index < m_printerCount; ++index) {
        PRINTER_INFO_2& printer = Printers()[index];
        // Hidden printers, and printers whose device mode cannot be fetched, are left out of the
        // list.
        if ((printer.Attributes & PRINTER_ATTRIBUTE_HIDDEN) || !EnsureDevMode(printer))
            continue;
        const int item = m_printerList.AddString(printer.pPrinterName);
        // The item keeps its enumeration index, whatever position AddString gives it.
        m_printerList.SetItemData(item, index);
    }
    // The whole enumeration: entries left out have no device mode and are passed over, so that every
    // listed printer's stored settings are merged.
    CPrintersManager* manager = CPrintersManager::GetInstance();
    if (manager)
        manager->MergePrinters(Printers(), m_printerCount, FALSE);
    defaultName = manager ? manager->GetCurrentPrinterName() : CString();
    return TRUE;
}

// The printer is found by its displayed name, compared without regard to case; the first match
// wins.
void CCustomPrintDlg::OnPrinterChanged() {
    const int item = m_printerList.GetCurSel();
    if (item < 0)
        return;
    CString name;
    m_printerList.GetLBText(item, name);
    PRINTER_INFO_2* chosen = nullptr;
    for (DWORD index = 0; index < m_printerCount && !chosen; ++index) {
        if (name.CompareNoCase(Printers()[index].pPrinterName) == 0)
            chosen = &Printers()[index];
    }
    if (!chosen)
        return;
    m_pSelected = chosen;
    if (CPrintersManager* manager = CPrintersManager::GetInstance())
        manager->SetCurrentPrinterName(chosen->pPrinterName);
    // The paper fields are cleared only when no paper list could be built. A list holding just the
    // no-fitting-paper entry still counts as built.
    if (!FillPaperList() && chosen->pDevMode) {
        // The print job then settles the paper through the page mappings.
        chosen->pDevMode->dmPaperSize = 0;
        chosen->pDevMode->dmPaperWidth = 0;
        chosen->pDevMode->dmPaperLength = 0;
    }
}

// Expects m_pSelected to be set; FillPaperList checks this before any query.
void CCustomPrintDlg::ReportPaperQuery(UINT stringId) {
    CString text;
    text.Format(AppServices().LoadString(stringId).GetString(), m_pSelected->pPrinterName);
    AppServices().MessageBoxText(text, MB_ICONINFORMATION);
}

// Lists only the printer's papers that lie within 5 mm of the page in each direction. Each item
// owns a heap PaperItem, which FreePaperItems releases.
BOOL CCustomPrintDlg::FillPaperList() {
    CTemplate* page = GetPage();
    if (!m_pSelected || !m_pSelected->pDevMode || !page)
        return FALSE;
    // The old PaperItems must be freed while their items still exist, so this comes before
    // ResetContent.
    FreePaperItems();
    m_paperList.ResetContent();
    const PRINTER_INFO_2& printer = *m_pSelected;
    // One query: the count, then the list into a buffer of that many entries of entryBytes; the number
    // of entries written, 0 after its message.
    const auto query = [&](WORD capability, size_t entryBytes, UINT countFailed, UINT listFailed,
                           std::vector<char>& buffer) {
        const int count = DeviceCapabilities(printer.pPrinterName, printer.pPortName, capability, nullptr,
                                             printer.pDevMode);
        if (count <= 0) {
            ReportPaperQuery(countFailed);
            return 0;
        }
        buffer.assign(static_cast<size_t>(count) * entryBytes, '\0');
        const int listed = DeviceCapabilities(printer.pPrinterName, printer.pPortName, capability,
                                              buffer.data(), printer.pDevMode);
        if (listed <= 0) {
            ReportPaperQuery(listFailed);
            return 0;
        }
        // Taking the smaller count keeps later reads inside the buffer. For example, 12 counted
        // and 10 listed gives 10.
        return std::min(count, listed);
    };
    std::vector<char> sizes, numbers, names;
    const int sizeCount =
        query(DC_PAPERSIZE, sizeof(POINT), kPaperSizeCountFailed, kPaperSizeListFailed, sizes);
    if (sizeCount == 0)
        return FALSE;
    const int numberCount = query(DC_PAPERS, sizeof(WORD), kPapersCountFailed, kPapersListFailed, numbers);
    if (numberCount == 0)
        return FALSE;
    const int nameCount =
        query(DC_PAPERNAMES, kPaperNameChars, kPaperNamesCountFailed, kPaperNamesListFailed, names);
    if (nameCount == 0)
        return FALSE;

    const CSize pageSize = page->GetPageSize();
    // This is the page's paper number. A printer paper with the same number beats any closer size.
    const WORD preferred = static_cast<WORD>(page->GetPaperNumber());
    int exact = -1, closest = -1;
    // Starts at the largest LONG, so the first fitting paper always becomes the closest.
    LONG bestSum = 2147483647;
    // Only as far as all three lists reach.
    const int papers = std::min({sizeCount, numberCount, nameCount});
    for (int index = 0; index < papers; ++index) {
        POINT size;
        std::memcpy(&size, sizes.data() + static_cast<size_t>(index) * sizeof(POINT), sizeof size);
        // Sizes are in tenths of a millimetre. For a 2100 x 2970 page, a 2159 x 2794 paper gives
        // dx 59, which exceeds 50, so it is skipped.
        const LONG dx = std::labs(size.x - pageSize.cx), dy = std::labs(size.y - pageSize.cy);
        if (dx > kFitTolerance || dy > kFitTolerance)
            continue;
        auto* paper = new PaperItem{};
        std::memcpy(paper->name, names.data() + static_cast<size_t>(index) * kPaperNameChars,
                    kPaperNameChars);
        std::memcpy(&paper->paper, numbers.data() + static_cast<size_t>(index) * sizeof(WORD), sizeof(WORD));
        paper->width = size.x;
        paper->height = size.y;
        const int item = m_paperList.AddString(paper->name);
        m_paperList.SetItemData(item, reinterpret_cast<DWORD_PTR>(paper));
        if (paper->paper == preferred)
            exact = item;
        // The closest paper is the one with the smallest dx + dy. With strict < a tie keeps the
        // earlier paper.
        if (dx + dy < bestSum) {
            bestSum = dx + dy;
            closest = item;
        }
    }
    // The choice goes in order: exact number, then closest size, then a placeholder text. The
    // placeholder's item data is 0, so OnPaperChanged disables OK and Calibrate.
    if (exact >= 0)
        m_paperList.SetCurSel(exact);
    else if (closest >= 0)
        m_paperList.SetCurSel(closest);
    else
        m_paperList.SetCurSel(m_paperList.AddString(AppServices().LoadString(kNoFittingPaper)));
    OnPaperChanged();
    return m_paperList.GetCount() > 0;
}

void CCustomPrintDlg::OnPaperChanged() {
    const int item = m_paperList.GetCurSel();
    const auto* paper =
        item >= 0 ? reinterpret_cast<const PaperItem*>(m_paperList.GetItemData(item)) : nullptr;
    // OK and Calibrate are usable only while a real paper is selected.
    for (const int id : {IDOK, kCalibrateId}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(paper != nullptr);
    }
    if (!m_pSelected || !m_pSelected->pDevMode || !paper)
        return;
    DEVMODE* devMode = m_pSelected->pDevMode;
    devMode->dmPaperSize = static_cast<SHORT>(paper->paper);
    // Marks the orientation as set, leaving dmOrientation at whatever value it already holds.
    devMode->dmFields |= DM_ORIENTATION;
    // A nonzero number names a predefined paper, so the explicit width and length are cleared.
    // Paper 0 is given by its width and length instead, in tenths of a millimetre.
    if (paper->paper != 0) {
        devMode->dmFields = (devMode->dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        devMode->dmPaperWidth = 0;
        devMode->dmPaperLength = 0;
    } else {
        devMode->dmFields = (devMode->dmFields & ~DM_PAPERSIZE) | DM_PAPERLENGTH | DM_PAPERWIDTH;
        devMode->dmPaperWidth = static_cast<SHORT>(paper->width);
        devMode->dmPaperLength = static_cast<SHORT>(paper->height);
    }
}

// Shows the driver's settings sheet for the selected printer's device mode, in place.
void CCustomPrintDlg::OnProperties() {
    if (!m_pSelected)
        return;
    HANDLE handle = nullptr;
    if (!OpenPrinter(m_pSelected->pPrinterName, &handle, nullptr))
        return;
    if (!EnsureDevMode(*m_pSelected)) {
        ClosePrinter(handle);
        return;
    }
    DEVMODE* devMode = m_pSelected->pDevMode;
    CTemplate* page = GetPage();
    const auto takeOrientation = [&] {
        if (!page)
            return;
        devMode->dmFields |= DM_ORIENTATION;
        devMode->dmOrientation = static_cast<SHORT>(page->GetOrientation());
    };
    // The page's orientation goes in before the sheet opens, and again after it closes, so the
    // page's orientation overrides whatever the sheet returns.
    takeOrientation();
    // Cancelled or not, the device mode is what the printer's sheet hands back.
    DocumentProperties(m_hWnd, handle, m_pSelected->pDriverName, devMode, devMode,
                       DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    ClosePrinter(handle);
    if (CPrintersManager* manager = CPrintersManager::GetInstance())
        manager->MergePrinters(Printers(), m_printerCount, TRUE);
    takeOrientation();
}

// Selecting the whole text means the next keystroke replaces the refused value.
void CCustomPrintDlg::RefuseScale() {
    SetDlgItemText(kScaleId, "0");
    AppServices().MessageBox(kBadScale);
    if (CWnd* edit = GetDlgItem(kScaleId))
        edit->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

void CCustomPrintDlg::OnScaleChange() {
    CString text;
    GetDlgItemText(kScaleId, text);
    // An empty field is allowed while typing and when leaving.
    if (text.IsEmpty())
        return;
    if (!ScaleFactorPassesWhileTyping(text))
        RefuseScale();
}

void CCustomPrintDlg::OnScaleKillFocus() {
    CString text;
    GetDlgItemText(kScaleId, text);
    if (text.IsEmpty())
        return;
    if (ScaleFactorPassesOnLeaving(text))
        return;
    RefuseScale();
    // Focus goes back to the field, so the user cannot leave it holding a refused value.
    if (CWnd* edit = GetDlgItem(kScaleId))
        edit->SetFocus();
}

void CCustomPrintDlg::PrintSelected() {
    IPrintMainWnd* mainWnd = GetPrintMainWnd();
    if (!mainWnd || !m_pSelected)
        return;
    CString text;
    GetDlgItemText(kScaleId, text);
    // The scale is read from the field at print time. m_nScale holds only the value shown at
    // start.
    const int scale = ScaleFactorOf(text);
    // m_nCopies is current here only because OnOK has run UpdateData(TRUE) first.
    mainWnd->RunPrintJob(m_pSelected->pDevMode, m_pSelected->pPrinterName, m_pSelected->pDriverName,
                         m_pSelected->pPortName, static_cast<float>(scale), FALSE, m_nCopies);
}

void CCustomPrintDlg::OnOK() {
    // The copies are checked before anything is printed.
    if (!UpdateData(TRUE))
        return;
    PrintSelected();
    EndDialog(IDOK);
}

void CCustomPrintDlg::OnPageMappings() {
    CPageMapDialog dialog(this);
    dialog.SetSelection(m_pSelected);
    dialog.GetMappingList().m_editableColumns.Add(1);
    dialog.DoModal();
}

void CCustomPrintDlg::OnCalibrate() {
    CPrnJustierenDlg dialog(nullptr);
    dialog.m_pPrinter = m_pSelected;
    dialog.DoModal();
}

void CCustomPrintDlg::OnTemplateInfo() {
    CTemplate* page = GetPage();
    ITemplateInfoOpener* opener = GetTemplateInfoOpener();
    if (page && opener)
        opener->ShowTemplateInfo(page, this);
}

BOOL CCustomPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Anything not handled here goes to CDialog, so OK and Cancel still reach their handlers.
    if (id == kPrinterListId && code == CBN_SELCHANGE)
        OnPrinterChanged();
    else if (id == kPaperListId && code == CBN_SELCHANGE)
        OnPaperChanged();
    else if (id == kScaleId && code == EN_CHANGE)
        OnScaleChange();
    else if (id == kScaleId && code == EN_KILLFOCUS)
        OnScaleKillFocus();
    else if (id == kPropertiesId && code == BN_CLICKED)
        OnProperties();
    else if (id == kPageMappingsId && code == BN_CLICKED)
        OnPageMappings();
    else if (id == kCalibrateId && code == BN_CLICKED)
        OnCalibrate();
    else if (id == kTemplateInfoId && code == BN_CLICKED)
        OnTemplateInfo();
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

// Does nothing once the list has no window. Each item's data is set to 0 after its delete, so a
// second call deletes nothing twice.
void CCustomPrintDlg::FreePaperItems() {
    if (!m_paperList.GetSafeHwnd())
        return;
    for (int item = 0; item < m_paperList.GetCount(); ++item) {
        delete reinterpret_cast<PaperItem*>(m_paperList.GetItemData(item));
        m_paperList.SetItemData(item, 0);
    }
}

void CCustomPrintDlg::OnDestroy() {
    // The PaperItems are freed while the list still has its window, before the base class finishes
    // destroying the dialog.
    FreePaperItems();
    m_pSelected = nullptr;
    m_fetchedDevModes.clear();
    m_printers.clear();
    m_printerCount = 0;
    CDialog::OnDestroy();
}
