// The sheet with its one page titled by string 62051.

#include "resmanager/ResManagerPropertySheet.h"

#include "platform/base/AppServices.h"
#include "platform/ui/View.h"
#include "resmanager/ResManagerWnd.h"

namespace {

constexpr UINT kPageTitleId = 62051;
// Posted once the sheet is up, after the sheet's own focus step.
constexpr UINT kFocusAlbumTree = WM_APP + 0x4A;

} // namespace

CResManagerPropertySheet::CResManagerPropertySheet(CWnd* parent)
    : CPropertySheet("", parent, 0), m_strTitle(AppServices().LoadString(kPageTitleId)) {
    AddPage(&m_page);
    m_page.m_psp.dwFlags &= ~PSP_HASHELP;
    m_page.m_psp.dwFlags |= PSP_USETITLE;
    m_page.m_psp.pszTitle = m_strTitle.GetString();
}

// The sheet gives the keyboard to the page's first control once it shows, and the manager's frame has
// none: the album tree, its first pane, takes it after that, so that the manager's keys act there and
// Return does not press the sheet's button.
BOOL CResManagerPropertySheet::OnInitDialog() {
    const BOOL answer = CPropertySheet::OnInitDialog();
    PostMessage(kFocusAlbumTree);
    return answer;
}

BOOL CResManagerPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != kFocusAlbumTree)
        return CPropertySheet::OnWndMsg(message, wParam, lParam, result);
    if (CResManagerWnd* frame = m_page.GetFrame(); frame && frame->GetSafeHwnd()) {
        if (CView* tree = frame->GetAlbumsView())
            tree->SetFocus();
    }
    if (result)
        *result = 0;
    return TRUE;
}

INT_PTR CResManagerSheetRunner::RunResourceManager() {
    CResManagerPropertySheet sheet(nullptr);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    return sheet.DoModal();
}
