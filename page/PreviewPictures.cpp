// Page pictures: the page as the canvas shows it, stretched into a picture of the page's shape, fitted into
// a fixed size or scaled, and saved through the codec plug-ins, directly or through a temporary bitmap.

#include "page/PreviewPictures.h"

#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "page/DibCanvas.h"
#include "page/PreviewWnd.h"
#include "page/TempBitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WaitCursor.h"

#include <memory>

namespace {

constexpr int kPageWidth = 700;
constexpr int kPageHeight = 990;
// Save options of the plug-in manager: bits per pixel 0 (the picture's own), quality level 2.
constexpr int kSaveBitsPerPixel = 0;
constexpr int kSaveQuality = 2;

// The page as the canvas shows it, stretched into a new picture of size.
CPictureInfo* StretchShownPage(CDC* memory, const CRect& shown, CSize size) {
    CWaitCursor wait;
    CDibCanvas canvas;
    if (!canvas.Create(memory, size.cx, size.cy))
        return nullptr;
    canvas.Dc()->SetStretchBltMode(COLORONCOLOR);
    canvas.Dc()->StretchBlt(0, 0, size.cx, size.cy, memory, shown.left, shown.top, shown.Width(),
                            shown.Height(), SRCCOPY);
    return canvas.ToPicture();
}

} // namespace

CSize ShapedLikePage(CSize extent, CSize size) {
    const bool pageLies = extent.cx > extent.cy;
    const bool pageStands = extent.cx < extent.cy;
    if ((pageLies && size.cx < size.cy) || (pageStands && size.cx > size.cy))
        return CSize(size.cy, size.cx);
    return size;
}

CSize FittedToPage(CSize extent, CSize box) {
    box = ShapedLikePage(extent, box);
    if (extent.cx <= 0 || extent.cy <= 0)
        return box;
    const long long across = extent.cx, down = extent.cy;
    if (across * box.cy <= down * box.cx)
        return CSize(static_cast<int>(across * box.cy / down), box.cy);
    return CSize(box.cx, static_cast<int>(down * box.cx / across));
}

// Stretched into a box of another shape, the page would come out squeezed: the picture is the largest of
// the page's shape inside the box turned the page's way.
CPictureInfo* CPreviewWnd::RenderPageAt(int width, int height) {
    const CTemplate* page = CurrentPage();
    if (!page || !m_pMemoryDC)
        return nullptr;
    return StretchShownPage(m_pMemoryDC.get(), LayoutOf(page).rect,
                            FittedToPage(PageExtent(*page), CSize(width, height)));
}

CPictureInfo* CPreviewWnd::RenderPagePicture() {
    return RenderPageAt(kPageWidth, kPageHeight);
}

// A third of the page size's members, which have the page's shape already: turned the page's way, as the
// mail page's size text turns them.
CPictureInfo* CPreviewWnd::RenderPagePictureScaled(int percent) {
    const CTemplate* page = CurrentPage();
    if (!page || !m_pMemoryDC)
        return nullptr;
    const CSize size = page->GetPageSize();
    return StretchShownPage(
        m_pMemoryDC.get(), LayoutOf(page).rect,
        ShapedLikePage(PageExtent(*page), CSize(size.cx / 3 * percent / 100, size.cy / 3 * percent / 100)));
}

BOOL CPreviewWnd::SavePageImage(const CString& path) {
    OwnedPicture picture(RenderPagePicture());
    CExtMgr* codecs = GetExtMgr();
    return picture && codecs && codecs->SaveFile(picture.get(), path, kSaveBitsPerPixel, kSaveQuality) == 1;
}

BOOL CPreviewWnd::SaveThroughTempBitmap(const CPictureInfo* picture, const CString& path) {
    CExtMgr* codecs = GetExtMgr();
    if (!picture || !codecs)
        return FALSE;
    const OwnedPicture reloaded = ThroughTempBitmap(*picture, *codecs);
    return reloaded && codecs->SaveFile(reloaded.get(), path, kSaveBitsPerPixel, kSaveQuality) == 1;
}

BOOL CPreviewWnd::SavePageImageAs(const CString& path) {
    return RenderToTempBitmap(path);
}

BOOL CPreviewWnd::RenderToTempBitmap(const CString& path) {
    OwnedPicture picture(RenderPagePicture());
    return SaveThroughTempBitmap(picture.get(), path);
}

BOOL CPreviewWnd::SavePageImageScaled(const CString& path, int percent) {
    OwnedPicture picture(RenderPagePictureScaled(percent));
    return SaveThroughTempBitmap(picture.get(), path);
}
