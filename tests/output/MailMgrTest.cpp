/*
 * Tests CMailMgr's settings and its sending of mail. The fixture points the profile folder at a
 * fresh temporary folder when it is built and clears it when it is destroyed, so each test reads
 * and writes only its own settings. Settings are written with WriteProfileString and checked with
 * GetProfileString around LoadSettings and SaveSettings. Sending runs against a ScriptedSmtpServer
 * on the local address, which answers each command with the next scripted reply. FakeAppServices
 * supplies texts by id and keeps the messages shown to the user.
 */
#include "output/MailMgr.h"

#include "output/MailMessage.h"
#include "platform/base/Profile.h"
#include "tests/output/MailClock.h"
#include "tests/output/ScriptedSmtpServer.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class MailMgrTest : public ::testing::Test {
protected:
    // The profile folder must be set before any test body loads or saves settings.
    MailMgrTest() { SetProfileFolderForTesting(folder.Path()); }
    ~MailMgrTest() override { SetProfileFolderForTesting(""); }

    TempFolder folder;
};

TEST_F(MailMgrTest, StartsEmptyAndRegistersItself) {
    // Building the manager registers it as the instance. Before LoadSettings the server is empty
    // and the int setting is 20.
    CMailMgr manager;
    EXPECT_EQ(CMailMgr::GetInstance(), &manager);
    EXPECT_EQ(manager.GetServer(), "");
    EXPECT_EQ(manager.GetIntSetting(), 20);
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(manager.GetSender(), "") << "missing values read as empty";
}

TEST_F(MailMgrTest, LoadsThreeSettingsAndSavesTwo) {
    WriteProfileString("Settings", "SMTPServer", "mail.example.org");
    WriteProfileString("Settings", "MailSender", "anna@example.org");
    WriteProfileString("Settings", "EmailHelpFile", "Hilfe\\Mail.html");
    CMailMgr manager;
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(manager.GetServer(), "mail.example.org");
    EXPECT_EQ(manager.GetSender(), "anna@example.org");
    EXPECT_EQ(manager.GetHelpFile(), "Hilfe\\Mail.html");

    manager.SetServer("smtp.example.com");
    manager.SetSender("");
    ASSERT_TRUE(manager.SaveSettings());
    EXPECT_EQ(GetProfileString("Settings", "SMTPServer"), "smtp.example.com");
    // A sender set to empty is written as an empty value rather than left out, since the default
    // "fehlt" is not returned.
    EXPECT_EQ(GetProfileString("Settings", "MailSender", "fehlt"), "");
    // Once the help file value is deleted, SaveSettings does not write it back: of the three
    // values loaded, only server and sender are saved.
    DeleteProfileValue("Settings", "EmailHelpFile");
    ASSERT_TRUE(manager.SaveSettings());
    EXPECT_EQ(GetProfileString("Settings", "EmailHelpFile", "nie geschrieben"), "nie geschrieben");
}

class SendMailTest : public MailMgrTest {
protected:
    SendMailTest() {
        // Each report id reads as its own number, so reports compare as plain text; 7102 is the
        // format a refused recipient is shown with.
        for (UINT id : {408u, 416u, 417u, 418u, 419u, 420u})
            m_services.SetString(id, CString(std::to_string(id)));
        m_services.SetString(7102, "abgelehnt: %s");
        m_manager.SetServer("127.0.0.1");
        m_manager.SetSender("anna@example.org");
        m_message.AddRecipient("ben@example.org", "Ben");
        m_message.m_sBody = "Hallo";
    }

    // Report callback: each text is added to reports in order, and the second pointer must arrive
    // as the 0x2 given to SendMail.
    static void Record(void* reports, void* second, const CString& text) {
        EXPECT_EQ(reinterpret_cast<void*>(0x2), second);
        static_cast<std::vector<std::string>*>(reports)->push_back(text.GetString());
    }

    FixedMailClock m_clock;
    FakeAppServices m_services;
    CMailMgr m_manager;
    CMailMessage m_message;
    std::vector<std::string> m_reports;
};

// One reply for each step of an SMTP session with one recipient, from the greeting to the 221 at
// the end.
const std::vector<ScriptedReply> kAcceptingSession = {
    Reply("220 bereit\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
    Reply("354 los\r\n"),    Reply("250 ok\r\n"), Reply("221 ok\r\n")};

TEST_F(SendMailTest, ASendingReportsItsStagesAndTwentySteps) {
    ScriptedSmtpServer server(kAcceptingSession);
    m_manager.SetPort(server.Port());
    EXPECT_TRUE(m_manager.SendMail(&m_message, Record, &m_reports, reinterpret_cast<void*>(0x2)));
    std::vector<std::string> expected = {"416", "417", "420"};
    // Three stage texts, then twenty empty step reports (23 entries so far), then three more stage
    // texts.
    expected.resize(23);
    expected.insert(expected.end(), {"408", "418", "419"});
    EXPECT_EQ(expected, m_reports);
    EXPECT_TRUE(m_services.Messages().empty());
    // SendMail fills the message's sender from the manager.
    EXPECT_EQ(CString("anna@example.org"), m_message.m_sFrom);
    EXPECT_NE(std::string::npos, server.Received().find("MAIL FROM:<anna@example.org>"));
}

TEST_F(SendMailTest, ARefusedConnectionShowsOneMessageAndStopsAfterTheFirstStage) {
    unsigned port;
    {
        Listener gone;
        port = gone.Port();
    }
    m_manager.SetPort(port);
    EXPECT_FALSE(m_manager.SendMail(&m_message, Record, &m_reports, reinterpret_cast<void*>(0x2)));
    EXPECT_EQ(std::vector<std::string>{"416"}, m_reports);
    ASSERT_EQ(1u, m_services.Messages().size());
    EXPECT_EQ(CString("Cannot connect to mail server"), m_services.Messages()[0].text);
}

TEST_F(SendMailTest, RefusedRecipientsAreNamedAfterTheOthersGotTheMail) {
    m_message.AddRecipient("cleo@example.org", "");
    // The fourth reply, 550, refuses ben, the first recipient. cleo is accepted and the mail still
    // goes out, so SendMail returns true even with a null callback.
    ScriptedSmtpServer server({Reply("220 bereit\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
                               Reply("550 unbekannt\r\n"), Reply("250 ok\r\n"), Reply("354 los\r\n"),
                               Reply("250 ok\r\n"), Reply("221 ok\r\n")});
    m_manager.SetPort(server.Port());
    EXPECT_TRUE(m_manager.SendMail(&m_message, nullptr, nullptr, nullptr));
    ASSERT_EQ(1u, m_services.Messages().size());
    EXPECT_EQ(CString("abgelehnt: ben@example.org"), m_services.Messages()[0].text);
}

// A connection lost at a recipient is no refusal: the user reads the lost connection, and the server
// hears nothing more.
TEST_F(SendMailTest, AConnectionLostAtARecipientIsNotARefusal) {
    m_message.AddRecipient("cleo@example.org", "");
    ScriptedSmtpServer server(
        {Reply("220 bereit\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"), {ScriptedReply::kClose, ""}});
    m_manager.SetPort(server.Port());
    EXPECT_FALSE(m_manager.SendMail(&m_message, Record, &m_reports, reinterpret_cast<void*>(0x2)));
    ASSERT_EQ(1u, m_services.Messages().size());
    EXPECT_EQ(CString("Socket Error"), m_services.Messages()[0].text);
    const std::string received = server.Received();
    EXPECT_EQ("RCPT TO:<ben@example.org>\r\n", received.substr(received.find("RCPT")));
    EXPECT_EQ((std::vector<std::string>{"416", "417"}), m_reports);
}

} // namespace
