// The preview frame: its bar and view, the zoom codes of the zoom box, and the page commands' states.

#include "output/MailPreviewWndFrame.h"

#include "output/MailPreviewDocument.h"
#include "output/MailPreviewMessages.h"
#include "output/MailPreviewView.h"
#include "platform/ui/CmdUI.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMailPreviewWndFrame, CFrameWnd)

namespace {

constexpr UINT kPageCommands[] = {32931, 32932, 32934, 32935};

} // namespace

int CMailPreviewWndFrame::OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    return m_toolBar.CreatePreviewBar(this) ? 0 : -1;
}

BOOL CMailPreviewWndFrame::OnCreateClient(LPCREATESTRUCT /*create*/, CCreateContext* context) {
    m_pView = dynamic_cast<CMailPreviewView*>(CreateView(context, AFX_IDW_PANE_FIRST));
    if (m_pView)
        SetActiveView(m_pView, FALSE);
    return TRUE;
}

CMailPreviewView* CMailPreviewWndFrame::GetPreviewView() const {
    return m_pView && m_pView->GetSafeHwnd() ? m_pView : nullptr;
}

// Returns 0 once the zoom is applied and -1 when nothing changes. The document is refreshed only
// on success.
LRESULT CMailPreviewWndFrame::OnZoom(LPARAM code) {
    CMailPreviewView* view = GetPreviewView();
    CMailPreviewDocument* document = view ? view->GetPreviewDocument() : nullptr;
    // Code 0, or a view without a document, is refused before any zoom is computed.
    if (code == 0 || !document)
        return -1;
    // Any code other than the two named ones is taken directly as the percentage.
    int zoom = static_cast<int>(code);
    if (code == kZoomOriginal) {
        zoom = 100;
    } else if (code == kZoomFit) {
        const CSize picture = document->GetPictureSize();
        // Nothing to fit without a picture.
        if (picture.cx <= 0 || picture.cy <= 0)
            return -1;
        const CRect client = view->GetClientRectWithoutBars();
        const double across =
            static_cast<double>(client.Width() - 2 * CMailPreviewView::kMinMargin) / picture.cx;
        const double down =
            static_cast<double>(client.Height() - 2 * CMailPreviewView::kMinMargin) / picture.cy;
        // The smaller ratio makes the whole picture fit inside the margins, and truncation rounds
        // down. For example, 700x500 pixels left inside the margins with a 1400x800 picture gives
        // across 0.5 and down 0.625, so the zoom is 50.
        zoom = static_cast<int>(std::min(across, down) * 100.0);
    }
    // A client smaller than its two margins, or a negative code, ends here as a zoom of 0 or less
    // and is refused.
    if (zoom <= 0)
        return -1;
    document->SetZoom(zoom);
    document->RefreshPreview();
    return 0;
}

void CMailPreviewWndFrame::OnPages(int index, int count) {
    const bool several = count > 1;
    // Slots 0 and 1 are enabled unless the first page shows; slots 2 and 3 are enabled unless the
    // last page shows. For example, index 0 of 3 turns 0 and 1 off and 2 and 3 on. A single page
    // turns all four off.
    m_pageCommands[0] = m_pageCommands[1] = several && index != 0;
    m_pageCommands[2] = m_pageCommands[3] = several && index != count - 1;
    // Re-queries the command states so the bar shows the new states at once.
    UpdateCommandUI();
}

BOOL CMailPreviewWndFrame::OnUpdateCommandUI(CCmdUI* cmdUI) {
    for (int i = 0; i < 4; ++i) {
        // Each entry of kPageCommands is paired with the m_pageCommands slot of the same index.
        if (cmdUI->m_nID == kPageCommands[i]) {
            cmdUI->Enable(m_pageCommands[i]);
            // TRUE keeps the base frame from also handling these four IDs.
            return TRUE;
        }
    }
    return CFrameWnd::OnUpdateCommandUI(cmdUI);
}

BOOL CMailPreviewWndFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_MAILPREVIEW_ZOOM) {
        // The zoom code comes in lParam, and OnZoom's 0 or -1 becomes the message's result.
        const LRESULT answer = OnZoom(lParam);
        if (result)
            *result = answer;
        return TRUE;
    }
    if (message == WM_MAILPREVIEW_PAGES) {
        // wParam carries the current page's index and lParam the page count.
        OnPages(static_cast<int>(wParam), static_cast<int>(lParam));
        if (result)
            *result = 0;
        return TRUE;
    }
    return CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}
