#pragma once
// CSMTP: delivers one composed mail message to one SMTP server over a blocking connection (RFC 5321):
// greeting, HELO, MAIL, RCPT, DATA, QUIT, each reply checked against the code its step expects. Every
// wait has the time-out RFC 5321 §4.5.3.2 gives it; the last failure is kept as a text for the user.
// After a time-out, a broken connection or a server closing the session, nothing more is sent.

#include "platform/base/String.h"
#include "platform/net/Socket.h"

class CMailMessage;

// Called with an empty text for one progress step, else with a stage text to show.
using MailProgressCallback = void (*)(void* firstContext, void* secondContext, const CString& text);

// How long each wait may take, in milliseconds.
struct SmtpTimeouts {
    DWORD connect = 30'000;
    DWORD greeting = 5 * 60'000;
    DWORD command = 5 * 60'000; // HELO, MAIL, RCPT
    // The mail is delivered or refused by then; the goodbye is not worth minutes.
    DWORD quit = 5'000;
    DWORD dataCommand = 2 * 60'000;
    DWORD dataBlock = 3 * 60'000;
    DWORD dataEnd = 10 * 60'000;
};

class CSMTP {
public:
    CSMTP(LPCTSTR server, UINT port = 25);
    // Says QUIT when still connected.
    virtual ~CSMTP();
    CSMTP(const CSMTP&) = delete;
    CSMTP& operator=(const CSMTP&) = delete;

    // A null server changes nothing.
    void SetServer(LPCTSTR server, UINT port = 25);
    CString GetServer() const { return m_sSMTPServerHostName; }
    UINT GetPort() const { return m_nPort; }
    void SetTimeouts(const SmtpTimeouts& timeouts) { m_timeouts = timeouts; }

    BOOL Connect();
    BOOL SendMessage(CMailMessage* message, int chunks, MailProgressCallback callback, void* firstContext,
                     void* secondContext);
    BOOL Disconnect();
    CString GetLastError() const { return m_sError; }
    // The recipients the server refused during the last sending, joined by ", ".
    CString GetRefusedRecipients() const { return m_sRefused; }

protected:
    virtual BOOL CheckMessage(CMailMessage* message);
    virtual BOOL TransmitMessage(CMailMessage* message, int chunks, MailProgressCallback callback,
                                 void* firstContext, void* secondContext);
    // Reads one whole reply, however long, to its last line ("ddd " or "ddd") within timeoutMs and
    // compares the code of its first line with the step's. A time-out, a closed or broken connection,
    // a reply that does not end and a 421 end the session.
    BOOL ReadReply(int step, DWORD timeoutMs);
    // The body with a second "." before every line that begins with one (RFC 5321 §4.5.2).
    CString EscapeBody(const CMailMessage& message) const;

private:
    bool SendText(const CString& text);
    // The connection cannot carry another command: cause becomes the last error and QUIT is not said.
    void EndSession(const CString& cause);
    CString HeloName() const;

    CString m_sError = "OK";
    BOOL m_bConnected = FALSE;
    UINT m_nPort;
    CString m_sSMTPServerHostName;
    CSocket m_wsSMTPServer;
    SmtpTimeouts m_timeouts;
    CString m_sRefused;
    bool m_bSessionLost = false;
    int m_nReplyCode = -1;
};
