#pragma once
// The print scale factor, "Settings"/"ScaledFactor": a whole percentage from -9 to 9 by which every
// printed object grows, 0 for none. The settings and print dialogs take it from their fields, the print
// commands read it from the registry.

#include "platform/base/String.h"

#include <optional>

// The number the whole text is, as "%d%n" reads it with %n at the text's end: "-5x" is no number, not -5.
// Nothing for a number that does not fit an int, so that an overlong number is no number at all.
std::optional<int> ParseScaleFactor(const CString& text);
// While typing: a number in range that is one character long or starts with "-", or "-" alone.
bool ScaleFactorPassesWhileTyping(const CString& text);
// On leaving the field: a number in range.
bool ScaleFactorPassesOnLeaving(const CString& text);
// The factor a field's text stands for: its number when that is in range, else 0.
int ScaleFactorOf(const CString& text);
// The stored factor, 0 when there is none.
int StoredScaleFactor();
