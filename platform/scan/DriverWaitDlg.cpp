// The wait for a scan driver host that does not answer: the window looks at the host's socket a few times
// a second and ends itself once a reply (or the host's end) is there.

#include "platform/scan/DriverWaitDlg.h"

#include "platform/base/AppServices.h"
#include "platform/ui/WinApp.h"

#include <QCoreApplication>
#include <QThread>
#include <poll.h>

namespace {

constexpr UINT kDriverWaitTemplateId = 7300;
constexpr UINT kTextId = 1000;
constexpr UINT kTextStringId = 7300;
constexpr UINT_PTR kReplyTimer = 1;
constexpr UINT kReplyInterval = 50;

} // namespace

CDriverWaitDlg::CDriverWaitDlg(int socket) : CDialog(kDriverWaitTemplateId), m_socket(socket) {}

bool CDriverWaitDlg::CanShow() {
    const QCoreApplication* application = QCoreApplication::instance();
    const CWnd* main = AfxGetMainWnd();
    return application && QThread::currentThread() == application->thread() && main &&
           main->IsWindowVisible();
}

bool CDriverWaitDlg::Run() {
    // A window that cannot be made leaves the wait as it was.
    return DoModal() != IDCANCEL;
}

bool CDriverWaitDlg::ReplyIsThere() const {
    pollfd waiting{m_socket, POLLIN, 0};
    return poll(&waiting, 1, 0) != 0;
}

BOOL CDriverWaitDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kTextId, AppServices().LoadString(kTextStringId));
    SetTimer(kReplyTimer, kReplyInterval);
    return TRUE;
}

void CDriverWaitDlg::OnTimer(UINT_PTR id) {
    if (id != kReplyTimer) {
        CDialog::OnTimer(id);
        return;
    }
    if (!ReplyIsThere())
        return;
    KillTimer(kReplyTimer);
    EndDialog(IDOK);
}
