/*
 * Lays a caller's picture over a context's pixels. BlendWeightedRows checks the context and maps
 * the picture's corner to device pixels. It hands each piece of the drawable area that the picture
 * covers to BlendRect. BlendRect splits the rows among threads, fetches each row's pixels and
 * weights from the source, and mixes them with BlendPixel.
 */
#include "platform/gdi/WeightedBlend.h"

#include "platform/base/Parallel.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <vector>

namespace {

// Rows of work below this many pixels stay on the calling thread.
constexpr std::int64_t kBlendPixelsPerTask = 64 * 1024;

// Mixes only the three low bytes (shifts 0, 8, 16), so the result's top byte is 0; e.g. picture
// 200, dest 100, weight 128 gives 100 + 100 * 128 / 255 = 150.
DWORD BlendPixel(DWORD picture, DWORD dest, int weight) {
    DWORD blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int p = static_cast<int>((picture >> shift) & 0xFF);
        const int d = static_cast<int>((dest >> shift) & 0xFF);
        blended |= static_cast<DWORD>(d + (p - d) * weight / 255) << shift;
    }
    return blended;
}

void BlendRect(const Surface& surface, const QRect& rect, QPoint origin, const WeightedRowSource& rows) {
    // Rows per task, about 64K pixels each: width 1000 gives 65 rows, and widths over 65536 give
    // 1.
    const std::int64_t grain = std::max<std::int64_t>(1, kBlendPixelsPerTask / rect.width());
    ParallelFor(rect.height(), grain, [&](std::int64_t begin, std::int64_t end) {
        // Each task has its own buffers, since the row source runs on several threads at once.
        std::vector<DWORD> pixels(static_cast<size_t>(rect.width()));
        std::vector<BYTE> weights(static_cast<size_t>(rect.width()));
        for (int y = rect.top() + static_cast<int>(begin); y < rect.top() + end; ++y) {
            // The source is asked in picture coordinates: device row and column minus the
            // picture's device origin.
            rows(y - origin.y(), rect.left() - origin.x(), rect.width(), pixels.data(), weights.data());
            BYTE* p = surface.Row(y) + rect.left() * surface.bytesPerPixel;
            for (int i = 0; i < rect.width(); ++i, p += surface.bytesPerPixel) {
                // Stored even where the context's pixel stays, as a copy back would: a fourth byte becomes
                // 0xFF.
                const int weight = weights[i];
                const DWORD dest = surface.LoadPixel(p);
                surface.StorePixel(p, weight == 0     ? dest
                                      : weight == 255 ? pixels[i]
                                                      : BlendPixel(pixels[i], dest, weight));
            }
        }
    });
}

} // namespace

BOOL BlendWeightedRows(HDC dc, int x, int y, int width, int height, const WeightedRowSource& rows) {
    if (!dc || width <= 0 || height <= 0 || dc->state.mapMode != MM_TEXT)
        return FALSE;
    const Surface surface = dc->TargetSurface();
    if (!surface.IsValid())
        return FALSE;
    // Coordinates far outside the device are clamped, which would change the picture's size.
    const QPoint origin = dc->ToDevice(x, y);
    // The sums are widened so that x + width cannot overflow int before mapping.
    const QPoint end = dc->ToDevice(static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    // A mapping that scales or clamps makes the device span differ from width x height, so nothing
    // is drawn.
    if (end - origin != QPoint(width, height) || dc->TakeInjectedFailure())
        return FALSE;
    for (const QRect& rect : dc->DrawableArea().intersected(QRect(origin, QSize(width, height))))
        BlendRect(surface, rect, origin, rows);
    return TRUE;
}
