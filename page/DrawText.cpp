// The text object: construction, archive record, copies and its selection frame.
#include "page/DrawText.h"

#include "page/BlinkFrame.h"
#include "platform/base/AppServices.h"
#include "platform/base/Archive.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

IMPLEMENT_SERIAL(CDrawText, CDrawObj, 0)

namespace {

constexpr UINT kDefaultTextId = 299;
constexpr LONG kDefaultHeight = -12;
constexpr char kDefaultFace[] = "Arial";
// One byte of the face name array is kept back, so a stored name always has a zero after it.
constexpr size_t kFaceNameBytes = LF_FACESIZE - 1; // without the terminator

std::string_view FaceNameOf(const LOGFONT& font) {
    // strnlen is bounded, so a name read from a file without a terminator stops at kFaceNameBytes.
    return {font.lfFaceName, strnlen(font.lfFaceName, kFaceNameBytes)};
}

void SetFaceName(LOGFONT& font, std::string_view bytes) {
    // The whole array is cleared first, so every byte after the name is zero.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, bytes.data(), std::min(bytes.size(), kFaceNameBytes));
}

// The longest start of UTF-8 text that fits a face name, ending at a whole character.
std::string_view FittingUtf8(std::string_view utf8) {
    size_t length = std::min(utf8.size(), kFaceNameBytes);
    // UTF-8 continuation bytes have the form 10xxxxxx. If the cut would fall on one, the length
    // steps back to the start of that character. Example: a two-byte character at bytes 30 and 31
    // gives length 31, and utf8[31] is a continuation byte, so the name keeps 30 bytes.
    while (length > 0 && length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
        --length;
    return utf8.substr(0, length);
}

// The font as the Windows program stores it: its face name in Windows-1252 where every character has a
// form there, else in UTF-8, which that program cannot show anyway.
LOGFONT StoredFont(const LOGFONT& font) {
    LOGFONT stored = font;
    const std::string_view name = FaceNameOf(font);
    if (const std::optional<std::string> windows = Windows1252StoredForm(name))
        SetFaceName(stored, *windows);
    else
        SetFaceName(stored, FittingUtf8(name));
    return stored;
}

} // namespace

CDrawText::CDrawText() {
    InitFont();
    m_strText = AppServices().LoadString(kDefaultTextId, 255);
}

CDrawText::CDrawText(const CRect& position) : CDrawObj(position) {
    InitFont();
    m_strText = AppServices().LoadString(kDefaultTextId, 255);
}

CDrawText::CDrawText(const CRect& position, const CString& text)
    : CDrawObj(position), m_strText(text), m_nEffect(kTextPlain) {
    InitFont();
}

void CDrawText::InitFont() {
    // The font starts from the stock system font's LOGFONT; after that, only the face, height and
    // width are set.
    GetObject(GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &m_logfont);
    std::memset(m_logfont.lfFaceName, 0, sizeof m_logfont.lfFaceName);
    // sizeof kDefaultFace counts the terminator, so it is copied too.
    std::memcpy(m_logfont.lfFaceName, kDefaultFace, sizeof kDefaultFace);
    m_logfont.lfHeight = kDefaultHeight;
    m_logfont.lfWidth = 0;
}

void CDrawText::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        // Only a copy is converted for the record; m_logfont keeps its name unchanged in memory.
        const LOGFONT stored = StoredFont(m_logfont);
        ar.Write(&stored, sizeof(LOGFONT));
        ar << m_strText << static_cast<DWORD>(m_colour) << m_nEffect;
        return;
    }
    LOGFONT font{};
    // A short read throws endOfFile before any member is touched.
    if (ar.Read(&font, sizeof(LOGFONT)) != sizeof(LOGFONT))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Names written on Windows are Windows-1252; the fonts are looked up by their UTF-8 names.
    SetFaceName(font, FittingUtf8(StoredTextToUtf8(FaceNameOf(font))));
    CString text;
    DWORD colour = 0;
    int effect = 0;
    ar >> text >> colour >> effect;
    // Members are assigned only after every field has been read. The height override is cleared
    // because it belonged to the earlier font and text.
    m_logfont = font;
    m_strText = text;
    m_colour = colour;
    m_nEffect = effect;
    m_nHeightOverride = 0;
}

int CDrawText::GetKind() {
    return kDrawKindText;
}

void CDrawText::DrawFrame(CDC* pDC, float scale, int dx, int dy) {
    // Each call flips the phase, so successive frames alternate their pattern.
    m_bBlink = m_bBlink ? FALSE : TRUE;
    DrawBlinkRectangle(pDC, ScaledPosition(dx, dy, scale), m_bBlink != FALSE);
}

CDrawObj* CDrawText::Clone() {
    auto* clone = new CDrawText(m_position, m_strText);
    CopyPenAndBrushTo(*clone);
    clone->m_colour = m_colour;
    clone->m_logfont = m_logfont;
    clone->m_nEffect = m_nEffect;
    return clone;
}

CDrawText* CDrawText::Duplicate() {
    auto* copy = static_cast<CDrawText*>(Clone());
    // Clone goes through the constructor, which leaves the override at 0, so Duplicate copies the
    // override separately.
    copy->m_nHeightOverride = m_nHeightOverride;
    return copy;
}

LOGFONT* CDrawText::GetLogFont(LOGFONT* font) const {
    *font = m_logfont;
    return font;
}

COLORREF CDrawText::SetColor(COLORREF colour) {
    const COLORREF previous = m_colour;
    // The previous colour is returned so that a caller can restore it.
    m_colour = colour;
    return previous;
}
