/*
 * Makes the about picture the whole dialog. The picture is read from a file in the program folder
 * and converted to 24 bits when needed. The window then takes the picture's size, a memory DC
 * holds the bitmap for OnPaint to copy, and the about text is drawn over it twice to give a
 * shadow. A non-null m_pOldBitmap marks the memory DC as ready. FreePicture undoes this and is
 * called from both OnDestroy and the destructor.
 */
#include "app/AboutDlg.h"

#include "image/PictureInfo.h"
#include "platform/base/AppServices.h"
#include "platform/base/Module.h"
#include "platform/ui/PaintDC.h"

#include <memory>

namespace {
constexpr UINT kAboutDlgTemplateId = 100;
// The shadow is drawn one pixel below and left of the text.
constexpr int kTextRightMargin = 14;
constexpr int kTextTop = 4;
} // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutDlgTemplateId, parent) {}

CAboutDlg::~CAboutDlg() {
    FreePicture();
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without the picture the template's size and controls stay, and m_pOldBitmap stays null, so
    // OnPaint draws nothing of its own.
    if (!LoadAboutBitmap())
        return TRUE;
    // The window is moved without a repaint; CenterWindow then places it.
    MoveWindow(0, 0, m_nWidth, m_nHeight, FALSE);
    CenterWindow();
    CClientDC dc(this);
    m_MemDC.CreateCompatibleDC(&dc);
    m_pOldBitmap = m_MemDC.SelectObject(&m_Bitmap);
    // The picture carries the name and the words of the box; the template's controls, OK among them,
    // are for a box without it and would cover the picture and the about text.
    for (CWnd* control = GetWindow(GW_CHILD); control; control = control->GetWindow(GW_HWNDNEXT))
        control->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CAboutDlg::LoadAboutBitmap() {
    auto picture = std::make_unique<CPictureInfo>();
    if (!picture->ReadBmpFile(GetProgramFolder() + "/qz_about.deu"))
        return FALSE;
    if (!picture->Is24Bit()) {
        std::unique_ptr<CPictureInfo> converted(picture->ConvertTo24Bit());
        if (!converted)
            return FALSE;
        picture = std::move(converted);
    }
    std::unique_ptr<CBitmap> bitmap(picture->CreateBitmap());
    if (!bitmap)
        return FALSE;
    // The handle moves out of the temporary CBitmap, so deleting that wrapper leaves the dialog's
    // bitmap alive.
    m_Bitmap.Attach(bitmap->Detach());
    m_nWidth = picture->GetWidth();
    m_nHeight = picture->GetHeight();
    return TRUE;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    if (!m_pOldBitmap)
        return;
    dc.BitBlt(0, 0, m_nWidth, m_nHeight, &m_MemDC, 0, 0, SRCCOPY);
    const CString text = AppServices().GetAboutText();
    if (text.IsEmpty())
        return;
    CRect client;
    GetClientRect(&client);
    CRect measured;
    dc.DrawText(text, &measured, DT_CALCRECT);
    // Right-aligns the text 14 pixels from the edge: a 550-pixel client and 200-pixel text give
    // left = 336.
    const int left = client.Width() - measured.Width() - kTextRightMargin;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect shadow(left - 1, kTextTop + 1, left - 1 + measured.Width(), kTextTop + 1 + measured.Height());
    dc.DrawText(text, &shadow, DT_NOCLIP);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect line(left, kTextTop, left + measured.Width(), kTextTop + measured.Height());
    dc.DrawText(text, &line, DT_NOCLIP);
}

// Returns TRUE so no background is erased first.
BOOL CAboutDlg::OnEraseBkgnd(CDC* /*dc*/) {
    return TRUE;
}

void CAboutDlg::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {
    EndDialog(IDCANCEL);
}

void CAboutDlg::OnDestroy() {
    FreePicture();
    CDialog::OnDestroy();
}

void CAboutDlg::FreePicture() {
    if (m_pOldBitmap) {
        // The old bitmap goes back into the DC before the DC is deleted. The second call, from the
        // destructor, finds m_pOldBitmap null and skips this step.
        m_MemDC.SelectObject(m_pOldBitmap);
        m_pOldBitmap = nullptr;
    }
    m_MemDC.DeleteDC();
    m_Bitmap.DeleteObject();
}
