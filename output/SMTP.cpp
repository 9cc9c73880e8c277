// The SMTP dialogue of one sending: each command, each reply read whole within its time, and the
// session ended without another word once the connection cannot carry one.

#include "output/SMTP.h"

#include "output/MailEncoding.h"
#include "output/MailMessage.h"
#include "platform/base/AppServices.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

enum Step { kStepOk = 0, kStepGreeting = 1, kStepData = 2, kStepQuit = 3, kStepRecipient = 4 };

struct ExpectedReply {
    int code;
    const char* text;
    // Any positive completion reply (2yz) will do as well.
    bool anyPositive = false;
};

constexpr ExpectedReply kExpected[] = {
    {250, "SMTP server error"},
    {220, "SMTP server not available"},
    {354, "SMTP server not ready for data"},
    {221, "SMTP server didn't terminate session"},
    // A recipient is accepted by 250 and by 251 "User not local; will forward" (RFC 5321 §3.4).
    {250, "SMTP server error", true},
};

using Clock = std::chrono::steady_clock;

// A reply is read to its end however long it is, but not for ever: a server still sending after this
// many bytes (RFC 5321 allows 512 a line) or past the reply's time-out is not answering.
constexpr std::size_t kMaxReplyBytes = 1024 * 1024;
constexpr char kNotResponding[] = "Mail server is not responding";
// "Service not available, closing transmission channel" (RFC 5321 §4.2.3).
constexpr int kClosing = 421;

constexpr UINT kStringTransmitting = 420;
constexpr UINT kStringBadAddress = 7100;
constexpr UINT kStringRefused = 7102;

// Whether text is a host name HELO may carry: dot-separated labels of letters, digits and hyphens.
bool IsDomain(const CString& text) {
    if (text.IsEmpty() || text.GetLength() > 253)
        return false;
    int labelLength = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '.') {
            if (labelLength == 0)
                return false;
            labelLength = 0;
        } else if (std::isalnum(ch) || (ch == '-' && labelLength > 0)) {
            ++labelLength;
        } else {
            return false;
        }
    }
    return labelLength > 0 && text[text.GetLength() - 1] != '-';
}

// An address that would break out of its command or header: a control character, '<' or '>'.
bool IsUnsafeAddress(const CString& address) {
    for (int i = 0; i < address.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(address[i]);
        if (ch < 0x20 || ch == 0x7F || ch == '<' || ch == '>')
            return true;
    }
    return false;
}

// The code a reply line begins with; -1 when it begins with no three digits.
int ReplyCode(const std::string& lineStart) {
    if (lineStart.size() < 3)
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const auto ch = static_cast<unsigned char>(lineStart[static_cast<std::size_t>(i)]);
        if (!std::isdigit(ch))
            return -1;
        code = code * 10 + (ch - '0');
    }
    return code;
}

} // namespace

CSMTP::CSMTP(LPCTSTR server, UINT port) : m_nPort(port), m_sSMTPServerHostName(server) {
    AfxSocketInit();
}

CSMTP::~CSMTP() {
    Disconnect();
}

void CSMTP::SetServer(LPCTSTR server, UINT port) {
    if (!server)
        return;
    m_sSMTPServerHostName = server;
    m_nPort = port;
}

bool CSMTP::SendText(const CString& text) {
    if (m_wsSMTPServer.Send(text.GetString(), text.GetLength()) == text.GetLength())
        return true;
    EndSession("Socket Error");
    return false;
}

void CSMTP::EndSession(const CString& cause) {
    m_sError = cause;
    m_bSessionLost = true;
}

BOOL CSMTP::ReadReply(int step, DWORD timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    m_nReplyCode = -1;
    // Only the first four characters of a line count: its code and whether another line follows.
    std::string lineStart;
    bool firstLine = true;
    std::size_t total = 0;
    char buffer[1024];
    for (bool complete = false; !complete;) {
        const std::int64_t left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || total > kMaxReplyBytes) {
            EndSession(kNotResponding);
            return FALSE;
        }
        m_wsSMTPServer.SetReceiveTimeout(static_cast<DWORD>(left));
        const int read = m_wsSMTPServer.Receive(buffer, sizeof buffer);
        if (read <= 0) {
            EndSession(read < 0 && m_wsSMTPServer.TimedOut() ? kNotResponding : "Socket Error");
            return FALSE;
        }
        total += static_cast<std::size_t>(read);
        for (int i = 0; i < read && !complete; ++i) {
            if (buffer[i] != '\n') {
                if (lineStart.size() < 4)
                    lineStart += buffer[i];
                continue;
            }
            if (firstLine)
                m_nReplyCode = ReplyCode(lineStart);
            firstLine = false;
            // The last line has no '-' after its code.
            complete = lineStart.size() < 4 || lineStart[3] != '-';
            lineStart.clear();
        }
    }
    const ExpectedReply& expected = kExpected[step];
    if (m_nReplyCode == expected.code || (expected.anyPositive && m_nReplyCode / 100 == 2))
        return TRUE;
    m_sError.Format("%d:%s", m_nReplyCode, expected.text);
    // The server is closing the connection (RFC 5321 §3.8): it hears nothing more.
    if (m_nReplyCode == kClosing)
        m_bSessionLost = true;
    return FALSE;
}

CString CSMTP::HeloName() const {
    const CString name = GetLocalHostName();
    return IsDomain(name) ? name : m_wsSMTPServer.GetLocalAddressLiteral();
}

BOOL CSMTP::Connect() {
    if (m_bConnected)
        return TRUE;
    m_bSessionLost = false;
    if (!m_wsSMTPServer.Create()) {
        m_sError = "Unable to create the socket.";
        return FALSE;
    }
    m_wsSMTPServer.SetConnectTimeout(m_timeouts.connect);
    m_wsSMTPServer.SetSendTimeout(m_timeouts.command);
    if (!m_wsSMTPServer.Connect(m_sSMTPServerHostName, m_nPort)) {
        m_sError = "Cannot connect to mail server";
        m_wsSMTPServer.Close();
        return FALSE;
    }
    if (!ReadReply(kStepGreeting, m_timeouts.greeting)) {
        m_sError = kNotResponding;
        m_wsSMTPServer.Close();
        return FALSE;
    }
    if (!SendText("HELO " + HeloName() + "\r\n") || !ReadReply(kStepOk, m_timeouts.command)) {
        m_wsSMTPServer.Close();
        return FALSE;
    }
    m_bConnected = TRUE;
    return TRUE;
}

BOOL CSMTP::SendMessage(CMailMessage* message, int chunks, MailProgressCallback callback, void* firstContext,
                        void* secondContext) {
    if (!m_bConnected) {
        m_sError = "Must be connected";
        return FALSE;
    }
    if (!CheckMessage(message))
        return FALSE;
    return TransmitMessage(message, chunks, callback, firstContext, secondContext);
}

BOOL CSMTP::CheckMessage(CMailMessage* message) {
    if (!message || message->GetNumRecipients() == 0) {
        m_sError = "No Recipients";
        return FALSE;
    }
    // Addresses go into commands: one holding a line break would smuggle in commands of its own.
    CString address, name;
    for (int i = -1; i < message->GetNumRecipients(); ++i) {
        if (i < 0)
            address = message->m_sFrom;
        else
            message->GetRecipient(address, name, i);
        if (IsUnsafeAddress(address)) {
            m_sError.Format(AppServices().LoadString(kStringBadAddress),
                            mail::Printable(address).GetString());
            return FALSE;
        }
    }
    message->ComposeMessage();
    return TRUE;
}

BOOL CSMTP::TransmitMessage(CMailMessage* message, int chunks, MailProgressCallback callback,
                            void* firstContext, void* secondContext) {
    if (!m_bConnected) {
        m_sError = "Must be connected";
        return FALSE;
    }
    m_sRefused.Empty();
    m_wsSMTPServer.SetSendTimeout(m_timeouts.command);
    if (!SendText("MAIL FROM:<" + message->m_sFrom + ">\r\n") || !ReadReply(kStepOk, m_timeouts.command))
        return FALSE;
    int accepted = 0;
    CString address, name;
    for (int i = 0; i < message->GetNumRecipients(); ++i) {
        message->GetRecipient(address, name, i);
        if (!SendText("RCPT TO:<" + address + ">\r\n"))
            return FALSE;
        if (ReadReply(kStepRecipient, m_timeouts.command)) {
            ++accepted;
            continue;
        }
        // Only the server's no (4xx, 5xx) refuses a recipient; a lost session or a reply out of turn
        // (1xx, 3xx) ends the sending with its own cause.
        if (m_bSessionLost || m_nReplyCode < 400 || m_nReplyCode > 599)
            return FALSE;
        if (!m_sRefused.IsEmpty())
            m_sRefused += ", ";
        m_sRefused += address;
    }
    if (accepted == 0) {
        m_sError.Format(AppServices().LoadString(kStringRefused), m_sRefused.GetString());
        return FALSE;
    }
    if (callback)
        callback(firstContext, secondContext, AppServices().LoadString(kStringTransmitting));
    if (!SendText("DATA\r\n") || !ReadReply(kStepData, m_timeouts.dataCommand))
        return FALSE;
    m_wsSMTPServer.SetSendTimeout(m_timeouts.dataBlock);
    if (!SendText(message->m_sHeader))
        return FALSE;
    const CString body = EscapeBody(*message);
    const int pieces = chunks > 0 ? chunks : 1;
    const int chunkSize = body.GetLength() / pieces;
    for (int k = 0; k < pieces; ++k) {
        const int start = k * chunkSize;
        const int length = k + 1 < pieces ? chunkSize : body.GetLength() - start;
        if (!SendText(body.Mid(start, length)))
            return FALSE;
        if (callback)
            callback(firstContext, secondContext, CString());
    }
    if (!SendText("\r\n.\r\n"))
        return FALSE;
    return ReadReply(kStepOk, m_timeouts.dataEnd);
}

CString CSMTP::EscapeBody(const CMailMessage& message) const {
    const std::string& body = message.m_sBody.str();
    std::string escaped;
    escaped.reserve(body.size() + body.size() / 64);
    bool lineStart = true;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (lineStart && body[i] == '.')
            escaped += '.';
        escaped += body[i];
        lineStart = body[i] == '\n';
    }
    return CString(escaped);
}

BOOL CSMTP::Disconnect() {
    if (!m_bConnected)
        return TRUE;
    // After a lost session nothing more is said: the server is gone, silent or closing.
    BOOL said = FALSE;
    if (!m_bSessionLost) {
        m_wsSMTPServer.SetSendTimeout(m_timeouts.quit);
        said = SendText("QUIT\r\n") && ReadReply(kStepQuit, m_timeouts.quit);
    }
    m_wsSMTPServer.Close();
    m_bConnected = FALSE;
    return said;
}
