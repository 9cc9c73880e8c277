// The polygon object: archive record with its point array, handles and drawing.
#include "page/DrawPoly.h"

#include "page/ObjectTools.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CDrawPoly, CDrawObj, 0)

namespace {

// Bytes one stored point takes in the archive; the load multiplies the count by it, so a count of
// 3 asks for 24 bytes before any array is made.
constexpr ULONGLONG kStoredPointSize = 8;

} // namespace

CDrawPoly::CDrawPoly() {
    // Polygons are drawn with a pen by default, whichever constructor is used.
    m_bPen = TRUE;
}

CDrawPoly::CDrawPoly(const CRect& position) : CDrawObj(position) {
    m_bPen = TRUE;
}

CDrawPoly::~CDrawPoly() = default;

void CDrawPoly::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        // Both counts are written as WORDs, and the load reads the same widths back in the same
        // order.
        ar << static_cast<WORD>(m_nPoints) << static_cast<WORD>(m_nAllocPoints);
        for (int i = 0; i < m_nPoints; ++i)
            ar << m_points[i];
        return;
    }
    WORD count = 0;
    WORD allocated = 0;
    ar >> count >> allocated;
    // The invariant count <= allocated must hold whatever the file says.
    if (count > allocated)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // The remaining data is checked against the count before the array is allocated and before any
    // member changes.
    ar.EnsureRemaining(count * kStoredPointSize);
    auto points = std::make_unique<CPoint[]>(allocated);
    for (int i = 0; i < count; ++i)
        ar >> points[i];
    // The members are replaced only after every point has been read, so an exception during the
    // read leaves the old points in place.
    m_points = std::move(points);
    m_nPoints = count;
    m_nAllocPoints = allocated;
}

int CDrawPoly::GetHandleCount() {
    return m_nPoints;
}

CPoint CDrawPoly::GetHandle(int nHandle) {
    // Handle numbers start at 1, so handle 1 is m_points[0]; numbers outside 1..m_nPoints go to
    // the base class.
    if (nHandle < 1 || nHandle > m_nPoints)
        return CDrawObj::GetHandle(nHandle);
    return m_points[nHandle - 1];
}

void CDrawPoly::Draw(CDC* pDC, int dx, int dy, float scale) {
    CObjectTools tools(pDC, *this);
    if (!tools.IsReady())
        return;
    std::vector<POINT> scaled(static_cast<size_t>(m_nPoints));
    for (int i = 0; i < m_nPoints; ++i)
        scaled[i] = {ScaleCoordinate(m_points[i].x, scale, dx), ScaleCoordinate(m_points[i].y, scale, dy)};
    pDC->Polygon(scaled.data(), m_nPoints);
}

CDrawObj* CDrawPoly::Clone() {
    auto* clone = new CDrawPoly(m_position);
    CopyPenAndBrushTo(*clone);
    clone->m_nPoints = m_nPoints;
    clone->m_nAllocPoints = m_nAllocPoints;
    // The clone gets an array of the allocated size but only the used points are copied; with
    // nothing allocated its array stays null.
    if (m_nAllocPoints > 0) {
        clone->m_points = std::make_unique<CPoint[]>(m_nAllocPoints);
        std::copy_n(m_points.get(), m_nPoints, clone->m_points.get());
    }
    return clone;
}

void CDrawPoly::SetPoints(const CPoint* points, int count) {
    // A count of 0 leaves a null array, and copy_n then copies nothing.
    m_points = count > 0 ? std::make_unique<CPoint[]>(count) : nullptr;
    std::copy_n(points, count, m_points.get());
    m_nPoints = count;
    m_nAllocPoints = count;
}

void CDrawPoly::ScalePoints(float factor) {
    for (int i = 0; i < m_nPoints; ++i) {
        // The cast truncates toward zero: x = -7 with factor 0.5 gives -3.5, stored as -3.
        m_points[i].x = static_cast<int>(static_cast<float>(m_points[i].x) * factor);
        m_points[i].y = static_cast<int>(static_cast<float>(m_points[i].y) * factor);
    }
}
