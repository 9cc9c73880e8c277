// The thumbnail scaled to fit the cell, as the old magenta ground did, and kept in the list as it is: the
// list draws it centred on the cell with the view's background around it. It is scaled when the list first
// draws it, so an album of thousands of entries scales only those that come into view.

#include "resmanager/EntryThumbnail.h"

#include "image/DibGeometry.h"
#include "image/PictureInfo.h"
#include "library/DSObj.h"
#include "platform/ui/ImageList.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A copy of the pixels of a 24-bit picture, top row first.
QImage Rows(const CPictureInfo& picture) {
    const BITMAPINFOHEADER* header = picture.GetHeader();
    const int width = DibWidth(header);
    const int height = std::abs(DibHeight(header));
    const QImage rows(DibBitsPtr(header), width, height, static_cast<qsizetype>(DibImageBytes(width, 1, 24)),
                      QImage::Format_BGR888);
    return DibHeight(header) > 0 ? rows.mirrored(false, true) : rows.copy();
}

QImage FittedRows(const CPictureInfo& thumbnail, const CSize& cellSize) {
    const double width = thumbnail.GetWidth();
    const double height = thumbnail.GetHeight();
    if (width <= 0 || height <= 0)
        return QImage();
    const double scale = std::min(cellSize.cx / width, cellSize.cy / height);
    const std::unique_ptr<CPictureInfo> fitted(thumbnail.ScaleTo24Bit(
        std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))));
    return fitted && fitted->IsValid() && fitted->Is24Bit() ? Rows(*fitted) : QImage();
}

} // namespace

int AddEntryThumbnail(CImageList& list, const CDSObj& entry, const CSize& cellSize) {
    const CPictureInfo* thumbnail = entry.GetThumbnail();
    if (!thumbnail || !thumbnail->IsValid() || cellSize.cx <= 0 || cellSize.cy <= 0 ||
        thumbnail->GetWidth() <= 0 || thumbnail->GetHeight() <= 0)
        return -1;
    return list.AddCentredLater([&entry, cellSize] {
        const CPictureInfo* shown = entry.GetThumbnail();
        return shown && shown->IsValid() ? FittedRows(*shown, cellSize) : QImage();
    });
}
