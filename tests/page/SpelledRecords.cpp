/*
 * Builds the expected byte strings for the page stream tests field by field, so that none of them
 * comes from the serializers under test. Each builder joins Word, Dword and Qword pieces in the
 * order the record stores them. Strings take the archive's length-prefixed short form or its
 * Unicode-marked form. Every drawing object's 48-byte head is built from the spelled pen and
 * brush. Picture settings are split into a part up to the rotation and a tail from the crop to the
 * zoom, leaving the fields between them to the caller.
 */
#include "tests/page/SpelledRecords.h"

#include "tests/support/ArchiveBytes.h"

#include <algorithm>

// The low DWORD goes first and the high one second, so all eight bytes are little-endian like the
// other numbers; for example, 0x3FF0000000000000 gives four zero bytes and then the bytes of
// 0x3FF00000.
Bytes Qword(unsigned long long value) {
    return Joined({Dword(static_cast<DWORD>(value)), Dword(static_cast<DWORD>(value >> 32))});
}

// The length is cast to one byte, so this holds only for strings of at most 255 bytes, and an
// empty string gives the single byte 0. The bytes are copied with no conversion, so callers pass
// the Windows-1252 form wherever the stored text needs it.
Bytes Str(const std::string& bytes) {
    Bytes out(bytes.size() + 1);
    out[0] = static_cast<BYTE>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + 1);
    return out;
}

Bytes UnicodeStr(const std::u16string& text) {
    Bytes out{0xFF, 0xFE, 0xFF, static_cast<BYTE>(text.size())};
    for (char16_t unit : text) {
        const Bytes field = Word(unit);
        out.insert(out.end(), field.begin(), field.end());
    }
    return out;
}

// The size works out as 16 bytes of rectangle, 2 for the pen flag, 16 for the pen (style, width x,
// width y, colour), 2 for the brush flag and 12 for the brush, which is 48 in all. The signed
// width and the hatch are cast to 32-bit fields.
Bytes CommonPart(const CRect& position, WORD penFlag, const LOGPEN& pen, WORD brushFlag,
                 const LOGBRUSH& brush) {
    return Joined({RectBytes(position.left, position.top, position.right, position.bottom), Word(penFlag),
                   Dword(pen.lopnStyle), Dword(static_cast<DWORD>(pen.lopnWidth.x)),
                   Dword(static_cast<DWORD>(pen.lopnWidth.y)), Dword(pen.lopnColor), Word(brushFlag),
                   Dword(brush.lbStyle), Dword(brush.lbColor), Dword(static_cast<DWORD>(brush.lbHatch))});
}

// Both flags are 1 and the pen and brush are the spelled ones, the same values Equipped sets on a
// live object, so an equipped object's stored head equals this result.
Bytes SpelledCommon(int left, int top, int right, int bottom) {
    return CommonPart(CRect(left, top, right, bottom), 1, kSpelledPen, 1, kSpelledBrush);
}

// The face must fit in the 32-byte zero-filled name. The record is 5 × 4 + 8 + 32 = 60 bytes.
Bytes StoredLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const Bytes& face) {
    Bytes name(32, 0);
    std::copy(face.begin(), face.end(), name.begin());
    return Joined({Dword(static_cast<DWORD>(height)), Dword(0), Dword(0), Dword(0),
                   Dword(static_cast<DWORD>(weight)), Bytes{0, 0, 0, 0, 0, 0, 0, pitchAndFamily}, name});
}

// The title arrives already encoded because it may need either Str or UnicodeStr. The path always
// goes through Str.
Bytes EntryRecord(const Bytes& title, bool relative, const std::string& path) {
    return Joined({title, Dword(relative ? 1 : 0), Str(path)});
}

// Eleven 32-bit fields make 44 bytes. The effect count is 0, so no effect texts follow and the
// record goes straight from sharpness to the colour mode.
Bytes SettingsToRotation(DWORD brightness, DWORD contrast, int rotation) {
    return Joined({
        Dword(0x000000),        // dark colour
        Dword(0xFFFFFF),        // light colour
        Dword(brightness),      // brightness
        Dword(contrast),        // contrast
        Dword(0x3F800000),      // gamma 1.0
        Dword(0x3F800000),      // saturation 1.0
        Dword(0x00000000),      // sharpness 0.0
        Dword(0),               // effect count
        Dword(3),               // colour mode: true colour
        Dword(1),               // 1: not mirrored
        Dword(DWORD(rotation)), // rotation
    });
}

// The four 8-byte crop edges sit between 32-bit fields, giving 4 + 32 + 12 = 48 bytes. The shifts
// are signed ints cast to DWORD, so -20 is stored as 0xFFFFFFEC.
Bytes CropFields(DWORD on, unsigned long long left, unsigned long long right, unsigned long long top,
                 unsigned long long bottom, int shiftX, int shiftY, DWORD zoom) {
    return Joined({
        Dword(on),                         // crop flag
        Qword(left),                       // crop left
        Qword(right),                      // crop right
        Qword(top),                        // crop top
        Qword(bottom),                     // crop bottom
        Dword(static_cast<DWORD>(shiftX)), // shift x
        Dword(static_cast<DWORD>(shiftY)), // shift y
        Dword(zoom),                       // zoom
    });
}

Bytes SettingsFromCrop() {
    // crop off, left 0.0, right 1.0, top 0.0, bottom 1.0; no shift; zoom 100
    return CropFields(0, 0x0000000000000000, 0x3FF0000000000000, 0x0000000000000000, 0x3FF0000000000000, 0, 0,
                      100);
}
