/*
 * Keeps the mail server, sender and help file names in the profile's "Settings" section and sends
 * a prepared message through a CSMTP client, reporting each stage to an optional callback.
 * Construction registers the manager as the one GetInstance returns, so the last manager built is
 * the one found. SendMail uses the server and sender held in members, so LoadSettings or a caller
 * must set them first.
 */
#include "output/MailMgr.h"

#include "output/MailMessage.h"
#include "platform/base/AppServices.h"
#include "platform/base/Profile.h"

namespace {

constexpr char kMailSection[] = "Settings";

// The stage texts of a sending, in the order they are reported.
constexpr UINT kStringSent = 408;
constexpr UINT kStringConnecting = 416;
constexpr UINT kStringConnected = 417;
constexpr UINT kStringClosing = 418;
constexpr UINT kStringDone = 419;
constexpr UINT kStringRefused = 7102;

CMailMgr* g_instance = nullptr;

} // namespace

CMailMgr::CMailMgr() {
    g_instance = this;
}

// Only clears the registration if no later manager has replaced it.
CMailMgr::~CMailMgr() {
    if (g_instance == this)
        g_instance = nullptr;
}

CMailMgr* CMailMgr::GetInstance() {
    return g_instance;
}

bool CMailMgr::LoadSettings() {
    m_strServer = GetProfileString(kMailSection, "SMTPServer", "");
    m_strSender = GetProfileString(kMailSection, "MailSender", "");
    m_strHelpFile = GetProfileString(kMailSection, "EmailHelpFile", "");
    return true;
}

bool CMailMgr::SaveSettings() {
    const BOOL server = WriteProfileString(kMailSection, "SMTPServer", m_strServer);
    const BOOL sender = WriteProfileString(kMailSection, "MailSender", m_strSender);
    // Both writes run before the results are combined, so a failed first write still lets the
    // second happen; the help file name is read but never written.
    return server && sender;
}

bool CMailMgr::SendMail(CMailMessage* message, MailProgressCallback callback, void* firstContext,
                        void* secondContext) {
    // With no callback nothing is reported; the two context pointers go to the callback untouched.
    auto report = [&](UINT stringId) {
        if (callback)
            callback(firstContext, secondContext, AppServices().LoadString(stringId));
    };
    // Overwrites whatever sender the message held.
    message->m_sFrom = m_strSender;
    CSMTP client(m_strServer, m_nPort);
    report(kStringConnecting);
    if (!client.Connect()) {
        AppServices().MessageBoxText(client.GetLastError());
        return false;
    }
    report(kStringConnected);
    // After a failed connect there is nothing to close; after a failed send the open connection is
    // closed.
    if (!client.SendMessage(message, m_nChunkCount, callback, firstContext, secondContext)) {
        AppServices().MessageBoxText(client.GetLastError());
        client.Disconnect();
        return false;
    }
    // Refused recipients do not fail the sending: they are shown in a box and the call still
    // returns true.
    if (!client.GetRefusedRecipients().IsEmpty()) {
        CString refused;
        refused.Format(AppServices().LoadString(kStringRefused), client.GetRefusedRecipients().GetString());
        AppServices().MessageBoxText(refused);
    }
    report(kStringSent);
    client.Disconnect();
    report(kStringClosing);
    report(kStringDone);
    return true;
}
