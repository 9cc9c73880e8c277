// The multipart body: text parts first, then files, between boundaries that no part holds.

#include "output/MIMEMessage.h"

#include "output/MIMEContentAgent.h"
#include "platform/base/SingleLock.h"

#include <mutex>

namespace {

constexpr char kRelated[] = "multipart/related";
// This is the first boundary tried; UnusedBoundary adds a suffix when any text already holds it.
constexpr char kBoundary[] = "RVO_MAIL_PaRt_BoUnDaRy_05151998";

} // namespace

CMIMEMessage::CMIMETypeManager::~CMIMETypeManager() = default;

// Holds the lock while adding, and the manager owns the agent from then on.
void CMIMEMessage::CMIMETypeManager::RegisterAgent(CMIMEContentAgent* agent) {
    if (!agent)
        return;
    CSingleLock hold(&m_lock, TRUE);
    m_agents.emplace_back(agent);
}

// The first registered agent for a kind wins, so an agent registered later for the same kind is
// never found.
CMIMEContentAgent* CMIMEMessage::CMIMETypeManager::FindAgent(int kind) {
    CSingleLock hold(&m_lock, TRUE);
    for (const auto& agent : m_agents)
        if (agent->HandlesKind(kind))
            return agent.get();
    return nullptr;
}

CMIMEMessage::CMIMETypeManager& CMIMEMessage::TypeManager() {
    static CMIMETypeManager manager;
    return manager;
}

CMIMEMessage::CMIMEMessage()
    : m_sNoMIMEText("This is a multi-part message in MIME format."), m_sPartBoundary(kBoundary),
      m_sMIMEContentType("multipart/mixed") {
    // Registered once for the process: a set per message would only pile up unused agents.
    static std::once_flag registered;
    // The agents go through this first message to the shared manager, so later messages register
    // nothing.
    std::call_once(registered, [this] {
        RegisterAgent(new CTextPlain(MIME_TEXT, GetCharsPerLine()));
        RegisterAgent(new CAppOctetStream(MIME_OCTET_STREAM));
        RegisterAgent(new CAppOctetStreamImage(MIME_IMAGE_JPEG));
        RegisterAgent(new CTextPlain(MIME_TEXT_RELATED, 76));
    });
}

CMIMEMessage::~CMIMEMessage() = default;

BOOL CMIMEMessage::AddPart(LPCTSTR content, int kind, LPCTSTR parameters, int encoding, BOOL isPath) {
    CString trimmed(content);
    trimmed.Trim();
    CMIMEPart part{encoding, kind, CString(parameters), isPath, trimmed};
    // Text parts go to the front, ahead of files. Several text parts end up in reverse order:
    // adding A then B gives B, A.
    if (kind == MIME_TEXT || kind == MIME_TEXT_RELATED)
        m_MIMEPartList.push_front(std::move(part));
    else
        m_MIMEPartList.push_back(std::move(part));
    return TRUE;
}

void CMIMEMessage::RegisterAgent(CMIMEContentAgent* agent) {
    TypeManager().RegisterAgent(agent);
}

void CMIMEMessage::PrepareHeader() {
    // The boundary is chosen first because the Content-Type line names it.
    m_sPartBoundary = UnusedBoundary();
    CMailMessage::PrepareHeader();
    AppendHeaderLine("MIME-Version: 1.0");
    // A related message names the type of its root part (RFC 2387).
    const CString type =
        m_sMIMEContentType == kRelated ? CString(kRelated) + "; type=\"text/html\"" : m_sMIMEContentType;
    AppendHeaderLine("Content-Type: " + type + "; boundary=" + m_sPartBoundary);
}

CString CMIMEMessage::UnusedBoundary() const {
    // m_sBody is searched too, since PrepareBody turns it into a part.
    const auto used = [this](const CString& boundary) {
        if (m_sBody.Find(boundary) >= 0)
            return true;
        for (const CMIMEPart& part : m_MIMEPartList)
            if (part.m_sContent.Find(boundary) >= 0)
                return true;
        return false;
    };
    CString boundary = kBoundary;
    // If the text holds both the standard boundary and its "_1" form, the result is the "_2" form.
    for (int suffix = 1; used(boundary); ++suffix)
        boundary.Format("%s_%d", kBoundary, suffix);
    return boundary;
}

void CMIMEMessage::PrepareBody() {
    if (!m_sBody.IsEmpty())
        AddPart(m_sBody, m_sMIMEContentType == kRelated ? MIME_TEXT_RELATED : MIME_TEXT, "", 0, FALSE);
    // The body text now lives as a part. m_sBody restarts with the preamble that non-MIME readers
    // show.
    m_sBody = m_sNoMIMEText + "\r\n\r\n";
    AppendParts();
    InsertLastBoundary(m_sBody);
    CMailMessage::PrepareBody();
}

void CMIMEMessage::AppendParts() {
    for (const CMIMEPart& part : m_MIMEPartList) {
        CMIMEContentAgent* agent = TypeManager().FindAgent(part.m_nContentType);
        // A part whose kind has no agent is dropped entirely, without a boundary of its own.
        if (!agent)
            continue;
        InsertBoundary(m_sBody);
        agent->AppendPart(part.m_sContent, part.m_sParameters, part.m_nEncoding, part.m_bPath, m_sBody);
    }
}

void CMIMEMessage::InsertBoundary(CString& body) const {
    // A boundary must start on a line of its own.
    if (body.Right(2) != "\r\n")
        body += "\r\n";
    body += "--" + m_sPartBoundary + "\r\n";
}

void CMIMEMessage::InsertLastBoundary(CString& body) const {
    if (body.Right(2) != "\r\n")
        body += "\r\n";
    // The trailing "--" closes the multipart body.
    body += "--" + m_sPartBoundary + "--\r\n";
}
