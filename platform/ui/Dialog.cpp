/*
 * Runs CDialog. The template named by m_nIDHelp is loaded from the resource handle and built by
 * CreateDialogWindow, either under a modal loop in RunModalFromTemplate or as a modeless window in
 * Create. WM_INITDIALOG reaches OnInitDialog through OnWndMsg and loads members into the controls.
 * A BN_CLICKED of IDOK or IDCANCEL that CWnd's handling leaves unhandled reaches OnOK or OnCancel.
 * UpdateData turns a thrown Failure into FALSE, so OnOK ends the dialog only when every value
 * checked out.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/DialogTemplate.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/ModalOwner.h"
#include "platform/ui/StyleNames.h"
#include "platform/ui/WindowRecord.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

INT_PTR CDialog::DoModal() {
    DialogTemplate dialogTemplate;
    if (!LoadDialogTemplate(AfxGetResourceHandle(), m_nIDHelp, dialogTemplate))
        return -1;
    return RunModalFromTemplate(dialogTemplate, m_pParentWnd, this);
}

INT_PTR RunModalFromTemplate(const DialogTemplate& dialogTemplate, CWnd* parent, CWnd* object) {
    // owner spans the whole loop; the window is destroyed here if the loop left it alive.
    CModalOwner owner(SafeOwnerOf(parent));
    const HWND dialog = CreateDialogWindow(dialogTemplate, owner.Handle(), object, true);
    if (!dialog)
        return -1;
    const INT_PTR result = RunModalDialog(dialog, owner);
    if (IsWindow(dialog))
        ::DestroyWindow(dialog);
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    DialogTemplate dialogTemplate;
    if (!LoadDialogTemplate(AfxGetResourceHandle(), templateId, dialogTemplate))
        return FALSE;
    // A child form (a page or a pane's form) lives inside its parent; any other dialog is owned by the
    // parent's top-level window.
    DWORD style = 0;
    // Style names are resolved only to test for WS_CHILD; a name that does not resolve makes the
    // dialog owned rather than a child.
    const bool child = parent && ResolveStyleNames(dialogTemplate.style, &style) && (style & WS_CHILD);
    return CreateDialogWindow(dialogTemplate, child ? parent->m_hWnd : SafeOwnerOf(parent), this, false)
               ? TRUE
               : FALSE;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*exchange*/) {}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control)
        control->SetFocus();
}

void CDialog::NextDlgCtrl() const {
    if (const HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE))
        ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const {
    if (const HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE))
        ::SetFocus(previous);
}

void CDialog::SetDefID(UINT id) {
    SendMessage(DM_SETDEFID, id);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return CWnd::PreTranslateMessage(message);
    // Keys for windows outside this dialog are left alone; only messages to the dialog or its
    // children go through IsDialogMessage.
    if (message->hwnd != m_hWnd && !IsChild(FromHandle(message->hwnd)))
        return FALSE;
    return IsDialogMessage(m_hWnd, message);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // CWnd's handling comes first, so a derived class can take IDOK or IDCANCEL itself.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(static_cast<DWORD>(wParam)) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_INITDIALOG)
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    *result = OnInitDialog();
    return TRUE;
}
