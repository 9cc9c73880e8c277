#pragma once
// Stored records spelled out field by field from their published layouts, for golden bytes that never
// come from the serializers under test. Numbers are little-endian; floats and doubles are given as their
// IEEE bit patterns.

#include "platform/base/Geometry.h"
#include "platform/base/WinStructs.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/page/PageTestSupport.h"

#include <string>

Bytes Qword(unsigned long long value);

// A short archive string: its length byte, then its bytes as given (Windows-1252 for umlauts).
Bytes Str(const std::string& bytes);
// An archive string in the Unicode-marked form: 0xFF, WORD 0xFFFE, the length in UTF-16 units (short
// form), then the UTF-16LE units.
Bytes UnicodeStr(const std::u16string& text);

// The 48-byte part every drawing object begins with: position, pen flag, LOGPEN, brush flag, LOGBRUSH.
Bytes CommonPart(const CRect& position, WORD penFlag, const LOGPEN& pen, WORD brushFlag,
                 const LOGBRUSH& brush);

// The pen and brush that objects of spelled records carry, each field away from any default, and the
// common part of such an object.
constexpr LOGPEN kSpelledPen{PS_DASH, {2, 3}, 0x0A0B0C};
constexpr LOGBRUSH kSpelledBrush{BS_HATCHED, 0x0D0E0F, HS_CROSS};
Bytes SpelledCommon(int left, int top, int right, int bottom);

template <class Object>
Object* Equipped(Object* object) {
    object->SetPenFlag(TRUE);
    object->SetLogPen(kSpelledPen);
    object->SetBrushFlag(TRUE);
    object->SetLogBrush(kSpelledBrush);
    return object;
}

// A stored LOGFONT: height, width, escapement, orientation and weight as LONGs; italic, underline,
// strike-out, character set, output precision, clip precision, quality and pitch-and-family as bytes;
// then the face name in 32 bytes, zero-filled. Width, escapement, orientation and the bytes before
// pitch-and-family are 0.
Bytes StoredLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const Bytes& face);

// A stencil's or mat's record: title, relative flag as a 32-bit 1 or 0, file path.
Bytes EntryRecord(const Bytes& title, bool relative, const std::string& path);

// The settings fields from the colours to the rotation, with the effects as texts (a tag from "3" on);
// brightness and contrast as the bits of their floats. The rest of a default record but the view.
Bytes SettingsToRotation(DWORD brightness, DWORD contrast, int rotation);
// The settings fields from the crop (a tag from "2" on) to the end: the crop flag, the crop's left, right,
// top and bottom as the bits of their doubles, the shifts and the zoom.
Bytes CropFields(DWORD on, unsigned long long left, unsigned long long right, unsigned long long top,
                 unsigned long long bottom, int shiftX, int shiftY, DWORD zoom);
// Those fields of a default record.
Bytes SettingsFromCrop();
