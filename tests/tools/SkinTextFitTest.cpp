// The skin generator refuses a text that does not fit: glyphs out of the text's box, or out of the window
// region of the button being drawn (the dots of a capital umlaut, descenders, a turned label on a curve);
// so does a mark whose ink reaches out of that region.

#include "tests/support/GuiApplication.h"
#include "tools/skingen/Painting.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

QPainterPath Pill(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, 4, 4);
    return path;
}

// Each case paints one text into a throwaway image and only checks whether Paint::Text throws
// std::runtime_error; fits says which outcome is expected. Worked case: "turned into the region"
// uses the box -40..40 by -7..7. After translate(40, 55) and rotate(-90) it stands 14 wide and 80
// tall, at x 33..47 and y 15..95. That lies inside the region strip x 30..50, y 0..110. Unturned,
// the same box sits around the origin and lies outside the strip.
TEST(SkinTextFit, TextsOutOfTheirBoxOrTheButtonsRegionFailTheGenerator) {
    EnsureGuiApplication();
    struct Case {
        const char* name;
        QRectF box;
        const char* text;
        double size;
        std::optional<QRectF> region;
        // Only a non-zero turn moves the painter, so the unturned cases draw at the image's own
        // coordinates.
        double turn; // degrees
        bool fits;
        // Defaults to centred, so the cases that don't name an alignment still build with
        // aggregate initialisation.
        int align = Qt::AlignCenter;
    } cases[] = {
        {"room to spare", {0, 0, 120, 20}, "Über Vellumcraft", 11, {}, 0, true},
        {"umlaut dots above a low box", {0, 0, 120, 8}, "Über Vellumcraft", 11, {}, 0, false},
        {"descenders below a low box", {0, 0, 120, 8}, "gjpqy", 11, {}, 0, false},
        {"too narrow", {0, 0, 40, 20}, "Rückgängig", 11, {}, 0, false},
        {"right-aligned, whole",
         {0, 0, 90, 20},
         "Druckskalierung",
         11,
         {},
         0,
         true,
         Qt::AlignRight | Qt::AlignVCenter},
        {"right-aligned, too narrow", {0, 0, 60, 20}, "Druckskalierung", 11, {}, 0, false, Qt::AlignRight},
        {"in a pill that holds it", {0, 0, 110, 16}, "Über Vellumcraft", 11, QRectF(0, 0, 110, 16), 0, true},
        {"dots cut by a pill lower than its box",
         {0, 0, 110, 16},
         "Über Vellumcraft",
         11,
         QRectF(0, 4, 110, 12),
         0,
         false},
        {"turned out of the region", {-40, -7, 80, 14}, "Abbrechen", 11, QRectF(30, 0, 20, 110), 0, false},
        {"turned into the region", {-40, -7, 80, 14}, "Abbrechen", 11, QRectF(30, 0, 20, 110), -90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image and painter per case, so a transform set by one case never carries into
        // the next.
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        if (c.turn != 0) {
            painter.translate(40, 55);
            painter.rotate(c.turn);
        }
        // Cases without a region build no TextArea, so only the text's box limits them; those with
        // one wrap it in the same rounded rect that Pill makes.
        std::optional<SkinGen::Paint::TextArea> area;
        if (c.region)
            area.emplace(Pill(*c.region));
        // Wrapped in a lambda so that EXPECT_NO_THROW and EXPECT_THROW can each evaluate the call
        // as one expression.
        const auto paint = [&] {
            SkinGen::Paint::Text(painter, c.box, QString::fromUtf8(c.text), c.size, Qt::black, c.align);
        };
        if (c.fits)
            EXPECT_NO_THROW(paint());
        else
            EXPECT_THROW(paint(), std::runtime_error);
    }
}

// The disc is the circle inscribed in the 20 by 20 image. A tick from 4 to 16 has its farthest
// corner at (4, 4), sqrt(72) ≈ 8.5 from the centre (10, 10), so it lies within the radius of 10. A
// tick filling the square reaches its corners at about 14.1 and must throw.
TEST(SkinTextFit, MarksOutOfTheButtonsRegionFailTheGenerator) {
    EnsureGuiApplication();
    struct Case {
        const char* name;
        QRectF tick;
        bool fits;
    } cases[] = {
        {"inside the disc", {4, 4, 12, 12}, true},
        {"as large as the disc's square", {0, 0, 20, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(20, 20, QImage::Format_RGB32);
        QPainter painter(&image);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, 20, 20));
        // The area is built from the disc before Mark runs and outlives the paint lambda, so every
        // call in the case sees it.
        const SkinGen::Paint::TextArea area(disc);
        const auto paint = [&] {
            SkinGen::Paint::Mark(painter, QStringLiteral("Haken"),
                                 [&](QPainter& p) { p.fillRect(c.tick, Qt::white); });
        };
        if (c.fits)
            EXPECT_NO_THROW(paint());
        else
            EXPECT_THROW(paint(), std::runtime_error);
    }
}

} // namespace
