// The page painted into the print picture object by object, as the page canvas composes it.

#include "output/PrintObjectRenderer.h"

#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "output/PrintGeometry.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/ScreenBlend.h"
#include "page/Template.h"
#include "platform/gdi/Dc.h"

#include <algorithm>

namespace {

// A rotation that is a multiple of this value counts as upright.
constexpr int kFullTurn = 3600;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Picture pixels per page unit. The smaller ratio lets the whole page fit both ways.
float DibScale(int dibWidth, int dibHeight, CSize page) {
    return std::min(static_cast<float>(dibWidth) / static_cast<float>(page.cx),
                    static_cast<float>(dibHeight) / static_cast<float>(page.cy));
}

CRect Scaled(const CRect& rect, float s) {
    // Each edge is scaled and truncated towards zero.
    const auto at = [s](LONG v) { return static_cast<LONG>(static_cast<float>(v) * s); };
    CRect scaled(at(rect.left), at(rect.top), at(rect.right), at(rect.bottom));
    scaled.NormalizeRect();
    return scaled;
}

// The object's position in picture pixels, grown by the job's scale first.
CRect ObjectRect(CRect position, int scale, float s) {
    // A scale of 0 leaves the position as it is.
    if (scale != 0)
        position = InflateForScale(position, scale);
    return Scaled(position, s);
}

bool IsLoaded(const CMat* mat) {
    return mat && mat->IsLoaded();
}

void DrawMat(CDC* dc, const CMat& mat, const CRect& rect) {
    // Order matters: the mask is ORed onto the context first, then the frame image is ANDed over
    // it.
    if (const CPictureInfo* mask = mat.GetMaskDib())
        mask->DrawResampled(dc, rect, SRCPAINT);
    if (const CPictureInfo* frame = mat.GetImageDib())
        frame->DrawResampled(dc, rect, SRCAND);
}

// The clip shape of a picture, as the canvas draws it: in edit mode a loaded mat decides alone; in normal
// mode a mat named "ellipse" only turns a rectangle into an ellipse, and round corners stay round. False
// for a shape that clips to the page only.
bool MakeShape(CRgn& shape, int kind, CPoint roundness, const CMat* mat, bool editMode, const CRect& rect) {
    const bool oval = IsLoaded(mat) && mat->GetFrameName() == "ellipse";
    // In edit mode a loaded mat replaces any shape, a round rectangle included, with an ellipse or
    // a rectangle.
    if (IsLoaded(mat) && editMode)
        kind = oval ? kShapeEllipse : kShapeRectangle;
    else if (oval && kind == kShapeRectangle)
        kind = kShapeEllipse;
    switch (kind) {
    case kShapeRectangle:
        return shape.CreateRectRgnIndirect(&rect) != FALSE;
    case kShapeRoundRectangle:
        return shape.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, roundness.x,
                                        roundness.y) != FALSE;
    case kShapeEllipse:
        return shape.CreateEllipticRgnIndirect(&rect) != FALSE;
    // Unknown kinds make no region, so the caller clips to the page alone.
    default:
        return false;
    }
}

// Clips the context to the page and the shape until it goes.
class ShapeClip {
public:
    ShapeClip(CDC* dc, CRgn& page, CRgn* shape) : m_dc(dc) {
        // RGN_COPY replaces any earlier clip, and the shape then narrows it with RGN_AND.
        dc->SelectClipRgn(&page, RGN_COPY);
        if (shape)
            dc->SelectClipRgn(shape, RGN_AND);
    }
    // Clipping is removed entirely, not returned to an earlier clip.
    ~ShapeClip() { m_dc->SelectClipRgn(nullptr, RGN_COPY); }
    ShapeClip(const ShapeClip&) = delete;
    ShapeClip& operator=(const ShapeClip&) = delete;

private:
    CDC* m_dc;
};

// The picture's shift taken from the canvas's size to the print picture's; put back when it goes.
class PrintShift {
public:
    PrintShift(ADJUST& settings, const CRect& picture, const CRect& preview)
        : m_settings(settings), m_x(settings.shiftX), m_y(settings.shiftY) {
        // The 64-bit product keeps large shifts from overflowing. For example, a shift of 10 on a
        // 200-pixel-wide preview becomes 50 on a 1000-pixel-wide picture. The preview sizes must
        // be non-zero.
        settings.shiftX = static_cast<int>(static_cast<long long>(m_x) * picture.Width() / preview.Width());
        settings.shiftY = static_cast<int>(static_cast<long long>(m_y) * picture.Height() / preview.Height());
    }
    ~PrintShift() {
        m_settings.shiftX = m_x;
        m_settings.shiftY = m_y;
    }
    PrintShift(const PrintShift&) = delete;
    PrintShift& operator=(const PrintShift&) = delete;

private:
    ADJUST& m_settings;
    int m_x, m_y;
};

float CanvasScale(const PrintPageSources& sources, CSize page) {
    // Canvas pixels per page unit, the t that turns page units into the canvas's placement.
    return std::min(static_cast<float>(sources.canvasClient.cx) / static_cast<float>(page.cx),
                    static_cast<float>(sources.canvasClient.cy) / static_cast<float>(page.cy));
}

void BeginProgress(IPrintProgress* progress, int count, UINT text) {
    if (progress)
        progress->Begin(count, text);
}

void StepProgress(IPrintProgress* progress) {
    if (progress)
        progress->Step();
}

// One edit-mode picture; false when it fails the page.
bool RenderPicture(CDC* dc, CDrawImage& image, CRgn& pageRegion, int scale, float s, float t,
                   IPrintProgress* progress) {
    const CPictureInfo* adjusted = image.GetAdjustedDib();
    // The picture is fitted into its box only when its adjusted picture is valid and the state
    // flag is clear; otherwise it fills the box.
    const bool fit = image.HasValidAdjusted() && image.IsStateFlagClear();
    CRect rect = ObjectRect(image.GetPosition(), scale, s);
    if (fit) {
        // A zero-sized adjusted picture fails the page and ends the object loop.
        if (adjusted->GetWidth() == 0 || adjusted->GetHeight() == 0)
            return false;
        rect = FitPicture(rect, adjusted->GetWidth(), adjusted->GetHeight());
    }
    const CRect pictureRect = image.GetPictureRect(rect);
    CMat* mat = image.GetMat();
    if (IsLoaded(mat))
        DrawMat(dc, *mat, rect);
    const CPoint roundness = image.GetRoundness();
    CRgn shape;
    const bool shaped = MakeShape(shape, image.GetShape(),
                                  CPoint(static_cast<int>(static_cast<float>(roundness.x) * s),
                                         static_cast<int>(static_cast<float>(roundness.y) * s)),
                                  mat, true, pictureRect);
    const ShapeClip clip(dc, pageRegion, shaped ? &shape : nullptr);
    // The same box at the canvas's scale t, fitted the same way, so the shift can be carried from
    // canvas pixels to print pixels.
    CRect preview = Scaled(image.GetPosition(), t);
    if (fit)
        preview = FitPicture(preview, adjusted->GetWidth(), adjusted->GetHeight());
    preview = image.GetPictureRect(preview);
    // An empty preview skips this picture without failing the page, and adds no progress step.
    if (preview.Width() == 0 || preview.Height() == 0)
        return true;
    bool rendered = false;
    {
        // The inner scope puts the shift back right after rendering, while the clip is still in
        // force.
        const PrintShift shift(image, pictureRect, preview);
        rendered = image.RenderResampled(dc, pictureRect, s, FALSE) != FALSE;
    }
    // Only a successful render steps the progress; a failed one fails the page.
    if (rendered)
        StepProgress(progress);
    return rendered;
}

// The normal-mode picture through the stencil: the page under it stays where the stencil is dark.
void RenderThroughStencil(CDC* dc, const CWorkBitmap& picture, const CStencil& stencil, const CRect& rect) {
    const CRect frame(0, 0, rect.Width(), rect.Height());
    const CPoint shift(picture.shiftX, picture.shiftY);
    OwnedPicture rendered(
        picture.GetAdjustedDib()->RenderZoomedResampled(frame, shift, picture.zoom, kWhite));
    OwnedPicture cut(stencil.GetBitmap()->RenderZoomedMaskedResampled(frame, shift, picture.zoom,
                                                                      RGB(0, 0, 0), picture.GetRotatedDib()));
    // Any failure here leaves the area showing the page as it already was.
    if (!rendered || !cut || !BlendOverScreen(dc, rect, *rendered, *cut))
        return;
    cut.reset();
    rendered->Draw(dc, rect, SRCCOPY);
}

void RenderNormalFrame(CDC* dc, CWorkBitmap& picture, const CDrawRect& frame, CRgn& pageRegion,
                       const PrintPageSources& sources, int scale, float s, float t) {
    const CPictureInfo* adjusted = picture.GetAdjustedDib();
    CRect rect = ObjectRect(frame.GetPosition(), scale, s);
    // Without the fill flag the picture is fitted into the frame; with it, the picture fills the
    // whole frame.
    if (!sources.fillFlag)
        rect = FitPicture(rect, adjusted->GetWidth(), adjusted->GetHeight());
    // The mat counts only when it is loaded and a matPictureRect function is given.
    const bool matLoaded = IsLoaded(sources.mat) && sources.matPictureRect;
    const CRect pictureRect = matLoaded ? sources.matPictureRect(rect) : rect;
    if (matLoaded)
        DrawMat(dc, *sources.mat, rect);
    // Shift and zoom are canvas pixels of the picture as the canvas places it: fitted like the picture.
    CRect preview = Scaled(frame.GetPosition(), t);
    if (!sources.fillFlag)
        preview = FitPicture(preview, adjusted->GetWidth(), adjusted->GetHeight());
    if (matLoaded)
        preview = sources.matPictureRect(preview);
    // At least one pixel each way, so the divisions below never divide by zero.
    preview.right = preview.left + std::max(1, preview.Width());
    preview.bottom = preview.top + std::max(1, preview.Height());

    const PrintShift shift(picture, pictureRect, preview);
    // Zoom above 100 grows the target by that many canvas pixels, converted to print pixels. For
    // example, zoom 120 with a 1000-pixel picture rect and a 200-pixel preview gives dx = 100 on
    // each side.
    const int dx =
        static_cast<int>(static_cast<long long>(picture.zoom - 100) * pictureRect.Width() / preview.Width());
    const int dy = static_cast<int>(static_cast<long long>(picture.zoom - 100) * pictureRect.Height() /
                                    preview.Height());
    const CPoint roundness = frame.GetRoundness();
    CRgn shape;
    const bool shaped = MakeShape(shape, frame.GetShape(),
                                  CPoint(static_cast<int>(static_cast<float>(roundness.x) * s),
                                         static_cast<int>(static_cast<float>(roundness.y) * s)),
                                  matLoaded ? sources.mat : nullptr, false, pictureRect);
    const ShapeClip clip(dc, pageRegion, shaped ? &shape : nullptr);
    // The stencil path returns here, skipping the shift, growth and rotation handling below.
    if (sources.stencil && sources.stencil->IsLoaded() && sources.stencil->GetBitmap()) {
        RenderThroughStencil(dc, picture, *sources.stencil, pictureRect);
        return;
    }
    CRect target = pictureRect;
    target.NormalizeRect();
    target.OffsetRect(picture.shiftX, picture.shiftY);
    target.InflateRect(dx, dy);
    const CPictureInfo* mask = picture.GetRotatedDib();
    // An upright rotation, or no rotated mask, is copied straight.
    if (picture.rotation % kFullTurn == 0 || !mask) {
        adjusted->Resample(dc, target, SRCCOPY);
        return;
    }
    // A turned picture is ORed through its rotated mask first, then ANDed in.
    mask->Resample(dc, target, SRCPAINT);
    adjusted->Resample(dc, target, SRCAND);
}

} // namespace

BOOL RenderTemplateObjects(CDC* dc, int dibWidth, int dibHeight, int scale, const PrintPageSources& sources,
                           IPrintProgress* progress) {
    CTemplate* page = sources.page;
    // Without a page, the call fails before any fill or progress.
    if (!page)
        return FALSE;
    const CSize pageSize = PrintPageSize(page->GetPageSize(), page->GetOrientation());
    if (pageSize.cx == 0 || pageSize.cy == 0)
        return FALSE;
    const float s = DibScale(dibWidth, dibHeight, pageSize);
    const float t = CanvasScale(sources, pageSize);
    const CRect pageRect(0, 0, dibWidth, dibHeight);
    // The picture starts white, so areas with no object print blank.
    dc->FillSolidRect(&pageRect, kWhite);
    CRgn pageRegion;
    pageRegion.CreateRectRgnIndirect(&pageRect);
    // The range counts every object, but steps come only from pictures that render.
    BeginProgress(progress, page->GetObjectCount(), kPrintPaintingText);
    BOOL result = TRUE;
    // The loop ends at the first picture that fails.
    for (int index = 0; index < page->GetObjectCount() && result; ++index) {
        CDrawObj* object = page->GetObjectAt(index);
        if (!object)
            continue;
        if (CDrawObj::IsDrawText(object)) {
            auto* text = static_cast<CDrawText*>(object);
            // The font height is fitted to the print scale before the text is drawn.
            text->FitPrintFontHeight(dc, s);
            text->Draw(dc, 0, 0, s);
        } else if (CDrawObj::IsDrawClipart(object)) {
            object->Draw(dc, 0, 0, s);
        } else if (CDrawObj::IsDrawImage(object)) {
            auto* image = static_cast<CDrawImage*>(object);
            // Images without an adjusted picture are skipped and do not fail the page.
            if (image->GetAdjustedDib() && !RenderPicture(dc, *image, pageRegion, scale, s, t, progress))
                result = FALSE;
        }
    }
    // Count 0 with no text resets the progress, whether the page succeeded or failed.
    BeginProgress(progress, 0, 0);
    return result;
}

BOOL RenderNormalPage(CDC* dc, int dibWidth, int dibHeight, int scale, const PrintPageSources& sources,
                      IPrintProgress* progress) {
    CTemplate* page = sources.page;
    // The progress and the white fill come first, so both happen even on the early returns below.
    BeginProgress(progress, page ? page->GetObjectCount() : 0, kPrintPaintingText);
    const CRect pageRect(0, 0, dibWidth, dibHeight);
    dc->FillSolidRect(&pageRect, kWhite);
    if (!page)
        return FALSE;
    const CSize pageSize = PrintPageSize(page->GetPageSize(), page->GetOrientation());
    if (pageSize.cx == 0 || pageSize.cy == 0)
        return FALSE;
    CWorkBitmap* picture = sources.picture;
    if (!picture || !picture->GetAdjustedDib())
        return TRUE;
    const CPictureInfo* adjusted = picture->GetAdjustedDib();
    // A zero-sized adjusted picture fails the page.
    if (adjusted->GetWidth() == 0 || adjusted->GetHeight() == 0)
        return FALSE;
    const float s = DibScale(dibWidth, dibHeight, pageSize);
    const float t = CanvasScale(sources, pageSize);
    CRgn pageRegion;
    pageRegion.CreateRectRgnIndirect(&pageRect);
    // Clipart and frames in list order, as the canvas draws them: a clipart listed after a frame lies over
    // its picture.
    for (int index = 0; index < page->GetObjectCount(); ++index) {
        CDrawObj* object = page->GetObjectAt(index);
        const auto* frame = dynamic_cast<const CDrawRect*>(object);
        if (object && CDrawObj::IsDrawClipart(object))
            object->Draw(dc, 0, 0, s);
        else if (frame && frame->GetShape() >= kShapeRectangle && frame->GetShape() <= kShapeEllipse)
            RenderNormalFrame(dc, *picture, *frame, pageRegion, sources, scale, s, t);
        // Every listed object steps the progress, skipped ones included.
        StepProgress(progress);
    }
    // Once the page has a size and a picture, the result is always TRUE, because frames report no
    // failure.
    return TRUE;
}
