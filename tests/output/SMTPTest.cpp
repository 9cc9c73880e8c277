// The SMTP client against a scripted loopback server: the session byte by byte, each refusal the
// server can give, replies in pieces or far too long, silence and closed connections at every stage.

#include "output/SMTP.h"

#include "output/MailMessage.h"
#include "tests/output/MailClock.h"
#include "tests/output/ScriptedSmtpServer.h"
#include "tests/support/FakeAppServices.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The HELO line the client sends, built with the local host name so expected byte streams fit any
// machine.
const std::string kHelo = "HELO " + std::string(GetLocalHostName().GetString()) + "\r\n";

class SmtpTest : public ::testing::Test {
protected:
    // Texts the client fetches by id: 420 is the progress stage text, 7100 the invalid-address
    // text and 7102 the refused-recipients text, with %s filled in.
    SmtpTest() {
        m_services.SetString(420, "Nachricht wird gesendet");
        m_services.SetString(7100, "Ungültige Adresse: %s");
        m_services.SetString(7102, "Abgelehnte Empfänger: %s");
        m_message.m_sFrom = "anna@example.org";
        m_message.m_sSubject = "Gruss";
        m_message.m_sBody = "Hallo";
    }
    // Connects, sends with chunks, says QUIT; the client's results and last error.
    struct Outcome {
        BOOL connected = FALSE;
        BOOL sent = FALSE;
        CString error;
        CString refused;
    };
    // All six timeouts are 500 ms, so silence cases end quickly. chunks sets how many progress
    // steps the body is sent in.
    Outcome Run(ScriptedSmtpServer& server, int chunks = 4) {
        CSMTP client("127.0.0.1", server.Port());
        SmtpTimeouts timeouts;
        timeouts.greeting = timeouts.command = timeouts.dataCommand = timeouts.dataBlock = timeouts.dataEnd =
            timeouts.quit = 500;
        client.SetTimeouts(timeouts);
        Outcome outcome;
        outcome.connected = client.Connect();
        if (outcome.connected) {
            // Record gets m_progress as its first argument for each progress text.
            outcome.sent = client.SendMessage(&m_message, chunks, Record, &m_progress, nullptr);
            outcome.error = client.GetLastError();
            outcome.refused = client.GetRefusedRecipients();
            // Runs even after a failed send; the stage tests check when it still says QUIT.
            client.Disconnect();
        } else {
            // A failed Connect leaves only its error to read.
            outcome.error = client.GetLastError();
        }
        return outcome;
    }

    static void Record(void* progress, void*, const CString& text) {
        static_cast<std::vector<std::string>*>(progress)->push_back(text.GetString());
    }

    FixedMailClock m_clock;
    FakeAppServices m_services;
    CMailMessage m_message;
    std::vector<std::string> m_progress;
};

TEST_F(SmtpTest, ASessionSendsExactlyTheseBytes) {
    m_message.AddRecipient("ben@example.org", "Ben");
    // Lines starting with a dot are doubled on the wire, ".\r\n" to "..\r\n" and ".x" to "..x", so
    // the server cannot take them for the end mark.
    m_message.m_sBody = "Zeile\r\n.\r\n.x\r\nEnde";
    // Seven replies, in order: greeting, HELO, MAIL, RCPT, DATA's 354, the message's acceptance
    // and QUIT.
    ScriptedSmtpServer server({Reply("220 bereit\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
                               Reply("250 ok\r\n"), Reply("354 los\r\n"), Reply("250 angenommen\r\n"),
                               Reply("221 tschuess\r\n")});
    const Outcome outcome = Run(server);
    EXPECT_TRUE(outcome.sent) << outcome.error;
    EXPECT_EQ(
        kHelo +
            "MAIL FROM:<anna@example.org>\r\n"
            "RCPT TO:<ben@example.org>\r\n"
            "DATA\r\n"
            "From: anna@example.org\r\n"
            "To: Ben <ben@example.org>\r\n"
            "Date: " +
            std::string(m_message.m_sHeader.Mid(m_message.m_sHeader.Find("Date: ") + 6, 31).GetString()) +
            "\r\n"
            "Subject: Gruss\r\n"
            "X-Mailer: RVO Mail\r\n"
            "\r\n"
            "Zeile\r\n..\r\n..x\r\nEnde\r\n"
            "\r\n.\r\n"
            "QUIT\r\n",
        server.Received());
    std::vector<std::string> expected = {"Nachricht wird gesendet"};
    // The stage text and then four empty texts, one per chunk of Run's default 4.
    expected.resize(5);
    EXPECT_EQ(expected, m_progress) << "the stage text, then one empty text per chunk";
}

// A scripted session, whether Connect and SendMessage succeed, and the last error text.
struct RefusalCase {
    const char* name;
    std::vector<ScriptedReply> script;
    BOOL connected;
    BOOL sent;
    const char* error;
};

class SmtpRefusalTest : public SmtpTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SmtpRefusalTest, EndsWithTheStepsText) {
    const RefusalCase& c = GetParam();
    m_message.AddRecipient("ben@example.org", "");
    ScriptedSmtpServer server(c.script);
    const Outcome outcome = Run(server);
    EXPECT_EQ(c.connected, outcome.connected);
    EXPECT_EQ(c.sent, outcome.sent);
    EXPECT_EQ(CString(c.error), outcome.error);
}

const ScriptedReply kGreeting = Reply("220 bereit\r\n");
const ScriptedReply kOk = Reply("250 ok\r\n");

// A failure at the greeting or HELO leaves Connect false, and later ones leave it true. Code
// mismatches read "code:step text", except a refused greeting, which reads as not responding.
// Multi-line replies, whole or byte by byte, are read to their last line. A refused QUIT does not
// undo a message already accepted.
INSTANTIATE_TEST_SUITE_P(
    Replies, SmtpRefusalTest,
    ::testing::Values(
        RefusalCase{
            "GreetingRefused", {Reply("554 nein\r\n")}, FALSE, FALSE, "Mail server is not responding"},
        RefusalCase{"HeloRefused", {kGreeting, Reply("501 wer\r\n")}, FALSE, FALSE, "501:SMTP server error"},
        RefusalCase{"DataRefused",
                    {kGreeting, kOk, kOk, kOk, Reply("503 erst RCPT\r\n")},
                    TRUE,
                    FALSE,
                    "503:SMTP server not ready for data"},
        RefusalCase{"MessageRefusedAfterTheDot",
                    {kGreeting, kOk, kOk, kOk, Reply("354 los\r\n"), Reply("452 voll\r\n")},
                    TRUE,
                    FALSE,
                    "452:SMTP server error"},
        RefusalCase{"MultiLineGreeting",
                    {Reply("220-erste\r\n220-zweite\r\n220 bereit\r\n"), kOk, kOk, kOk, Reply("354 los\r\n"),
                     kOk, Reply("221 ok\r\n")},
                    TRUE,
                    TRUE,
                    "OK"},
        RefusalCase{"RepliesByteByByte",
                    {{ScriptedReply::kSendByteByByte, "220 bereit\r\n"},
                     {ScriptedReply::kSendByteByByte, "250-hallo\r\n250 ok\r\n"},
                     kOk,
                     kOk,
                     Reply("354 los\r\n"),
                     kOk,
                     Reply("221 ok\r\n")},
                    TRUE,
                    TRUE,
                    "OK"},
        RefusalCase{
            "SilentServer", {{ScriptedReply::kSilence, ""}}, FALSE, FALSE, "Mail server is not responding"},
        RefusalCase{"SilenceAfterData",
                    {kGreeting, kOk, kOk, kOk, Reply("354 los\r\n"), {ScriptedReply::kSilence, ""}},
                    TRUE,
                    FALSE,
                    "Mail server is not responding"},
        RefusalCase{"ClosedDuringData",
                    {kGreeting, kOk, kOk, kOk, Reply("354 los\r\n"), {ScriptedReply::kClose, ""}},
                    TRUE,
                    FALSE,
                    "Socket Error"},
        RefusalCase{"QuitRefusedStillSends",
                    {kGreeting, kOk, kOk, kOk, Reply("354 los\r\n"), kOk, Reply("421 weg\r\n")},
                    TRUE,
                    TRUE,
                    "OK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmtpTest, ARefusedRecipientIsPassedOverAndListed) {
    m_message.AddRecipient("ben@example.org", "");
    m_message.AddRecipient("cleo@example.org", "");
    // Ben's RCPT gets 550 while Cleo's is accepted, so the session goes on to DATA and Ben is
    // listed as refused.
    ScriptedSmtpServer server({kGreeting, kOk, kOk, Reply("550 unbekannt\r\n"), kOk, Reply("354 los\r\n"),
                               kOk, Reply("221 ok\r\n")});
    const Outcome outcome = Run(server);
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(CString("ben@example.org"), outcome.refused);
    EXPECT_NE(std::string::npos, server.Received().find("RCPT TO:<cleo@example.org>\r\nDATA\r\n"));
}

TEST_F(SmtpTest, AllRecipientsRefusedSendsNoData) {
    m_message.AddRecipient("ben@example.org", "");
    m_message.AddRecipient("cleo@example.org", "");
    // Both RCPTs are refused, so the client skips DATA and goes to QUIT. The error is text 7102
    // with the addresses joined by ", ".
    ScriptedSmtpServer server(
        {kGreeting, kOk, kOk, Reply("550 nein\r\n"), Reply("550 nein\r\n"), Reply("221 ok\r\n")});
    const Outcome outcome = Run(server);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(CString("Abgelehnte Empfänger: ben@example.org, cleo@example.org"), outcome.error);
    EXPECT_EQ(std::string::npos, server.Received().find("DATA"));
}

// What goes wrong at one stage of a session.
enum class Fault { kClosing421, kRefusal451, kRefusal554, kLong554, kNoLineEnd, kSilence, kDrop };

// One stage: the reply of the accepting session that goes wrong, and what the client said last.
struct Stage {
    const char* name;
    // Index of the reply the fault replaces: 0 greeting, 1 HELO, 2 MAIL, 3 and 4 the two RCPTs, 5
    // DATA's 354, 6 the reply after the dot, 7 QUIT.
    std::size_t reply;
    // The client's last line before that reply, where the server's record must end unless a QUIT
    // follows.
    std::string said;
    const char* stepText; // of the reply-code mismatch; none for the greeting
    // What follows a refusal: the client closes (HELO), says QUIT (MAIL, DATA, the dot), passes the
    // recipient over (RCPT) or is done (QUIT).
    enum { kCloses, kQuits, kPassesOver, kDone } afterRefusal;
    // The address listed as refused when this RCPT is refused.
    const char* refused = "";
};

const std::string kMailFrom = "MAIL FROM:<anna@example.org>\r\n";

const Stage kStages[] = {
    {"Greeting", 0, "", nullptr, Stage::kCloses},
    {"Helo", 1, kHelo, "SMTP server error", Stage::kCloses},
    {"Mail", 2, kMailFrom, "SMTP server error", Stage::kQuits},
    {"FirstRecipient", 3, "RCPT TO:<ben@example.org>\r\n", "SMTP server error", Stage::kPassesOver,
     "ben@example.org"},
    {"SecondRecipient", 4, "RCPT TO:<cleo@example.org>\r\n", "SMTP server error", Stage::kPassesOver,
     "cleo@example.org"},
    {"Data", 5, "DATA\r\n", "SMTP server not ready for data", Stage::kQuits},
    {"EndOfData", 6, "\r\n.\r\n", "SMTP server error", Stage::kQuits},
    {"Quit", 7, "QUIT\r\n", "SMTP server didn't terminate session", Stage::kDone},
};

struct FaultCase {
    Fault fault;
    const char* name;
};

const FaultCase kFaults[] = {{Fault::kClosing421, "Closing421"},
                             {Fault::kRefusal451, "Refusal451"},
                             {Fault::kRefusal554, "Refusal554"},
                             {Fault::kLong554, "Long554"},
                             {Fault::kNoLineEnd, "NoLineEnd"},
                             {Fault::kSilence, "Silence"},
                             {Fault::kDrop, "Drop"}};

// 421, 451 and 554 give code mismatches. NoLineEnd never completes a line, Silence says nothing
// and Drop closes the connection.
ScriptedReply FaultyReply(Fault fault) {
    switch (fault) {
    case Fault::kClosing421:
        return Reply("421 schliesse\r\n");
    case Fault::kRefusal451:
        return Reply("451 spaeter\r\n");
    case Fault::kRefusal554:
        return Reply("554 nein\r\n");
    case Fault::kLong554: {
        // 100 KB of continuation lines, more than any buffer the client reads at once.
        std::string lines;
        // Each line is 4 + 96 + 2 = 102 bytes, 102,000 in all, before the final "554 nein".
        for (int i = 0; i < 1000; ++i)
            lines += "554-" + std::string(96, 'x') + "\r\n";
        return Reply(lines + "554 nein\r\n");
    }
    case Fault::kNoLineEnd:
        return Reply("554 nein");
    case Fault::kSilence:
        return {ScriptedReply::kSilence, ""};
    case Fault::kDrop:
        return {ScriptedReply::kClose, ""};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

class SmtpStageTest : public SmtpTest, public ::testing::WithParamInterface<std::tuple<Stage, FaultCase>> {};

// Every stage of a session meets every fault: the client names the real cause, never takes a lost
// connection for a refused recipient, and says nothing after a failure but QUIT to a server that is
// still listening.
TEST_P(SmtpStageTest, NamesTheCauseAndSaysNothingMore) {
    const Stage& stage = std::get<0>(GetParam());
    const Fault fault = std::get<1>(GetParam()).fault;
    m_message.AddRecipient("ben@example.org", "");
    m_message.AddRecipient("cleo@example.org", "");
    // The accepting session for two recipients; the stage's reply is then replaced by the fault.
    std::vector<ScriptedReply> script = {kGreeting,          kOk, kOk, kOk, kOk, Reply("354 los\r\n"), kOk,
                                         Reply("221 ok\r\n")};
    script[stage.reply] = FaultyReply(fault);
    ScriptedSmtpServer server(script);
    const Outcome outcome = Run(server);
    const std::string received = server.Received();

    // Long554 is a refusal, since its last line carries 554. A 421 gives a mismatch but no QUIT
    // afterwards.
    const bool refusal =
        fault == Fault::kRefusal451 || fault == Fault::kRefusal554 || fault == Fault::kLong554;
    const int code = fault == Fault::kClosing421 ? 421 : fault == Fault::kRefusal451 ? 451 : 554;
    CString mismatch;
    if (stage.stepText)
        mismatch.Format("%d:%s", code, stage.stepText);
    // A closed connection reads as a socket error. Silence and a line without its end both read as
    // not responding.
    const CString lost = fault == Fault::kDrop ? "Socket Error" : "Mail server is not responding";

    // Connect succeeds only when the greeting and HELO replies (indices 0 and 1) are good.
    BOOL connected = stage.reply > 1;
    BOOL sent = FALSE;
    CString error = refusal || fault == Fault::kClosing421 ? mismatch : lost;
    std::string ending = stage.said;
    CString refused;
    // At the greeting every fault reads as not responding, and the client sends nothing at all.
    if (stage.reply == 0) {
        error = "Mail server is not responding";
    } else if (stage.afterRefusal == Stage::kDone) {
        sent = TRUE;
        error = "OK";
    } else if (refusal && stage.afterRefusal == Stage::kQuits) {
        ending += "QUIT\r\n";
    } else if (refusal && stage.afterRefusal == Stage::kPassesOver) {
        sent = TRUE;
        refused = stage.refused;
        ending = "\r\n.\r\nQUIT\r\n";
    }
    EXPECT_EQ(connected, outcome.connected);
    EXPECT_EQ(sent, outcome.sent);
    EXPECT_EQ(error, outcome.error);
    EXPECT_EQ(refused, outcome.refused);
    EXPECT_GE(received.size(), ending.size());
    EXPECT_EQ(ending, received.substr(received.size() - std::min(received.size(), ending.size())))
        << "what the server heard last";
    // Nothing at all, not even HELO, after a bad greeting.
    if (stage.reply == 0)
        EXPECT_EQ("", received);
}

// 8 stages by 7 faults give 56 tests, named stage then fault, for example "DataSilence".
INSTANTIATE_TEST_SUITE_P(Faults, SmtpStageTest,
                         ::testing::Combine(::testing::ValuesIn(kStages), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// A server that streams reply lines without end cannot hold the client.
TEST_F(SmtpTest, AReplyWithoutEndEndsTheSession) {
    m_message.AddRecipient("ben@example.org", "");
    // The third reply, to MAIL, repeats continuation lines without end, so the client must give up
    // through its timeouts.
    ScriptedSmtpServer server(
        {kGreeting, kOk, {ScriptedReply::kSendForever, "250-" + std::string(500, 'y') + "\r\n"}});
    const Outcome outcome = Run(server);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(CString("Mail server is not responding"), outcome.error);
    const std::string received = server.Received();
    // MAIL FROM is the last thing said: no RCPT follows, and no QUIT either.
    EXPECT_EQ(kMailFrom, received.substr(received.size() - kMailFrom.size()));
}

TEST_F(SmtpTest, FiveBodyBytesInTwentyChunksGiveTwentySteps) {
    m_message.AddRecipient("ben@example.org", "");
    m_message.m_sBody = "abc\r\n";
    ScriptedSmtpServer server({kGreeting, kOk, kOk, kOk, Reply("354 los\r\n"), kOk, Reply("221 ok\r\n")});
    // Five body bytes in 20 chunks still give 20 steps, plus the stage text, 21 in all.
    const Outcome outcome = Run(server, 20);
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(21u, m_progress.size());
    // The body follows the header's blank line and comes before the end mark.
    EXPECT_NE(std::string::npos, server.Received().find("\r\n\r\nabc\r\n\r\n.\r\n"));
}

struct SmtpInjectionCase {
    const char* name;
    const char* from;
    const char* recipient;
};

class SmtpInjectionTest : public SmtpTest, public ::testing::WithParamInterface<SmtpInjectionCase> {};

TEST_P(SmtpInjectionTest, AnAddressThatCouldCarryACommandIsRefused) {
    const SmtpInjectionCase& c = GetParam();
    m_message.m_sFrom = c.from;
    m_message.AddRecipient(c.recipient, "");
    // Only the greeting, HELO and QUIT replies are used.
    ScriptedSmtpServer server({kGreeting, kOk, Reply("221 ok\r\n")});
    const Outcome outcome = Run(server);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(0, outcome.error.Find("Ungültige Adresse: "));
    // Addresses are checked before MAIL FROM, so the server hears HELO and then only QUIT.
    EXPECT_EQ(kHelo + "QUIT\r\n", server.Received()) << "nothing but the greeting and goodbye";
}

// Line breaks, a closing angle bracket and a control character, in the sender or the recipient.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SmtpInjectionTest,
    ::testing::Values(SmtpInjectionCase{"LineBreakInRecipient", "anna@example.org",
                                        "ben@x.org>\r\nRCPT TO:<evil@x.org"},
                      SmtpInjectionCase{"LineBreakInSender", "anna@x.org\r\nRSET", "ben@example.org"},
                      SmtpInjectionCase{"AngleInRecipient", "anna@example.org", "ben@x.org> SIZE=1"},
                      SmtpInjectionCase{"NulInRecipient", "anna@example.org", "ben\x01@example.org"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmtpTest, StepsNeedAConnectionAndARecipient) {
    // Never connected: port 1 is not used.
    CSMTP client("127.0.0.1", 1);
    // Disconnect without a connection sends nothing and reports success.
    EXPECT_TRUE(client.Disconnect()) << "nothing to say";
    EXPECT_FALSE(client.SendMessage(&m_message, 20, nullptr, nullptr, nullptr));
    EXPECT_EQ(CString("Must be connected"), client.GetLastError());

    ScriptedSmtpServer server({kGreeting, kOk, Reply("221 ok\r\n")});
    // No recipient was added, so SendMessage fails after connecting.
    const Outcome outcome = Run(server);
    EXPECT_EQ(CString("No Recipients"), outcome.error);
}

TEST_F(SmtpTest, ARefusedConnectionCannotConnect) {
    unsigned port;
    {
        // The listener closes at the end of this block, so nothing listens on its port when
        // Connect tries it.
        Listener gone;
        port = gone.Port();
    }
    CSMTP client("127.0.0.1", port);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(CString("Cannot connect to mail server"), client.GetLastError());
    // A null server name leaves the port as it was.
    client.SetServer(nullptr, 1);
    EXPECT_EQ(port, client.GetPort()) << "a missing server changes nothing";
}

} // namespace
