// The album dialog's window: construction, opening, painting, dragging, the focus rule and the routing of
// its commands.

#include "albums/AlbumDlg.h"

#include "albums/PhotoWnd.h"
#include "app/CategoryPanelHost.h"
#include "library/DSObjMgr.h"
#include "platform/base/GlobalMemory.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/PaintDC.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CAlbumDlg, CDialog)

namespace {

// The buttons in the order of the data exchange (and of the button members).
constexpr UINT kExchangeIds[CAlbumDlg::kButtonCount] = {1025, 1022, 1017, 1016, 1015, 1014, 1013, 1023, 1028,
                                                        1027, 1026, 1024, 1012, 1011, 1021, IDOK, 1008, 1019,
                                                        1005, 1009, 1020, 1006, 1010, 1007, 1018};

// The print set-up hides the selection, page-number and print-to-file choices, and keeps copies
// and collation in its device mode.
constexpr DWORD kPrintSetupFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

} // namespace

CAlbumDlg::CAlbumDlg(CWnd* parent)
    : CDialog(IDD_ALBUM, parent),
      m_printSetup(std::make_unique<CPrintDialog>(TRUE, kPrintSetupFlags, nullptr)) {
    // GetDefaults fills the printer blocks with the default printer's settings without showing the
    // dialog; the destructor frees them.
    m_printSetup->GetDefaults();
}

CAlbumDlg::~CAlbumDlg() {
    // The print set-up's printer blocks are its owner's to free.
    GlobalFree(m_printSetup->m_pd.hDevMode);
    GlobalFree(m_printSetup->m_pd.hDevNames);
    // The combo box and captions are held by unique pointers, so only their windows need
    // destroying here.
    if (m_combo && m_combo->GetSafeHwnd())
        m_combo->DestroyWindow();
    for (auto& caption : m_captions) {
        if (caption && caption->GetSafeHwnd())
            caption->DestroyWindow();
    }
}

void CAlbumDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    // Binds each button member to the id at the same position in kExchangeIds, so the table and
    // the member order must stay in step.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DDX_Control(exchange, static_cast<int>(kExchangeIds[i]), m_buttons[i]);
}

CMyBitmapButton* CAlbumDlg::Button(UINT id) {
    // Finds the member by the id's position in kExchangeIds and gives null for an id not in the
    // table. For example, kNextPageId (1012) is at position 12, so it gives m_buttons[12].
    const auto* found = std::find(std::begin(kExchangeIds), std::end(kExchangeIds), id);
    return found == std::end(kExchangeIds) ? nullptr : &m_buttons[static_cast<size_t>(found - kExchangeIds)];
}

BOOL CAlbumDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // While this is set, CreatePhotoWnds shows no progress window.
    m_bInitialising = TRUE;
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    // Centres the window on the desktop from the fixed 800 by 600 size, one pixel lower. For
    // example, a 1920 by 1080 desktop puts it at (560, 241).
    SetWindowPos(nullptr, (desktop.Width() - kWidth) / 2, (desktop.Height() - kHeight) / 2 + 1, m_nWidth,
                 m_nHeight, SWP_NOZORDER);
    // If the background, the skin or the captions cannot be made, the dialog ends with IDCANCEL
    // before it listens to any album.
    if (!m_background.Load("ALBUM_WND", this) || !CreateSkin() || !CreateCaptions()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    ListenToAlbums(this);
    // FillAlbumList selects and loads an album and builds its tiles, which ShowInitialPhoto then
    // needs in order to select the panel's current photo.
    FillAlbumList();
    ShowInitialPhoto();
    UpdatePageButtons();
    // Cleared here so that later album changes show the progress window.
    m_bInitialising = FALSE;
    AddToolTips();
    return TRUE;
}

void CAlbumDlg::OnDestroy() {
    StopListeningToAlbums(this);
    // The tiles go first, while their windows still exist.
    DeletePhotoWnds();
    // The album shown stays the answer for the caller; only the manager may unload it again.
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->SetShownAlbum(this, nullptr);
    // A scan that is still running must not hand its picture to a dialog that is gone.
    CategoryPanelHost().ForgetScanAlbumDlg(this);
    CDialog::OnDestroy();
}

BOOL CAlbumDlg::PreTranslateMessage(MSG* message) {
    // Mouse messages reach the tooltip only through this relay; until AddToolTips creates the
    // control, nothing is relayed.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(message);
    return CDialog::PreTranslateMessage(message);
}

CPhotoWnd* CAlbumDlg::GetPhotoWnd(int index) {
    return index >= 0 && index < GetPhotoWndCount() ? m_tiles[static_cast<size_t>(index)] : nullptr;
}

void CAlbumDlg::OnPaint() {
    CPaintDC dc(this);
    // The skin paints the whole area at the stored size; OnEraseBkgnd returns TRUE, so nothing
    // erases the area between paints.
    m_background.Paint(&dc, m_nWidth, m_nHeight);
}

BOOL CAlbumDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

LRESULT CAlbumDlg::OnNcHitTest(CPoint) {
    // The dialog is dragged by its background.
    return HTCAPTION;
}

BOOL CAlbumDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // Moving over the dialog itself gives the focus to the holder control, and moving over a child
    // gives it to that child; a missing holder leaves the focus where it is.
    if (window == this) {
        if (CWnd* holder = GetDlgItem(kFocusHolderId))
            holder->SetFocus();
    } else if (window) {
        window->SetFocus();
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}

BOOL CAlbumDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the control id and the high word is its notification code.
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const WORD code = HIWORD(static_cast<DWORD>(wParam));
    // Every notification from the album list is consumed here, but only a selection change acts.
    if (id == kAlbumComboId) {
        if (code == CBN_SELCHANGE)
            OnSelchangeAlbum();
        return TRUE;
    }
    // An info button's position in kInfoIds is its page slot. For example, id 1013 is slot 2, so
    // OnPhotoInfo gets the third photo of the page.
    const auto* info = std::find(kInfoIds.begin(), kInfoIds.end(), id);
    if (info != kInfoIds.end() && code == BN_CLICKED) {
        OnPhotoInfo(static_cast<int>(info - kInfoIds.begin()));
        return TRUE;
    }
    // Only clicks are routed below; any other notification goes to the base class.
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kAddPhotosId:
        OnAddPhotos();
        return TRUE;
    case kNewAlbumId:
        OnNewAlbum();
        return TRUE;
    case kRemovePhotosId:
        OnRemovePhotos();
        return TRUE;
    case kSortId:
        OnSortAlbum();
        return TRUE;
    case kExitId:
        OnExit();
        return TRUE;
    case kFindId:
        OnFindPhoto();
        return TRUE;
    case kPrevPageId:
        OnPrevPage();
        return TRUE;
    case kNextPageId:
        OnNextPage();
        return TRUE;
    case kDeleteAlbumId:
        OnDeleteAlbum();
        return TRUE;
    case kScanId:
    // Both scan buttons run the same scan.
    case kScan2Id:
        OnScan();
        return TRUE;
    case kPrintIndexId:
        OnPrintIndex();
        return TRUE;
    // IDOK and any unlisted id go to the base class, whose handling of IDOK calls OnOK.
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
