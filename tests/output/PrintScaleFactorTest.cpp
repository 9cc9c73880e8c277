// The print scale factor's field checks (while typing and on leaving) and the factor a field's text
// stands for, overlong numbers and numbers followed by other text included.

#include "output/PrintScaleFactor.h"

#include <gtest/gtest.h>

namespace {

struct ScaleFactorCase {
    const char* text;
    bool whileTyping;
    bool onLeaving;
    int factor;
};

TEST(PrintScaleFactorTest, TypingWantsOneCharacterOrASignLeavingWantsANumberInRange) {
    const ScaleFactorCase cases[] = {
        {"7", true, true, 7},
        {"-7", true, true, -7},
        {"0", true, true, 0},
        {"-9", true, true, -9},
        {"10", false, false, 0},
        {"-10", false, false, 0},
        {"07", false, true, 7},
        {"-", true, false, 0},
        // A number followed by anything else is no number: "-5x" passes while typing "-5" only.
        {"5x", false, false, 0},
        {"x", false, false, 0},
        {"-5x", false, false, 0},
        {"-9 ", false, false, 0},
        {"99", false, false, 0},
        // Numbers beyond an int are no numbers, not their remainders: -4294967295 is not 1.
        {"-4294967295", false, false, 0},
        {"4294967297", false, false, 0},
        {"-18446744073709551615", false, false, 0},
        {"99999999999999999999", false, false, 0},
    };
    for (const ScaleFactorCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScaleFactorPassesWhileTyping(c.text), c.whileTyping);
        EXPECT_EQ(ScaleFactorPassesOnLeaving(c.text), c.onLeaving);
        EXPECT_EQ(ScaleFactorOf(c.text), c.factor);
    }
}

} // namespace
