// Drawing the picture object: fitted into its frame, inside its mat or shape, shifted and zoomed, and
// blended through its stencil over what the page already shows.
#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/BlinkFrame.h"
#include "page/DrawImage.h"
#include "page/FrameGeometry.h"
#include "page/ScreenBlend.h"
#include "platform/base/DibLimits.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr COLORREF kPictureBackground = 0xFFFFFF;
constexpr COLORREF kStencilBackground = 0x000000;
// At any multiple of this, the picture is drawn without the rotation mask.
constexpr int kFullTurn = 3600;
// The zoom is a percentage of the frame, so 100 keeps its size and 150 grows it by half.
constexpr int kUnzoomed = 100;

// Widths and heights are taken in 64 bits, so a frame spanning most of the int range does not
// overflow in the subtraction.
std::int64_t Width64(const CRect& r) {
    return std::int64_t{r.right} - r.left;
}
std::int64_t Height64(const CRect& r) {
    return std::int64_t{r.bottom} - r.top;
}

bool FitsDib(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    // Each side is bounded by kMaxDibSide and each coordinate by half of INT32_MAX, so the 64-bit
    // values narrow to int without loss.
    return std::abs(width) <= kMaxDibSide && std::abs(height) <= kMaxDibSide &&
           std::abs(left) <= INT32_MAX / 2 && std::abs(top) <= INT32_MAX / 2 &&
           std::abs(right) <= INT32_MAX / 2 && std::abs(bottom) <= INT32_MAX / 2;
}

// The frame moved by the shift and grown about its centre by the zoom, in 64 bits; nothing when it
// leaves what a picture can be drawn into.
bool ZoomedFrame(const CRect& frame, const ADJUST& settings, CRect& zoomed) {
    const std::int64_t left = std::int64_t{frame.left} + settings.shiftX;
    const std::int64_t top = std::int64_t{frame.top} + settings.shiftY;
    const std::int64_t width = Width64(frame);
    const std::int64_t height = Height64(frame);
    // Half the growth goes to each side. Frame (0,0,200,100) with zoom 150 and shift (10,0) gives
    // dx = 200 × 50 / 200 = 50 and dy = 25, so the result is (-40,-25,260,125). A zoom below 100
    // makes dx negative and shrinks the frame, and the division truncates toward zero.
    const std::int64_t dx = width * (settings.zoom - kUnzoomed) / 200;
    const std::int64_t dy = height * (settings.zoom - kUnzoomed) / 200;
    const std::int64_t l = left - dx, t = top - dy, r = left + width + dx, b = top + height + dy;
    // The result is checked again, since a large zoom can push a frame that fitted beyond the
    // limits.
    if (!FitsDib(l, t, r, b))
        return false;
    zoomed = CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
    return true;
}

} // namespace

CRect CDrawImage::FitToPicture(CRect frame) const {
    // An adjusted picture must exist. Draw calls this only after HasValidAdjusted and a check for
    // positive picture dimensions.
    return ::FitToPicture(frame, *GetAdjustedDib());
}

void CDrawImage::Draw(CDC* pDC, int dx, int dy, float scale) {
    // The frame is scaled without an offset, normalized, and only then moved by dx and dy.
    CRect frame = ScaledPosition(0, 0, scale);
    frame.NormalizeRect();
    frame.OffsetRect(dx, dy);
    // When the state flag is set or the adjusted picture is unusable, the picture fills the frame
    // instead of keeping its aspect.
    if (HasValidAdjusted() && IsStateFlagClear() && GetAdjustedDib()->GetWidth() > 0 &&
        GetAdjustedDib()->GetHeight() > 0)
        frame = FitToPicture(frame);

    const bool matLoaded = m_pMat && m_pMat->IsLoaded();
    CRect pictureRect = frame;
    if (matLoaded) {
        // With a loaded mat, the picture goes into the mat's opening while the mat itself covers
        // the whole frame.
        pictureRect = GetPictureRect(frame);
        if (HasValidAdjusted()) {
            // The mat's mask is ORed onto the context before its image is ANDed over it. Where the
            // mask is white, the OR leaves white and the AND then shows the image's own colours.
            m_pMat->GetMaskDib()->Draw(pDC, frame, SRCPAINT);
            m_pMat->GetImageDib()->Draw(pDC, frame, SRCAND);
        }
    }

    CRgn region;
    if (matLoaded) {
        // Only a mat frame named "ellipse" clips to an ellipse; any other mat clips to the
        // opening's rectangle.
        if (m_pMat->GetFrameName() == "ellipse")
            region.CreateEllipticRgnIndirect(pictureRect);
        else
            region.CreateRectRgnIndirect(pictureRect);
    } else if (m_nShape == kShapeRectangle) {
        region.CreateRectRgnIndirect(pictureRect);
    } else if (m_nShape == kShapeRoundRectangle) {
        // The corner roundness is stored unscaled and is scaled here along with the frame.
        region.CreateRoundRectRgn(pictureRect.left, pictureRect.top, pictureRect.right, pictureRect.bottom,
                                  static_cast<int>(static_cast<float>(m_roundness.x) * scale),
                                  static_cast<int>(static_cast<float>(m_roundness.y) * scale));
    } else if (m_nShape == kShapeEllipse) {
        region.CreateEllipticRgnIndirect(pictureRect);
    }

    // The clip holds for this object only, so later objects on the context are not cut to its shape.
    const int saved = pDC->SaveDC();
    // When no region was created, as for a shape none of the branches names, the context's clip
    // stays as it was. Otherwise RGN_AND intersects the region with the existing clip and never
    // widens it.
    if (region.GetSafeHandle())
        pDC->SelectClipRgn(&region, RGN_AND);
    // The region was built from the rectangle as it was; Render gets it normalized.
    pictureRect.NormalizeRect();
    Render(pDC, pictureRect, scale, FALSE);
    pDC->RestoreDC(saved);
}

void CDrawImage::Render(CDC* pDC, CRect frame, float, BYTE) {
    CPictureInfo* adjusted = GetAdjustedDib();
    frame.NormalizeRect();
    // Nothing is drawn for a missing adjusted picture, an empty frame, or a frame outside the
    // drawable limits.
    if (!adjusted || Width64(frame) == 0 || Height64(frame) == 0 ||
        !FitsDib(frame.left, frame.top, frame.right, frame.bottom))
        return;
    // A stencil that is present but not loaded is passed over, and the picture is drawn plainly.
    if (m_pStencil && m_pStencil->IsLoaded()) {
        RenderThroughStencil(pDC, frame, false);
        return;
    }
    CRect zoomed;
    if (!ZoomedFrame(frame, *this, zoomed))
        return;
    const CPictureInfo* mask = GetRotatedDib();
    // Without a rotation mask, or at whole turns, the picture is copied straight. Otherwise the
    // mask is ORed first and the picture ANDed over it, so where the mask is white the picture
    // shows unchanged.
    if (rotation % kFullTurn == 0 || !mask) {
        adjusted->Draw(pDC, zoomed, SRCCOPY);
        return;
    }
    mask->Draw(pDC, zoomed, SRCPAINT);
    adjusted->Draw(pDC, zoomed, SRCAND);
}

BOOL CDrawImage::RenderResampled(CDC* pDC, CRect frame, float, BYTE) {
    CPictureInfo* adjusted = GetAdjustedDib();
    // Having nothing to draw counts as success here. An empty or oversized frame reports FALSE
    // instead.
    if (!adjusted)
        return TRUE;
    frame.NormalizeRect();
    if (Width64(frame) == 0 || Height64(frame) == 0 ||
        !FitsDib(frame.left, frame.top, frame.right, frame.bottom))
        return FALSE;
    if (m_pStencil && m_pStencil->IsLoaded())
        return RenderThroughStencil(pDC, frame, true);
    CRect zoomed;
    if (!ZoomedFrame(frame, *this, zoomed))
        return FALSE;
    const CPictureInfo* mask = GetRotatedDib();
    if (rotation % kFullTurn == 0 || !mask)
        return adjusted->Resample(pDC, zoomed, SRCCOPY);
    // Only the final resample decides the result. The mask pass comes first, keeping the same
    // OR-then-AND order as Render.
    mask->Resample(pDC, zoomed, SRCPAINT);
    return adjusted->Resample(pDC, zoomed, SRCAND);
}

BOOL CDrawImage::RenderThroughStencil(CDC* pDC, const CRect& frame, bool resampled) {
    // The pixel count is checked in 64 bits before any working picture the size of the frame is
    // made.
    if (Width64(frame) * Height64(frame) > kMaxDibPixels)
        return FALSE;
    const CPoint shift(shiftX, shiftY);
    const CPictureInfo* adjusted = GetAdjustedDib();
    const CPictureInfo* stencil = m_pStencil->GetBitmap();
    if (!resampled)
        return DrawThroughStencil(pDC, frame, *adjusted, *stencil, GetRotatedDib(), shift, zoom) ? TRUE
                                                                                                 : FALSE;
    // Both renderings are made at the frame's size from the origin, each shifted and zoomed the
    // same way so they line up: the picture on white, and the stencil on black through the
    // rotation mask.
    const CRect area(0, 0, frame.Width(), frame.Height());
    OwnedPicture picture(adjusted->RenderZoomedResampled(area, shift, zoom, kPictureBackground));
    OwnedPicture cut(
        stencil->RenderZoomedMaskedResampled(area, shift, zoom, kStencilBackground, GetRotatedDib()));
    // The blend works only on 24-bit renderings. A failed rendering, or any other depth, reports
    // FALSE.
    if (!picture || !cut || !picture->Is24Bit() || !cut->Is24Bit())
        return FALSE;
    const bool blended = BlendOverScreen(pDC, frame, *picture, *cut);
    // The stencil rendering is freed as soon as the blend is done, before the picture is drawn.
    cut.reset();
    if (!blended)
        return FALSE;
    return picture->Resample(pDC, frame, SRCCOPY);
}

CRect CDrawImage::GetPictureRect(CRect frame) const {
    return MatOpening(m_pMat, frame);
}

void CDrawImage::DrawBlinkFrame(CDC* pDC, const CRect& rect) {
    // Each call flips the phase, so successive calls swap the frame's red and white.
    m_bBlink = m_bBlink ? FALSE : TRUE;
    DrawBlinkRectangle(pDC, rect, m_bBlink != FALSE);
}
