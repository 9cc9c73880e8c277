#pragma once
// The whole ink of each text output, for checks that texts show uncut: while a watch lives on a thread,
// every text that thread draws is also rendered unclipped, and the watch sees its glyphs' coverage
// beside the device pixels the output could change.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>

struct TextInk {
    QString text;
    // Device pixels the output may change: its box (unless drawn unclipped), the clip region and the
    // surface.
    QRegion shown;
    // 8-bit coverage of every glyph of the text, unclipped, over bounds (device pixels).
    QRect bounds;
    QImage coverage;

    // Glyph pixels outside shown: pixels a glyph covers a quarter or more (fainter fringes pass
    // unseen).
    int PixelsCut() const;
};

class TextInkWatch {
public:
    explicit TextInkWatch(std::function<void(const TextInk&)> seen);
    ~TextInkWatch();
    TextInkWatch(const TextInkWatch&) = delete;
    TextInkWatch& operator=(const TextInkWatch&) = delete;

    // The watch of the calling thread; nullptr when none lives.
    static TextInkWatch* Current();
    // Every watch of the thread sees each text, the newest first.
    void Report(const TextInk& ink) const;

private:
    std::function<void(const TextInk&)> m_seen;
    TextInkWatch* m_outer;
};
