// Mails sent through a real SMTP server on the loopback address (aiosmtpd's Mailbox handler) and read
// back by Python's email package: what a recipient's mail program gets, also of names and subjects
// that are long or cut inside a character, and of a text that holds the MIME boundary.

#include "output/MIMEMessage.h"
#include "output/MailMessage.h"
#include "output/MailMgr.h"
#include "tests/output/AiosmtpdServer.h"
#include "tests/output/MailClock.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Prints what a recipient's program makes of the one mail in the Maildir, a field a line.
constexpr char kDeliveredMailReader[] = R"(
import email, email.policy, glob, sys
path = glob.glob(sys.argv[1] + '/new/*')[0]
message = email.message_from_binary_file(open(path, 'rb'), policy=email.policy.default)
print('subject=' + message['Subject'])
print('date=' + message['Date'].datetime.isoformat())
print('from=' + message['X-MailFrom'])
print('rcpt=' + message['X-RcptTo'])
print('to=' + str(message['To']))
text = next(part for part in message.walk() if part.get_content_type() == 'text/plain')
print('text=' + text.get_content().replace('\r\n', '|').replace('\n', '|'))
attachment = next(part for part in message.walk() if part.get_content_type() == 'application/octet-stream')
print('attachment=' + str(attachment.get_content() == open(sys.argv[2], 'rb').read()))
print('filename=' + attachment.get_filename())
)";

// Prints the envelope, the names in To, the subject and every part of the one mail in the Maildir,
// parsed under the strict policy (a defect fails the parse), and removes the mail. The names are
// decoded as RFC 2047 §6.2 says, white space between adjacent encoded words dropped: this Python's
// address parser keeps it.
constexpr char kStrictReader[] = R"(
import email, email.header, email.policy, email.utils, glob, os, re, sys
path = glob.glob(sys.argv[1] + '/new/*')[0]
raw = open(path, 'rb').read()
os.remove(path)
message = email.message_from_bytes(raw, policy=email.policy.strict)
print('rcpt=' + message['X-RcptTo'])
to = re.sub(r'\r?\n', '', email.message_from_bytes(raw)['To'])
names = [str(email.header.make_header(email.header.decode_header(name))) for name, _ in email.utils.getaddresses([to])]
print('names=' + '|'.join(names))
print('subject=' + str(message['Subject']))
for part in message.walk():
    if part.get_content_maintype() == 'multipart':
        continue
    content = part.get_content()
    shown = content.replace('\r\n', '|').replace('\n', '|') if isinstance(content, str) else len(content)
    print(part.get_content_type() + '=' + str(shown))
)";

class MailDeliveryTest : public ::testing::Test {
protected:
    MailDeliveryTest() {
        m_manager.SetServer("127.0.0.1");
        m_manager.SetPort(m_server.Port());
        m_manager.SetSender("anna@example.org");
        std::ofstream(Folder() + "/strict.py") << kStrictReader;
    }
    void SetUp() override { ASSERT_TRUE(m_server.Started()) << "aiosmtpd did not start"; }

    std::string Folder() const { return m_folder.Path().GetString(); }
    // What Python reads of the mail the server got last; the mail is gone afterwards.
    std::string ReadStrictly() const {
        return ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 '" + Folder() + "/strict.py' '" +
                          m_server.Maildir() + "'");
    }

    FixedMailClock m_clock;
    FakeAppServices m_services;
    TempFolder m_folder;
    AiosmtpdServer m_server{m_folder.Path().GetString()};
    CMailMgr m_manager;
};

TEST_F(MailDeliveryTest, ARecipientReadsWhatWasSent) {
    const std::string folder = m_folder.Path().GetString();
    const std::string picture = folder + "/Grüße.jpg";
    {
        std::ofstream file(picture, std::ios::binary);
        for (int i = 0; i < 5000; ++i)
            file.put(static_cast<char>(i * 7 % 256));
    }
    CMIMEMessage message;
    message.AddMultipleRecipients("Jürgen Meier <juergen@example.org>; cleo@example.org");
    message.m_sSubject = "Grüße aus Köln";
    const std::string longLine(1000, 'l');
    message.m_sBody = CString("Liebe Grüße!\r\n.x\r\n" + longLine + "\r\nEnde");
    message.AddPart(picture.c_str(), CMIMEMessage::MIME_OCTET_STREAM);
    ASSERT_TRUE(m_manager.SendMail(&message, nullptr, nullptr, nullptr));

    std::ofstream(folder + "/read.py") << kDeliveredMailReader;
    const std::string read = ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 '" + folder + "/read.py' '" +
                                        folder + "/Maildir' '" + picture + "'");
    EXPECT_EQ("subject=Grüße aus Köln\n"
              "date=2025-12-10T21:53:20+01:00\n"
              "from=anna@example.org\n"
              "rcpt=juergen@example.org, cleo@example.org\n"
              "to=Jürgen Meier <juergen@example.org>, cleo@example.org\n"
              "text=Liebe Grüße!|.x|" +
                  longLine +
                  "|Ende\n"
                  "attachment=True\n"
                  "filename=Grüße.jpg\n",
              read);
}

struct HeaderTextCase {
    const char* name;
    std::string displayName;
    std::string subject;
    std::string readName; // as the recipient reads it
    std::string readSubject;
};

class HeaderTextDeliveryTest : public MailDeliveryTest,
                               public ::testing::WithParamInterface<HeaderTextCase> {};

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Long names and subjects reach the recipient whole, in header lines of at most 998 bytes (a server
// refuses longer ones); one cut inside a character ends in U+FFFD and nothing from beyond it.
TEST_P(HeaderTextDeliveryTest, ArrivesAsTypedInLinesWithinTheLimit) {
    const HeaderTextCase& c = GetParam();
    CMIMEMessage message;
    message.AddRecipient("ben@example.org", c.displayName.c_str());
    message.m_sSubject = c.subject.c_str();
    message.m_sBody = "Hallo";
    ASSERT_TRUE(m_manager.SendMail(&message, nullptr, nullptr, nullptr)) << m_services.Messages().at(0).text;
    const std::string header = message.m_sHeader.str();
    for (std::size_t start = 0, end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 998u) << header.substr(start, 40);
    EXPECT_EQ("rcpt=ben@example.org\nnames=" + c.readName + "\nsubject=" + c.readSubject +
                  "\ntext/plain=Hallo\n",
              ReadStrictly());
}

const std::string kReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, HeaderTextDeliveryTest,
    ::testing::Values(HeaderTextCase{"LongNameWithBlanks", Repeated("Anna ", 240), "Gruss",
                                     Repeated("Anna ", 239) + "Anna", "Gruss"},
                      HeaderTextCase{"LongNameWithoutBlanks", std::string(1200, 'n'), "Gruss",
                                     std::string(1200, 'n'), "Gruss"},
                      HeaderTextCase{"LongNameWithSpecials", Repeated("Meier, Anna; ", 90) + "Ende", "Gruss",
                                     Repeated("Meier, Anna; ", 90) + "Ende", "Gruss"},
                      HeaderTextCase{"LongNameWithUmlauts", Repeated("Jürgen ", 200) + "Ende", "Gruss",
                                     Repeated("Jürgen ", 200) + "Ende", "Gruss"},
                      HeaderTextCase{"LongSubjectWithBlanks", "Ben", Repeated("Gruss ", 250) + "Ende", "Ben",
                                     Repeated("Gruss ", 250) + "Ende"},
                      HeaderTextCase{"LongSubjectWithoutBlanks", "Ben", std::string(1500, 'w'), "Ben",
                                     std::string(1500, 'w')},
                      HeaderTextCase{"LeadOfTwoAtTheEnd", "Ben\xC3", "abc\xC3", "Ben" + kReplacement,
                                     "abc" + kReplacement},
                      HeaderTextCase{"LeadOfFourAtTheEnd", "Ben\xF0", "abc\xF0", "Ben" + kReplacement,
                                     "abc" + kReplacement},
                      HeaderTextCase{"ThreeOfFourAtTheEnd", "Ben\xF0\x9F\x98", "abc\xF0\x9F\x98",
                                     "Ben" + kReplacement, "abc" + kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

// A text holding the line that would end its part: the text and the attachment arrive whole.
TEST_F(MailDeliveryTest, ATextHoldingTheBoundaryArrivesWholeWithItsAttachment) {
    const std::string picture = Folder() + "/Bild.jpg";
    std::ofstream(picture, std::ios::binary) << std::string(300, 'p');
    CMIMEMessage message;
    message.AddRecipient("ben@example.org", "");
    message.m_sSubject = "Grenze";
    message.m_sBody =
        "oben\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\nunten\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998--";
    message.AddPart(picture.c_str(), CMIMEMessage::MIME_OCTET_STREAM);
    ASSERT_TRUE(m_manager.SendMail(&message, nullptr, nullptr, nullptr));
    EXPECT_EQ("rcpt=ben@example.org\n"
              "names=\n"
              "subject=Grenze\n"
              "text/plain=oben|--RVO_MAIL_PaRt_BoUnDaRy_05151998|unten|--RVO_MAIL_PaRt_BoUnDaRy_05151998--\n"
              "application/octet-stream=300\n",
              ReadStrictly());
}

// aiosmtpd's Mailbox answering a recipient "antwortNNN@..." with the reply of code NNN below, every
// other one with 250; only a positive reply puts the recipient on the envelope.
constexpr char kAnsweringHandler[] = R"(
from aiosmtpd.handlers import Mailbox
REPLIES = {
    '250': '250 OK',
    '251': '251 2.1.5 Nicht hier, wird weitergeleitet',
    '450': '450 4.2.1 Postfach belegt',
    '550': '550 5.1.1 Unbekannt',
    '150': '150 Weiter',
    '354': '354 Daten bitte',
}
class Answering(Mailbox):
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        local = address.split('@')[0]
        reply = REPLIES[local[7:]] if local.startswith('antwort') else '250 OK'
        if reply.startswith('2'):
            envelope.rcpt_tos.append(address)
        return reply
)";

std::string WithAnsweringHandler(const TempFolder& folder) {
    std::ofstream(std::string(folder.Path().GetString()) + "/answering.py") << kAnsweringHandler;
    return folder.Path().GetString();
}

struct RecipientReplyCase {
    const char* code;
    bool sent;
    // The envelope's recipients of the mail that arrived.
    const char* delivered;
    // The one box the user reads; none when empty.
    const char* box;
};

class RecipientReplyTest : public ::testing::TestWithParam<RecipientReplyCase> {
protected:
    RecipientReplyTest() {
        m_services.SetString(7102, "abgelehnt: %s");
        m_manager.SetServer("127.0.0.1");
        m_manager.SetPort(m_server.Port());
        m_manager.SetSender("anna@example.org");
    }
    void SetUp() override { ASSERT_TRUE(m_server.Started()) << "aiosmtpd did not start"; }

    FixedMailClock m_clock;
    FakeAppServices m_services;
    TempFolder m_folder;
    AiosmtpdServer m_server{WithAnsweringHandler(m_folder), "answering.Answering"};
    CMailMgr m_manager;
};

// The server's reply to the first of two recipients: any positive reply accepts it, a refusal passes it
// over and names it once the other has the mail, and a reply out of turn ends the sending unsent.
TEST_P(RecipientReplyTest, DecidesTheRecipientByTheReplysClass) {
    const RecipientReplyCase& c = GetParam();
    const std::string first = std::string("antwort") + c.code + "@example.org";
    CMailMessage message;
    message.AddRecipient(first.c_str(), "");
    message.AddRecipient("ben@example.org", "Ben");
    message.m_sBody = "Hallo";
    EXPECT_EQ(c.sent, m_manager.SendMail(&message, nullptr, nullptr, nullptr));
    std::vector<std::string> boxes;
    for (const auto& shown : m_services.Messages())
        boxes.push_back(shown.text.GetString());
    EXPECT_EQ(*c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}, boxes);
    const std::string delivered =
        ToolOutput("LC_ALL=C.UTF-8 /usr/bin/python3 -c \"import mailbox, sys\n"
                   "for m in mailbox.Maildir(sys.argv[1]): print(m['X-RcptTo'])\" '" +
                   m_server.Maildir() + "'");
    EXPECT_EQ(c.delivered, delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RecipientReplyTest,
    ::testing::Values(
        RecipientReplyCase{"250", true, "antwort250@example.org, ben@example.org\n", ""},
        RecipientReplyCase{"251", true, "antwort251@example.org, ben@example.org\n", ""},
        RecipientReplyCase{"450", true, "ben@example.org\n", "abgelehnt: antwort450@example.org"},
        RecipientReplyCase{"550", true, "ben@example.org\n", "abgelehnt: antwort550@example.org"},
        RecipientReplyCase{"150", false, "", "150:SMTP server error"},
        RecipientReplyCase{"354", false, "", "354:SMTP server error"}),
    [](const auto& info) { return std::string("Reply") + info.param.code; });

} // namespace
