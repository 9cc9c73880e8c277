// The settings dialog: its skin, the hover rule, the print set-up and offsets buttons, the scale factor's
// checks, OK and Cancel. The lists are filled in EinstellungenDlgLists.cpp.

#include "app/EinstellungenDlg.h"

#include "app/MainWnd.h"
#include "app/SkinRegion.h"
#include "image/FileHelpers.h"
#include "library/DSObjMgr.h"
#include "output/PrintScaleFactor.h"
#include "output/PrintersManager.h"
#include "output/PrnJustierenDlg.h"
#include "platform/base/AppServices.h"
#include "platform/base/Profile.h"
#include "platform/print/PrintDialog.h"
#include "platform/sound/PlaySound.h"
#include "platform/ui/PaintDC.h"
#include "skinart/SkinArt.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <span>

namespace {

// The string id of the out-of-range message that ResetScaleFactor shows.
constexpr UINT kScaleFactorRangeId = 243;

// One skin button's layout: its place and size in dialog pixels, the polygons of its visible shape
// and of its hit area, and the names of its up, down and focus bitmaps.
struct ShapedButton {
    CSkinButton* button;
    POINT origin;
    SIZE size;
    std::span<const POINT> shape;
    std::span<const POINT> hit;
    LPCTSTR up;
    LPCTSTR down;
    LPCTSTR focus;
};

// Pairs a control id with its tooltip string. AddToolTips skips any control the dialog does not
// have.
struct Tip {
    UINT control;
    UINT text; // a string of the text module
};

constexpr Tip kTips[] = {{IDOK, 140},
                         {IDCANCEL, 141},
                         {CEinstellungenDlg::kCloseId, 142},
                         {CEinstellungenDlg::kPrintSetUpId, 143},
                         {CEinstellungenDlg::kSourceListId, 182},
                         {CEinstellungenDlg::kAlbumListId, 183},
                         {CEinstellungenDlg::kTemplateListId, 184},
                         {CEinstellungenDlg::kStencilListId, 185},
                         {CEinstellungenDlg::kFrameListId, 186}};
// Pins the table at nine entries, so adding or removing a tip means changing this count as well.
static_assert(std::size(kTips) == 9);

// Where the scale factor edit is created, in dialog client coordinates, 34 by 16 pixels.
constexpr CRect kScaleFactorRect(336, 58, 370, 74);
constexpr POINT kSoundOrigin{411, 12};
constexpr SIZE kSoundSize{28, 30};

} // namespace

CEinstellungenDlg::CEinstellungenDlg(CMainWnd* parent)
    : CDialog(IDD_EINSTELLUNGEN, parent), m_mainWnd(parent) {}

CEinstellungenDlg::~CEinstellungenDlg() = default;

void CEinstellungenDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kPrintSetUpId, m_printSetUpButton);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kCloseId, m_closeButton);
    DDX_Control(exchange, kSoundId, m_soundBox);
    DDX_Control(exchange, kOffsetsId, m_offsetsButton);
}

BOOL CEinstellungenDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Resizes the dialog to the background's size and keeps its position.
    SetWindowPos(nullptr, 0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER);
    // Clearing PD_RETURNDEFAULT makes DoModal on the main window's print dialog show the dialog
    // rather than quietly return the default printer.
    if (m_mainWnd && (m_printDialog = m_mainWnd->GetPrintDialog()))
        m_printDialog->m_pd.Flags &= ~PD_RETURNDEFAULT;
    // If the background or any control fails, set-up stops here, and the tooltips and the sound
    // check's state are not set.
    if (!m_background.Load("EINSTELLUNGEN_WND", this) || !BuildControls())
        return FALSE;
    AddToolTips();
    // Sound counts as on when the key is missing, and the box is checked only when the stored
    // value is exactly 1.
    m_soundBox.SetCheck(GetProfileInt(kSettingsSection, "Sound", 1) == 1);
    m_soundBox.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return FALSE;
}

bool CEinstellungenDlg::BuildControls() {
    if (!ShapeButtons() || !CreateScaleFactorField())
        return false;
    // For a drop-down list the rectangle's height includes the dropped-down part, so each list's
    // closed box sits at the top of its rectangle. Any list that fails to create stops the set-up.
    if (!CreateList(m_frameList, CRect(43, 362, 243, 552), kFrameListId) ||
        !CreateList(m_stencilList, CRect(43, 316, 243, 506), kStencilListId) ||
        !CreateList(m_templateList, CRect(43, 269, 244, 459), kTemplateListId) ||
        !CreateList(m_albumList, CRect(43, 222, 244, 423), kAlbumListId) ||
        !CreateList(m_sourceList, CRect(43, 173, 244, 375), kSourceListId))
        return false;
    // A list that cannot be filled stays empty (the source list keeps its "none" entry); the rest of
    // the dialog still works.
    FillAlbumList(*m_frameList, kResTypeFrames, "Frame");
    FillAlbumList(*m_stencilList, kResTypeStencils, "Stencil");
    FillTemplateList();
    FillAlbumList(*m_albumList, kResTypePictures, "Album");
    FillSourceList();
    return true;
}

bool CEinstellungenDlg::ShapeButtons() {
    using namespace SkinArt;
    // clang-format off
    const ShapedButton buttons[] = {
        {&m_okButton, {17, 12}, {50, 50}, kSettingsOkShape, kSettingsOkHit,
         "EINSTELLUNGEN_OKU", "EINSTELLUNGEN_OKD", "EINSTELLUNGEN_OKF"},
        {&m_cancelButton, {63, 12}, {50, 50}, kSettingsCancelShape, kSettingsCancelHit,
         "EINSTELLUNGEN_CANCELU", "EINSTELLUNGEN_CANCELD", "EINSTELLUNGEN_CANCELF"},
        {&m_closeButton, {500, 12}, {100, 100}, kSettingsCloseShape, kSettingsCloseHit,
         "EINSTELLUNGEN_CLOSEU", "EINSTELLUNGEN_CLOSED", "EINSTELLUNGEN_CLOSEF"},
        {&m_printSetUpButton, {107, 58}, {100, 100}, kSettingsPrintShape, kSettingsPrintHit,
         "EINSTELLUNGEN_PRINTU", "EINSTELLUNGEN_PRINTD", "EINSTELLUNGEN_PRINTF"},
        {&m_offsetsButton, {332, 106}, {28, 30}, kSettingsJustierenShape, kSettingsJustierenHit,
         "EINSTELLUNGEN_JUSTIERENU", "EINSTELLUNGEN_JUSTIEREND", "EINSTELLUNGEN_JUSTIERENF"},
    };
    // clang-format on
    for (const ShapedButton& layout : buttons) {
        CRgn shape;
        CRgn hit;
        // A polygon, region or bitmap that fails aborts the whole set-up. Buttons handled earlier
        // keep their new shape.
        if (!MakePolygonRegion(shape, layout.shape) || !MakePolygonRegion(hit, layout.hit))
            return false;
        layout.button->SetWindowPos(nullptr, layout.origin.x, layout.origin.y, layout.size.cx, layout.size.cy,
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        if (!layout.button->SetRegions(&shape, &hit, TRUE) ||
            !layout.button->LoadBitmaps(layout.up, layout.down, layout.focus))
            return false;
    }
    CRgn soundShape;
    if (!MakePolygonRegion(soundShape, SkinArt::kSettingsSndShape))
        return false;
    m_soundBox.SetWindowPos(nullptr, kSoundOrigin.x, kSoundOrigin.y, kSoundSize.cx, kSoundSize.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    // The sound check box gets a single region and its own set of state bitmaps, with the fourth
    // one left out.
    return m_soundBox.SetRegion(&soundShape, TRUE) &&
           m_soundBox.LoadBitmaps("EINSTELLUNGEN_SNDU", "EINSTELLUNGEN_SNDD", "EINSTELLUNGEN_SNDUF", nullptr,
                                  "EINSTELLUNGEN_SNDDF");
}

bool CEinstellungenDlg::CreateScaleFactorField() {
    // A failed allocation ends the set-up with false instead of throwing out of OnInitDialog.
    try {
        m_scaleFactor = std::make_unique<CEdit>();
        m_fieldFont = std::make_unique<CFont>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The edit is created here with only child and visible styles, at the fixed rectangle.
    if (!m_scaleFactor->Create(WS_CHILD | WS_VISIBLE, kScaleFactorRect, this, kScaleFactorId))
        return false;
    CString value;
    value.Format("%d", StoredScaleFactor());
    m_scaleFactor->SetWindowText(value);
    // The font is applied only if it was created; otherwise the edit keeps its default font. The
    // member keeps the font alive for as long as the edit uses it.
    if (m_fieldFont->CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial"))
        m_scaleFactor->SetFont(m_fieldFont.get());
    return true;
}

bool CEinstellungenDlg::CreateList(std::unique_ptr<CMyComboBox>& list, const RECT& rect, UINT id) {
    try {
        list = std::make_unique<CMyComboBox>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Owner-drawn, but with CBS_HASSTRINGS so that GetLBText still returns each entry's text for
    // SelectedName.
    return list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                            CBS_HASSTRINGS,
                        rect, this, id);
}

void CEinstellungenDlg::AddToolTips() {
    if (!m_toolTip.Create(this))
        return;
    m_toolTip.Activate(TRUE);
    // The tips' texts live in the text module.
    AfxSetResourceHandle(AppServices().GetTextModule());
    for (const Tip& tip : kTips) {
        if (CWnd* control = GetDlgItem(static_cast<int>(tip.control)))
            m_toolTip.AddTool(control, tip.text);
    }
    AfxSetResourceHandle(AppServices().GetResourceModule());
}

// Maps a list's control id to its combo box. Any other id, or a list not yet created, gives null.
CMyComboBox* CEinstellungenDlg::GetList(UINT id) const {
    switch (id) {
    case kFrameListId:
        return m_frameList.get();
    case kStencilListId:
        return m_stencilList.get();
    case kTemplateListId:
        return m_templateList.get();
    case kAlbumListId:
        return m_albumList.get();
    case kSourceListId:
        return m_sourceList.get();
    default:
        return nullptr;
    }
}

BOOL CEinstellungenDlg::PreTranslateMessage(MSG* message) {
    // Tooltips only see mouse messages relayed to them, and only once they have been created.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(message);
    return CDialog::PreTranslateMessage(message);
}

BOOL CEinstellungenDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CEinstellungenDlg::OnPaint() {
    CPaintDC dc(this);
    m_background.Paint(&dc, m_width, m_height);
}

LRESULT CEinstellungenDlg::OnNcHitTest(CPoint) {
    // The dialog is dragged by its background.
    return HTCAPTION;
}

BOOL CEinstellungenDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    const CMyComboBox* lists[] = {m_albumList.get(), m_frameList.get(), m_templateList.get(),
                                  m_stencilList.get(), m_sourceList.get()};
    const CWnd* buttons[] = {&m_printSetUpButton, &m_okButton, &m_cancelButton,
                             &m_closeButton,      &m_soundBox, &m_offsetsButton};
    // window is the child under the pointer, or the dialog itself.
    const bool overList = window && std::find(std::begin(lists), std::end(lists), window) != std::end(lists);
    if (overList) {
        // Only the list under the pointer keeps its hover look (the source list keeps its own).
        for (CMyComboBox* list :
             {m_albumList.get(), m_frameList.get(), m_templateList.get(), m_stencilList.get()}) {
            // Clears the hover look of every other list that still has it, so only the list under
            // the pointer looks hot. The source list is not in this loop.
            if (list && list != window && list->IsHot()) {
                list->SetHot(0);
                list->Invalidate();
            }
        }
    } else if (window && std::find(std::begin(buttons), std::end(buttons), window) != std::end(buttons)) {
        // Hovering a button gives it the focus, so its focus bitmap shows.
        window->SetFocus();
    } else if (m_scaleFactor && CWnd::GetFocus() == m_scaleFactor.get()) {
        // Typing goes on where it is.
    } else if (window == this) {
        // Over the bare background, the focus moves to the focus-holder control, taking it away
        // from buttons and lists.
        if (CWnd* holder = GetDlgItem(kFocusHolderId))
            holder->SetFocus();
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}

BOOL CEinstellungenDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control id and the high word is the notification code.
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const WORD code = HIWORD(static_cast<DWORD>(wParam));
    if (id == kScaleFactorId) {
        if (code == EN_CHANGE)
            CheckScaleFactorWhileTyping();
        else if (code == EN_KILLFOCUS)
            CheckScaleFactorOnLeaving();
        // The edit's other notifications are consumed here and never reach CDialog.
        return TRUE;
    }
    switch (id) {
    case kCloseId:
        // The close button ends the dialog directly, so OnCancel and its sound are skipped.
        EndDialog(IDCANCEL);
        return TRUE;
    case kPrintSetUpId:
        OnPrintSetUp();
        return TRUE;
    case kOffsetsId:
        OnOffsets();
        return TRUE;
    default:
        // IDOK and IDCANCEL go on to CDialog, which calls OnOK or OnCancel.
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CEinstellungenDlg::PlaySound(LPCTSTR fileName) const {
    // The file name is appended to the sound folder, so it begins with a slash. SND_ASYNC lets the
    // dialog carry on while the sound plays.
    if (AppServices().IsSoundEnabled())
        sndPlaySound(AppServices().GetSoundPath() + fileName, SND_ASYNC);
}

void CEinstellungenDlg::OnPrintSetUp() {
    PlaySound("/camera2.wav");
    // Stops here unless DoModal failed because the printer was not found. OK, or a cancel with no
    // error, returns at once.
    if (!m_printDialog || m_printDialog->DoModal() == IDOK || CommDlgExtendedError() != PDERR_PRINTERNOTFOUND)
        return;
    // The held printer is gone: a fresh set-up on the default printer takes the main window's place.
    auto replacement = std::make_unique<CPrintDialog>(
        TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE, nullptr);
    // The raw pointer is taken before ownership moves to the main window.
    m_printDialog = replacement.get();
    if (m_mainWnd)
        m_mainWnd->ReplacePrintDialog(std::move(replacement));
    m_printDialog->DoModal();
}

void CEinstellungenDlg::OnOffsets() {
    CPrintersManager* printers = CPrintersManager::GetInstance();
    CPrnJustierenDlg dialog(this);
    // With no printers manager the offsets dialog gets a null printer.
    dialog.m_pPrinter = printers ? printers->GetPrinterInfo() : nullptr;
    dialog.DoModal();
}

void CEinstellungenDlg::CheckScaleFactorWhileTyping() {
    CString text;
    m_scaleFactor->GetWindowText(text);
    // While typing, an empty field is allowed. Text that fails the check is replaced with "0" and
    // the range message is shown.
    if (!text.IsEmpty() && !ScaleFactorPassesWhileTyping(text))
        ResetScaleFactor();
}

void CEinstellungenDlg::CheckScaleFactorOnLeaving() {
    CString text;
    m_scaleFactor->GetWindowText(text);
    // On leaving, an empty field is accepted. Failing text is reset, and the focus goes back to
    // the edit for correction.
    if (text.IsEmpty() || ScaleFactorPassesOnLeaving(text))
        return;
    ResetScaleFactor();
    m_scaleFactor->SetFocus();
}

void CEinstellungenDlg::ResetScaleFactor() {
    m_scaleFactor->SetWindowText("0");
    AppServices().MessageBox(kScaleFactorRangeId, MB_OK);
    // Selecting all of the "0" means the next key the user types replaces it.
    m_scaleFactor->SetSel(0, -1);
}

CString CEinstellungenDlg::SelectedName(const CMyComboBox* list) const {
    if (!list || list->GetCurSel() < 0)
        return {};
    CString text;
    list->GetLBText(list->GetCurSel(), text);
    // The list's none entry is stored as an empty name.
    return text == CMainWnd::GetNoneText() ? CString() : text;
}

void CEinstellungenDlg::OnOK() {
    PlaySound("/tick.wav");
    WriteProfileString(kSettingsSection, "Template", SelectedName(m_templateList.get()));
    WriteProfileString(kSettingsSection, "Clipart Path", AppServices().GetClipartPath());
    WriteProfileString(kSettingsSection, "Stencil", SelectedName(m_stencilList.get()));
    WriteProfileString(kSettingsSection, "Frame", SelectedName(m_frameList.get()));
    WriteProfileString(kSettingsSection, "Album", SelectedName(m_albumList.get()));
    const CString source = SelectedName(m_sourceList.get());
    WriteProfileString(kSettingsSection, "TwainSource", source);
    // The source's id, taken from the selected entry's item data, is written only when a source is
    // chosen.
    if (!source.IsEmpty())
        WriteProfileInt(kSettingsSection, "TwainSourceId",
                        static_cast<int>(m_sourceList->GetItemData(m_sourceList->GetCurSel())));
    // An empty field writes nothing, so the stored scale factor stays as it was.
    if (m_scaleFactor && m_scaleFactor->GetWindowTextLength() > 0) {
        CString text;
        m_scaleFactor->GetWindowText(text);
        WriteProfileInt(kSettingsSection, "ScaledFactor", ScaleFactorOf(text));
    }
    CPrintersManager* printers = CPrintersManager::GetInstance();
    if (printers && m_printDialog) {
        if (DEVMODE* devMode = m_printDialog->GetDevMode()) {
            printers->LoadPrinterInfo(m_printDialog->GetDeviceName(), devMode);
            // GetDevMode locks the DEVMODE handle; this unlock balances that lock once
            // LoadPrinterInfo has used it.
            GlobalUnlock(m_printDialog->m_pd.hDevMode);
        }
    }
    // The sound choice goes both to the profile and to the running application.
    const BYTE sound = m_soundBox.GetCheck() ? 1 : 0;
    WriteProfileInt(kSettingsSection, "Sound", sound);
    AppServices().SetSoundEnabled(sound);
    EndDialog(IDOK);
}

void CEinstellungenDlg::OnCancel() {
    // The tick starts before the dialog closes; CDialog::OnCancel ends it with IDCANCEL.
    PlaySound("/tick.wav");
    CDialog::OnCancel();
}
