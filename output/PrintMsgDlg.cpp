/*
 * Shows a note before printing, with a box that hides it in later runs. IsWanted is true while the
 * Settings/PrintMsg entry reads 0 or is absent. OnOK stores the box's state there when it is
 * confirmed.
 */
#include "output/PrintMsgDlg.h"

#include "platform/base/AppServices.h"
#include "platform/base/Profile.h"

namespace {
constexpr UINT kPrintMsgDlgTemplateId = 474;
constexpr int kHideNoteId = 1006;
constexpr char kPrintMsgSection[] = "Settings";
constexpr char kEntry[] = "PrintMsg";
} // namespace

CPrintMsgDlg::CPrintMsgDlg(CWnd* parent) : CDialog(kPrintMsgDlgTemplateId, parent) {}

bool CPrintMsgDlg::IsWanted() {
    return GetProfileInt(kPrintMsgSection, kEntry, 0) == 0;
}

void CPrintMsgDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, kHideNoteId, m_hideNote);
    // The window title is set only when values are loaded into the controls, not when they are
    // read back.
    if (!exchange->m_bSaveAndValidate)
        SetWindowText(AppServices().GetAppName());
}

void CPrintMsgDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // An unchecked box writes nothing, so an earlier entry stays. A checked box writes 1, and any
    // other state writes 0.
    if (m_hideNote != BST_UNCHECKED)
        WriteProfileInt(kPrintMsgSection, kEntry, m_hideNote == BST_CHECKED ? 1 : 0);
    EndDialog(IDOK);
}
