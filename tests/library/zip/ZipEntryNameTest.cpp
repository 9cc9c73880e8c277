/*
 * Checks how stored ZIP entry names become text and how text becomes stored names. Decoding takes
 * a valid Unicode path extra field first and otherwise decodes the stored bytes by the UTF-8 flag
 * and their content. Encoding prefers code page 850 and falls back to UTF-8 with the flag set.
 */
#include "library/zip/ZipEntryName.h"

#include "tests/library/zip/ZipTestTools.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipEntryNameTest, DecodesByFlagContentAndUnicodeField) {
    const std::string cp850 = "Gr\x81\xE1"
                              "e.xml";
    // A 9-byte extended timestamp block with a 4-byte header and 5 bytes of data. Placing it
    // before the Unicode path block means the parser must step over a preceding block to find it.
    const std::string timestamp = std::string("UT\x05\x00\x01\x00\x00\x00\x00", 9);
    struct Case {
        const char* name;
        std::string stored;
        WORD flags;
        std::string extra;
        std::string expected;
    };
    const Case cases[] = {
        {"Ascii", "index.xml", 0, "", "index.xml"},
        {"FlaggedUtf8", "Grüße.xml", kZipFlagUtf8, "", "Grüße.xml"},
        {"UnflaggedUtf8FromLinux", "Grüße.xml", 0, "", "Grüße.xml"},
        {"CodePage850", cp850, 0, "", "Grüße.xml"},
        {"FlagOnBytesThatAreNotUtf8", cp850, kZipFlagUtf8, "", "Grüße.xml"},
        {"Backslashes", "Fotos\\Urlaub.bmp", 0, "", "Fotos/Urlaub.bmp"},
        {"UnicodeFieldWins", cp850, 0, timestamp + UnicodePathField("Größe.xml", CrcOf(cp850)), "Größe.xml"},
        {"UnicodeFieldForAnotherName", cp850, 0, UnicodePathField("Größe.xml", CrcOf("other")), "Grüße.xml"},
        {"UnicodeFieldCutShort", cp850, 0, UnicodePathField("Größe.xml", CrcOf(cp850)).substr(0, 8),
         "Grüße.xml"},
    };
    // The Unicode path block counts only when its CRC matches the stored bytes and the block is
    // whole; otherwise the stored name is decoded from its flags and bytes.
    for (const Case& c : cases)
        EXPECT_EQ(ZipUnicodePathName(c.stored, c.extra).value_or(DecodeZipEntryName(c.stored, c.flags)),
                  c.expected)
            << c.name;
}

// A name that code page 850 cannot hold, such as the euro sign, is stored as UTF-8 with the flag.
// The same happens when the bytes, read as UTF-8, would decode as something else.
TEST(ZipEntryNameTest, EncodesInCodePage850WhenEverythingFits) {
    struct Case {
        const char* name;
        std::string_view given;
        std::string stored;
        WORD flags;
    };
    const Case cases[] = {
        {"Ascii", "a/b.xml", "a/b.xml", 0},
        {"Backslashes", "a\\b.xml", "a/b.xml", 0},
        {"GermanLetters", "Grüße.xml",
         "Gr\x81\xE1"
         "e.xml",
         0},
        {"EuroSign", "€.xml", "€.xml", kZipFlagUtf8},
        {"Windows1252Text",
         "Gr\xFC\xDF"
         "e.xml",
         "Gr\x81\xE1"
         "e.xml",
         0},
        {"Cp850BytesThatReadAsUtf8", "├ñ", "├ñ", kZipFlagUtf8},
    };
    for (const Case& c : cases) {
        const ZipStoredName stored = EncodeZipEntryName(c.given);
        EXPECT_EQ(stored.bytes, c.stored) << c.name;
        EXPECT_EQ(stored.flags, c.flags) << c.name;
    }
}

} // namespace
