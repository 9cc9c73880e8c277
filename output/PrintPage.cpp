// One page onto a printer: painted once into the print picture, its objects' part sent in bands.

#include "output/PrintPage.h"

#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "output/PrintBands.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/Template.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// A null picture gives a zero size.
CSize PictureSize(const CPictureInfo* picture) {
    return picture ? CSize(picture->GetWidth(), picture->GetHeight()) : CSize();
}

// The progress of the bands, told through the same dialog.
class BandProgress {
public:
    // progress may be null. Each callback checks it before use, and the pointer is captured by
    // value, so the callbacks still work after this object is gone.
    explicit BandProgress(IPrintProgress* progress) : m_progress(progress) {}
    std::function<void(int)> Begin() const {
        return [p = m_progress](int count) {
            if (p)
                p->Begin(count, kPrintSendingText);
        };
    }
    std::function<void()> Step() const {
        return [p = m_progress] {
            if (p)
                p->Step();
        };
    }

private:
    IPrintProgress* m_progress;
};

} // namespace

std::vector<PrintObjectArea> PrintObjectAreasOf(const PrintPageSources& sources, bool editMode, CDC* dc,
                                                float s) {
    // One area per object, in list order. Null objects are skipped. Text gets its measured extent
    // at scale s, and clipart gets its drawn area. In edit mode only images remain among the other
    // objects, each with its own adjusted picture's size. In normal mode every other object takes
    // the normal-mode picture's size.
    std::vector<PrintObjectArea> areas;
    CTemplate* page = sources.page;
    for (int index = 0; page && index < page->GetObjectCount(); ++index) {
        CDrawObj* object = page->GetObjectAt(index);
        if (!object)
            continue;
        PrintObjectArea area;
        area.position = object->GetPosition();
        if (CDrawObj::IsDrawText(object)) {
            area.kind = PrintObjectArea::Kind::Text;
            static_cast<CDrawText*>(object)->CalcTextRect(&area.textExtent, dc, s);
        } else if (CDrawObj::IsDrawClipart(object)) {
            area.kind = PrintObjectArea::Kind::Clipart;
            area.position = DrawnArea(*object);
        } else if (editMode) {
            if (!CDrawObj::IsDrawImage(object))
                continue;
            area.picture = PictureSize(static_cast<CDrawImage*>(object)->GetAdjustedDib());
        } else {
            area.picture = PictureSize(sources.picture ? sources.picture->GetAdjustedDib() : nullptr);
        }
        areas.push_back(area);
    }
    return areas;
}

BOOL PrintPage(CDC* printerDc, const PrintPageSources& sources, const PrintPageOptions& options,
               IPrintProgress* progress) {
    // A normal-mode page without a picture prints nothing and still reports success.
    if (!options.editMode && !sources.picture)
        return TRUE;
    // Painting and sending the page block the program for a while: it shows it is busy.
    const CWaitCursor busy;
    if (!sources.page)
        return FALSE;
    const CSize stored = sources.page->GetPageSize();
    const CSize page = PrintPageSize(stored, sources.page->GetOrientation());
    const CSize dib = PrintDibSize(page, options.editMode);
    // A page or picture with no area cannot give the ratios below, so the page is refused.
    if (page.cx <= 0 || page.cy <= 0 || dib.cx <= 0 || dib.cy <= 0)
        return FALSE;
    const int oldStretch = printerDc->SetStretchBltMode(COLORONCOLOR);

    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return FALSE;
    // The memory context counts as printing only in edit mode.
    memory.m_bPrinting = options.editMode ? TRUE : FALSE;
    BITMAPINFO info{};
    info.bmiHeader = PrintDibHeader(dib);
    void* bits = nullptr;
    CBitmap section;
    // Both the section and its bits are needed, because the white fill and the bands write
    // straight into the bits.
    if (!section.Attach(CreateDIBSection(memory.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)) ||
        !bits)
        return FALSE;
    CBitmap* old = memory.SelectObject(&section);
    // White: every byte of a 24-bit picture at 255, as a white brush over it would leave it, written at once
    // rather than pixel by pixel.
    std::memset(bits, 0xFF, info.bmiHeader.biSizeImage);

    const int scale = static_cast<int>(options.scale);
    // Only the edit-mode painting can stop the print. The result of the normal-page painting is
    // not checked, so that page goes on to be sent.
    BOOL painted = TRUE;
    if (options.editMode)
        painted = RenderTemplateObjects(&memory, dib.cx, dib.cy, scale, sources, progress);
    else
        RenderNormalPage(&memory, dib.cx, dib.cy, scale, sources, progress);

    BOOL result = painted;
    if (painted) {
        // Fit applies in normal mode when the picture does not fill its frames.
        const bool fit = !options.editMode && !sources.fillFlag;
        // The smaller of the two picture-to-page ratios. A 1000 by 1400 picture for a 500 by 800
        // page gives min(2, 1.75), which is 1.75.
        const float s = std::min(static_cast<float>(dib.cx) / static_cast<float>(page.cx),
                                 static_cast<float>(dib.cy) / static_cast<float>(page.cy));
        const std::vector<PrintObjectArea> objects =
            PrintObjectAreasOf(sources, options.editMode, &memory, s);
        PrinterPlacement placement;
        placement.printer = PrinterMetricsOf(printerDc);
        placement.mirror = options.mirror;
        placement.mirrorWidth = stored.cx;
        placement.scale = options.scale;
        const CRect source = UnionOfAreas(CollectDibAreas(objects, dib, page, fit), options.scale);
        // The calibration moves the print as a whole; what it pushes past the printable area is cut there.
        CRect dest = UnionOfAreas(CollectPrinterAreas(objects, placement, page, fit));
        dest.OffsetRect(CalibrationShift(placement.printer, options.calibration));
        // When either rectangle is empty nothing is sent, and the result stays TRUE.
        if (!source.IsRectEmpty() && !dest.IsRectEmpty()) {
            const BandProgress bands(progress);
            // Success means PrintDibInBands returned more than zero.
            result = PrintDibInBands(printerDc, dest, bits, &info, source, SRCCOPY, options.bandSize,
                                     bands.Begin(), bands.Step()) > 0;
        }
    }
    // The old bitmap is selected back before the section and the memory context are destroyed.
    memory.SelectObject(old);
    if (!options.editMode)
        printerDc->SetStretchBltMode(oldStretch);
    return result;
}
