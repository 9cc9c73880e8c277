// The transfer's worker thread and the modal window beside it. The worker hands its result over only
// while the window still waits for it; after a cancel it frees what it read and ends by itself as soon as
// the cancelled host has gone.

#include "platform/scan/TransferProgressDlg.h"

#include "platform/base/AppServices.h"

#include <mutex>

namespace {

constexpr UINT kTransferProgressTemplateId = 174;
constexpr UINT kBarId = 1003;
constexpr UINT kPercentId = 1004;
constexpr UINT kCaptionId = 7030;
constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressInterval = 100;
// Posted by the worker when the transfer has ended.
constexpr UINT kTransferEnded = WM_APP + 0x61;

} // namespace

struct CTransferProgressDlg::Outcome {
    std::mutex lock;
    // Set by the window when the user cancelled before the worker ended: nothing is handed over then.
    bool abandoned = false;
    bool ended = false;
    HGLOBAL dib = nullptr;
    CImageSource::Result result = CImageSource::Result::kFailed;
};

CTransferProgressDlg::CTransferProgressDlg(std::shared_ptr<CImageSource> source, CWnd* parent)
    : CDialog(kTransferProgressTemplateId, parent), m_source(std::move(source)),
      m_outcome(std::make_shared<Outcome>()) {}

CTransferProgressDlg::~CTransferProgressDlg() {
    if (m_worker.joinable())
        m_worker.join();
}

CImageSource::Result CTransferProgressDlg::Run(HGLOBAL& dib) {
    dib = nullptr;
    if (DoModal() < 0 && !m_worker.joinable()) {
        // No window could be made: the transfer still runs, without progress.
        return m_source->Acquire(dib);
    }
    if (!Abandon()) {
        m_worker.join();
        dib = m_outcome->dib;
        return m_outcome->result;
    }
    m_worker.detach();
    return CImageSource::Result::kCancelled;
}

bool CTransferProgressDlg::Abandon() {
    {
        std::lock_guard guard(m_outcome->lock);
        if (m_outcome->ended)
            return false;
        m_outcome->abandoned = true;
    }
    m_source->Cancel();
    return true;
}

void CTransferProgressDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kBarId, m_bar);
}

BOOL CTransferProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(AppServices().LoadString(kCaptionId));
    m_bar.SetRange32(0, 100);
    SetTimer(kProgressTimer, kProgressInterval);
    const HWND window = m_hWnd;
    m_worker = std::thread([source = m_source, outcome = m_outcome, window]() mutable {
        HGLOBAL dib = nullptr;
        const CImageSource::Result result = source->Acquire(dib);
        {
            std::lock_guard guard(outcome->lock);
            if (outcome->abandoned) {
                if (dib)
                    GlobalFree(dib);
            } else {
                outcome->dib = dib;
                outcome->result = result;
                outcome->ended = true;
                ::PostMessage(window, kTransferEnded, 0, 0);
            }
        }
    });
    return TRUE;
}

// A picture that is already there is taken after all: the worker's message ends the window.
void CTransferProgressDlg::OnCancel() {
    if (!Abandon())
        return;
    KillTimer(kProgressTimer);
    EndDialog(IDCANCEL);
}

void CTransferProgressDlg::OnTimer(UINT_PTR id) {
    if (id == kProgressTimer)
        ShowProgress();
    else
        CDialog::OnTimer(id);
}

void CTransferProgressDlg::ShowProgress() {
    const int percent = m_source->Progress();
    if (percent < 0)
        return;
    m_bar.SetPos(percent);
    CString text;
    text.Format("%d%%", percent);
    SetDlgItemText(kPercentId, text);
}

LRESULT CTransferProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTransferEnded) {
        KillTimer(kProgressTimer);
        EndDialog(IDOK);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
