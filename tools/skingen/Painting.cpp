/*
 * Painting helpers that draw text, button faces, wells, gradients and blurred shadows with a
 * QPainter. They also check text and marks against a per-thread button region. While a TextArea
 * lives, it stores that region, widened by a one-pixel rim, in a thread-local path. Text and Mark
 * read that path and throw std::runtime_error when ink leaves it, and Text also throws when glyphs
 * leave their box. EngravedText and SectionCaption draw through Text, so their labels get the same
 * checks. RaisedFace and Well build on FillVertical, Shadow and clipped strokes, and wrap their
 * work in save/restore so the caller's pen, brush and clip are kept.
 */
#include "tools/skingen/Painting.h"

#include "tools/skingen/Palette.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace SkinGen::Paint {

QFont Font(double pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

// Antialiasing may lay a faint edge this far beyond a glyph's outline.
constexpr double kInkTolerance = 0.5;

// The window region of the button being drawn, in device coordinates; empty while none is.
thread_local QPainterPath t_textArea;

// The outlines of the text as drawText places it in the box.
QPainterPath Ink(const QFont& font, const QRectF& box, const QString& text, int align) {
    const QFontMetricsF metrics(font);
    const QRectF lines = metrics.boundingRect(box, align, text);
    QPainterPath ink;
    double baseline = lines.top() + metrics.ascent();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const double width = metrics.horizontalAdvance(line);
        double x = lines.left();
        if (align & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        else if (align & Qt::AlignRight)
            x = box.right() - width;
        ink.addText(QPointF(x, baseline), font, line);
        baseline += metrics.lineSpacing();
    }
    return ink;
}

} // namespace

void Text(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const QColor& color,
          int align, bool bold) {
    const QFont font = Font(pixelSize, bold);
    // Wrapped texts are laid out by Qt line by line; their fit is the wrapped block's.
    const bool wrapped = (align & Qt::TextWordWrap) != 0;
    // Wrapped text gets an empty glyph path, because Qt's wrapping is not rebuilt here; its fit is
    // judged by the wrapped block's bounding rect alone.
    const QPainterPath glyphs = wrapped ? QPainterPath() : Ink(font, box, text, align);
    const QRectF ink = wrapped ? QFontMetricsF(font).boundingRect(box, align, text) : glyphs.boundingRect();
    // The box is grown by kInkTolerance on each side, so antialiased fringe counts as fitting. A
    // box at (10, 10), 40 x 12, accepts ink from x 9.5 to 50.5 and y 9.5 to 22.5.
    const bool inBox =
        box.adjusted(-kInkTolerance, -kInkTolerance, kInkTolerance, kInkTolerance).contains(ink);
    // The glyphs are mapped through the painter's transform because t_textArea is in device
    // coordinates, and the region test runs only while a TextArea lives. The message gets the
    // region suffix only when the box test passed, which tells the two failures apart.
    if (!inBox || (!t_textArea.isEmpty() && !t_textArea.contains(painter.transform().map(glyphs)))) {
        throw std::runtime_error(
            QStringLiteral("the text \"%1\" at %2 px needs (%3, %4) %5 x %6; its box is (%7, "
                           "%8) %9 x %10%11")
                .arg(text)
                .arg(pixelSize)
                .arg(ink.left())
                .arg(ink.top())
                .arg(ink.width())
                .arg(ink.height())
                .arg(box.left())
                .arg(box.top())
                .arg(box.width())
                .arg(box.height())
                .arg(inBox ? QStringLiteral(", the button's region cuts it") : QString())
                .toStdString());
    }
    // Saving and restoring keeps this font and pen from leaking into the caller's later drawing.
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, align, text);
    painter.restore();
}

// Without a TextArea the mark is simply drawn. With one, draw first paints a transparent ARGB copy
// of the device, using the same transform and render hints. Every pixel with alpha 64 or more must
// then have its centre inside the region. Because draw runs twice, the check holds for the real
// drawing only if draw paints the same both times.
void Mark(QPainter& painter, const QString& what, const std::function<void(QPainter&)>& draw) {
    if (!t_textArea.isEmpty()) {
        // The mark alone, on a clear copy of the device, as the painter would place it.
        QImage alone(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32);
        alone.fill(Qt::transparent);
        QPainter trial(&alone);
        trial.setRenderHints(painter.renderHints());
        trial.setTransform(painter.transform());
        draw(trial);
        trial.end();
        constexpr int kSeenAlpha = 64;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                // Pixels fainter than kSeenAlpha (64 of 255) are ignored, so light antialiased
                // fringe may spill out. Each tested point is the pixel's centre, x + 0.5 and y +
                // 0.5.
                if (qAlpha(alone.pixel(x, y)) >= kSeenAlpha &&
                    !t_textArea.contains(QPointF(x + 0.5, y + 0.5)))
                    throw std::runtime_error(
                        QStringLiteral("the mark \"%1\" reaches out of the button's region at (%2, %3)")
                            .arg(what)
                            .arg(x)
                            .arg(y)
                            .toStdString());
            }
        }
    }
    // Reached only when no TextArea is active or every visible pixel passed; a throw above leaves
    // the real device untouched.
    draw(painter);
}

// A stroke of width 2 * kInkTolerance = 1 straddles the outline. Uniting it with area widens the
// region by half a pixel all round, the same tolerance Text gives its box. A single path holds the
// region, so an inner TextArea replaces the outer one, and its destructor leaves no region at all.
TextArea::TextArea(const QPainterPath& area) {
    QPainterPathStroker rim;
    rim.setWidth(2 * kInkTolerance);
    t_textArea = area.united(rim.createStroke(area));
}

TextArea::~TextArea() {
    t_textArea = QPainterPath();
}

void EngravedText(QPainter& painter, const QRectF& box, const QString& text, double pixelSize,
                  const QColor& color, int align, bool bold) {
    // The light copy, kEdgeLight at alpha 170, is drawn first and one pixel lower, so the real ink
    // lands on top of it. Both copies go through Text, so the lowered box must also hold the
    // glyphs.
    QColor rim = Palette::kEdgeLight;
    rim.setAlpha(170);
    Text(painter, box.translated(0, 1), text, pixelSize, rim, align, bold);
    Text(painter, box, text, pixelSize, color, align, bold);
}

void FillVertical(QPainter& painter, const QPainterPath& path, const QColor& top, const QColor& bottom) {
    // The gradient runs from the path's bounding top to its bounding bottom, so the two colours
    // reach exactly the path's upper and lower extremes wherever it sits.
    const QRectF bounds = path.boundingRect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillPath(path, gradient);
}

void FillVertical(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& bottom) {
    QPainterPath path;
    path.addRect(rect);
    FillVertical(painter, path, top, bottom);
}

namespace {

// One horizontal and one vertical box pass over a premultiplied image, with running sums.
void BoxBlur(QImage& image, int radius) {
    const int width = image.width();
    const int height = image.height();
    // Each row or column is copied into line first, so every read sees unblurred values while
    // results are written back in place. step is 1 for rows and stride for columns.
    auto pass = [radius](QRgb* first, int length, int step) {
        std::vector<QRgb> line(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            line[static_cast<size_t>(i)] = first[static_cast<ptrdiff_t>(i) * step];
        }
        // sums hold the alpha, red, green and blue totals over the window [i - radius, i +
        // radius]. Samples beyond either end add nothing, but the divisor stays span, so edges
        // fade toward transparent. With radius 2 the span is 5, and at i = 0 only indices 0 to 2
        // are summed, then divided by 5.
        int sums[4] = {0, 0, 0, 0};
        auto add = [&](int index, int sign) {
            if (index < 0 || index >= length) {
                return;
            }
            const QRgb c = line[static_cast<size_t>(index)];
            sums[0] += sign * qAlpha(c);
            sums[1] += sign * qRed(c);
            sums[2] += sign * qGreen(c);
            sums[3] += sign * qBlue(c);
        };
        // Priming with indices 0 to radius - 1 means the first loop step, which adds index radius,
        // completes the window for i = 0.
        for (int k = 0; k < radius; ++k) {
            add(k, 1);
        }
        const int span = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            add(i - radius - 1, -1);
            // Because the pixels are premultiplied, every colour sum stays at or below the alpha
            // sum, so the truncated averages remain valid premultiplied values.
            first[static_cast<ptrdiff_t>(i) * step] =
                qRgba(sums[1] / span, sums[2] / span, sums[3] / span, sums[0] / span);
        }
    };
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    // Rows may be padded, so the pixel stride comes from bytesPerLine; dividing by 4 counts 32-bit
    // pixels.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    for (int y = 0; y < height; ++y) {
        pass(pixels + static_cast<ptrdiff_t>(y) * stride, width, 1);
    }
    for (int x = 0; x < width; ++x) {
        pass(pixels + x, height, stride);
    }
}

} // namespace

void Shadow(QPainter& painter, const QPainterPath& path, QPointF offset, double blur, int alpha) {
    // The padding of 2 * ceil(blur) + 2 pixels gives the blur room to spread past the path; blur 4
    // gives a margin of 10.
    const int margin = static_cast<int>(std::ceil(blur)) * 2 + 2;
    const QRect bounds = path.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage shadow(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        // The translation puts the padded bounds' top-left at the image origin, so the path lands
        // inside the margin.
        p.translate(-bounds.topLeft());
        p.fillPath(path, QColor(0x1A, 0x20, 0x18, alpha));
    }
    // Two box passes of radius max(1, round(blur / 2)) soften the edge further than one pass
    // would. Blur 4 gives radius 2 (span 5); blur 1.5 still gets radius 1.
    const int radius = std::max(1, static_cast<int>(std::lround(blur / 2.0)));
    for (int i = 0; i < 2; ++i) {
        BoxBlur(shadow, radius);
    }
    // The image goes back at its bounds plus offset and passes through the painter's current clip
    // and transform, which Well and RaisedFace use for inner shadows.
    painter.drawImage(QPointF(bounds.topLeft()) + offset, shadow);
}

void Well(QPainter& painter, const QPainterPath& path, const QColor& fill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill);
    // With the clip set to the well, only the part of the outside shadow cast inward shows.
    painter.setClipPath(path);
    // The shadow of the rim falls on the upper part of the well.
    QPainterPath outside;
    // The outside region is the path's bounds padded by 20 minus the path itself. Moved 1.5 down,
    // its shadow spills into the well mostly along the upper edge.
    outside.addRect(path.boundingRect().adjusted(-20, -20, 20, 20));
    outside = outside.subtracted(path);
    Shadow(painter, outside, QPointF(0, 1.5), 4.0, 110);
    // Clipping is dropped so the lowered light rim can show just below the well's lower edge. The
    // dark outline is drawn over it.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    QColor rim = Palette::kEdgeLight;
    rim.setAlpha(200);
    painter.setPen(QPen(rim, 1.0));
    painter.drawPath(path.translated(0, 1));
    QColor edge = Palette::kEdgeDark;
    edge.setAlpha(180);
    painter.setPen(QPen(edge, 1.0));
    painter.drawPath(path);
    painter.restore();
}

void RaisedFace(QPainter& painter, const QPainterPath& path, const Face& face) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor top = Palette::kFaceTop;
    QColor bottom = Palette::kFaceBottom;
    QColor border = Palette::kFaceBorder;
    // State priority: checked overrides pressed, which overrides disabled, which overrides hover.
    // A checked face that is also hovered gets a top 8 percent lighter.
    if (face.checked) {
        top = face.hover ? Palette::kAccentLight.lighter(108) : Palette::kAccentLight;
        bottom = Palette::kAccent;
        border = Palette::kAccentDark;
    } else if (face.pressed) {
        top = Palette::kFacePressedTop;
        bottom = Palette::kFacePressedBottom;
        border = Palette::kFaceBorder.darker(115);
    } else if (face.disabled) {
        top = Palette::kConsoleTop;
        bottom = Palette::kConsoleBottom;
        border = Palette::kInkMuted;
    } else if (face.hover) {
        top = QColor(0xFF, 0xFF, 0xFF);
        bottom = Palette::kAccentPale;
        border = Palette::kAccent;
    }
    // Only resting, hovered or checked faces cast a drop shadow; a pressed or disabled face lies
    // flat.
    if (!face.pressed && !face.disabled) {
        Shadow(painter, path, QPointF(0, 1.0), 2.0, 70);
    }
    FillVertical(painter, path, top, bottom);
    if (face.pressed) {
        painter.save();
        painter.setClipPath(path);
        // A pressed face shows an inner shadow: the padded bounds minus the face, shadowed one
        // pixel down and clipped to the face.
        QPainterPath outside;
        outside.addRect(path.boundingRect().adjusted(-10, -10, 10, 10));
        Shadow(painter, outside.subtracted(path), QPointF(0, 1.0), 3.0, 120);
        painter.restore();
    } else if (!face.disabled) {
        // A light rim along the upper inside of the face.
        painter.save();
        // Clipped to the face, the outline moved one pixel down leaves a light line just inside
        // its upper edge.
        painter.setClipPath(path);
        QColor rim = Palette::kEdgeLight;
        rim.setAlpha(face.checked ? 110 : 230);
        painter.setPen(QPen(rim, 1.0));
        painter.drawPath(path.translated(0, 1));
        painter.restore();
    }
    // The border is thickened to 1.4 only for a hovered face that is not checked.
    painter.setPen(QPen(border, face.hover && !face.checked ? 1.4 : 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QColor Ink(const Face& face) {
    // Disabled is tested first here, while RaisedFace tests checked first, so a face both checked
    // and disabled gets muted ink on a checked body.
    if (face.disabled) {
        return Palette::kInkMuted;
    }
    if (face.checked) {
        return QColor(0xFF, 0xFF, 0xFF);
    }
    if (face.pressed) {
        return Palette::kAccentDark;
    }
    if (face.hover) {
        return Palette::kAccent;
    }
    return Palette::kInk;
}

void SectionCaption(QPainter& p, const QRectF& box, const QString& text) {
    EngravedText(p, box, text, 9, Palette::kCaption, Qt::AlignLeft | Qt::AlignVCenter);
    // The width is measured with Font(9) at its default bold, the same font EngravedText uses, so
    // the rule starts 6 px past the text's end.
    const double textWidth = QFontMetricsF(Font(9)).horizontalAdvance(text);
    // Flooring the centre and adding 0.5 puts the aliased one-pixel line on a single row; a centre
    // y of 20.7 gives 20.5.
    const double y = std::floor(box.center().y()) + 0.5;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Palette::kSeparator, 1.0));
    p.drawLine(QPointF(box.left() + textWidth + 6, y), QPointF(box.right(), y));
    p.setPen(QPen(Palette::kEdgeLight, 1.0));
    // A light line one row below the dark one makes the rule look engraved, like the caption.
    p.drawLine(QPointF(box.left() + textWidth + 6, y + 1), QPointF(box.right(), y + 1));
    p.restore();
}

QPainterPath Rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    // The rect is used as given; lines come out sharp only when callers pass coordinates ending in
    // .5.
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace SkinGen::Paint
