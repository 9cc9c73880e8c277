// HTML export of the page: one picture of the whole page, or every object as an image file beside the
// page at its place (text, clipart and mats as GIF files, transparent where they leave the page bare,
// pictures as JPEG files). The page and its images take their names together, so a failed export leaves
// no new file.

#include "image/ColorCube.h"
#include "image/DibRows.h"
#include "image/ExtMgr.h"
#include "image/ImageGIF.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Mat.h"
#include "page/DibCanvas.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/FrameGeometry.h"
#include "page/HtmlText.h"
#include "page/MainWndServices.h"
#include "page/PreviewHtmlFiles.h"
#include "page/PreviewHtmlNames.h"
#include "page/PreviewWnd.h"
#include "page/TempBitmap.h"
#include "platform/base/AppServices.h"
#include "platform/base/Arrays.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/ui/WaitCursor.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// "The file could not be opened or written."
constexpr UINT kStringHtmlNotCreated = 155;
constexpr UINT kStringHtmlPageNotCached = 165;
constexpr int kSingleWidth = 420;
constexpr int kSingleHeight = 594;
constexpr int kHtmlJpegBitsPerPixel = 0;
constexpr int kHtmlJpegQuality = 2;

const char kHead[] = "<HTML><HEAD><TITLE>Name</TITLE></HEAD>";

CString Div(int top, int left, const CString& path) {
    CString div;
    div.Format("<div style=\"position: absolute; top:%d; left:%d;\">\r\n<img src=\"%s\">\r\n</div>", top,
               left, PercentEncoded(FileNameOf(path)).GetString());
    return div;
}

CRect Scaled(const CRect& rect, float scale) {
    CRect scaled(ScaleCoordinate(rect.left, scale, 0), ScaleCoordinate(rect.top, scale, 0),
                 ScaleCoordinate(rect.right, scale, 0), ScaleCoordinate(rect.bottom, scale, 0));
    scaled.NormalizeRect();
    return scaled;
}

// Where a text or clipart lies on the web page: all it draws, so a turned clipart's turned bounds.
CRect WebPageArea(CDrawObj& object, float scale) {
    return Scaled(DrawnArea(object), scale);
}

// A background as far from the given one as can be: each channel at the other end.
COLORREF Opposite(COLORREF colour) {
    const auto far = [](BYTE channel) { return static_cast<BYTE>(channel < 128 ? 255 : 0); };
    return RGB(far(GetRValue(colour)), far(GetGValue(colour)), far(GetBValue(colour)));
}

int ChannelDistance(const BYTE* a, const BYTE* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// What paint draws, reduced to the colour cube as it shows on the background. A pixel that paint leaves
// mostly bare (drawn on the opposite background it differs by more than half the backgrounds' distance)
// takes the entry after the cube, which no drawn pixel uses: the GIF's transparent entry, of the
// background's colour. So drawn pixels of the background's colour stay.
bool PaintGif(CDC* compatible, int width, int height, COLORREF background,
              const std::function<void(CDC*)>& paint, CImageGIF& gif) {
    CDibCanvas onBackground;
    CDibCanvas onOpposite;
    const COLORREF opposite = Opposite(background);
    if (!onBackground.Create(compatible, width, height) || !onOpposite.Create(compatible, width, height) ||
        !gif.Create(width, height, 8, -1))
        return false;
    onBackground.Dc()->FillSolidRect(0, 0, width, height, background);
    paint(onBackground.Dc());
    onOpposite.Dc()->FillSolidRect(0, 0, width, height, opposite);
    paint(onOpposite.Dc());
    GdiFlush();
    const CDibRows source(onBackground.Bits(), width, height, 24);
    const CDibRows other(onOpposite.Bits(), width, height, 24);
    const CDibRows target(gif.GetBits(), width, height, 8);
    DiffuseToColorCube(source, target, height, kColorCube);
    const BYTE backgrounds[2][3] = {{GetBValue(background), GetGValue(background), GetRValue(background)},
                                    {GetBValue(opposite), GetGValue(opposite), GetRValue(opposite)}};
    const int bare = ChannelDistance(backgrounds[0], backgrounds[1]);
    const int key = kColorCube.Count();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (2 * ChannelDistance(source.Row(y) + 3 * x, other.Row(y) + 3 * x) > bare)
                target.Row(y)[x] = static_cast<BYTE>(key);
    RGBQUAD table[256] = {};
    BuildColorCubePalette(table, kColorCube.red, kColorCube.green, kColorCube.blue);
    table[key] = {GetBValue(background), GetGValue(background), GetRValue(background), 0};
    gif.SetPaletteFromQuads(256, table);
    gif.SetWriteTransparentIndex(key);
    return true;
}

bool CommitSingle(CAtomicFileWriter& html, const CString& text) {
    if (html.Write(text.GetString(), static_cast<SIZE_T>(text.GetLength())) && html.Commit())
        return true;
    html.Abort();
    return false;
}

} // namespace

BOOL CPreviewWnd::ExportHtmlImage(const CString& path, CStringArray& files) {
    CExtMgr* codecs = GetExtMgr();
    if (!CurrentPage() || !codecs)
        return FALSE;
    CWaitCursor wait;
    CAtomicFileWriter html;
    if (!html.Open(path)) {
        AppServices().MessageBox(kStringHtmlNotCreated);
        return FALSE;
    }
    const CString jpeg = WebPageSinglePicture(path);
    OwnedPicture picture(RenderPageAt(kSingleWidth, kSingleHeight));
    if (!picture) {
        AppServices().MessageBox(kStringHtmlPageNotCached);
        return FALSE;
    }
    const OwnedPicture reloaded = ThroughTempBitmap(*picture, *codecs);
    if (!reloaded)
        return FALSE;
    CString text = kHead;
    text += "<BODY><IMG SRC=\"" + PercentEncoded(FileNameOf(jpeg)) + "\" ></BODY></HTML>";
    if (codecs->SaveFile(reloaded.get(), jpeg, kHtmlJpegBitsPerPixel, kHtmlJpegQuality) != 1 ||
        !CommitSingle(html, text)) {
        AppServices().MessageBox(kStringHtmlNotCreated);
        return FALSE;
    }
    files.Add(jpeg);
    return TRUE;
}

BOOL CPreviewWnd::ExportHtml(const CString& path, CStringArray& files, int width, COLORREF background) {
    CTemplate* page = CurrentPage();
    if (!page || PageExtent(*page).cx <= 0 || !m_pMemoryDC)
        return FALSE;
    CWaitCursor wait;
    CAtomicFileWriter html;
    if (!html.Open(path)) {
        AppServices().MessageBox(kStringHtmlNotCreated);
        return FALSE;
    }
    CString text = kHead;
    CString body;
    body.Format("<BODY BGCOLOR=#%02X%02X%02X>", GetRValue(background), GetGValue(background),
                GetBValue(background));
    text += body;
    // The width is the page's as shown, across when the page lies.
    const float scale = static_cast<float>(width) / static_cast<float>(PageExtent(*page).cx);
    CWebPageFiles out;
    CStringArray written;
    bool exported = true;
    for (const WebPagePicture& picture : WebPagePictures(*page, path)) {
        if (CDrawObj::IsTextOrClipart(picture.object)) {
            exported = ExportObjectGif(picture.object, out, picture.gif, scale, background);
            written.Add(picture.gif);
            const CRect at = WebPageArea(*picture.object, scale);
            text += Div(at.top, at.left, picture.gif);
        } else {
            exported = ExportPicture(static_cast<CDrawImage*>(picture.object), out, picture, written, text,
                                     scale, background);
        }
        if (!exported)
            break;
    }
    text += "</A></BODY></HTML>";
    if (!exported || !out.Commit(html, text)) {
        // Nothing of the export stays while the message waits for the user.
        html.Abort();
        out.Abort();
        if (!out.FailureTold())
            AppServices().MessageBox(kStringHtmlNotCreated);
        return FALSE;
    }
    for (INT_PTR i = 0; i < written.GetSize(); ++i)
        files.Add(written[i]);
    return TRUE;
}

bool CPreviewWnd::ExportObjectGif(CDrawObj* object, CWebPageFiles& out, const CString& path, float scale,
                                  COLORREF background) {
    const CRect at = WebPageArea(*object, scale);
    CImageGIF gif;
    return PaintGif(
               m_pMemoryDC.get(), at.Width(), at.Height(), background,
               [&](CDC* dc) { object->Draw(dc, -at.left, -at.top, scale); }, gif) &&
           out.AddGif(gif, path);
}

// The picture as a JPEG file in its opening; its mat, when it has one, as a GIF file laid over it.
bool CPreviewWnd::ExportPicture(CDrawImage* picture, CWebPageFiles& out, const WebPagePicture& names,
                                CStringArray& files, CString& html, float scale, COLORREF background) {
    CExtMgr* codecs = GetExtMgr();
    if (!codecs)
        return false;
    CRect frame = Scaled(picture->GetPosition(), scale);
    const CPictureInfo* adjusted = picture->GetAdjustedDib();
    if (picture->HasValidAdjusted() && picture->IsStateFlagClear() && adjusted->GetWidth() > 0 &&
        adjusted->GetHeight() > 0)
        frame = FitToPicture(frame, *adjusted);
    const CMat* mat = picture->GetMat();
    const bool matLoaded = mat && mat->IsLoaded();
    const CRect opening = matLoaded ? MatOpening(mat, frame) : frame;

    const CString& gif = names.gif;
    if (!gif.IsEmpty()) {
        const CRect whole(0, 0, frame.Width(), frame.Height());
        CImageGIF matGif;
        const auto paintMat = [&](CDC* dc) {
            mat->GetMaskDib()->Draw(dc, whole, SRCPAINT);
            mat->GetImageDib()->Draw(dc, whole, SRCAND);
        };
        if (!PaintGif(m_pMemoryDC.get(), frame.Width(), frame.Height(), background, paintMat, matGif) ||
            !out.AddGif(matGif, gif))
            return false;
    }

    const CString& jpeg = names.jpeg;
    CDibCanvas canvas;
    if (!canvas.Create(m_pMemoryDC.get(), opening.Width(), opening.Height()))
        return false;
    const CRect whole(0, 0, opening.Width(), opening.Height());
    canvas.Dc()->FillSolidRect(&whole, background);
    CRgn clip;
    if (matLoaded) {
        if (mat->GetFrameName() == "ellipse")
            clip.CreateEllipticRgnIndirect(&whole);
        else
            clip.CreateRectRgnIndirect(&whole);
    } else if (picture->GetShape() == kShapeRectangle) {
        clip.CreateRectRgnIndirect(&whole);
    } else if (picture->GetShape() == kShapeRoundRectangle) {
        const CPoint round = picture->GetRoundness();
        clip.CreateRoundRectRgn(0, 0, whole.right, whole.bottom, ScaleCoordinate(round.x, scale, 0),
                                ScaleCoordinate(round.y, scale, 0));
    } else if (picture->GetShape() == kShapeEllipse) {
        clip.CreateEllipticRgnIndirect(&whole);
    }
    if (clip.GetSafeHandle())
        canvas.Dc()->SelectClipRgn(&clip);
    picture->Render(canvas.Dc(), whole, scale, FALSE);
    canvas.Dc()->SelectClipRgn(nullptr);
    const OwnedPicture rendered(canvas.ToPicture());
    if (!rendered || !out.AddPicture(*codecs, *rendered, jpeg, kHtmlJpegBitsPerPixel, kHtmlJpegQuality))
        return false;
    files.Add(jpeg);
    html += Div(opening.top, opening.left, jpeg);
    if (!gif.IsEmpty()) {
        files.Add(gif);
        html += Div(frame.top, frame.left, gif);
    }
    return true;
}

WebPageFiles CPreviewWnd::HtmlFiles(const CString& path, BOOL singlePicture) const {
    CTemplate* page = CurrentPage();
    if (!page)
        return {};
    WebPageFiles files;
    files.photos = WebPagePhotos(*page);
    // In normal mode the frames carry no file: every one shows the working picture.
    const CWorkBitmap* work = AppServices().IsEditMode() ? nullptr : MainWndServices().GetWorkBitmap();
    if (work && !work->GetFilePath().IsEmpty())
        files.photos.push_back(work->GetFilePath());
    if (singlePicture) {
        files.pictures.push_back(WebPageSinglePicture(path));
        return files;
    }
    for (const WebPagePicture& picture : WebPagePictures(*page, path))
        for (const CString& name : {picture.gif, picture.jpeg})
            if (!name.IsEmpty())
                files.pictures.push_back(name);
    return files;
}
