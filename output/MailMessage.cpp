// A plain mail: the recipient list as the user types it, and the header and body as they are sent.

#include "output/MailMessage.h"

#include "output/MailEncoding.h"

namespace {

std::time_t (*g_clock)() = nullptr;

std::time_t Now() {
    return g_clock ? g_clock() : std::time(nullptr);
}

// A blank or a comma is no part of an address: typed between two addresses, it would make one address
// of both, which the server refuses. Entries are separated by ';'.
bool IsOneAddress(const CString& address) {
    return address.FindOneOf(" ,") < 0;
}

// Only blanks may follow the closing '>': anything else there is a second address or part of one, which
// would be dropped unseen.
bool EndsAfterTheAddress(const CString& entry, int close) {
    for (int i = close + 1; i < entry.GetLength(); ++i)
        if (entry[i] != ' ')
            return false;
    return true;
}

// One entry "address" or "name <address>". The first ">" must follow the first "<": text that closes
// the address before it opens could carry a second address past the name. A control character could
// end the command the address goes into. Nothing but blanks may follow the address.
bool ParseEntry(const CString& entry, CString& address, CString& name) {
    for (int i = 0; i < entry.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(entry[i]);
        if (ch < 0x20 || ch == 0x7F)
            return false;
    }
    const int open = entry.Find('<');
    if (open < 0) {
        address = entry;
        return IsOneAddress(address);
    }
    const int close = entry.Find('>');
    if (close < open || !EndsAfterTheAddress(entry, close))
        return false;
    name = entry.Left(open).Trim();
    address = entry.Mid(open + 1, close - open - 1).Trim();
    return IsOneAddress(address);
}

} // namespace

CMailMessage::CMailMessage() : m_sMailerName("RVO Mail"), m_nCharsPerLine(76) {}

CMailMessage::~CMailMessage() = default;

void CMailMessage::SetClock(std::time_t (*clock)()) {
    g_clock = clock;
}

BOOL CMailMessage::AddRecipient(LPCTSTR address, LPCTSTR name) {
    m_Recipients.push_back({CString(address), CString(name)});
    return TRUE;
}

BOOL CMailMessage::AddMultipleRecipients(LPCTSTR list) {
    m_sUnparsedEntry.Empty();
    const CString text(list);
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        CString entry = text.Mid(start, end - start);
        start = end + 1;
        entry.Trim();
        if (entry.IsEmpty())
            continue;
        CString address, name;
        if (!ParseEntry(entry, address, name)) {
            m_sUnparsedEntry = entry;
            return FALSE;
        }
        AddRecipient(address, name);
    }
    return TRUE;
}

BOOL CMailMessage::GetRecipient(CString& address, CString& name, int index) const {
    if (index < 0 || index >= GetNumRecipients())
        return FALSE;
    address = m_Recipients[static_cast<std::size_t>(index)].m_sEmailAddress;
    name = m_Recipients[static_cast<std::size_t>(index)].m_sFriendlyName;
    return TRUE;
}

void CMailMessage::ComposeMessage() {
    BeginHeader();
    PrepareHeader();
    FinishHeader();
    PrepareBody();
}

void CMailMessage::PrepareHeader() {
    AppendHeaderLine("From: " + mail::OneLine(m_sFrom));
    std::vector<CString> to;
    for (const CRecipient& recipient : m_Recipients)
        to.push_back(
            mail::FormatMailbox(recipient.m_sFriendlyName, mail::OneLine(recipient.m_sEmailAddress)));
    AppendHeaderLine(mail::AddressLine("To", to));
    m_tDateTime = CTime(Now());
    AppendHeaderLine("Date: " + mail::FormatDate(m_tDateTime.GetTime()));
    AppendHeaderLine(mail::HeaderLine("Subject", m_sSubject));
    AppendHeaderLine(mail::HeaderLine("X-Mailer", m_sMailerName));
}

void CMailMessage::PrepareBody() {
    if (m_sBody.Right(2) != "\r\n")
        m_sBody += "\r\n";
}

void CMailMessage::FinishHeader() {
    m_sHeader += "\r\n";
}

void CMailMessage::BeginHeader() {
    m_sHeader.Empty();
}

void CMailMessage::AppendHeaderLine(const CString& line) {
    m_sHeader += line + "\r\n";
}
