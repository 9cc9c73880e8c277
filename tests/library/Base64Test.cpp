/*
 * Checks Base64EncodeBuffer and Base64DecodeBuffer. Each takes a global memory block and a byte
 * count, returns a new global block, and reports the result's length through a DWORD reference.
 * The Encode and Decode helpers copy the input into a block with BlockOf, call the function and
 * return "(null)" when no block comes back, so every case compares plain strings. Encoding is
 * checked against fixed texts and against Python's MIME output fetched through RunTool. Decoding
 * is checked against text full of characters outside the alphabet, and the failure cases check
 * that a bad length or a missing block gives nullptr without touching the length.
 */
#include "library/Base64.h"

#include "platform/base/GlobalMemory.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The block's first length bytes; also checks the block holds them.
std::string BytesOf(HGLOBAL block, DWORD length) {
    // Size() is the block's allocated size, which can be larger than length; the check makes sure
    // the block holds at least the bytes read here.
    const CGlobalLock lock(block);
    EXPECT_GE(lock.Size(), length);
    return std::string(reinterpret_cast<const char*>(lock.Bytes()), length);
}

std::string Encode(std::string_view bytes, int lineLength) {
    const UniqueGlobal source = BlockOf(bytes);
    // 12345 is a sentinel: if the call never set length, the string built from it would come out
    // wrong rather than happen to match empty output.
    DWORD length = 12345;
    const UniqueGlobal text(
        Base64EncodeBuffer(source.get(), static_cast<int>(bytes.size()), length, lineLength));
    if (!text)
        return "(null)";
    // The GMEM_LOCKCOUNT bits of GlobalFlags give the block's lock count; the encoder must return
    // the block with no lock left on it.
    EXPECT_EQ(GlobalFlags(text.get()) & GMEM_LOCKCOUNT, 0u) << "handed back unlocked";
    // This reads one byte past the reported length: the block must hold a terminating zero that
    // length does not count.
    EXPECT_EQ(BytesOf(text.get(), length + 1).back(), '\0') << "zero-terminated";
    return BytesOf(text.get(), length);
}

std::string Decode(std::string_view text) {
    const UniqueGlobal source = BlockOf(text);
    DWORD length = 12345;
    const UniqueGlobal bytes(Base64DecodeBuffer(source.get(), static_cast<int>(text.size()), length));
    if (!bytes)
        return "(null)";
    // The decoded block's size must equal text.size()*3/4 whatever is skipped or padded. For
    // "TWE=" that is 3 bytes although length reports 2, and for "TWFu\r\nTWFu\r\n" (12 characters)
    // it is 9 bytes for 6 decoded.
    EXPECT_EQ(GlobalSize(bytes.get()), text.size() * 3 / 4);
    return BytesOf(bytes.get(), length);
}

// Byte i is (i*37+11) mod 256, giving 11, 48, 85 for i = 0..2; since 37 is odd, any 256 bytes in a
// row take every value once. The Python scripts below use the same formula, so both sides encode
// identical input.
std::string Bytes(size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

TEST(Base64Test, EncodesInLinesOfWholeGroups) {
    struct Case {
        const char* name;
        std::string bytes;
        int lineLength;
        std::string text;
    };
    // Expected texts as Python's base64.b64encode gives them, cut into our lines.
    const std::string line52 = "CzBVep/E6Q4zWH2ix+wRNluApcrvFDleg6jN8hc8YYar0PUaP2SJ";
    // The line length is taken down to whole 4-character groups: 54 gives lines of 52 characters
    // (39 bytes), and 76 gives 76 (57 bytes). Every non-empty text ends with CR LF, empty input
    // gives empty text, and a length below 4 keeps everything on one line.
    const Case cases[] = {
        {"EmptyInputNoLineBreak", "", 76, ""},
        {"OneByteTwoPads", "M", 76, "TQ==\r\n"},
        {"TwoBytesOnePad", "Ma", 76, "TWE=\r\n"},
        {"ThreeBytesNoPad", "Man", 76, "TWFu\r\n"},
        {"ThirtyNineBytesOneLineOf52", Bytes(39), 54, line52 + "\r\n"},
        {"FiftyTwoBytesOneLineOf72", Bytes(52), 76, line52 + "rtP4HUJnjLHW+yBFag==\r\n"},
        {"FiftySevenBytesExactlyOneFullLine", Bytes(57), 76, line52 + "rtP4HUJnjLHW+yBFao+02f4j\r\n"},
        {"FiftyEightBytesBreakAfter76", Bytes(58), 76, line52 + "rtP4HUJnjLHW+yBFao+02f4j\r\nSA==\r\n"},
        {"FortyBytesWrapAt52", Bytes(40), 54, line52 + "\r\nrg==\r\n"},
        {"LineArgumentBelowFourKeepsOneLine", Bytes(7), 3, "CzBVep/E6Q==\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.bytes, c.lineLength), c.text) << c.name;
}

// Every character outside the alphabet is skipped, '=' included wherever it stands, so "TQ==TQ=="
// decodes as "TQTQ". A trailing group of 2 or 3 characters gives 1 or 2 bytes, and a lone trailing
// character gives none.
TEST(Base64Test, DecodesSkippingEverythingOutsideTheAlphabet) {
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"Empty", "", ""},
        {"WholeGroup", "TWFu", "Man"},
        {"OnePad", "TWE=", "Ma"},
        {"TwoPads", "TQ==", "M"},
        {"LineBreaksSkipped", "TWFu\r\nTWFu\r\n", "ManMan"},
        {"GarbageSkipped", "T*W F\tu!", "Man"},
        {"LastCharacterCountsWithoutLineBreak", "TWFuTWE", "ManMa"},
        {"LoneTrailingCharacterGivesNothing", "TWFuT", "Man"},
        {"PadsInsideAreSkippedToo", "TQ==TQ==", std::string("M\x04\xD0", 3)},
        {"ZeroBytesKept", "AAAA", std::string(3, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), c.bytes) << c.name;
}

TEST(Base64Test, RefusesSourcesThatDoNotHoldTheLength) {
    const UniqueGlobal source = BlockOf("TWFu");
    DWORD length = 7;
    EXPECT_EQ(Base64EncodeBuffer(source.get(), 5, length, 76), nullptr) << "longer than the block";
    EXPECT_EQ(Base64DecodeBuffer(source.get(), 5, length), nullptr);
    EXPECT_EQ(Base64EncodeBuffer(source.get(), -1, length, 76), nullptr) << "negative";
    EXPECT_EQ(Base64DecodeBuffer(source.get(), -1, length), nullptr);
    EXPECT_EQ(Base64EncodeBuffer(nullptr, 0, length, 76), nullptr) << "no block";
    EXPECT_EQ(Base64DecodeBuffer(nullptr, 0, length), nullptr);
    // length still holds 7 after all six failing calls.
    EXPECT_EQ(length, 7u) << "untouched on failure";
}

std::string RunPython(const std::string& script) {
    std::string out;
    // Any non-zero exit turns into a marker that matches no expected text, so the comparisons fail
    // instead of parsing nothing. The script goes inside single quotes for the shell, which is why
    // the scripts contain only double quotes.
    return RunTool("/usr/bin/python3 -c '" + script + "'", &out) == 0 ? out : "(python failed)";
}

// Python's MIME encoder writes 76-character lines; ours end them with CR LF where it writes LF.
TEST(Base64Test, AgreesWithPython) {
    // This must list the same counts in the same order as the tuple in the script, because the
    // output is consumed chunk by chunk in this order.
    const size_t lengths[] = {0, 1, 2, 3, 39, 52, 56, 57, 58, 114, 1000};
    std::string encodedByPython = RunPython(
        "import base64, sys\n"
        "for n in (0, 1, 2, 3, 39, 52, 56, 57, 58, 114, 1000):\n"
        "    data = bytes((i * 37 + 11) % 256 for i in range(n))\n"
        "    sys.stdout.write(base64.encodebytes(data).decode().replace(\"\\n\", \"\\r\\n\") + \"|\")\n");
    for (const size_t length : lengths) {
        // Each chunk of Python output ends at a '|'; erasing through it below moves the next
        // length's text to the front.
        const size_t end = encodedByPython.find('|');
        ASSERT_NE(end, std::string::npos) << encodedByPython;
        EXPECT_EQ(Encode(Bytes(length), 76), encodedByPython.substr(0, end)) << length << " bytes";
        encodedByPython.erase(0, end + 1);
    }

    // Python's text with stray characters that a decoder must pass over.
    const std::string text =
        RunPython("import base64, sys\n"
                  "data = bytes((i * 37 + 11) % 256 for i in range(1000))\n"
                  "t = base64.b64encode(data).decode()\n"
                  "sys.stdout.write(\"\\r\\n\".join(t[i:i + 60] for i in range(0, len(t), 60)) + \" *#\")\n");
    // The lines are 60 characters, not 76, and the trailing " *#" must be passed over, so the
    // decoder may not rely on the encoder's own layout.
    EXPECT_EQ(Decode(text), Bytes(1000));
}

} // namespace
