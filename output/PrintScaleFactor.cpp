// The print scale factor's checks and its stored value.

#include "output/PrintScaleFactor.h"

#include "platform/base/Profile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kLowest = -9;
constexpr int kHighest = 9;
constexpr int kNone = 0;

bool InRange(int value) {
    return value >= kLowest && value <= kHighest;
}

} // namespace

std::optional<int> ParseScaleFactor(const CString& text) {
    const char* start = text.GetString();
    char* end = nullptr;
    errno = 0;
    // strtol skips leading white space, so " 5" gives 5. An empty text leaves end at start and
    // gives nothing.
    const long value = std::strtol(start, &end, 10);
    if (end == start || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

bool ScaleFactorPassesWhileTyping(const CString& text) {
    if (text == "-")
        return true;
    const std::optional<int> value = ParseScaleFactor(text);
    // While typing, "7" and "-3" pass, "12" is refused because it has two digits and no sign, and
    // "-12" is out of range.
    const bool shortOrSigned = text.GetLength() < 2 || text[0] == '-';
    return value && InRange(*value) && shortOrSigned;
}

bool ScaleFactorPassesOnLeaving(const CString& text) {
    const std::optional<int> value = ParseScaleFactor(text);
    return value && InRange(*value);
}

int ScaleFactorOf(const CString& text) {
    const std::optional<int> value = ParseScaleFactor(text);
    // A text that is no number, or out of range such as "12", gives 0.
    return value && InRange(*value) ? *value : kNone;
}

int StoredScaleFactor() {
    // The stored value is returned as it is, without a range check.
    return static_cast<int>(GetProfileInt("Settings", "ScaledFactor", kNone));
}
