// Blending a rendered picture over what a context already shows, through a stencil rendering.

#include "page/ScreenBlend.h"

#include "image/DibBlend.h"
#include "image/DibGeometry.h"
#include "image/DibMemory.h"
#include "image/PictureInfo.h"
#include "image/ZoomLayout.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Stretch.h"
#include "platform/gdi/WeightedBlend.h"

#include <vector>

namespace {

constexpr COLORREF kScreenPictureBackground = 0xFFFFFF;
constexpr COLORREF kScreenStencilBackground = 0x000000;
constexpr DWORD kWhitePixel = 0xFFFFFF;
constexpr int kGreenByte = 1;

// The rows of an uncompressed 24-bit picture, counted from the top; not ready for other pictures.
class Rows24 {
public:
    explicit Rows24(const CPictureInfo& picture) {
        const BITMAPINFOHEADER* dib = picture.GetHeader();
        if (!picture.IsValid() || picture.GetLength() < sizeof(BITMAPINFOHEADER) || IsCoreHeader(dib) ||
            dib->biCompression != BI_RGB || dib->biBitCount != 24 || dib->biWidth <= 0 || dib->biHeight == 0)
            return;
        m_width = dib->biWidth;
        m_height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
        m_bottomUp = dib->biHeight > 0;
        m_stride = DibRowBytes(m_width, 24);
        if (DibBitsOffset(dib) + m_stride * m_height <= picture.GetLength())
            m_bits = DibBitsPtr(dib);
    }
    bool IsReady() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsBottomUp() const { return m_bottomUp; }
    const BYTE* Row(int y) const { return m_bits + (m_bottomUp ? m_height - 1 - y : y) * m_stride; }

private:
    const BYTE* m_bits = nullptr;
    std::int64_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_bottomUp = true;
};

// Where the destination pixels [first, first + extent) of one axis take their source pixel when extent
// source pixels from sourceStart are stretched onto them, as the COLORONCOLOR transfer picks it: an
// index below limit, or -1 where it falls outside the picture. Pixels outside the destination stay -1.
void StretchAxis(int first, int extent, int sourceStart, int sourceExtent, int limit, std::vector<int>& map) {
    std::vector<int> steps(static_cast<size_t>(extent));
    ColorOnColorSteps(sourceExtent, extent, 0, extent, steps.data());
    for (int i = 0; i < extent; ++i) {
        const int index = sourceStart + steps[i];
        map[static_cast<size_t>(first + i)] = index >= 0 && index < limit ? index : -1;
    }
}

// For each pixel of the frame, the picture pixel the zoomed rendering shows there and the stencil pixel
// whose green weighs it, as columns and rows of the two pictures (-1 or null: white, or weight 0).
struct StencilMaps {
    std::vector<int> pictureColumns, stencilColumns;
    std::vector<const BYTE*> pictureRows, stencilRows;

    StencilMaps(int w, int h)
        : pictureColumns(static_cast<size_t>(w), -1), stencilColumns(static_cast<size_t>(w), -1),
          pictureRows(static_cast<size_t>(h), nullptr), stencilRows(static_cast<size_t>(h), nullptr) {}

    void RowOf(int y, int x, int count, DWORD* pixels, BYTE* weights) const {
        const BYTE* pictureRow = pictureRows[static_cast<size_t>(y)];
        const BYTE* stencilRow = stencilRows[static_cast<size_t>(y)];
        for (int i = 0; i < count; ++i) {
            const int column = pictureRow ? pictureColumns[static_cast<size_t>(x + i)] : -1;
            const BYTE* p = column >= 0 ? pictureRow + 3 * column : nullptr;
            pixels[i] = p ? p[0] | (p[1] << 8) | (static_cast<DWORD>(p[2]) << 16) : kWhitePixel;
            const int stencilColumn = stencilRow ? stencilColumns[static_cast<size_t>(x + i)] : -1;
            weights[i] = stencilColumn >= 0 ? stencilRow[3 * stencilColumn + kGreenByte] : 0;
        }
    }
};

// The picture as RenderZoomed places it: its layout's source rectangle stretched onto its destination.
void MapPicture(const Rows24& picture, const ZoomLayout& layout, StencilMaps& maps) {
    const CRect& dest = layout.dest;
    const CRect& source = layout.source;
    if (dest.IsRectEmpty() || source.IsRectEmpty())
        return;
    // The transfer counts the source's first row from the bottom of a bottom-up picture.
    const int top =
        picture.IsBottomUp() ? picture.Height() - (layout.sourceY + source.Height()) : layout.sourceY;
    StretchAxis(dest.left, dest.Width(), source.left, source.Width(), picture.Width(), maps.pictureColumns);
    std::vector<int> rows(maps.pictureRows.size(), -1);
    StretchAxis(dest.top, dest.Height(), top, source.Height(), picture.Height(), rows);
    for (size_t y = 0; y < rows.size(); ++y)
        maps.pictureRows[y] = rows[y] >= 0 ? picture.Row(rows[y]) : nullptr;
}

// The stencil as RenderZoomedMasked places it without a mask: stretched over the whole frame, seen only
// inside the zoomed picture's destination.
void MapStencil(const Rows24& stencil, const CRect& visible, StencilMaps& maps) {
    const int w = static_cast<int>(maps.stencilColumns.size());
    const int h = static_cast<int>(maps.stencilRows.size());
    std::vector<int> columns(static_cast<size_t>(w), -1), rows(static_cast<size_t>(h), -1);
    StretchAxis(0, w, 0, stencil.Width(), stencil.Width(), columns);
    StretchAxis(0, h, 0, stencil.Height(), stencil.Height(), rows);
    for (int x = std::max(visible.left, 0); x < std::min<int>(visible.right, w); ++x)
        maps.stencilColumns[static_cast<size_t>(x)] = columns[static_cast<size_t>(x)];
    for (int y = std::max(visible.top, 0); y < std::min<int>(visible.bottom, h); ++y)
        maps.stencilRows[static_cast<size_t>(y)] =
            rows[static_cast<size_t>(y)] >= 0 ? stencil.Row(rows[y]) : nullptr;
}

// The one pass: false when the pictures or the context do not allow it.
bool BlendInPlace(CDC* pDC, const CRect& frame, const CPictureInfo& picture, const CPictureInfo& stencil,
                  CPoint shift, int zoom) {
    const Rows24 pictureRows(picture), stencilRows(stencil);
    if (!pictureRows.IsReady() || !stencilRows.IsReady())
        return false;
    const int w = frame.Width(), h = frame.Height();
    StencilMaps maps(w, h);
    MapPicture(pictureRows,
               ComputeZoomLayout({w, h}, {pictureRows.Width(), pictureRows.Height()}, shift, zoom,
                                 SourceRounding::Nearest),
               maps);
    MapStencil(stencilRows,
               ComputeZoomLayout({w, h}, {stencilRows.Width(), stencilRows.Height()}, shift, zoom,
                                 SourceRounding::Down)
                   .dest,
               maps);
    return BlendWeightedRows(pDC->GetSafeHdc(), frame.left, frame.top, w, h,
                             [&maps](int y, int x, int count, DWORD* pixels, BYTE* weights) {
                                 maps.RowOf(y, x, count, pixels, weights);
                             }) != FALSE;
}

} // namespace

bool BlendOverScreen(CDC* pDC, const CRect& frame, CPictureInfo& picture, const CPictureInfo& stencil) {
    const int w = frame.Width();
    const int h = frame.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return false;
    void* bits = nullptr;
    CBitmap section;
    if (!section.Attach(CreateDIBSection(memory.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)) ||
        !bits)
        return false;
    CBitmap* old = memory.SelectObject(&section);
    const int oldMode = memory.SetStretchBltMode(COLORONCOLOR);
    GdiFlush();
    const bool copied = memory.StretchBlt(0, 0, w, h, pDC, frame.left, frame.top, w, h, SRCCOPY) != FALSE;
    memory.SetStretchBltMode(oldMode);
    if (copied)
        BlendDib24(h, w, picture.GetBits(), static_cast<const BYTE*>(bits), stencil.GetBits());
    memory.SelectObject(old);
    return copied;
}

bool DrawThroughStencil(CDC* pDC, const CRect& frame, const CPictureInfo& picture,
                        const CPictureInfo& stencil, const CPictureInfo* mask, CPoint shift, int zoom) {
    const int w = frame.Width(), h = frame.Height();
    if (!IsPictureSizeAllowed(w, h) || RenderZoom(zoom) <= 0)
        return false;
    const bool masked = mask && mask->IsValid();
    if (!masked && BlendInPlace(pDC, frame, picture, stencil, shift, RenderZoom(zoom)))
        return true;
    const CRect area(0, 0, w, h);
    OwnedPicture rendered(picture.RenderZoomed(area, shift, zoom, kScreenPictureBackground));
    OwnedPicture cut(stencil.RenderZoomedMasked(area, shift, zoom, kScreenStencilBackground, mask));
    if (!rendered || !cut || !rendered->Is24Bit() || !cut->Is24Bit() ||
        !BlendOverScreen(pDC, frame, *rendered, *cut))
        return false;
    cut.reset();
    rendered->Draw(pDC, frame, SRCCOPY);
    return true;
}
