/*
 * Paints into a CConversionSurface of the wanted size and takes the painting back as a picture.
 * Each renderer fills the surface with the background, draws through its device context and calls
 * TakePicture. The zoomed renderers pass the zoom through RenderZoom and take their destination
 * and source rectangles from ComputeZoomLayout. The masked one clips to the layout's destination,
 * ORs the photo in and then ANDs the mask over the frame.
 */
#include "image/ConversionSurface.h"
#include "image/DibMemory.h"
#include "image/PictureInfo.h"
#include "image/ZoomLayout.h"

#include <algorithm>
#include <memory>

// If the surface fails, this picture is untouched. Otherwise it always receives the thumbnail,
// which is background only when source has no usable data.
BOOL CPictureInfo::CreateThumbnail(const CSize& size, COLORREF background, const CPictureInfo* source) {
    CConversionSurface surface(size.cx, size.cy);
    if (!surface.IsReady())
        return FALSE;
    surface.Fill(background);
    if (source && source->IsValid() && source->GetWidth() > 0 && source->GetHeight() > 0) {
        const double sw = source->GetWidth(), sh = source->GetHeight();
        // The scale fits both sides: size 100x80 and source 400x200 give f = min(0.25, 0.4) =
        // 0.25, a 100x50 area at (0,15)-(100,65).
        const double f = std::min(size.cx / sw, size.cy / sh);
        const CRect dest(static_cast<int>((size.cx - sw * f) / 2), static_cast<int>((size.cy - sh * f) / 2),
                         static_cast<int>((size.cx + sw * f) / 2), static_cast<int>((size.cy + sh * f) / 2));
        source->DrawSmooth(&surface.Dc(), dest, SRCCOPY);
    }
    // The surface's picture is held only long enough to move its block here; the emptied holder is
    // then deleted.
    const std::unique_ptr<CPictureInfo> thumbnail(surface.TakePicture());
    const DWORD length = thumbnail->GetLength();
    Attach(thumbnail->Detach(), length);
    return TRUE;
}

CPictureInfo* CPictureInfo::RenderZoomed(const CRect& frame, const CPoint& shift, int zoom,
                                         COLORREF background) const {
    if (!IsValid())
        return nullptr;
    const int w = frame.Width(), h = frame.Height();
    CConversionSurface surface(w, h);
    if (!surface.IsReady())
        return nullptr;
    surface.Fill(background);
    // A non-positive adjusted zoom skips drawing, so the result is the background alone.
    zoom = RenderZoom(zoom);
    if (zoom > 0) {
        const ZoomLayout layout =
            ComputeZoomLayout({w, h}, PictureSizeOf(*this), shift, zoom, SourceRounding::Nearest);
        if (!layout.dest.IsRectEmpty() && !layout.source.IsRectEmpty()) {
            StretchDib(&surface.Dc(), layout.dest, GetHeader(), layout.source.left, layout.sourceY,
                       layout.source.Width(), layout.source.Height(), SRCCOPY);
        }
    }
    return surface.TakePicture();
}

CPictureInfo* CPictureInfo::RenderZoomedOwnSize(const CPoint& shift, int zoom, COLORREF background) const {
    return RenderZoomed(CRect(0, 0, GetWidth(), GetHeight()), shift, zoom, background);
}

CPictureInfo* CPictureInfo::RenderZoomedMasked(const CRect& frame, const CPoint& shift, int zoom,
                                               COLORREF background, const CPictureInfo* photo) const {
    if (!IsValid())
        return nullptr;
    const int w = frame.Width(), h = frame.Height();
    zoom = RenderZoom(zoom);
    CConversionSurface surface(w, h);
    // Unlike RenderZoomed, a zoom that adjusts to zero or less yields null instead of a background
    // picture.
    if (!surface.IsReady() || zoom <= 0)
        return nullptr;
    surface.Fill(background);
    const bool withPhoto = photo && photo->IsValid();
    // The destination does not depend on the picture; the source rectangle is the photo's.
    const ZoomLayout layout = ComputeZoomLayout({w, h}, PictureSizeOf(withPhoto ? *photo : *this), shift,
                                                zoom, SourceRounding::Down);
    CDC& dc = surface.Dc();
    CRgn visible;
    visible.CreateRectRgnIndirect(&layout.dest);
    // The clip keeps both passes, including the whole-frame mask pass, from changing pixels
    // outside the layout's destination.
    dc.SelectClipRgn(&visible);
    const CRect whole(0, 0, w, h);
    if (withPhoto) {
        if (!layout.dest.IsRectEmpty() && !layout.source.IsRectEmpty()) {
            StretchDib(&dc, layout.dest, photo->GetHeader(), layout.source.left, layout.sourceY,
                       layout.source.Width(), layout.source.Height(), SRCPAINT);
        }
        // ANDing the mask keeps the ORed photo where the mask is white and blackens it where the
        // mask is black.
        StretchWholeDib(&dc, whole, GetHeader(), SRCAND);
    } else {
        // Without a photo, the mask alone is ORed over the background inside the clip.
        StretchWholeDib(&dc, whole, GetHeader(), SRCPAINT);
    }
    dc.SelectClipRgn(nullptr);
    return surface.TakePicture();
}
