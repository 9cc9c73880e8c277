/*
 * Forwards each host request to the application's main window, looked up anew on every call and
 * cast to CMainWnd. When there is no main window, or it is not a CMainWnd, queries answer null, 0
 * or FALSE and commands do nothing. The two sound queries go to AppServices instead of the window.
 * Scanning into an album opens the TWAIN source manager on the window, selects the source named in
 * the profile, registers the dialog and then acquires. ForgetScanAlbumDlg drops that registration
 * only if it still names the same dialog.
 */
#include "app/MainWndCategoryHost.h"

#include "app/MainWnd.h"
#include "page/PreviewWnd.h"
#include "platform/base/AppServices.h"
#include "platform/base/Profile.h"
#include "platform/ui/WinApp.h"

namespace {

CMainWnd* MainWnd() {
    // There is no caching, so a window created or destroyed later is seen on the next call;
    // dynamic_cast yields null for a main window of another class.
    return dynamic_cast<CMainWnd*>(AfxGetMainWnd());
}

} // namespace

CDSAlbum* CMainWndCategoryHost::GetCurrentAlbum() {
    CMainWnd* window = MainWnd();
    return window ? window->GetCurrentAlbum() : nullptr;
}

void CMainWndCategoryHost::SetCurrentAlbum(CDSAlbum* album) {
    if (CMainWnd* window = MainWnd())
        window->SetCurrentAlbum(album);
}

BYTE CMainWndCategoryHost::IsAlbumPicture() {
    CMainWnd* window = MainWnd();
    return window ? window->IsAlbumPicture() : 0;
}

void CMainWndCategoryHost::SetAlbumPicture(BYTE fromAlbum) {
    if (CMainWnd* window = MainWnd())
        window->SetAlbumPicture(fromAlbum);
}

BOOL CMainWndCategoryHost::AddPicturesToPage(const CString& path) {
    CMainWnd* window = MainWnd();
    return window ? window->AddPicturesToPage(path) : FALSE;
}

void CMainWndCategoryHost::DeleteWorkBitmap() {
    if (CMainWnd* window = MainWnd())
        window->DeleteWorkBitmap();
}

BYTE CMainWndCategoryHost::IsModified() {
    CMainWnd* window = MainWnd();
    return window ? window->IsModified() : 0;
}

void CMainWndCategoryHost::RedrawPreview() {
    if (CMainWnd* window = MainWnd())
        window->RedrawPreview();
}

void CMainWndCategoryHost::OnUndo() {
    if (CMainWnd* window = MainWnd())
        window->OnUndo();
}

CPreviewWnd* CMainWndCategoryHost::GetPreviewWnd() {
    CMainWnd* window = MainWnd();
    // Null both without a window and when the window's preview is not a CPreviewWnd.
    return window ? dynamic_cast<CPreviewWnd*>(window->GetPreviewWnd()) : nullptr;
}

ICategoryPanel* CMainWndCategoryHost::GetCategoryPanel() {
    CMainWnd* window = MainWnd();
    return window ? window->GetCategoryPanel() : nullptr;
}

BYTE CMainWndCategoryHost::IsSoundEnabled() {
    return AppServices().IsSoundEnabled();
}

CString CMainWndCategoryHost::GetSoundPath() {
    return AppServices().GetSoundPath();
}

void CMainWndCategoryHost::ScanIntoAlbum(IScanAlbumDlg* dialog) {
    CMainWnd* window = MainWnd();
    // Without TWAIN the request ends silently; no message is shown here.
    if (!window || !window->IsTwainAvailable())
        return;
    window->SetParentWnd(window);
    // OnError(0) shows the manager-failure message and clears any registered scan dialog.
    if (!window->OpenSourceManager(window)) {
        window->OnError(0);
        return;
    }
    // A missing profile entry gives the empty default source name.
    if (window->SelectSource(GetProfileString("Settings", "TwainSource", ""), window)) {
        // The dialog is registered before Acquire, so OnImageAcquired routes every picture of this
        // acquisition into the album dialog.
        window->SetScanAlbumDlg(dialog);
        window->Acquire(window);
    }
}

void CMainWndCategoryHost::ForgetScanAlbumDlg(IScanAlbumDlg* dialog) {
    CMainWnd* window = MainWnd();
    // The comparison keeps a different dialog registered later, so a closing dialog cannot
    // unregister another one.
    if (window && window->GetScanAlbumDlg() == dialog)
        window->SetScanAlbumDlg(nullptr);
}
