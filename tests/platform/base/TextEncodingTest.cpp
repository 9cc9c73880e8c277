/*
 * Checks conversions among UTF-8, Windows-1252, code page 850 and UTF-16. Validation rejects
 * overlong forms, surrogates, cut sequences and values above U+10FFFF. Fallback decoding reads
 * each stray byte as Windows-1252. Encoders return nullopt when any character has no place in the
 * target. A UTF-16 form brings arbitrary bytes back unchanged. Two tests compare with Python's
 * codecs by running /usr/bin/python3 through RunTool.
 */
#include "platform/base/TextEncoding.h"

#include "tests/support/RunTool.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextEncodingTest, RecognisesUtf8) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("Grüße €"));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x93\xB7"));  // camera emoji
    EXPECT_FALSE(IsValidUtf8("\xFC"));             // Windows-1252 "ü"
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong '/'
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));         // cut short
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
}

TEST(TextEncodingTest, ReadsWindows1252) {
    EXPECT_EQ(Windows1252ToUtf8("Gr\xFC\xDF"
                                "e \x80"),
              "Grüße €");
    EXPECT_EQ(Windows1252ToUtf8("\x84"
                                "a\x93"),
              "„a“");
    // Valid UTF-8 is kept as it is and anything else is read as Windows-1252, so both spellings
    // give the same text.
    EXPECT_EQ(StoredTextToUtf8("Grüße"), "Grüße");
    EXPECT_EQ(StoredTextToUtf8("Gr\xFC\xDF"
                               "e"),
              "Grüße");
}

TEST(TextEncodingTest, ReadsStrayBytesOfUtf8TextAsWindows1252) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::string_view utf8;
    };
    // Valid parts stay as they are, while each byte of a broken or out-of-range sequence is read
    // on its own as Windows-1252; the cut "\xE2\x82" thus becomes two characters.
    const Case cases[] = {
        {"ValidTextUnchanged", "Grüße €", "Grüße €"},
        {"LoneByteAmidUtf8", "Grüße \x80 und \xFC", "Grüße € und ü"},
        {"CutSequenceAtEnd", "ab\xE2\x82", "abâ‚"},
        {"SurrogateBytes", "\xED\xA0\x80", "í\xC2\xA0€"},
        {"AboveUnicodeRange", "\xF4\x90\x80\x80", "ô\xC2\x90€€"},
        {"EmbeddedNulKept", std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8WithWindows1252Fallback(c.bytes), c.utf8) << c.name;
}

// All 128 high bytes are compared with Python's cp850 decoding, then encoded back, so the mapping
// must work in both directions for every such byte.
TEST(TextEncodingTest, ReadsCodePage850LikePython) {
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += static_cast<char>(b);
    std::string expected;
    // RunTool returns the exit status and puts the tool's standard output in expected.
    ASSERT_EQ(RunTool("/usr/bin/python3 -c \"import sys; sys.stdout.buffer.write(bytes(range(128, 256))"
                      ".decode('cp850').encode('utf-8'))\"",
                      &expected),
              0);
    EXPECT_EQ(Cp850ToUtf8(high), expected);
    EXPECT_EQ(Utf8ToCp850(expected), high);
}

TEST(TextEncodingTest, WritesCodePage850OnlyWhenEveryCharacterFits) {
    struct Case {
        const char* name;
        std::string utf8;
        std::optional<std::string> cp850;
    };
    const Case cases[] = {
        {"Ascii", "index.xml", "index.xml"},
        {"GermanLetters", "Grüße Äö",
         "Gr\x81\xE1"
         "e \x8E\x94"},
        {"EuroSignHasNoPlace", "Preis €", std::nullopt},
        {"FourByteFormHasNoPlace", "\xF0\x9F\x93\xB7", std::nullopt},
        {"NotUtf8",
         "Gr\xFC\xDF"
         "e",
         std::nullopt},
    };
    // nullopt as soon as one character has no cp850 byte or the input is not UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp850(c.utf8), c.cp850) << c.name;
}

TEST(TextEncodingTest, WritesWindows1252OnlyWhenEveryCharacterFits) {
    std::string every;
    for (int b = 0; b <= 0xFF; ++b)
        every += static_cast<char>(b);
    // Every byte from 0 to 255 decodes and encodes back unchanged. The byte 0x80 decodes to €,
    // which is why U+0080 itself has no place below.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(every)), every) << "every byte comes back";

    struct Case {
        const char* name;
        std::string utf8;
        std::optional<std::string> windows1252;
    };
    const Case cases[] = {
        {"GermanLetters", "Grüße €",
         "Gr\xFC\xDF"
         "e \x80"},
        {"PolishLetterHasNoPlace", "Łódź", std::nullopt},
        {"C1ControlOutsideTheCodePage", "\xC2\x80", std::nullopt},
        {"FourByteFormHasNoPlace", "\xF0\x9F\x93\xB7", std::nullopt},
        {"NotUtf8", "Gr\xFC", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252) << c.name;
}

TEST(TextEncodingTest, Utf16AgreesWithPython) {
    const std::string text = "Grüße 写真 \xF0\x9F\x93\xB7";
    std::string expected;
    ASSERT_EQ(RunTool("/usr/bin/python3 -c \"import sys; sys.stdout.buffer.write('Grüße 写真 \\U0001F4F7'"
                      ".encode('utf-16-le'))\"",
                      &expected),
              0);
    const std::u16string units = Utf8ToUtf16(text);
    std::string bytes;
    // The units are written low byte first to match Python's utf-16-le; the emoji becomes a
    // surrogate pair.
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(TextEncodingTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    // A lone surrogate, whether high, low or at the end, becomes U+FFFD; in the other direction an
    // invalid UTF-8 byte does the same.
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                          u"b"),
              "a\uFFFDb");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD83D')), "\uFFFD") << "high surrogate at the end";
    EXPECT_EQ(Utf8ToUtf16("a\xFC"), u"a\uFFFD");
}

// Any bytes, UTF-8 or not, come back from UTF-16 as they were when the stray ones are kept.
TEST(TextEncodingTest, EveryByteComesBackThroughUtf16KeepingStrayBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        // Each byte value is tried between ASCII letters, doubled, after a two-byte lead, at the
        // end of a cut four-byte sequence, and after a complete euro sign.
        for (const std::string& bytes :
             {std::string{'a', ch, 'z'}, std::string{ch, ch}, std::string{'\xC3', ch},
              std::string{'\xF0', '\x9F', ch}, "\xE2\x82\xAC" + std::string{ch}}) {
            EXPECT_EQ(Utf16ToBytesKeepingStrayBytes(BytesToUtf16KeepingStrayBytes(bytes)), bytes) << byte;
        }
    }
    // The stray 0xFC becomes the unit 0xDC00 + 0xFC = 0xDCFC, a lone low surrogate that carries
    // the byte, while the valid "\xC3\xBC" becomes U+00FC.
    EXPECT_EQ(BytesToUtf16KeepingStrayBytes("M\xFCll \xC3\xBC"), u"M\xDCFCll \u00FC");
}

} // namespace
