/*
 * Checks CString: it keeps embedded NULs, clamps slices and searches to the string, and edits in
 * place. It also maps case by Unicode rules on UTF-8 while leaving other bytes alone, collates in
 * German order, formats printf-style with mismatched or missing arguments tolerated, and
 * round-trips through GetBuffer and ReleaseBuffer.
 */
#include "platform/base/String.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, KeepsEmbeddedNuls) {
    // The length argument keeps the NUL; a bare literal would end at its first NUL.
    CString s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    s += CString("\0c", 2);
    EXPECT_EQ(s.str(), std::string("a\0b\0c", 5));
    // From "a\0b\0c", three characters starting at 1 give "\0b\0".
    EXPECT_EQ(s.Mid(1, 3).str(), std::string("\0b\0", 3));
    EXPECT_EQ(s.Find('c'), 4);
}

TEST(CStringTest, SlicesClampToTheString) {
    const CString s("Fotoalbum");
    EXPECT_EQ(s.Left(4), "Foto");
    EXPECT_EQ(s.Right(5), "album");
    EXPECT_EQ(s.Mid(4), "album");
    EXPECT_EQ(s.Left(99), "Fotoalbum");
    EXPECT_EQ(s.Right(-1), "");
    EXPECT_EQ(s.Mid(20, 3), "");
    // A negative start is moved to 0 and the count stays 2, giving "Fo".
    EXPECT_EQ(s.Mid(-3, 2), "Fo");
}

TEST(CStringTest, FindsForwardAndBackward) {
    const CString s("a/b/c.d.e");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find("c.d"), 4);
    EXPECT_EQ(s.Find("zz"), -1);
    // A start past the end gives -1, not an error.
    EXPECT_EQ(s.Find('x', 100), -1);
    EXPECT_EQ(s.ReverseFind('.'), 7);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The first position holding any of the listed characters: 'c' at 4 comes before '.' at 5.
    EXPECT_EQ(s.FindOneOf(".c"), 4);
}

TEST(CStringTest, EditsInPlace) {
    CString s("  Urlaub  2024 \t");
    s.TrimRight();
    EXPECT_EQ(s, "  Urlaub  2024");
    s.TrimLeft();
    EXPECT_EQ(s, "Urlaub  2024");
    // Replace returns how many times it replaced; there is one double space.
    EXPECT_EQ(s.Replace("  ", " "), 1);
    EXPECT_EQ(s, "Urlaub 2024");
    // Only the lower-case 'u' at index 4 of "Urlaub" matches, giving "UrlaUb 2024".
    EXPECT_EQ(s.Replace('u', 'U'), 1);
    EXPECT_EQ(s.Remove(' '), 1);
    EXPECT_EQ(s, "UrlaUb2024");
    // "UrlaUb2024" becomes "UrlaUb-2024"; deleting two characters from 0 then drops "Ur".
    s.Insert(6, "-");
    s.Delete(0, 2);
    EXPECT_EQ(s, "laUb-2024");
    CString dots("..x..");
    // The trim calls return the string itself, so they chain.
    dots.TrimRight('.').TrimLeft('.');
    EXPECT_EQ(dots, "x");
}

TEST(CStringTest, CaseMappingFollowsUnicode) {
    CString s("Größe ÄÖÜ");
    s.MakeUpper();
    // ß becomes "SS", a full Unicode mapping; lowering does not turn "SS" back into ß.
    EXPECT_EQ(s, "GRÖSSE ÄÖÜ");
    s.MakeLower();
    EXPECT_EQ(s, "grösse äöü");
    EXPECT_EQ(CString("ÄRGER").CompareNoCase("ärger"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CStringTest, FoldedFormsAreEqualExactlyWhenCompareNoCaseIs) {
    const std::pair<const char*, const char*> pairs[] = {
        {"INDEX.XML", "index.xml"},
        {"ÄRGER", "ärger"},
        {"\xE2\x84\xAA"
         "elvin",
         "kelvin"}, // Kelvin sign
        {"ΣΟΦΟΣ", "σοφος"},
        {"Straße", "STRASSE"},
        {"a", "b"},
        {"\xC4rger", "\xE4rger"},
        {"\xC4RGER", "\xC4rger"},
    };
    for (const auto& [a, b] : pairs) {
        // For each pair, equal folded forms must coincide with CompareNoCase reporting equality,
        // including ß against "SS", final sigma and bytes that are not UTF-8.
        EXPECT_EQ(CString(a).GetCaseFolded() == CString(b).GetCaseFolded(), CString(a).CompareNoCase(b) == 0)
            << a << " / " << b;
    }
}

TEST(CStringTest, CaseMappingLeavesNonUtf8BytesAlone) {
    CString s("\xC4rger"); // Windows-1252 "Ärger"
    s.MakeLower();
    // \xC4 followed by 'r' is not valid UTF-8, so no byte changes.
    EXPECT_EQ(s, "\xC4rger");
}

TEST(CStringTest, CollatesInGermanOrder) {
    // German dictionary order puts umlauts with their base letters, not after 'z'.
    EXPECT_LT(CString("Äpfel").Collate("Birnen"), 0);
    EXPECT_LT(CString("Müller").Collate("Mzyk"), 0);
    EXPECT_GT(CString("b").Collate("a"), 0);
    EXPECT_EQ(CString("abc").CollateNoCase("ABC"), 0);
    // Collate tells cases apart; CollateNoCase does not.
    EXPECT_NE(CString("abc").Collate("ABC"), 0);
}

struct FormatCase {
    const char* name;
    CString result;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class CStringFormatTest : public testing::TestWithParam<FormatCase> {};

// Formats into a fresh string, so each case has its own result.
CString Fmt(const char* format, const auto&... args) {
    CString s;
    s.Format(format, args...);
    return s;
}

TEST_P(CStringFormatTest, Formats) {
    EXPECT_EQ(GetParam().result.str(), GetParam().expected);
}

// %u of -1 gives 4294967295, a 32-bit unsigned value. A mismatched argument is printed as its own
// text rather than misread: %s with 12 prints "12" and %d with a string prints the string. A
// missing argument prints nothing, and %n writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringFormatTest,
    testing::Values(
        FormatCase{"Integers", Fmt("%d %5d %-4d| %03d", 42, -7, 3, 9), "42    -7 3   | 009"},
        FormatCase{"Unsigned32", Fmt("%u %x %X", -1, 255, 0xABCu), "4294967295 ff ABC"},
        FormatCase{"Wide", Fmt("%I64d %lld", 5000000000LL, -5000000000LL), "5000000000 -5000000000"},
        FormatCase{"CStringArgument", Fmt("%s(%d).xml", CString("Bild"), 3), "Bild(3).xml"},
        FormatCase{"Precision", Fmt("%.3s|%6.2f", "abcdef", 3.14159), "abc|  3.14"},
        FormatCase{"Star", Fmt("%*d|%.*s", 4, 7, 2, "xyz"), "   7|xy"},
        FormatCase{"Char", Fmt("%c%c", 'o', 'k'), "ok"}, FormatCase{"Percent", Fmt("100%%"), "100%"},
        FormatCase{"IntegerForString", Fmt("%s", 12), "12"},
        FormatCase{"StringForInteger", Fmt("%d", "zwölf"), "zwölf"},
        FormatCase{"MissingArgument", Fmt("a%db"), "ab"}, FormatCase{"NoWrite", Fmt("x%ny", 1), "xy"},
        FormatCase{"Settings", Fmt("%s=%d", "Brightness", 50), "Brightness=50"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(CStringTest, BufferRoundTrip) {
    CString s;
    // ReleaseBuffer() with no length takes the text up to the first NUL, 7 here; after the memcpy,
    // which writes no NUL, the length 3 is given explicitly.
    char* buffer = s.GetBuffer(16);
    std::strcpy(buffer, "Vorlage");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "Vorlage");
    EXPECT_EQ(s.GetLength(), 7);
    std::memcpy(s.GetBuffer(3), "abc", 3);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "abc");
}

} // namespace
