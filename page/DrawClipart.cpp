// The clipart object: archive record, its turned copy, drawing on screen and printer, and its frame.
#include "page/DrawClipart.h"

#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "page/ObjectTools.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

IMPLEMENT_SERIAL(CDrawClipart, CDrawObj, 0)

namespace {

// m_nRotation counts this many units to one full turn. Any multiple of it, negative ones included,
// has a remainder of 0, and Draw then skips the turned copy.
constexpr int kClipartFullTurn = 3600;
constexpr COLORREF kPlaceholderGrey = 0x808080;
// A COLORREF holds blue, green and red from the high byte down, so 0x0000FF is pure red and
// 0xFFFFFF is white.
constexpr COLORREF kClipartBlinkRed = 0x0000FF;
constexpr COLORREF kClipartBlinkWhite = 0xFFFFFF;
// There are 25.4 millimetres to the inch, which is 254 tenths. A printer offset of 100 pixels at
// 600 dots per inch gives 100 × 254 / 600 = 42.33, kept as 42 page units.
constexpr double kTenthsOfMmPerInch = 254.0;

} // namespace

CDrawClipart::CDrawClipart() = default;

CDrawClipart::CDrawClipart(const CRect& position, CClipart* clipart)
    : CDrawObj(position), m_pClipart(clipart) {
    m_bPen = TRUE;
    m_logpen = {PS_INSIDEFRAME, {1, 1}, 0};
    // The placeholder is filled with the hatch.
    m_bBrush = TRUE;
    m_logbrush = {BS_HATCHED, kPlaceholderGrey, HS_DIAGCROSS};
}

CDrawClipart::~CDrawClipart() {
    // The object owns its clipart. SetClipart, loading from the archive and the destructor each
    // delete the one held before.
    delete m_pClipart;
}

void CDrawClipart::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The presence flag is written as a DWORD so that loading can tell whether a clipart
        // record follows.
        ar << m_nRotation << static_cast<DWORD>(m_pClipart ? 1 : 0);
        if (m_pClipart)
            m_pClipart->Serialize(ar);
        return;
    }
    DWORD attached = 0;
    ar >> m_nRotation >> attached;
    // The new clipart is built in a smart pointer and swapped in only after its record has been
    // read. If its Serialize throws, the new one is freed and the object keeps its old clipart.
    std::unique_ptr<CClipart> clipart;
    if (attached != 0) {
        clipart = std::make_unique<CClipart>();
        clipart->Serialize(ar);
    }
    delete m_pClipart;
    m_pClipart = clipart.release();
}

int CDrawClipart::GetKind() {
    return kDrawKindClipart;
}

void CDrawClipart::SetClipart(CClipart* clipart) {
    delete m_pClipart;
    m_pClipart = clipart;
    if (m_pClipart && !m_pClipart->IsLoaded())
        m_pClipart->LoadData();
}

void CDrawClipart::TurnClipart() {
    // The turned copy is made at the normalized size of the position, so a rectangle stored with
    // right below left or bottom above top still gives positive dimensions. RebuildRotated and
    // UpdateRotated call this only after checking that a clipart is present.
    CRect size = m_position;
    size.NormalizeRect();
    m_rotated.Rotate(&m_pClipart->GetPicturePair(), size.Size(), m_nRotation);
}

BOOL CDrawClipart::RebuildRotated() {
    if (!m_pClipart)
        return TRUE;
    // LoadData is called even when the clipart is already loaded. When it fails, the previous
    // turned copy is left untouched.
    if (!m_pClipart->LoadData())
        return FALSE;
    TurnClipart();
    return TRUE;
}

void CDrawClipart::UpdateRotated() {
    // The copy is freed first, so a clipart that is missing or not loaded leaves no turned copy of
    // an older picture or size behind.
    m_rotated.Free();
    if (m_pClipart && m_pClipart->IsLoaded())
        TurnClipart();
}

void CDrawClipart::Draw(CDC* pDC, int dx, int dy, float scale) {
    // The drawing rectangle is the rotated bounds, not the position. ScaleCoordinate scales and
    // offsets each side separately.
    const CRect bounds = GetRotatedBounds();
    const CRect rect(ScaleCoordinate(bounds.left, scale, dx), ScaleCoordinate(bounds.top, scale, dy),
                     ScaleCoordinate(bounds.right, scale, dx), ScaleCoordinate(bounds.bottom, scale, dy));
    if (!m_pClipart || !m_pClipart->IsLoaded()) {
        // The placeholder rectangle is drawn only when the CObjectTools built for this object on
        // the context reports ready.
        const CObjectTools tools(pDC, *this);
        if (tools.IsReady())
            pDC->Rectangle(rect);
        return;
    }
    // At whole turns the clipart draws itself masked, so the turned copy need not exist. Any other
    // rotation relies on m_rotated having been built by RebuildRotated or UpdateRotated.
    if (m_nRotation % kClipartFullTurn == 0) {
        m_pClipart->DrawMasked(pDC, rect, rect, FALSE);
        return;
    }
    m_rotated.Draw(pDC, rect, rect, FALSE);
}

void CDrawClipart::DrawFrame(CDC* pDC, float scale, int dx, int dy) {
    // Each call flips the phase, so repeated frame drawing alternates the two colourings.
    m_bBlink = m_bBlink ? FALSE : TRUE;
    const std::array<CPoint, 4> corners = RotatedCorners(ScaledPosition(dx, dy, scale), m_nRotation);
    // The first corner is repeated at the end because Polyline does not close the shape. Five
    // points give the four edges.
    const std::array<CPoint, 5> outline = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    // The pen and background colours are always opposite. The dots take the pen colour and, with
    // an opaque background mode, the gaps take the background colour, so each call swaps red and
    // white along the outline.
    CPen dotted(PS_DOT, 1, m_bBlink ? kClipartBlinkRed : kClipartBlinkWhite);
    // NULL_BRUSH leaves the inside unpainted. The old brush, pen and background colour are put
    // back afterwards in reverse order.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen* oldPen = pDC->SelectObject(&dotted);
    const COLORREF oldBackground = pDC->SetBkColor(m_bBlink ? kClipartBlinkWhite : kClipartBlinkRed);
    pDC->Polyline(outline.data(), static_cast<int>(outline.size()));
    pDC->SetBkColor(oldBackground);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void CDrawClipart::DrawToPrinter(CDC* pDC) {
    CRect rect = m_position;
    rect.NormalizeRect();
    // The emptiness test uses a normalized copy. An absent or unloaded clipart, or a zero-width or
    // zero-height position, prints nothing.
    if (!m_pClipart || !m_pClipart->IsLoaded() || rect.Width() == 0 || rect.Height() == 0)
        return;
    // The unnormalized position is taken again, so the sign flip below works on the stored
    // corners.
    rect = m_position;
    // Offsets below an inch must not vanish: divide in floating point.
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    const int ox =
        dpiX > 0 ? static_cast<int>(pDC->GetDeviceCaps(PHYSICALOFFSETX) * kTenthsOfMmPerInch / dpiX) : 0;
    const int oy =
        dpiY > 0 ? static_cast<int>(pDC->GetDeviceCaps(PHYSICALOFFSETY) * kTenthsOfMmPerInch / dpiY) : 0;
    rect.OffsetRect(-ox, -oy);
    // Negating top and bottom turns downward page y into upward y. A position with top 100 and
    // bottom 300 becomes top -100 and bottom -300.
    rect.top = -rect.top;
    rect.bottom = -rect.bottom;
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them. The context's
    // own mode is restored afterwards.
    const int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    // Printing always uses the turned copy, even at whole turns.
    m_rotated.Draw(pDC, rect, rect, FALSE);
    pDC->SetStretchBltMode(oldMode);
}

CDrawObj* CDrawClipart::Clone() {
    // DYNAMIC_DOWNCAST yields null when the clone is not a CClipart, and the copy then has no
    // clipart.
    CClipart* clipart = m_pClipart ? DYNAMIC_DOWNCAST(CClipart, m_pClipart->Clone()) : nullptr;
    auto* clone = new CDrawClipart(m_position, clipart);
    // The tools copied here replace the placeholder pen and hatch that the constructor set.
    CopyPenAndBrushTo(*clone);
    clone->m_nRotation = m_nRotation;
    // The rotation must be set before UpdateRotated, which turns the copied clipart by it if that
    // clipart is loaded.
    clone->UpdateRotated();
    return clone;
}

CRect DrawnArea(CDrawObj& object) {
    CRect area = CDrawObj::IsDrawClipart(&object) ? object.GetRotatedBounds() : object.GetPosition();
    area.NormalizeRect();
    return area;
}
