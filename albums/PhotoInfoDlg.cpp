// The facts shown come from the file on disk at the time the dialog opens: its size through the imaging
// library, its date from the file system.

#include "albums/PhotoInfoDlg.h"

#include "albums/AlbumDlgServices.h"
#include "albums/ShortenPath.h"
#include "image/PictureInfo.h"
#include "library/DSObjMgr.h"
#include "library/Photo.h"
#include "platform/base/File.h"
#include "platform/base/Time.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/ImagingFile.h"
#include "platform/ui/CommandMap.h"
#include "platform/ui/PaintDC.h"

#include <algorithm>

namespace {

constexpr UINT kPhotoInfoDlgTemplateId = 269;
constexpr int kHiddenStaticId = 1112;
constexpr int kHiddenControlId = 1238;
constexpr int kLabelIds[] = {1076, 1071, 1073, 1074, 1075};
constexpr int kExtensionId = 1063;
constexpr int kPathId = 1060;
constexpr int kPixelSizeId = 1062;
constexpr int kDateId = 1064;
constexpr int kThumbnailFrameId = 1065;
constexpr int kTitleId = 1101;
constexpr int kDescriptionId = 1053;
constexpr int kTitleMaxChars = 50;
constexpr int kPathMaxLength = 70;

// Indexed by CTime's month minus one, so month 1 picks the first entry. FormatDate places the name
// between the day and the year.
constexpr const char* kMonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// An empty text is shown as one blank, and stays so when the user leaves it.
CString ShownText(const CString& text) {
    return text.IsEmpty() ? CString(" ") : text;
}

} // namespace

CPhotoInfoDlg::CPhotoInfoDlg(CDSObj* photo, CWnd* parent)
    : CDialog(kPhotoInfoDlgTemplateId, parent), m_pPhoto(photo) {}

CPhotoInfoDlg::~CPhotoInfoDlg() = default;

// Fits the thumbnail inside the frame, keeps its aspect ratio and centres it. A 100x80 frame with
// a 200x100 thumbnail gives scale min(0.5, 0.8) = 0.5, so the result is 100x50 and sits 15 pixels
// below the frame's top. A thumbnail with no width or height gives an empty rectangle at the
// frame's corner, which avoids dividing by zero.
CRect CPhotoInfoDlg::ThumbnailRect(const CRect& frame, CSize thumbnail) {
    if (thumbnail.cx <= 0 || thumbnail.cy <= 0)
        return CRect(frame.left, frame.top, frame.left, frame.top);
    const double scale =
        std::min(double(frame.Width()) / thumbnail.cx, double(frame.Height()) / thumbnail.cy);
    const int width = static_cast<int>(thumbnail.cx * scale);
    const int height = static_cast<int>(thumbnail.cy * scale);
    const int left = frame.left + (frame.Width() - width) / 2;
    const int top = frame.top + (frame.Height() - height) / 2;
    return CRect(left, top, left + width, top + height);
}

CString CPhotoInfoDlg::FormatDate(const CTime& time) {
    // "%d" always gives two digits, so the fifth day starts the text with "05 ", followed by the
    // month name and then a blank and the four-digit year.
    return time.Format("%d ") + kMonthNames[time.GetMonth() - 1] + time.Format(" %Y");
}

void CPhotoInfoDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kDescriptionId, m_strDescription);
    DDX_Text(exchange, kTitleId, m_strTitle);
    // This check runs only when saving. A title over 50 characters makes UpdateData(TRUE) fail,
    // and OnOK then keeps the dialog open.
    DDV_MaxChars(exchange, m_strTitle, kTitleMaxChars);
}

BOOL CPhotoInfoDlg::OnInitDialog() {
    // Set before the base OnInitDialog and the later UpdateData(FALSE). Both put text into the
    // edits, and their EN_CHANGE would otherwise mark the album modified just because the dialog
    // opened.
    m_bFilling = true;
    CDialog::OnInitDialog();
    m_pLabelFont = std::make_unique<CFont>();
    // A 14-pixel bold italic Arial for the labels. It is kept as a member because the labels keep
    // using it after this returns. Labels the template lacks are skipped.
    m_pLabelFont->CreateFont(14, 0, 0, 0, FW_BOLD, TRUE, 0, 0, 0, 0, 0, 0, 0, "Arial");
    for (const int id : kLabelIds)
        if (CWnd* label = GetDlgItem(id))
            label->SetFont(m_pLabelFont.get());

    ShowFileFacts();
    // Only a CPhoto carries a description. Any other object shows the single blank.
    const auto* photo = dynamic_cast<const CPhoto*>(m_pPhoto);
    m_strDescription = ShownText(photo ? photo->GetDescription() : CString());
    m_strTitle = ShownText(m_pPhoto->GetTitle());
    UpdateData(FALSE);

    // The frame control only marks the place: the dialog draws the frame and the thumbnail in it.
    for (const int id : {kHiddenStaticId, kHiddenControlId, kThumbnailFrameId})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    GotoDlgCtrl(GetDlgItem(kDescriptionId));
    m_bFilling = false;
    // Returns FALSE because GotoDlgCtrl already put the focus on the description. TRUE would let
    // the framework move it to the first control.
    return FALSE;
}

void CPhotoInfoDlg::ShowFileFacts() {
    // With no object manager the path is empty. The extension field stays empty, the size reads
    // 0x0 and the date reads -----.
    const CString path = GetDSObjMgr() ? GetDSObjMgr()->GetObjectFilePath(m_pPhoto) : CString();
    SetDlgItemText(kPathId, ShortenPath(path, kPathMaxLength));
    const int dot = path.ReverseFind('.');
    // Takes the text after the last dot, e.g. "jpg" for a path ending in ".jpg". A path without a
    // dot leaves the field empty.
    SetDlgItemText(kExtensionId, dot < 0 ? CString() : path.Mid(dot + 1));

    ImagingFileInfo info;
    if (!ReadImagingFileInfo(path, info))
        info.width = info.height = 0;
    CString size;
    size.Format("%dx%d", info.width, info.height);
    SetDlgItemText(kPixelSizeId, size);

    CFileStatus status;
    SetDlgItemText(kDateId, CFile::GetStatus(path, status) ? FormatDate(status.m_mtime) : CString("-----"));
}

BOOL CPhotoInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const CommandEntry<CPhotoInfoDlg> kCommands[] = {
        {kDescriptionId, EN_CHANGE, &CPhotoInfoDlg::OnTextChanged},
        {kTitleId, EN_CHANGE, &CPhotoInfoDlg::OnTextChanged}};
    // Only EN_CHANGE from the two edits is handled here. Everything else, OK and Cancel among
    // them, falls through to CDialog.
    return DispatchCommand(*this, kCommands, wParam) || CDialog::OnCommand(wParam, lParam);
}

void CPhotoInfoDlg::OnTextChanged() {
    if (m_bFilling)
        return;
    // Only a parent that implements IAlbumDlgServices is marked modified. Under any other parent
    // an edit marks nothing.
    if (auto* album = dynamic_cast<IAlbumDlgServices*>(m_pParentWnd))
        album->SetModified(TRUE);
}

void CPhotoInfoDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (auto* photo = dynamic_cast<CPhoto*>(m_pPhoto))
        photo->SetDescription(m_strDescription);
    m_pPhoto->SetTitle(m_strTitle);
    m_pPhoto->ExchangeXml(FALSE);
    EndDialog(IDOK);
}

void CPhotoInfoDlg::OnPaint() {
    CPaintDC dc(this);
    CWnd* frameControl = GetDlgItem(kThumbnailFrameId);
    if (!frameControl)
        return;
    CRect frame;
    // The hidden frame control still has a rectangle. GetWindowRect gives it in screen
    // coordinates, and ScreenToClient turns it into client coordinates for drawing.
    frameControl->GetWindowRect(&frame);
    ScreenToClient(&frame);
    CRect edge = frame;
    // The etched edge is drawn two pixels outside the frame, so it does not cover the thumbnail
    // drawn inside it.
    edge.InflateRect(2, 2);
    dc.DrawEdge(&edge, EDGE_ETCHED, BF_RECT);
    const CPictureInfo* thumbnail = m_pPhoto->GetThumbnail();
    if (!thumbnail)
        return;
    thumbnail->Draw(&dc, ThumbnailRect(frame, CSize(thumbnail->GetWidth(), thumbnail->GetHeight())), SRCCOPY);
}
