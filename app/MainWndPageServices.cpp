/*
 * Passes each call straight on to the main window it holds, so page code can reach the template,
 * work bitmap, mat, stencil, undo list and modified flag through this one object. A few calls go
 * to a differently named window method: the stencil setter, the stretch flag and the category
 * panel getter.
 */
#include "app/MainWndPageServices.h"

#include "app/CategoryPanel.h"
#include "app/MainWnd.h"

CTemplate* CMainWndPageServices::GetTemplate() {
    return m_window.GetTemplate();
}

void CMainWndPageServices::SetTemplate(CTemplate* page) {
    m_window.SetTemplate(page);
}

CTemplate* CMainWndPageServices::GetNormalModeSource() {
    return m_window.GetNormalModeSource();
}

CWorkBitmap* CMainWndPageServices::GetWorkBitmap() {
    return m_window.GetWorkBitmap();
}

CMat* CMainWndPageServices::GetMat() {
    return m_window.GetMat();
}

void CMainWndPageServices::SetMat(CMat* mat) {
    m_window.SetMat(mat);
}

CStencil* CMainWndPageServices::GetNormalStencil() {
    return m_window.GetNormalStencil();
}

void CMainWndPageServices::SetNormalStencil(CStencil* stencil) {
    // The window's setter is SetStencil; no separate normal-mode setter is called.
    m_window.SetStencil(stencil);
}

BOOL CMainWndPageServices::IsFlagClear() {
    return m_window.IsFlagClear();
}

void CMainWndPageServices::SetStretchFlag(BOOL stretch) {
    // Any nonzero BOOL is passed on as exactly 1, so the page option only ever receives 0 or 1.
    m_window.SetPageOption(stretch ? 1 : 0);
}

BOOL CMainWndPageServices::OnSaveProject() {
    return m_window.OnSaveProject();
}

void CMainWndPageServices::AddUndo(CObject* record) {
    m_window.AddUndo(record);
}

void CMainWndPageServices::SetModified(BOOL modified) {
    // Any nonzero BOOL is passed on as exactly 1.
    m_window.SetModified(modified ? 1 : 0);
}

ICategorySelection* CMainWndPageServices::GetCategWnd() {
    return m_window.GetCategoryPanel();
}

void CMainWndPageServices::UpdateTwoColorsButton() {
    m_window.UpdateTwoColorsButton();
}
