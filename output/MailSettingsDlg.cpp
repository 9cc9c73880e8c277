/*
 * Edits the sender address and SMTP server kept in the profile's Settings section. OnInitDialog
 * loads both values before the base class runs the data exchange that copies them into the edit
 * boxes. OnOK reads the boxes back and stores both values only when that exchange validates.
 */
#include "output/MailSettingsDlg.h"

#include "platform/base/Profile.h"
#include "platform/ui/DataExchange.h"

namespace {
constexpr UINT kMailSettingsDlgTemplateId = 600;
constexpr int kSenderId = 1235;
constexpr int kServerId = 1236;
constexpr char kMailSettingsSection[] = "Settings";
} // namespace

CMailSettingsDlg::CMailSettingsDlg(CWnd* parent) : CDialog(kMailSettingsDlgTemplateId, parent) {}

void CMailSettingsDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kSenderId, m_strSender);
    DDX_Text(exchange, kServerId, m_strServer);
}

BOOL CMailSettingsDlg::OnInitDialog() {
    m_strServer = GetProfileString(kMailSettingsSection, "SMTPServer", "");
    m_strSender = GetProfileString(kMailSettingsSection, "MailSender", "");
    // The members must be set before this call, because the base's initial exchange is what puts
    // them into the controls.
    return CDialog::OnInitDialog();
}

void CMailSettingsDlg::OnOK() {
    // When validation fails, the dialog stays open and nothing is written.
    if (!UpdateData(TRUE))
        return;
    WriteProfileString(kMailSettingsSection, "SMTPServer", m_strServer);
    WriteProfileString(kMailSettingsSection, "MailSender", m_strSender);
    EndDialog(IDOK);
}
