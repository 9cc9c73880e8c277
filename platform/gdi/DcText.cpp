// Text output and measurement of CDC.

#include "platform/gdi/Coverage.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/DcTextInk.h"
#include "platform/gdi/DeviceContext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Tab stops lie every eight average character widths.
constexpr int kTabStopChars = 8;
// Italic glyphs reach past their advance; masks get this much room on every side.
constexpr int kGlyphOverhang = 4;

// FreeType's metrics are in 1/64 pixels: an ascent this close above a whole pixel is that pixel.
constexpr qreal kMetricsUnit = 1.0 / 64;

// The cell's ascent holds the font's whole ascent: rounded down, the dots of capital umlauts of a
// top-aligned text (Liberation Sans Bold at 10 pixels reaches 9.05 above the baseline) fall above it.
int CellAscent(const QFont& font) {
    // Subtracting one metrics unit first keeps an ascent that sits only rounding noise above a
    // whole pixel on that pixel. For example, 9.01 becomes 8.994 and rounds up to 9, while 9.05
    // becomes 9.034 and rounds up to 10.
    return static_cast<int>(std::ceil(QFontMetricsF(font).ascent() - kMetricsUnit));
}

// Members initialise in declaration order. The font is built before the metrics made from it, and
// the ascent before the height that adds the descent to it, so reordering these fields breaks
// construction.
struct FontMetrics {
    explicit FontMetrics(const DeviceContextRecord& dc)
        : font(dc.state.font->QtFont()), metrics(font), ascent(CellAscent(font)),
          height(ascent + metrics.descent()) {}
    QFont font;
    QFontMetrics metrics;
    int ascent;
    int height;
};

// A negative count means the text runs to its terminator. The count is in bytes of UTF-8, not in
// characters, so a multibyte character yields fewer QChars than count.
QString TextOf(LPCTSTR text, int count) {
    if (!text)
        return QString();
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    return QString::fromUtf8(text, count);
}

// A piece of text placed in logical units: its baseline origin and the cell behind it.
struct PlacedText {
    QString text;
    // The baseline point the piece's glyphs are drawn from.
    QPoint origin;
    // Empty for every tab segment after a line's first, since the first segment's cell already
    // spans the whole line width.
    QRect cell;
    // Logical x range of an underlined prefix character; empty for none.
    int underlineLeft = 0;
    // Zero leaves the piece without an underline, as the draw step tests this width.
    int underlineWidth = 0;
};

// One line of DrawText: a slice of a paragraph, with the paragraph's prefixed character when it falls
// inside the slice.
struct TextLine {
    QString text;
    // Index of the underlined character within text, or -1 when the line has none.
    int underlined = -1;
    // Measured once the lines are final, unless breaking the lines measured it already; -1 until then.
    int width = -1;
};

// The layout keeps a reference to the FontMetrics, so the metrics must outlive it.
class TextLayout {
public:
    TextLayout(const FontMetrics& font, UINT format) : m_font(font), m_format(format) {
        // The std::max keeps tab stops at least eight pixels apart when the font reports a zero
        // average width, so the stop arithmetic never divides by zero. An average of 7 gives stops
        // every 56 pixels.
        m_tabWidth = kTabStopChars * std::max(1, font.metrics.averageCharWidth());
    }

    int Width(const QString& text) const {
        if (!(m_format & DT_EXPANDTABS))
            return m_font.metrics.horizontalAdvance(text);
        int x = 0;
        const auto segments = text.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (i > 0)
                x = (x / m_tabWidth + 1) * m_tabWidth;
            x += m_font.metrics.horizontalAdvance(segments[i]);
        }
        return x;
    }

    // The line's pieces at (x, top), one per tab-separated segment.
    void Place(const TextLine& line, int x, int top, std::vector<PlacedText>& out) const {
        const int baseline = top + m_font.ascent;
        const QRect cell(x, top, line.width, m_font.height);
        if (!(m_format & DT_EXPANDTABS)) {
            out.push_back(Piece(line.text, QPoint(x, baseline), cell, line.underlined, 0));
            return;
        }
        // position follows the pixel advance, as in Width, while offset counts characters into
        // line.text (segment length plus one for the tab), so Piece can locate the underlined
        // index in each segment.
        int position = 0, offset = 0;
        const auto segments = line.text.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (i > 0)
                position = (position / m_tabWidth + 1) * m_tabWidth;
            out.push_back(Piece(segments[i], QPoint(x + position, baseline), i == 0 ? cell : QRect(),
                                line.underlined, offset));
            position += m_font.metrics.horizontalAdvance(segments[i]);
            offset += static_cast<int>(segments[i].size()) + 1;
        }
    }

private:
    PlacedText Piece(const QString& text, QPoint origin, QRect cell, int underlined, int offset) const {
        PlacedText piece{text, origin, cell};
        // The underline index turns from line-relative to segment-relative. Underlined 5 in a
        // segment that starts at offset 4 gives index 1, which is only kept when it falls inside
        // this segment.
        const int index = underlined - offset;
        if (underlined >= 0 && index >= 0 && index < text.size()) {
            // The underline starts after the advance of the characters before it and is as wide as
            // the character's own advance.
            piece.underlineLeft = origin.x() + m_font.metrics.horizontalAdvance(text.left(index));
            piece.underlineWidth = m_font.metrics.horizontalAdvance(text.at(index));
        }
        return piece;
    }

    const FontMetrics& m_font;
    UINT m_format;
    int m_tabWidth;
};

// Removes prefix marks: "&&" stands for "&", and "&x" underlines x. Returns the last underlined index.
QString StripPrefixes(const QString& text, int* underlined) {
    // A trailing lone "&" has no character to mark and is kept as it stands. "a&bc" yields "abc"
    // with index 1, and "&&x" yields "&x" with no underline.
    QString out;
    *underlined = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text[i] != QLatin1Char('&'))
                *underlined = static_cast<int>(out.size());
        }
        out += text[i];
    }
    return out;
}

// Breaks a paragraph into lines no wider than width at blanks; a word wider than the line keeps a line
// of its own.
std::vector<TextLine> WrapParagraph(const QString& text, int underlined, int width,
                                    const TextLayout& layout) {
    std::vector<TextLine> lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    // The do-while makes an empty paragraph produce exactly one empty line, so blank lines still
    // take up height.
    do {
        // Most paragraphs fit whole: one measurement then, which is the line's width unless blanks end it.
        QString rest = text.mid(start);
        const int restWidth = layout.Width(rest);
        if (restWidth <= width) {
            // Trailing blanks change the width once chopped, so the measured width is kept only
            // when there were none, and otherwise left at -1 for DrawText to measure.
            const bool measured = !rest.endsWith(QLatin1Char(' '));
            while (rest.endsWith(QLatin1Char(' ')))
                rest.chop(1);
            // The rest runs to the paragraph's end, so any underline at or after start falls
            // inside this line.
            lines.push_back(TextLine{rest, underlined >= start ? static_cast<int>(underlined - start) : -1,
                                     measured ? restWidth : -1});
            break;
        }
        qsizetype end = -1;
        qsizetype next = start;
        // The loop extends end from blank to blank until the text up to the next blank no longer
        // fits. The first candidate is accepted unmeasured (end < 0), which gives a too-wide first
        // word a line of its own.
        while (true) {
            qsizetype blank = text.indexOf(QLatin1Char(' '), next);
            if (blank < 0)
                blank = length;
            if (end >= 0 && layout.Width(text.mid(start, blank - start)) > width)
                break;
            end = blank;
            if (blank >= length)
                break;
            next = blank + 1;
        }
        QString line = text.mid(start, end - start);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        // The underline belongs to this line only when it lies in [start, end); otherwise a later
        // line takes it.
        const int index = underlined >= start && underlined < end ? static_cast<int>(underlined - start) : -1;
        lines.push_back(TextLine{line, index});
        start = end;
        // The blanks at the break are skipped so the next line does not begin with them. This also
        // guarantees progress when end equals start at a leading blank.
        while (start < length && text[start] == QLatin1Char(' '))
            ++start;
    } while (start < length);
    return lines;
}

std::vector<TextLine> LayOutLines(const QString& text, UINT format, int width, const TextLayout& layout) {
    QString body = text;
    // Without DT_EXPANDTABS the tabs are dropped, not measured.
    if (!(format & DT_EXPANDTABS))
        body.remove(QLatin1Char('\t'));
    std::vector<QString> paragraphs;
    if (format & DT_SINGLELINE) {
        body.remove(QLatin1Char('\r'));
        body.remove(QLatin1Char('\n'));
        paragraphs.push_back(body);
    } else {
        // "\r\n" is replaced before lone "\r", so a CRLF pair becomes one break and not two. A
        // trailing newline leaves an empty last paragraph that adds a line.
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& paragraph : body.split(QLatin1Char('\n')))
            paragraphs.push_back(paragraph);
    }
    std::vector<TextLine> lines;
    for (const QString& paragraph : paragraphs) {
        int underlined = -1;
        // Prefixes are stripped per paragraph, so an "&" at the end of one line never pairs with
        // the next line's first character.
        const QString shown = (format & DT_NOPREFIX) ? paragraph : StripPrefixes(paragraph, &underlined);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            for (TextLine& line : WrapParagraph(shown, underlined, width, layout))
                lines.push_back(std::move(line));
        } else {
            lines.push_back(TextLine{shown, underlined});
        }
    }
    return lines;
}

void ElideLines(std::vector<TextLine>& lines, UINT format, int width, const FontMetrics& font,
                const TextLayout& layout) {
    const UINT ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    if (!ellipsis)
        return;
    // Only the path style elides in the middle; the end and word styles both elide on the right.
    const Qt::TextElideMode mode = (ellipsis & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
    for (TextLine& line : lines) {
        if (layout.Width(line.text) <= width)
            continue;
        // An elided line drops its underline, as its indices no longer match. Its width is reset
        // to -1 so DrawText measures the shortened text.
        line.text = font.metrics.elidedText(line.text, mode, width);
        line.underlined = -1;
        line.width = -1;
    }
}

QColor OpaqueColor(DWORD pixel) {
    // The alpha byte is forced to full, so a colour value whose top byte is zero still paints
    // opaque.
    return QColor(QRgb(pixel | 0xFF000000));
}

// The font's escapement (tenths of a degree) turns its text counter-clockwise about the reference
// point; the logical placement stays unturned, as extents are measured.
QTransform EscapementTurn(const DeviceContextRecord& dc, QPoint reference) {
    const LONG escapement = dc.state.font->font.lfEscapement;
    // Whole turns, including zero, leave the text unturned.
    if (escapement % 3600 == 0)
        return {};
    // The reference point moves to the origin, the text turns there and then moves back. The angle
    // is negated because Qt's positive rotation turns clockwise on a y-down device. An escapement
    // of 900 rotates by -90 degrees.
    return QTransform().translate(-reference.x(), -reference.y()) * QTransform().rotate(-escapement / 10.0) *
           QTransform().translate(reference.x(), reference.y());
}

// Renders the pieces whole, with room for glyphs that reach far past their cells, for the thread's watch.
void ReportWholeInk(const TextInkWatch& watch, const std::vector<PlacedText>& pieces, const QRegion& shown,
                    const QRectF& deviceExtent, const QTransform& toDevice,
                    const std::function<void(QPainter&)>& draw) {
    // The rendered area grows on every side by the overhang plus half the extent's height. The
    // coverage is rendered unclipped, while ink.shown carries the drawable area separately.
    const qreal room = kGlyphOverhang + deviceExtent.height() / 2;
    const QRect whole = deviceExtent.adjusted(-room, -room, room, room).toAlignedRect();
    TextInk ink;
    for (const PlacedText& piece : pieces)
        ink.text += piece.text;
    ink.shown = shown;
    const CoverageMask mask = CoverageMask::Render(whole, toDevice, true, draw);
    ink.bounds = mask.bounds;
    ink.coverage = mask.mask;
    watch.Report(ink);
}

// Draws placed text with the context's font, text colour and background mode, inside clip (logical)
// when given, turned by the font's escapement about reference.
void PaintText(DeviceContextRecord& dc, const FontMetrics& font, const std::vector<PlacedText>& pieces,
               const QRect* clip, QPoint reference) {
    const QTransform turn = EscapementTurn(dc, reference);
    // The escapement turn applies in logical units before the logical-to-device mapping.
    const QTransform toDevice = turn * dc.LogicalToDevice();
    // A turned cell or box covers the device area of its turned outline.
    const auto deviceArea = [&](const QRect& logical) {
        // An unturned rectangle maps to an aligned device rectangle. A turned one becomes the
        // polygon of its four mapped corners, so the region follows the slanted outline.
        return turn.isIdentity() ? QRegion(toDevice.mapRect(QRectF(logical)).toAlignedRect())
                                 : QRegion(toDevice.map(QPolygonF(QRectF(logical))).toPolygon());
    };
    QRegion area = dc.DrawableArea();
    if (clip)
        area &= deviceArea(*clip);
    QRect extent;
    for (const PlacedText& piece : pieces)
        extent |= piece.cell.isEmpty() ? QRect(piece.origin, QSize(1, 1)) : piece.cell;
    const DWORD textColor = dc.ResolveColor(dc.state.textColor);
    const DWORD background = dc.ResolveColor(dc.state.bkColor);
    const bool opaque = dc.state.bkMode == OPAQUE;
    // The underline is at least one pixel high when the font reports a thinner line.
    const int underlineHeight = std::max(1, font.metrics.lineWidth());
    const auto draw = [&](QPainter& painter, const QColor& color) {
        painter.setFont(font.font);
        painter.setPen(color);
        for (const PlacedText& piece : pieces) {
            painter.drawText(piece.origin, piece.text);
            if (piece.underlineWidth > 0)
                painter.fillRect(
                    QRect(piece.underlineLeft, piece.origin.y() + 1, piece.underlineWidth, underlineHeight),
                    color);
        }
    };
    // The watch is reported before the bounds test, so text lying wholly outside the drawable area
    // is still reported.
    if (const TextInkWatch* watch = TextInkWatch::Current())
        ReportWholeInk(*watch, pieces, area, toDevice.mapRect(QRectF(extent)), toDevice,
                       [&](QPainter& painter) { draw(painter, kCoverageInk); });
    // The device extent, widened by kGlyphOverhang on every side for glyphs that reach past their
    // cells, is passed with the area to DeviceBounds. An empty result means nothing is drawn.
    const QRect bounds =
        DeviceBounds(toDevice.mapRect(QRectF(extent))
                         .adjusted(-kGlyphOverhang, -kGlyphOverhang, kGlyphOverhang, kGlyphOverhang),
                     area);
    if (bounds.isEmpty())
        return;

    const auto paintThrough = [&](QPainter& painter) {
        // save and restore keep this clip and transform from staying on a painter that the context
        // owns.
        painter.save();
        painter.setClipRegion(area, Qt::IntersectClip);
        painter.setTransform(toDevice, true);
        // The background cells are filled before the text so that the glyphs land on top of them.
        if (opaque)
            for (const PlacedText& piece : pieces)
                painter.fillRect(piece.cell, OpaqueColor(background));
        draw(painter, OpaqueColor(textColor));
        painter.restore();
    };
    // A context that draws through its own painter takes the painter path and never touches pixels
    // directly.
    if (dc.target == DeviceContextRecord::Target::Painter) {
        paintThrough(*dc.painter);
        return;
    }

    const Surface surface = dc.TargetSurface();
    if (!surface.IsValid())
        return;
    // Top-down 32-bit pixels are an image the painter draws on directly, as it blends text the same way
    // the mask below does.
    if (surface.bytesPerPixel == 4 && !surface.bottomUp) {
        // The QImage wraps the surface's pixel buffer, so painting writes straight into the
        // surface.
        QImage direct(surface.bits, surface.width, surface.height, surface.stride, QImage::Format_RGB32);
        QPainter painter(&direct);
        paintThrough(painter);
        return;
    }
    // Opaque cells are written pixel by pixel inside the drawable area before the glyph mask
    // blends over them.
    if (opaque) {
        QRegion cells;
        for (const PlacedText& piece : pieces)
            cells |= deviceArea(piece.cell);
        for (const QRect& r : cells.intersected(area))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    surface.Put(x, y, background);
    }
    const CoverageMask glyphs =
        CoverageMask::Render(bounds, toDevice, true, [&](QPainter& painter) { draw(painter, kCoverageInk); });
    ApplyMask(surface, area, glyphs, [textColor](int, int, BYTE coverage, DWORD& pixel) {
        DWORD blended = 0;
        // Only the three low bytes (blue, green and red in a 32-bit value) are blended, and the
        // top byte of the result stays zero.
        for (int shift = 0; shift <= 16; shift += 8) {
            const int d = (pixel >> shift) & 0xFF, c = (textColor >> shift) & 0xFF;
            // Adding ±127 before the division by 255 makes the truncation toward zero round to
            // nearest instead. From 0 toward 255 at coverage 128 gives 32767/255 = 128. From 255
            // toward 0 gives 255 - 128 = 127.
            blended |= static_cast<DWORD>(d + ((c - d) * coverage + (c > d ? 127 : -127)) / 255) << shift;
        }
        pixel = blended;
        return true;
    });
}

} // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    if (!text)
        return FALSE;
    // A negative count is replaced by the byte length, as ExtTextOut needs an explicit count.
    const UINT bytes = static_cast<UINT>(count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
    return ExtTextOut(x, y, 0, nullptr, text, bytes, nullptr);
}

UINT CDC::SetTextAlign(UINT flags) {
    // Returns the previous alignment, or 0 when there is no context.
    return m_hDC ? std::exchange(m_hDC->state.textAlign, flags) : 0;
}

UINT CDC::GetTextAlign() const {
    return m_hDC ? m_hDC->state.textAlign : 0;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* dx) {
    if (!m_hDC || !text)
        return FALSE;
    const FontMetrics font(*m_hDC);
    const QString shown = TextOf(text, static_cast<int>(count));
    if (rect && (options & ETO_OPAQUE))
        FillSolidRect(rect, m_hDC->state.bkColor);
    const UINT align = m_hDC->state.textAlign;
    if (align & TA_UPDATECP)
        x = m_hDC->state.position.x, y = m_hDC->state.position.y;
    // Each character at its own advance when dx gives them, else the whole text as one piece.
    std::vector<int> advances;
    int width = 0;
    if (dx) {
        for (int i = 0; i < shown.size(); ++i)
            advances.push_back(i < static_cast<int>(count) ? dx[i] : 0), width += advances.back();
    } else {
        width = font.metrics.horizontalAdvance(shown);
    }
    const UINT horizontal = align & TA_CENTER;
    // TA_CENTER is the mask and also shares TA_RIGHT's bit, so the center case is tested first.
    const int left = horizontal == TA_CENTER ? x - width / 2 : horizontal == TA_RIGHT ? x - width : x;
    const UINT vertical = align & TA_BASELINE;
    // TA_BASELINE likewise contains TA_BOTTOM's bit. With y=100, ascent 10 and height 13, the
    // baseline is 100 for baseline alignment, 97 for bottom and 110 for top.
    const int baseline = vertical == TA_BASELINE ? y
                         : vertical == TA_BOTTOM ? y - (font.height - font.ascent)
                                                 : y + font.ascent;
    const int top = baseline - font.ascent;
    std::vector<PlacedText> pieces;
    if (dx) {
        int at = left;
        for (int i = 0; i < shown.size(); ++i) {
            pieces.push_back(
                PlacedText{shown.mid(i, 1), QPoint(at, baseline), QRect(at, top, advances[i], font.height)});
            at += advances[i];
        }
    } else {
        pieces.push_back(PlacedText{shown, QPoint(left, baseline), QRect(left, top, width, font.height)});
    }
    const QRect clip =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) : QRect();
    PaintText(*m_hDC, font, pieces, rect && (options & ETO_CLIPPED) ? &clip : nullptr, QPoint(x, y));
    // Only x advances. Right-aligned text moves the position to its left edge, and other
    // alignments move it past the right edge.
    if (align & TA_UPDATECP)
        m_hDC->state.position.x = horizontal == TA_RIGHT ? x - width : x + width;
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    if (!m_hDC || !text || !rect)
        return 0;
    const QString shown = TextOf(text, count);
    // An empty text is an empty block: no line height, nothing drawn.
    if (shown.isEmpty()) {
        if (format & DT_CALCRECT)
            rect->right = rect->left, rect->bottom = rect->top;
        return 0;
    }
    const FontMetrics font(*m_hDC);
    const TextLayout layout(font, format);
    const int width = rect->right - rect->left;
    std::vector<TextLine> lines = LayOutLines(shown, format, width, layout);
    ElideLines(lines, format, width, font, layout);
    int widest = 0;
    // Lines left at -1 by wrapping or elision are measured here, once they are final.
    for (TextLine& line : lines) {
        if (line.width < 0)
            line.width = layout.Width(line.text);
        widest = std::max(widest, line.width);
    }
    const int height = static_cast<int>(lines.size()) * font.height;
    if (format & DT_CALCRECT) {
        // DT_CALCRECT keeps left and top, resizes the rectangle to the widest line and the total
        // height, returns that height and draws nothing.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Vertical placement applies only to single-line text. A 30-pixel-high box with 13 pixels of
    // text starts the text 8 pixels down when centred.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - height) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - height;
    }
    std::vector<PlacedText> pieces;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineWidth = lines[i].width;
        int x = rect->left;
        // DT_CENTER is tested before DT_RIGHT, so centring wins when both are set.
        if (format & DT_CENTER)
            x = rect->left + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lineWidth;
        layout.Place(lines[i], x, top + static_cast<int>(i) * font.height, pieces);
    }
    const QRect box = RectFromCorners(rect->left, rect->top, rect->right, rect->bottom);
    PaintText(*m_hDC, font, pieces, (format & DT_NOCLIP) ? nullptr : &box, QPoint(rect->left, rect->top));
    // The result counts from the rectangle's top to the text's bottom, including any vertical
    // offset: 8 + 13 = 21 in the centred example.
    return top - rect->top + height;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    if (!m_hDC || !text)
        return CSize();
    const FontMetrics font(*m_hDC);
    // The height uses the same rounded-up ascent as drawing, so extents match the cells that text
    // fills. Tabs are measured by the font, not expanded.
    return CSize(font.metrics.horizontalAdvance(TextOf(text, count)), font.height);
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    if (!m_hDC || !metrics)
        return FALSE;
    const FontMetrics font(*m_hDC);
    const LOGFONT& logFont = m_hDC->state.font->font;
    *metrics = TEXTMETRIC{};
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.height - font.ascent;
    metrics->tmHeight = font.height;
    // Internal leading is whatever the cell height exceeds the font's pixel size by, never below
    // zero.
    metrics->tmInternalLeading = std::max(0, font.height - font.font.pixelSize());
    metrics->tmExternalLeading = std::max(0, font.metrics.leading());
    metrics->tmAveCharWidth = font.metrics.averageCharWidth();
    metrics->tmMaxCharWidth = font.metrics.maxWidth();
    metrics->tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    // Both aspect values take the vertical resolution.
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = logFont.lfItalic;
    metrics->tmUnderlined = logFont.lfUnderline;
    metrics->tmStruckOut = logFont.lfStrikeOut;
    // Outline fonts; the low "fixed pitch" bit is set for proportional fonts, as the system reports it.
    constexpr BYTE kVectorTrueTypeVariable = 0x07;
    // The family bits in the upper nibble are taken from the logical font, while the low bits are
    // always replaced by the constant above.
    metrics->tmPitchAndFamily =
        static_cast<BYTE>((logFont.lfPitchAndFamily & 0xF0) | kVectorTrueTypeVariable);
    metrics->tmCharSet = logFont.lfCharSet;
    return TRUE;
}
