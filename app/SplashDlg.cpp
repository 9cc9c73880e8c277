#include "app/SplashDlg.h"

#include "platform/base/Module.h"
#include "platform/ui/PaintDC.h"

#include <memory>

namespace {
constexpr UINT kSplashDlgTemplateId = 270;
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShowMilliseconds = 5000;
} // namespace

CSplashDlg::CSplashDlg(CWnd* parent) : CSplashDlg(FALSE, parent) {}

CSplashDlg::CSplashDlg(BOOL closeOnKey, CWnd* parent)
    : CDialog(kSplashDlgTemplateId, parent), m_bCloseOnKey(closeOnKey ? 1 : 0) {}

CSplashDlg::~CSplashDlg() = default;

BOOL CSplashDlg::Create() {
    return CDialog::Create(kSplashDlgTemplateId, m_pParentWnd);
}

void CSplashDlg::DoDataExchange(CDataExchange* /*exchange*/) {}

BOOL CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FitToDesktop();
    if (!LoadSplashPicture()) {
        // Nothing to show: the window goes as soon as its creator is done with it.
        EndDialog(IDCANCEL);
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SetTimer(kCloseTimer, kShowMilliseconds);
    return TRUE;
}

void CSplashDlg::FitToDesktop() {
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    MoveWindow(0, 0, desktop.Width(), desktop.Height(), TRUE);
}

BOOL CSplashDlg::LoadSplashPicture() {
    return m_picture.ReadBmpFile(GetProgramFolder() + "/qz_splash.deu") && m_picture.IsValid();
}

// A modeless window is destroyed, not only hidden, so that its object goes too.
void CSplashDlg::OnCancel() {
    DestroyWindow();
}

void CSplashDlg::OnTimer(UINT_PTR id) {
    if (id != kCloseTimer) {
        CDialog::OnTimer(id);
        return;
    }
    DestroyWindow();
}

void CSplashDlg::OnPaint() {
    CPaintDC dc(this);
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    dc.FillSolidRect(&desktop, RGB(0, 0, 0));
    if (!m_picture.IsValid())
        return;
    const int width = m_picture.GetWidth();
    const int height = m_picture.GetHeight();
    const int left = (desktop.right - desktop.left - width) / 2;
    const int top = (desktop.bottom - desktop.top - height) / 2;
    m_picture.Draw(&dc, CRect(left, top, left + width, top + height), SRCCOPY);
}

BOOL CSplashDlg::OnEraseBkgnd(CDC* /*dc*/) {
    return TRUE;
}

void CSplashDlg::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if (!m_bCloseOnKey) {
        CDialog::OnKeyDown(key, repeatCount, flags);
        return;
    }
    PostMessage(WM_CLOSE);
}

// Closing destroys the object, so the close is queued rather than run inside this handler.
void CSplashDlg::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {
    PostMessage(WM_CLOSE);
}

void CSplashDlg::OnDestroy() {
    CDialog::OnDestroy();
    m_picture.Free();
}

void CSplashDlg::PostNcDestroy() {
    delete this;
}
