/*
 * Copies pixels from a PixelSource into a Surface, or onto a QPainter, under a ternary raster
 * operation, a clip region, a stretch mode and a brush pattern. BlitToSurface intersects the clip
 * with the destination rectangle and then chooses a path. Operations that do not use a source fill
 * from the pattern. A HALFTONE stretch is scaled by Qt into a temporary surface and run again as
 * COLORONCOLOR. Same-size plain copies are copied row by row with memcpy. Every other case maps
 * destination columns and rows to source spans and writes each row through WriteRowFor.
 * BlitToPainter renders the operand part offscreen and leaves the destination part to a QPainter
 * mode. The row loops are split among tasks by ParallelFor.
 */
#include "platform/gdi/Blit.h"

#include "platform/base/Parallel.h"
#include "platform/gdi/Stretch.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

SurfaceSource::SurfaceSource(const Surface& surface) : m_surface(surface) {
    m_width = surface.width;
    m_height = surface.height;
}

// Reads count pixels to the right of (x, y), turning each into a DWORD through LoadPixel whatever
// the surface's bytes per pixel; the caller keeps x .. x + count inside the row.
void SurfaceSource::FetchRow(int y, int x, int count, DWORD* out) const {
    const BYTE* p = m_surface.Row(y) + x * m_surface.bytesPerPixel;
    for (int i = 0; i < count; ++i, p += m_surface.bytesPerPixel)
        out[i] = m_surface.LoadPixel(p);
}

// Reads the listed columns of row y in order; the non-combining stretch uses this, where each
// destination pixel takes exactly one source column.
void SurfaceSource::Gather(int y, const int* xs, int count, DWORD* out) const {
    const BYTE* row = m_surface.Row(y);
    for (int i = 0; i < count; ++i)
        out[i] = m_surface.LoadPixel(row + xs[i] * m_surface.bytesPerPixel);
}

// Exposes the stored row bytes and their pixel size, so that TryCopyRows can copy whole rows when
// the layouts match.
const BYTE* SurfaceSource::RawRow(int y, int* bytesPerPixel) const {
    *bytesPerPixel = m_surface.bytesPerPixel;
    return m_surface.Row(y);
}

namespace {

// One line per 8 x 8 cell; bit 0x80 is the cell's left column.
constexpr BYTE kHatchRows[6][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL: top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL: bottom left to top right
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// Rows of work below this many pixels stay on the calling thread.
constexpr std::int64_t kBlitPixelsPerTask = 64 * 1024;

// Rows per task, chosen so each task has about 64K pixels: width 1000 gives 65 rows, and any width
// above 65536 gives 1 row; a width of 0 is treated as 1.
std::int64_t RowGrain(int width) {
    return std::max<std::int64_t>(1, kBlitPixelsPerTask / std::max(width, 1));
}

// Source pixels [first, last) that one destination pixel takes.
struct SourceSpan {
    int first = 0;
    int last = 0;
    // A span is empty when clipping to the source removed all its pixels, as for a destination
    // pixel that maps left of column 0.
    bool IsEmpty() const { return last <= first; }
};

// Source spans of destination pixels [from, from + count) on one axis. Without combining each span is
// the single pixel of the COLORONCOLOR walk; combining (the AND and OR stretch modes) also takes the
// pixels that the walk steps over when shrinking. Spans are clipped to [0, sourceLimit).
std::vector<SourceSpan> MapAxis(int sourceStart, int sourceExtent, int destExtent, bool mirror, int from,
                                int count, bool combine, int sourceLimit) {
    // One step past count is computed so that steps[i + 1], the start of the next destination
    // pixel, exists for the last pixel when combining.
    std::vector<int> steps(static_cast<size_t>(count) + 1);
    ColorOnColorSteps(sourceExtent, destExtent, from, count + 1, steps.data());
    std::vector<SourceSpan> spans(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int first = steps[i];
        // With steps 0, 2, 4 and combining, the first two spans are [0, 2) and [2, 4). When
        // enlarging, equal steps still yield one pixel through the first + 1 floor.
        int last = combine ? std::max(steps[i + 1], first + 1) : first + 1;
        // The span is reflected inside the source extent: with extent 10, [0, 2) becomes [8, 10).
        if (mirror) {
            const int mirroredFirst = sourceExtent - last;
            last = sourceExtent - first;
            first = mirroredFirst;
        }
        // The span is moved by sourceStart and then clipped. A span lying wholly outside [0,
        // sourceLimit) ends up with last <= first, which is empty.
        spans[i] = {std::max(sourceStart + first, 0), std::min(sourceStart + last, sourceLimit)};
    }
    return spans;
}

template <typename Combine>
void CombineInto(DWORD* into, const DWORD* from, int count, Combine combine) {
    for (int i = 0; i < count; ++i)
        into[i] = combine(into[i], from[i]);
}

// Writes destination pixels [left, right) of row y: rop(pattern, sources[x - left], dest).
template <typename Op>
void WriteRow(const Surface& target, int y, int left, int right, const DWORD* sources,
              const BrushPattern& pattern, Op op) {
    // The pattern is looked up in pattern coordinates, that is, the device position shifted by
    // pattern.origin, so that the pattern keeps its alignment across separate calls.
    BYTE* p = target.Row(y) + left * target.bytesPerPixel;
    for (int x = left; x < right; ++x, p += target.bytesPerPixel)
        target.StorePixel(p, op(pattern.At(x + pattern.origin.x(), y + pattern.origin.y()), sources[x - left],
                                target.LoadPixel(p)));
}

// Three codes get their own loops. 0xCC stores the source, 0x88 stores source AND dest, and 0xEE
// stores source OR dest. These equal ApplyRop's result for those truth tables without a per-pixel
// table lookup. Every other code goes through ApplyRop.
void WriteRowFor(BYTE code, const Surface& target, int y, int left, int right, const DWORD* sources,
                 const BrushPattern& pattern) {
    switch (code) {
    case 0xCC: {
        BYTE* p = target.Row(y) + left * target.bytesPerPixel;
        for (int x = left; x < right; ++x, p += target.bytesPerPixel)
            target.StorePixel(p, sources[x - left]);
        return;
    }
    case 0x88:
        WriteRow(target, y, left, right, sources, pattern, [](DWORD, DWORD s, DWORD d) { return s & d; });
        return;
    case 0xEE:
        WriteRow(target, y, left, right, sources, pattern, [](DWORD, DWORD s, DWORD d) { return s | d; });
        return;
    default:
        WriteRow(target, y, left, right, sources, pattern,
                 [code](DWORD p, DWORD s, DWORD d) { return ApplyRop(code, p, s, d); });
        return;
    }
}

void FillPattern(const Surface& target, const QRegion& area, BYTE code, const BrushPattern& pattern) {
    for (const QRect& r : area) {
        ParallelFor(r.height(), RowGrain(r.width()), [&](std::int64_t begin, std::int64_t end) {
            // begin and end are row offsets from r.top() handed to this task by ParallelFor.
            for (int y = r.top() + static_cast<int>(begin); y < r.top() + end; ++y) {
                BYTE* p = target.Row(y) + r.left() * target.bytesPerPixel;
                // QRect::right() is inclusive, so the loop runs with <=.
                for (int x = r.left(); x <= r.right(); ++x, p += target.bytesPerPixel) {
                    const DWORD dest = target.LoadPixel(p);
                    target.StorePixel(
                        p,
                        ApplyRop(code, pattern.At(x + pattern.origin.x(), y + pattern.origin.y()), 0, dest));
                }
            }
        });
    }
}

// A straight copy of source pixels in the same layout: rows are copied whole, with no per-pixel work.
bool TryCopyRows(const Surface& target, const QRegion& area, const BlitRequest& request) {
    // This path applies only to a straight copy (0xCC) with no mirroring and equal sizes, where
    // the source rectangle lies wholly inside the source. Any other case returns false, and the
    // caller takes the general path.
    const QRect& s = request.sourceRect;
    const QRect& d = request.dest;
    if (request.rop != 0xCC || request.mirrorX || request.mirrorY || s.size() != d.size() ||
        !QRect(0, 0, request.source->Width(), request.source->Height()).contains(s))
        return false;
    int sourceBytes = 0;
    // A source without raw rows, or one with a different pixel size, cannot be memcpy'd into the
    // target.
    if (!request.source->RawRow(s.top(), &sourceBytes) || sourceBytes != target.bytesPerPixel)
        return false;
    // A destination pixel (x, y) reads source pixel (x, y) + offset. With s at (10, 5) and d at
    // (0, 0), destination (3, 2) reads (13, 7).
    const QPoint offset = s.topLeft() - d.topLeft();
    for (const QRect& r : area) {
        ParallelFor(r.height(), RowGrain(r.width()), [&](std::int64_t begin, std::int64_t end) {
            for (int y = r.top() + static_cast<int>(begin); y < r.top() + end; ++y) {
                int bytes = 0;
                const BYTE* from =
                    request.source->RawRow(y + offset.y(), &bytes) + (r.left() + offset.x()) * bytes;
                BYTE* to = target.Row(y) + r.left() * bytes;
                std::memcpy(to, from, static_cast<size_t>(r.width()) * bytes);
                // After the copy, the fourth byte of each 4-byte pixel is overwritten with 0xFF,
                // so whatever the source held there does not reach the target.
                if (bytes == 4)
                    for (int x = 0; x < r.width(); ++x)
                        to[4 * x + 3] = 0xFF;
            }
        });
    }
    return true;
}

// The source rectangle scaled smoothly to the destination size (and mirrored), as a new source.
bool BlitHalftone(const Surface& target, const QRegion& area, const BlitRequest& request) {
    const QRect& s = request.sourceRect;
    const QRect& d = request.dest;
    // kMaxScaledPixels bounds both rectangles. When either is over the limit, the false result
    // goes back through BlitToSurface's return, with no fallback to another stretch.
    if (static_cast<long long>(d.width()) * d.height() > kMaxScaledPixels ||
        static_cast<long long>(s.width()) * s.height() > kMaxScaledPixels)
        return false;
    // Filled with black so that the parts of the source rectangle that lie outside the source stay
    // black in the scaled image.
    QImage picked(s.size(), QImage::Format_RGB32);
    picked.fill(Qt::black);
    const QRect inside = s.intersected(QRect(0, 0, request.source->Width(), request.source->Height()));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* row = reinterpret_cast<DWORD*>(picked.scanLine(y - s.top())) + (inside.left() - s.left());
        request.source->FetchRow(y, inside.left(), inside.width(), row);
        for (int i = 0; i < inside.width(); ++i)
            row[i] |= 0xFF000000;
    }
    QImage scaled = picked.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .mirrored(request.mirrorX, request.mirrorY)
                        .convertToFormat(QImage::Format_RGB32);
    const Surface scaledSurface{scaled.bits(), scaled.width(), scaled.height(), scaled.bytesPerLine(), 4,
                                false};
    const SurfaceSource scaledSource(scaledSurface);
    // The scaled image already has the destination size and the mirroring applied. The request is
    // therefore re-entered unmirrored and with COLORONCOLOR, so this path cannot recurse. With
    // equal sizes, TryCopyRows can take it.
    BlitRequest direct = request;
    direct.source = &scaledSource;
    direct.sourceRect = QRect(QPoint(0, 0), d.size());
    direct.mirrorX = direct.mirrorY = false;
    direct.stretchMode = COLORONCOLOR;
    return BlitToSurface(target, area, direct);
}

} // namespace

// The table is 4 bits, indexed as in the comment below. Table 0x6, for example, sets bits 1 and 2,
// meaning (operand 0, dest 1) and (operand 1, dest 0), which is XOR. Tables 0x0, 0x3, 0xA, 0xC and
// 0xF have no case and give CompositionMode_Source.
int PainterModeOfTable(int table) {
    // table bit (operand * 2 + dest) is the result for those operand and destination bits.
    switch (table) {
    case 0x1:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0x2:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 0x4:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x5:
        return QPainter::RasterOp_NotDestination;
    case 0x6:
        return QPainter::RasterOp_SourceXorDestination;
    case 0x7:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 0x8:
        return QPainter::RasterOp_SourceAndDestination;
    case 0x9:
        return QPainter::RasterOp_NotSourceXorDestination;
    case 0xB:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 0xD:
        return QPainter::RasterOp_SourceOrNotDestination;
    case 0xE:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// The & 7 wraps both coordinates into the 8 x 8 cell, negative ones included. hatch must be a row
// index of kHatchRows, 0 to 5.
bool BrushPattern::HatchBitAt(int x, int y) const {
    return kHatchRows[hatch][y & 7] & (0x80 >> (x & 7));
}

DWORD BrushPattern::TileAt(int x, int y) const {
    const int width = tile.width(), height = tile.height();
    // The modulo is made non-negative for positions left of or above the origin: x = -1 with width
    // 8 gives column 7. The tile must not be empty.
    const int column = ((x % width) + width) % width, row = ((y % height) + height) % height;
    // The top byte is masked off, so only the colour takes part in raster operations.
    return reinterpret_cast<const QRgb*>(tile.constScanLine(row))[column] & 0xFFFFFF;
}

bool BlitToSurface(const Surface& target, const QRegion& clip, const BlitRequest& request) {
    const BYTE code = request.rop;
    const bool needsSource = RopUsesSource(code);
    // A pattern-only operation needs no source, but one that reads the source fails without it.
    if (needsSource && !request.source)
        return false;
    const QRegion area = clip.intersected(request.dest);
    // Nothing to draw inside the clip counts as success, as does an empty source rectangle below.
    if (area.isEmpty())
        return true;
    if (!needsSource) {
        FillPattern(target, area, code, request.pattern);
        return true;
    }
    const QRect& s = request.sourceRect;
    const QRect& d = request.dest;
    if (s.isEmpty())
        return true;
    // Only a real resize is smoothed; a same-size HALFTONE blit takes the direct paths.
    if (request.stretchMode == HALFTONE && s.size() != d.size())
        return BlitHalftone(target, area, request);
    if (TryCopyRows(target, area, request))
        return true;

    // BLACKONWHITE ANDs the source pixels that a shrink folds together, which keeps dark pixels;
    // WHITEONBLACK ORs them, which keeps light ones.
    const bool combineAnd = request.stretchMode == BLACKONWHITE;
    const bool combineOr = request.stretchMode == WHITEONBLACK;
    const bool combine = combineAnd || combineOr;
    auto merge = [combineAnd](DWORD a, DWORD b) { return combineAnd ? (a & b) : (a | b); };
    // The spans are computed once for the bounding box of the area. Each rectangle of the area
    // indexes them by its offset from the box's top left.
    const QRect box = area.boundingRect();
    const PixelSource& source = *request.source;
    const auto columns = MapAxis(s.left(), s.width(), d.width(), request.mirrorX, box.left() - d.left(),
                                 box.width(), combine, source.Width());
    const auto rows = MapAxis(s.top(), s.height(), d.height(), request.mirrorY, box.top() - d.top(),
                              box.height(), combine, source.Height());

    for (const QRect& r : area) {
        // Spans run monotonically through the source, so the columns that reach inside it are one range.
        int left = r.left(), right = r.right() + 1;
        // The empty spans at either end of the rectangle are trimmed off, and those columns are
        // left unwritten.
        while (left < right && columns[left - box.left()].IsEmpty())
            ++left;
        while (right > left && columns[right - 1 - box.left()].IsEmpty())
            --right;
        if (left >= right)
            continue;
        const int count = right - left;
        std::vector<int> sourceColumns(static_cast<size_t>(count));
        // The segment is the union of the source columns that this rectangle uses, so combining
        // fetches only that stretch of each source row.
        int segmentFirst = INT_MAX, segmentLast = INT_MIN;
        for (int x = left; x < right; ++x) {
            const SourceSpan& span = columns[x - box.left()];
            sourceColumns[x - left] = span.first;
            segmentFirst = std::min(segmentFirst, span.first);
            segmentLast = std::max(segmentLast, span.last);
        }
        const int segmentWidth = segmentLast - segmentFirst;
        // Each task owns its buffers, while columns, rows and sourceColumns are shared read-only.
        ParallelFor(r.height(), RowGrain(r.width()), [&](std::int64_t begin, std::int64_t end) {
            std::vector<DWORD> values(count), line(combine ? segmentWidth : 0),
                more(combine ? segmentWidth : 0);
            for (int y = r.top() + static_cast<int>(begin); y < r.top() + end; ++y) {
                const SourceSpan& rowSpan = rows[y - box.top()];
                // A destination row that maps outside the source is left untouched.
                if (rowSpan.IsEmpty())
                    continue;
                if (!combine) {
                    source.Gather(rowSpan.first, sourceColumns.data(), count, values.data());
                } else {
                    // The source rows of the span are merged first, into line. Each destination
                    // pixel then merges its own columns of that line. For rows [4, 6) and columns
                    // [2, 4), four source pixels are ANDed or ORed into one.
                    source.FetchRow(rowSpan.first, segmentFirst, segmentWidth, line.data());
                    for (int sy = rowSpan.first + 1; sy < rowSpan.last; ++sy) {
                        source.FetchRow(sy, segmentFirst, segmentWidth, more.data());
                        CombineInto(line.data(), more.data(), segmentWidth, merge);
                    }
                    for (int x = left; x < right; ++x) {
                        const SourceSpan& span = columns[x - box.left()];
                        DWORD value = line[span.first - segmentFirst];
                        for (int sx = span.first + 1; sx < span.last; ++sx)
                            value = merge(value, line[sx - segmentFirst]);
                        values[x - left] = value;
                    }
                }
                WriteRowFor(code, target, y, left, right, values.data(), request.pattern);
            }
        });
    }
    return true;
}

bool BlitToPainter(QPainter& painter, const QRegion& clip, const BlitRequest& request) {
    const BYTE code = request.rop;
    const bool usesSource = RopUsesSource(code), usesPattern = RopUsesPattern(code),
               usesDest = RopUsesDest(code);
    // As in BlitToSurface, an operation that reads the source fails without one. An operation that
    // needs source, pattern and destination together has no painter form and is refused.
    if (usesSource && !request.source)
        return false;
    if (usesSource && usesPattern && usesDest)
        return false;
    const QRegion area = clip.intersected(request.dest);
    if (area.isEmpty())
        return true;

    BYTE renderCode = code;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    if (usesDest) {
        int table = 0;
        for (int operand = 0; operand < 2; ++operand) {
            for (int dest = 0; dest < 2; ++dest) {
                // The single operand, whether source or pattern, is placed in its bit of the
                // ternary index, with dest in bit 0. Code 0x66 (source XOR dest) gives table 0x6
                // this way.
                const int index = (usesSource ? operand << 1 : 0) | (usesPattern ? operand << 2 : 0) | dest;
                if (code & (1 << index))
                    table |= 1 << (operand * 2 + dest);
            }
        }
        // Table 0xA means the result equals the destination, so nothing needs to be drawn.
        if (table == 0xA)
            return true;
        mode = static_cast<QPainter::CompositionMode>(PainterModeOfTable(table));
        // The offscreen image then holds only the operand: 0xCC is the source and 0xF0 is the
        // pattern. The composition mode supplies the destination part.
        renderCode = usesSource ? 0xCC : 0xF0;
    }

    const QRect box = area.boundingRect();
    // The image covers the area's bounding box, and parts outside the area stay black there.
    QImage rendered(box.size(), QImage::Format_RGB32);
    rendered.fill(Qt::black);
    const Surface surface{
        rendered.bits(), rendered.width(), rendered.height(), rendered.bytesPerLine(), 4, false};
    BlitRequest local = request;
    local.rop = renderCode;
    local.dest.translate(-box.topLeft());
    // The destination is moved into image coordinates. The pattern origin moves the opposite way,
    // so At still sees device positions and the pattern stays aligned.
    local.pattern.origin += box.topLeft();
    if (!BlitToSurface(surface, area.translated(-box.topLeft()), local))
        return false;
    // The painter's state is saved and restored so that the clip and mode do not outlast the call.
    // The clip keeps the bounding box's pixels outside the area from being drawn.
    painter.save();
    painter.setClipRegion(area, Qt::IntersectClip);
    painter.setCompositionMode(mode);
    painter.drawImage(box.topLeft(), rendered);
    painter.restore();
    return true;
}
