// Watches of whole text ink, one chain per thread.

#include "platform/gdi/DcTextInk.h"

#include <utility>

namespace {

// Newest live watch of this thread. Constructors push onto it and destructors pop it, so watches
// must end in reverse order of their creation.
thread_local TextInkWatch* t_current = nullptr;

constexpr int kSeenCoverage = 64;

} // namespace

int TextInk::PixelsCut() const {
    int cut = 0;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* row = coverage.constScanLine(y);
        // Counts pixels with coverage of at least 64 of 255 that fall outside shown. Each pixel is
        // shifted by bounds.topLeft() into device space first.
        for (int x = 0; x < coverage.width(); ++x)
            cut += row[x] >= kSeenCoverage && !shown.contains(bounds.topLeft() + QPoint(x, y));
    }
    return cut;
}

TextInkWatch::TextInkWatch(std::function<void(const TextInk&)> seen)
    : m_seen(std::move(seen)), m_outer(std::exchange(t_current, this)) {}

TextInkWatch::~TextInkWatch() {
    t_current = m_outer;
}

void TextInkWatch::Report(const TextInk& ink) const {
    m_seen(ink);
    if (m_outer)
        m_outer->Report(ink);
}

TextInkWatch* TextInkWatch::Current() {
    return t_current;
}
