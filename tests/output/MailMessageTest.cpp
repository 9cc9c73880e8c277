// Mail and MIME messages as they go on the wire: recipients, header lines, the multipart layout, text
// wrapping and the encodings of text that is not plain ASCII.

#include "output/MIMECode.h"
#include "output/MIMEContentAgent.h"
#include "output/MIMEMessage.h"
#include "output/MailEncoding.h"
#include "tests/output/MailClock.h"
#include "tests/support/TempFolder.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// One recipient list and what must come of it: the result of AddMultipleRecipients, the address
// and name pairs read back in order, the To line that ComposeMessage writes from them, and the
// refused entry.
struct RecipientCase {
    const char* name;
    const char* list;
    BOOL result;
    std::vector<std::pair<std::string, std::string>> recipients; // address, name
    const char* toLine;
    // Stays empty for an accepted list; for a refused one it holds the single entry that stopped
    // parsing, without its surrounding blanks and without the entries after it.
    const char* unparsed = "";
};

class RecipientListTest : public ::testing::TestWithParam<RecipientCase> {};

TEST_P(RecipientListTest, ParsesEntriesAndWritesTheToLine) {
    const RecipientCase& c = GetParam();
    // Holds the clock fixed so the composed header is the same on each run.
    FixedMailClock clock;
    CMailMessage message;
    EXPECT_EQ(c.result, message.AddMultipleRecipients(c.list));
    std::vector<std::pair<std::string, std::string>> parsed;
    CString address, name;
    // GetRecipient returns false past the last index, so the loop reads every stored recipient in
    // the order it was added.
    for (int i = 0; message.GetRecipient(address, name, i); ++i)
        parsed.emplace_back(address.GetString(), name.GetString());
    EXPECT_EQ(c.recipients, parsed);
    EXPECT_EQ(CString(c.unparsed), message.GetUnparsedEntry());
    // The To line is cut from the composed header, from "To: " up to its CRLF; with no recipients
    // the line is still written, as the bare "To: ".
    message.ComposeMessage();
    const CString header = message.m_sHeader;
    const int to = header.Find("To: ");
    EXPECT_EQ(CString(c.toLine), header.Mid(to, header.Find("\r\n", to) - to));
}

// Entries are split at ';' and empty or blank ones are dropped. At the first refused entry parsing
// stops, AddMultipleRecipients returns FALSE and only the entries before it are kept. A line
// break, a control character, a stray or second angle bracket, or more than one address in an
// entry refuses it. Names holding specials are quoted, names beyond ASCII go out as encoded words,
// and a name typed in quotes is kept with its quotes.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecipientListTest,
    ::testing::Values(
        RecipientCase{"NamesAndAddresses",
                      "Anna <x1>; Ben <x2>",
                      TRUE,
                      {{"x1", "Anna"}, {"x2", "Ben"}},
                      "To: Anna <x1>, Ben <x2>"},
        RecipientCase{"AddressesOnly", "x1;x2", TRUE, {{"x1", ""}, {"x2", ""}}, "To: <x1>, <x2>"},
        RecipientCase{"EmptyEntriesAreSkipped", " ;; x1 ; ", TRUE, {{"x1", ""}}, "To: <x1>"},
        RecipientCase{"EmptyList", "", TRUE, {}, "To: "},
        RecipientCase{"MissingCloseStopsAndKeepsEarlierEntries",
                      "x1; Anna <x2",
                      FALSE,
                      {{"x1", ""}},
                      "To: <x1>",
                      "Anna <x2"},
        // Text that closes an address before opening one would put a second address after the name.
        RecipientCase{"CloseBeforeOpenWithALineBreak",
                      "x1; a@b.c>\r\nRCPT TO:<evil@x>",
                      FALSE,
                      {{"x1", ""}},
                      "To: <x1>",
                      "a@b.c>\r\nRCPT TO:<evil@x>"},
        RecipientCase{
            "CloseBeforeOpen", "a@b.c> RCPT TO:<evil@x>", FALSE, {}, "To: ", "a@b.c> RCPT TO:<evil@x>"},
        RecipientCase{
            "ControlCharacterInAnEntry", "Ben <ben@x>\x01; x2", FALSE, {}, "To: ", "Ben <ben@x>\x01"},
        RecipientCase{"LineBreakInsideAName",
                      "Ben\r\nBcc: evil@x <ben@x>",
                      FALSE,
                      {},
                      "To: ",
                      "Ben\r\nBcc: evil@x <ben@x>"},
        // Text after the address would be dropped unseen: an entry names one address or is refused.
        RecipientCase{"TextAfterTheAddressIsNoAddress",
                      "Ben <ben@x> <evil@x>",
                      FALSE,
                      {},
                      "To: ",
                      "Ben <ben@x> <evil@x>"},
        RecipientCase{"NamedAddressAfterANamedOne",
                      "x1; Anna <a@x> Ben <b@x>",
                      FALSE,
                      {{"x1", ""}},
                      "To: <x1>",
                      "Anna <a@x> Ben <b@x>"},
        RecipientCase{"PlainAddressAfterANamedOne", "Anna <a@x> b@x", FALSE, {}, "To: ", "Anna <a@x> b@x"},
        RecipientCase{"TwoAngledAddresses", "<a@x> <b@x>", FALSE, {}, "To: ", "<a@x> <b@x>"},
        RecipientCase{"SecondCloseAfterTheAddress", "Anna <a@x>>", FALSE, {}, "To: ", "Anna <a@x>>"},
        RecipientCase{"BlanksAfterTheAddressEndTheEntry",
                      "Anna <a@x>   ; <b@x> ;x3",
                      TRUE,
                      {{"a@x", "Anna"}, {"b@x", ""}, {"x3", ""}},
                      "To: Anna <a@x>, <b@x>, <x3>"},
        RecipientCase{"NameWithSpecialsIsQuoted",
                      "Meier, Anna <x1>",
                      TRUE,
                      {{"x1", "Meier, Anna"}},
                      "To: \"Meier, Anna\" <x1>"},
        RecipientCase{"NameWithUmlautIsEncoded",
                      "Jürgen <x1>",
                      TRUE,
                      {{"x1", "Jürgen"}},
                      "To: =?UTF-8?B?SsO8cmdlbg==?= <x1>"},
        // Addresses are separated by ';': a comma or a blank between two would make one address of both.
        RecipientCase{
            "CommaBetweenAddresses", "x1; a@b.c, d@e.f", FALSE, {{"x1", ""}}, "To: <x1>", "a@b.c, d@e.f"},
        RecipientCase{"BlankBetweenAddresses", "a@b.c d@e.f", FALSE, {}, "To: ", "a@b.c d@e.f"},
        RecipientCase{"BlankInsideTheAngles", "Anna <a@b.c d@e.f>", FALSE, {}, "To: ", "Anna <a@b.c d@e.f>"},
        RecipientCase{
            "CommaAfterANamedAddress", "Anna <x1>, Ben <x2>", FALSE, {}, "To: ", "Anna <x1>, Ben <x2>"},
        // A name typed in quotes is quoted once: as typed in ASCII, as encoded words of its text else.
        RecipientCase{"QuotedNameIsSentAsTyped",
                      "\"Meier, Anna\" <x1>; \"Ben\" <x2>",
                      TRUE,
                      {{"x1", "\"Meier, Anna\""}, {"x2", "\"Ben\""}},
                      "To: \"Meier, Anna\" <x1>, \"Ben\" <x2>"},
        RecipientCase{"QuotedNameKeepsItsEscapes",
                      "\"Anna \\\"Nana\\\" M.\" <x1>",
                      TRUE,
                      {{"x1", "\"Anna \\\"Nana\\\" M.\""}},
                      "To: \"Anna \\\"Nana\\\" M.\" <x1>"},
        RecipientCase{"QuotedNameWithUmlautIsEncodedWithoutItsQuotes",
                      "\"Müller, Anna\" <x1>",
                      TRUE,
                      {{"x1", "\"Müller, Anna\""}},
                      "To: =?UTF-8?B?TcO8bGxlciwgQW5uYQ==?= <x1>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailMessageTest, HeaderLinesStayOneLineEachAndWithinTheLimit) {
    FixedMailClock clock;
    CMailMessage message;
    message.m_sFrom = "anna@example.org";
    message.AddRecipient("ben@example.org", "Ben");
    // A subject holding a line break must not start a header line of its own: it goes out as one
    // encoded word, so the Bcc text does not become a separate header line.
    message.m_sSubject = "Grüße\r\nBcc: evil@example.org";
    message.m_sBody = "Hallo";
    message.ComposeMessage();
    EXPECT_EQ(CString("From: anna@example.org\r\n"
                      "To: Ben <ben@example.org>\r\n"
                      "Date: Wed, 10 Dec 2025 21:53:20 +0100\r\n"
                      "Subject: =?UTF-8?B?R3LDvMOfZSAgQmNjOiBldmlsQGV4YW1wbGUub3Jn?=\r\n"
                      "X-Mailer: RVO Mail\r\n"
                      "\r\n"),
              message.m_sHeader);
    // ComposeMessage ends a body that lacks a final CRLF with one.
    EXPECT_EQ(CString("Hallo\r\n"), message.m_sBody);

    // A 1500-character subject is far longer than a line. Each CRLF-ended header line, counted
    // without its CRLF, must still fit kMaxLineLength, and even this plain ASCII subject is sent
    // as encoded words.
    message.m_sSubject = CString('w', 1500);
    message.ComposeMessage();
    const CString header = message.m_sHeader;
    // start moves past each CRLF; a tail after the last CRLF is not measured, and the header's
    // closing blank line leaves none.
    for (int start = 0, end; (end = header.Find("\r\n", start)) >= 0; start = end + 2)
        EXPECT_LE(end - start, mail::kMaxLineLength);
    EXPECT_NE(-1, header.Find("Subject: =?UTF-8?B?"));
}

// A text cut at its end or holding a stray byte, with the encoded words that both the Subject line
// and the display name must produce for it.
struct TextEndCase {
    const char* name;
    std::string text;
    const char* words; // the encoded words, from the UTF-8 and Base64 tables
};

class TextEndTest : public ::testing::TestWithParam<TextEndCase> {};

// A subject or display name cut inside a character: the part of a character becomes U+FFFD (EF BF BD)
// and nothing beyond the text is read.
TEST_P(TextEndTest, APartOfACharacterBecomesTheReplacementCharacter) {
    const TextEndCase& c = GetParam();
    // HeaderLine and FormatMailbox are checked against the same words, so both encode a text the
    // same way; the mailbox adds " <x1>" after the name.
    EXPECT_EQ(CString("Subject: ") + c.words, mail::HeaderLine("Subject", c.text.c_str()));
    EXPECT_EQ(CString(c.words) + " <x1>", mail::FormatMailbox(c.text.c_str(), "x1"));
}

// The first four cases expect the same words, since each puts "abc" before a different partial
// character and each partial becomes the same replacement character. Only the last case, a
// complete two-byte character, is encoded as it stands.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEndTest,
    ::testing::Values(TextEndCase{"LeadOfTwoAtTheEnd", "abc\xC3", "=?UTF-8?B?YWJj77+9?="},
                      TextEndCase{"LeadOfFourAtTheEnd", "abc\xF0", "=?UTF-8?B?YWJj77+9?="},
                      TextEndCase{"ThreeOfFourAtTheEnd", "abc\xF0\x9F\x98", "=?UTF-8?B?YWJj77+9?="},
                      TextEndCase{"TwoOfThreeAtTheEnd", "abc\xE2\x82", "=?UTF-8?B?YWJj77+9?="},
                      TextEndCase{"StrayContinuation", "a\x80", "=?UTF-8?B?Ye+/vQ==?="},
                      TextEndCase{"LeadBeforeAscii",
                                  "\xC3"
                                  "abc",
                                  "=?UTF-8?B?77+9YWJj?="},
                      TextEndCase{"WholeCharacterStays", "abc\xC3\xA4", "=?UTF-8?B?YWJjw6Q=?="}),
    [](const auto& info) { return std::string(info.param.name); });

// A body that already ends in CRLF gets no second one.
TEST(MailMessageTest, ABodyEndingInALineBreakIsLeftAsItIs) {
    CMailMessage message;
    message.m_sBody = "Hallo\r\n";
    message.ComposeMessage();
    EXPECT_EQ(CString("Hallo\r\n"), message.m_sBody);
}

// A text for WrapText and the text it must return.
struct WrapCase {
    const char* name;
    std::string text;
    std::string wrapped;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksLinesAtTheirOwnLastBlank) {
    // Built with the text type and a width of 76; str() on the result gives the std::string that
    // is compared.
    const CTextPlain agent(CMIMEMessage::MIME_TEXT, 76);
    EXPECT_EQ(GetParam().wrapped, agent.WrapText(GetParam().text.c_str()).str());
}

// 40 'a', one blank and 36 'b': the longest line in these cases that must stay unbroken.
const std::string kWords77 = std::string(40, 'a') + " " + std::string(36, 'b'); // 77 characters

// With "c d" added, the line has 80 characters and blanks at index 40 and 78. The break falls at
// index 40, the only blank within the first 77 characters, so the 39 characters "b…c d" stay
// together on the next line. A line with no blank gets a CRLF put before it instead, and a line
// after a CRLF is counted from its own start.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTextTest,
    ::testing::Values(WrapCase{"ShortTextStays", "kurz und gut", "kurz und gut"},
                      WrapCase{"SeventySevenCharactersStay", kWords77, kWords77},
                      WrapCase{"TheSeventyEighthBreaksAtTheLastBlank", kWords77 + "c d",
                               std::string(40, 'a') + "\r\n" + std::string(36, 'b') + "c d"},
                      WrapCase{"NoBlankAtAllGoesOnALineOfItsOwn", std::string(100, 'x'),
                               "\r\n" + std::string(100, 'x')},
                      WrapCase{"ALaterLineWithoutBlankIsNotBrokenAtAnEarlierLine",
                               "a b\r\n" + std::string(100, 'y'), "a b\r\n" + std::string(100, 'y')},
                      WrapCase{"EachLineCountsFromItsStart", "kurz\r\n" + kWords77 + "c d",
                               "kurz\r\n" + std::string(40, 'a') + "\r\n" + std::string(36, 'b') + "c d"},
                      WrapCase{"EmptyText", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Files are written into a temporary folder, and each message is composed with the same sender and
// one nameless recipient, so the expected texts share kMimeHeader.
class MimeMessageTest : public ::testing::Test {
protected:
    CString WriteFile(const char* name, const std::string& bytes) {
        const CString path = m_folder.Path() + "/" + name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path.GetString(), std::ios::binary) << bytes;
        return path;
    }
    CString Compose(CMIMEMessage& message) {
        message.m_sFrom = "anna@example.org";
        message.AddRecipient("ben@example.org", "");
        // Header and body are filled only by ComposeMessage; the message as sent is the header
        // followed by the body.
        message.ComposeMessage();
        return message.m_sHeader + message.m_sBody;
    }

    // The fixed clock makes the Date line match kMimeHeader.
    FixedMailClock m_clock;
    TempFolder m_folder;
};

// The header every composed message here starts with: an empty subject, a nameless recipient and
// the MIME-Version line; the top Content-Type line follows it.
const char kMimeHeader[] = "From: anna@example.org\r\n"
                           "To: <ben@example.org>\r\n"
                           "Date: Wed, 10 Dec 2025 21:53:20 +0100\r\n"
                           "Subject: \r\n"
                           "X-Mailer: RVO Mail\r\n"
                           "MIME-Version: 1.0\r\n";

// Blanks at both ends of the body are trimmed in the text part, and the one-byte file comes out as
// "eA==". The text part comes first, each part opens with a boundary line, and the closing
// boundary carries a trailing "--". An octet-stream part names its file with "file=".
TEST_F(MimeMessageTest, TextAndAttachmentInTheirLayout) {
    CMIMEMessage message;
    message.m_sBody = "  Hallo Ben  \r\n";
    message.AddPart(WriteFile("Bild.jpg", "x"), CMIMEMessage::MIME_OCTET_STREAM);
    EXPECT_EQ(CString(kMimeHeader) +
                  "Content-Type: multipart/mixed; boundary=RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                  "\r\n"
                  "This is a multi-part message in MIME format.\r\n"
                  "\r\n"
                  "--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                  "Content-Type: text/plain; charset=UTF-8\r\n"
                  "Content-Transfer-Encoding: 7Bit\r\n"
                  "\r\n"
                  "Hallo Ben\r\n"
                  "--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                  "Content-Type: application/octet-stream; file=Bild.jpg\r\n"
                  "Content-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename=Bild.jpg\r\n"
                  "\r\n"
                  "eA==\r\n"
                  "\r\n"
                  "--RVO_MAIL_PaRt_BoUnDaRy_05151998--\r\n",
              Compose(message));
}

TEST_F(MimeMessageTest, HtmlWithItsInlinePicture) {
    CMIMEMessage message;
    // With multipart/related, the top Content-Type gets type="text/html" and the body becomes a
    // text/html part.
    message.SetContentType("multipart/related");
    message.m_sBody = "<img src=\"cid:1234567\">";
    // The third argument becomes the part's Content-ID in angle brackets, matching the cid: link
    // in the body; 39 bytes give 52 Base64 characters on one line.
    message.AddPart(WriteFile("Seite.jpg", std::string(39, 'z')), CMIMEMessage::MIME_IMAGE_JPEG, "1234567");
    EXPECT_EQ(CString(kMimeHeader) + "Content-Type: multipart/related; type=\"text/html\"; "
                                     "boundary=RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                                     "\r\n"
                                     "This is a multi-part message in MIME format.\r\n"
                                     "\r\n"
                                     "--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                                     "Content-Type: text/html; charset=UTF-8\r\n"
                                     "Content-Transfer-Encoding: 7Bit\r\n"
                                     "\r\n"
                                     "<img src=\"cid:1234567\">\r\n"
                                     "--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n"
                                     "Content-Type: image/jpeg; name=Seite.jpg\r\n"
                                     "Content-Transfer-Encoding: base64\r\n"
                                     "Content-Disposition: attachment; filename=Seite.jpg\r\n"
                                     "Content-ID: <1234567>\r\n"
                                     "\r\n"
                                     "enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6enp6\r\n"
                                     "\r\n"
                                     "--RVO_MAIL_PaRt_BoUnDaRy_05151998--\r\n",
              Compose(message));
}

struct BoundaryCase {
    const char* name;
    const char* text;
    const char* boundary;
};

// Adds the case parameter to the fixture that supplies the folder and the clock.
class MimeBoundaryTest : public MimeMessageTest, public ::testing::WithParamInterface<BoundaryCase> {};

// A text holding the boundary would end its part there: the message takes one no text holds.
TEST_P(MimeBoundaryTest, NoPartHoldsTheBoundary) {
    const BoundaryCase& c = GetParam();
    CMIMEMessage message;
    message.m_sBody = c.text;
    message.AddPart(WriteFile("Bild.jpg", "x"), CMIMEMessage::MIME_OCTET_STREAM);
    // The expected text is built around the boundary of the case, so the same layout is checked
    // for each choice.
    const std::string boundary = c.boundary;
    EXPECT_EQ(CString(kMimeHeader) + "Content-Type: multipart/mixed; boundary=" + boundary.c_str() +
                  "\r\n"
                  "\r\n"
                  "This is a multi-part message in MIME format.\r\n"
                  "\r\n--" +
                  boundary.c_str() +
                  "\r\n"
                  "Content-Type: text/plain; charset=UTF-8\r\n"
                  "Content-Transfer-Encoding: 7Bit\r\n"
                  "\r\n" +
                  c.text + "\r\n--" + boundary.c_str() +
                  "\r\n"
                  "Content-Type: application/octet-stream; file=Bild.jpg\r\n"
                  "Content-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename=Bild.jpg\r\n"
                  "\r\n"
                  "eA==\r\n"
                  "\r\n--" +
                  boundary.c_str() + "--\r\n",
              Compose(message));
}

// The default boundary is used unless the text holds it, in which case "_1" is appended to it. The
// third text holds the "_1" form, and with it the default one, so "_2" is chosen.
INSTANTIATE_TEST_SUITE_P(
    Texts, MimeBoundaryTest,
    ::testing::Values(BoundaryCase{"TextWithoutIt", "Hallo", "RVO_MAIL_PaRt_BoUnDaRy_05151998"},
                      BoundaryCase{"TextWithItsLine", "a\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\nb",
                                   "RVO_MAIL_PaRt_BoUnDaRy_05151998_1"},
                      BoundaryCase{"TextWithItAndTheFirstOther", "--RVO_MAIL_PaRt_BoUnDaRy_05151998_1--",
                                   "RVO_MAIL_PaRt_BoUnDaRy_05151998_2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a body no text/plain part is written, and the first boundary after the preamble opens
// the file's part.
TEST_F(MimeMessageTest, EmptyBodyWithAFileHasNoTextPart) {
    CMIMEMessage message;
    message.AddPart(WriteFile("a.bin", "x"), CMIMEMessage::MIME_OCTET_STREAM);
    const CString whole = Compose(message);
    EXPECT_EQ(-1, whole.Find("text/plain"));
    EXPECT_NE(-1,
              whole.Find("format.\r\n\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\nContent-Type: application"));
}

TEST_F(MimeMessageTest, TextPartsComeFirstInReverseOrderAndAMissingFileLeavesAnEmptyPart) {
    CMIMEMessage message;
    // A path to a file that is never written.
    message.AddPart(m_folder.Path() + "/fehlt.jpg", CMIMEMessage::MIME_OCTET_STREAM);
    message.AddPart("erster", CMIMEMessage::MIME_TEXT, "", 0, FALSE);
    message.AddPart("zweiter", CMIMEMessage::MIME_TEXT, "", 0, FALSE);
    const CString whole = Compose(message);
    // These text parts come out ahead of the file part, and the one added later comes first.
    EXPECT_LT(whole.Find("zweiter"), whole.Find("erster"));
    // The missing file's part is a boundary line followed at once by the closing boundary, with no
    // headers and no content.
    EXPECT_NE(
        -1,
        whole.Find("erster\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998\r\n--RVO_MAIL_PaRt_BoUnDaRy_05151998--\r\n"));
}

TEST_F(MimeMessageTest, TextBeyondAsciiIsQuotedPrintableUtf8) {
    CMIMEMessage message;
    // Each byte beyond ASCII, and the '=' itself, is written as '=' and two hex digits. The line
    // starting with '.' is left as it is, and a CRLF ends the body.
    message.m_sBody = "Grüße aus Köln = schön\r\n.x";
    const CString whole = Compose(message);
    EXPECT_NE(-1, whole.Find("Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                             "Gr=C3=BC=C3=9Fe aus K=C3=B6ln =3D sch=C3=B6n\r\n.x\r\n"));
}

TEST_F(MimeMessageTest, UmlautFileNamesUseTheUtf8Parameter) {
    CMIMEMessage message;
    // A file name beyond ASCII goes into the filename* parameter as percent-encoded UTF-8 bytes.
    message.AddPart(WriteFile("Grüße.jpg", "x"), CMIMEMessage::MIME_OCTET_STREAM);
    EXPECT_NE(-1, Compose(message).Find("filename*=UTF-8''Gr%C3%BC%C3%9Fe.jpg\r\n"));
}

TEST(QuotedPrintableTest, LongLinesGetSoftBreaksAndTrailingBlanksAreKept) {
    // 100 'a', then a blank before a CRLF: 75 'a' and a soft break '=' make a 76-character line
    // and the other 25 follow. The blank before the hard break is kept as "=20", and the last line
    // gets a closing CRLF.
    const CString encoded = mail::EncodeQuotedPrintable(CString(std::string(100, 'a') + " \r\nb"));
    EXPECT_EQ(CString(std::string(75, 'a') + "=\r\n" + std::string(25, 'a') + "=20\r\nb\r\n"), encoded);
}

} // namespace

namespace {

// Bytes and their Base64 text.
struct Base64Case {
    const char* name;
    std::string bytes;
    const char* text;
};

class Base64CodeTest : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64CodeTest, EncodesWithPaddingAndDecodesBack) {
    const Base64Case& c = GetParam();
    CBase64 code;
    EXPECT_EQ(CString(c.text), code.Encode(c.bytes.data(), static_cast<int>(c.bytes.size())));
    // The buffer is one byte longer than the text and filled with 0x7F, so the count returned and
    // the compared prefix show only what Decode wrote.
    std::string buffer(std::strlen(c.text) + 1, '\x7F');
    EXPECT_EQ(static_cast<int>(c.bytes.size()), code.Decode(c.text, buffer.data()));
    EXPECT_EQ(c.bytes, buffer.substr(0, c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Base64CodeTest,
    ::testing::Values(Base64Case{"Empty", "", ""}, Base64Case{"OneByte", "x", "eA=="},
                      Base64Case{"TwoBytes", "xy", "eHk="}, Base64Case{"ThreeBytes", "xyz", "eHl6"},
                      Base64Case{"HighBytes", std::string("\xFF\xFE\x00\x80", 4), "//4AgA=="}),
    [](const auto& info) { return std::string(info.param.name); });

// A CRLF between "eA" and the padding makes Decode return 0, and so does a null text or a null
// buffer.
TEST(Base64CodeTest, DecodingStopsAtACharacterOutsideTheAlphabet) {
    CBase64 code;
    char buffer[16];
    EXPECT_EQ(0, code.Decode("eA\r\n==", buffer));
    EXPECT_EQ(0, code.Decode(nullptr, buffer));
    EXPECT_EQ(0, code.Decode("eA==", nullptr));
}

} // namespace
