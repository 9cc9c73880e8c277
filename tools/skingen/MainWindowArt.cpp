// The main window: the 800 by 600 background, the knob with its nine labels and the round "Print"
// button in its middle, the mode buttons, the tool strip along the top and the caption buttons.

#include "tools/skingen/Glyphs.h"
#include "tools/skingen/Outline.h"
#include "tools/skingen/Painting.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinModel.h"

#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

namespace SkinGen {

namespace {

// The knob outline is a circle around this centre; the "Print" disc sits in its hole.
const QPointF kKnobCentre(108.0, 111.0);
// The knob circle's radius. The face is filled at 70.4, the rim is stroked at 69 and 70.1, and the
// bezel well reaches 75. The knob's outline Span(37, 40, 179, 182) spans 142 = 2 × 71 on each axis
// around (108, 111).
constexpr double kKnobRadius = 71.0;
// Top-left of the "Print" button in window coordinates. Its disc centre is 62 + 48.5 = 110.5 on
// each axis, a few tenths off kKnobCentre, and PaintKnob's socket is drawn around that point.
const QPoint kPrintPosition(62, 62);
// Bounds of the "Print" disc in the button's own coordinates. They are used for its painted disc,
// for its 177-point outline, and for the hole cut into the knob.
const QRect kPrintBounds = Span(0, 0, 97, 97);
// The picture area. PaintCanvasFrame sets a well 3 pixels outside its left and top edges and 4
// outside its right and bottom.
const QRect kCanvas = Span(197, 40, 766, 474);
// Right edge of the left column. The column separator is drawn at x 191.5 so its 1-pixel pen lands
// on one pixel column.
constexpr int kConsoleRight = 191;
// Height of the top bar. The strip tools sit at y 3 with heights of 22 or 23, so they end at 25 or
// 26, inside the bar.
constexpr int kTopBarBottom = 32;

// Where a label puts its picture, if it has one.
enum class LabelLayout { TextOnly, GlyphAbove, GlyphLeft };

// One button around the knob. It carries the names passed to MakeButton, where it sits in the
// window, the outline that is both its region and its painted pill, a separate hit outline, and
// how PaintLabel arranges text and glyph.
struct KnobLabel {
    // Passed to MakeButton as the button's table name.
    const char* table;
    // Stem for the label's own state names via PushStates; MainWindowSkin also builds the knob's
    // state names as "KNOB" + base + "U".
    const char* base;
    // UTF-8 text, converted with QString::fromUtf8 when painted.
    const char* text;
    // Window position of the outline's origin; PointerAngle adds the outline's bounds centre to
    // it.
    QPoint position;
    // Its bounds, inset half a pixel, give PaintLabel's pill and every text and glyph box inside
    // it.
    Outline shape;
    // Given to MakeButton apart from shape; only "Laden" passes a different outline here (its
    // rounded box starts at x 2, not 1).
    Outline hit;
    // Point size for the text. In GlyphAbove layout it also decides how much height is left for
    // the glyph.
    double textSize;
    LabelLayout layout = LabelLayout::TextOnly;
    Glyph glyph = Glyph::Info;
    // What the text box of a text-only label takes off the top of its pill; -1 grows the box upwards and
    // so sets the text half a pixel above the pill's middle.
    double textTopInset = -1;
};

// Fills every field but textTopInset, which keeps its default of -1; a caller that needs another
// inset sets it on the result, as the About button does.
KnobLabel Label(const char* table, const char* base, const char* text, QPoint position, Outline shape,
                Outline hit, double textSize, LabelLayout layout = LabelLayout::TextOnly,
                Glyph glyph = Glyph::Info) {
    // The outlines arrive by value, so moving them into the aggregate avoids a second copy.
    return {table, base, text, position, std::move(shape), std::move(hit), textSize, layout, glyph};
}

// The nine labels around the knob, in knob position order.
std::vector<KnobLabel> KnobLabels() {
    // The three small labels to the left of the knob use plain rectangular outlines. The rest use
    // rounded ones, shared by shape and hit except for "Laden".
    const Outline scanner{{2, 1}, {41, 1}, {41, 9}, {1, 9}, {1, 1}};
    const Outline camera{{2, 1}, {38, 1}, {38, 9}, {1, 9}, {1, 1}};
    const Outline disk{{1, 1}, {28, 1}, {28, 10}, {1, 10}, {1, 1}};
    const Outline laden = RoundedOutline(Span(1, 1, 38, 29), 5, 25);
    const Outline speichern = RoundedOutline(Span(1, 1, 52, 21), 5, 21);
    const Outline album = RoundedOutline(Span(1, 5, 44, 19), 5, 28);
    const Outline effekte = RoundedOutline(Span(1, 2, 45, 14), 5, 18);
    const Outline einstellungen = RoundedOutline(Span(1, 1, 82, 15), 5, 19);
    const Outline drucken = RoundedOutline(Span(1, 2, 49, 27), 5, 22);
    using enum LabelLayout;
    // The three labels above the knob lie above it; their shapes stop short of its rim.
    return {
        Label("MainLaden", "LADEN", "Laden", QPoint(94, 10), laden, RoundedOutline(Span(2, 1, 38, 29), 5, 25),
              10, GlyphAbove, Glyph::Folder),
        Label("MainSpeichern", "SPEICHERN", "Speichern", QPoint(42, 17), speichern, speichern, 10),
        Label("MainAlbum", "ALBUM", "Album", QPoint(23, 34), album, album, 10),
        Label("MainScanner", "SCANNER", "Scanner", QPoint(3, 80), scanner, scanner, 9),
        Label("MainCamera", "CAMERA", "Kamera", QPoint(2, 92), camera, camera, 9),
        Label("MainDisk", "DISK", "Datei", QPoint(11, 104), disk, disk, 9),
        Label("MainEffekte", "EFFEKTE", "Effekte", QPoint(1, 145), effekte, effekte, 10),
        Label("MainEinstellungen", "EINSTELLUNGEN", "Einstellungen", QPoint(2, 178), einstellungen,
              einstellungen, 9.5, GlyphLeft, Glyph::Gear),
        Label("MainDrucken", "DRUCKEN", "Drucken", QPoint(84, 181), drucken, drucken, 9.5, GlyphAbove,
              Glyph::Printer),
    };
}

// The direction (radians, screen orientation) in which the knob points at a label.
double PointerAngle(const KnobLabel& label) {
    // Uses the centre of the label's outline bounds in window coordinates. For "Drucken" at (84,
    // 181) that centre lies about 84 pixels below kKnobCentre at nearly the same x, so atan2 gives
    // close to π/2, straight down because screen y grows downwards.
    const QRect bounds = Bounds(label.shape);
    const QPointF centre = QPointF(label.position) + QRectF(bounds).center();
    return std::atan2(centre.y() - kKnobCentre.y(), centre.x() - kKnobCentre.x());
}

// Converts a polar angle and radius around the knob centre into a window point, using the same
// screen orientation as PointerAngle.
QPointF OnKnob(double angle, double radius) {
    return kKnobCentre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
}

// The knob face; position 0 draws it pointing nowhere (the background under the knob).
void PaintKnob(QPainter& p, int position) {
    // Rebuilt on every call; only the labels' angles are used here.
    const std::vector<KnobLabel> labels = KnobLabels();
    QPainterPath disc;
    // Filled slightly inside the radius so the two rim strokes drawn later cover its edge.
    disc.addEllipse(kKnobCentre, kKnobRadius - 0.6, kKnobRadius - 0.6);
    // The gradient runs from upper left to lower right, so the face reads as lit from the top
    // left.
    QLinearGradient face(kKnobCentre + QPointF(-55, -60), kKnobCentre + QPointF(50, 62));
    face.setColorAt(0.0, QColor(0xFC, 0xFC, 0xF8));
    face.setColorAt(0.55, QColor(0xE2, 0xE5, 0xDA));
    face.setColorAt(1.0, QColor(0xBC, 0xC2, 0xB0));
    p.fillPath(disc, face);
    // Fine turned rings.
    for (double r = 50.0; r < kKnobRadius - 2; r += 1.5) {
        QColor line =
            (static_cast<int>(r * 2) % 3 == 0) ? QColor(0xFF, 0xFF, 0xFF, 40) : QColor(0x70, 0x78, 0x66, 16);
        p.setPen(QPen(line, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(kKnobCentre, r, r);
    }
    // The socket of the "Print" disc.
    const QPointF printCentre = QPointF(kPrintPosition) + QPointF(48.5, 48.5);
    // Radius 55, about 6.5 pixels wider than the 48.5-pixel "Print" disc. Inside 0.86 × 55 ≈ 47
    // pixels Qt pads with the first stop's colour, so the whole socket is shaded and then fades to
    // clear between 47 and 55 pixels.
    QRadialGradient socket(printCentre, 55);
    socket.setColorAt(0.86, QColor(0x40, 0x48, 0x3C, 120));
    socket.setColorAt(0.93, QColor(0x40, 0x48, 0x3C, 30));
    socket.setColorAt(1.0, QColor(0x40, 0x48, 0x3C, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(socket);
    p.drawEllipse(printCentre, 55, 55);
    // The rim.
    p.setBrush(Qt::NoBrush);
    // A light inner line at 69 and a dark outer line at 70.1 form the rim's highlight and edge.
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 1.0));
    p.drawEllipse(kKnobCentre, kKnobRadius - 2.0, kKnobRadius - 2.0);
    p.setPen(QPen(Palette::kEdgeDark, 1.2));
    p.drawEllipse(kKnobCentre, kKnobRadius - 0.9, kKnobRadius - 0.9);
    // One mark per position; the current one carries the pointer.
    for (size_t i = 0; i < labels.size(); ++i) {
        const double angle = PointerAngle(labels[i]);
        const bool current = static_cast<int>(i) + 1 == position;
        if (current) {
            // A wider, translucent stroke in the light accent is drawn first along the same 56–65
            // span, so it shows as a halo round the 3.6-pixel pointer.
            QPen glow(QColor(Palette::kAccentLight.red(), Palette::kAccentLight.green(),
                             Palette::kAccentLight.blue(), 110),
                      7.0);
            glow.setCapStyle(Qt::RoundCap);
            p.setPen(glow);
            p.drawLine(OnKnob(angle, 56), OnKnob(angle, 65));
            QPen pointer(Palette::kAccent, 3.6);
            pointer.setCapStyle(Qt::RoundCap);
            p.setPen(pointer);
            p.drawLine(OnKnob(angle, 56), OnKnob(angle, 65));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xFF, 0xFF, 0xFF, 220));
            // A white dot offset 0.8 pixels down sits under a slightly smaller dark dot at radius
            // 63, which makes the mark look engraved.
            p.drawEllipse(OnKnob(angle, 63) + QPointF(0, 0.8), 1.8, 1.8);
            p.setBrush(Palette::kInkSoft);
            p.drawEllipse(OnKnob(angle, 63), 1.6, 1.6);
            // Leaves the painter without a fill after this iteration's dots.
            p.setBrush(Qt::NoBrush);
        }
    }
}

// Paints the shadowed L of the left column and the top bar, then their separate gradients and the
// two separator lines.
void PaintConsole(QPainter& p) {
    // The L-shaped console: the left column and the bar along the top.
    QPainterPath console;
    // The two rectangles overlap in the 191 × 32 corner. With Qt's default odd-even rule that
    // square would be a hole, so the winding rule is set before simplified() merges them into one
    // outline.
    console.addRect(QRectF(0, 0, 800, kTopBarBottom));
    console.addRect(QRectF(0, 0, kConsoleRight, 484));
    console.setFillRule(Qt::WindingFill);
    console = console.simplified();
    // The shadow goes first so the fills below cover all of it except what falls outside the L.
    Paint::Shadow(p, console, QPointF(1.5, 2), 5, 90);
    p.fillPath(console, Palette::kConsoleTop);
    QLinearGradient column(QPointF(0, 0), QPointF(0, 484));
    column.setColorAt(0.0, Palette::kConsoleTop);
    column.setColorAt(1.0, Palette::kConsoleBottom);
    // The gradient is measured from y 0, not from the bar's bottom, so the column starts at the
    // shade it would have had if it ran up to the top edge.
    p.fillRect(QRectF(0, kTopBarBottom, kConsoleRight, 484 - kTopBarBottom), column);
    QLinearGradient bar(QPointF(0, 0), QPointF(0, kTopBarBottom));
    bar.setColorAt(0.0, Palette::kConsoleTop);
    bar.setColorAt(1.0, QColor(0xE8, 0xEA, 0xE0));
    p.fillRect(QRectF(kConsoleRight, 0, 800 - kConsoleRight, kTopBarBottom), bar);
    p.setPen(QPen(Palette::kSeparator, 1.0));
    // Half-pixel offsets put each 1-pixel line on a single row or column of pixels.
    p.drawLine(QPointF(kConsoleRight + 0.5, kTopBarBottom), QPointF(kConsoleRight + 0.5, 484));
    p.drawLine(QPointF(kConsoleRight, kTopBarBottom - 0.5), QPointF(800, kTopBarBottom - 0.5));
}

void PaintCanvasFrame(QPainter& p) {
    // The well is one pixel wider on the right and bottom than on the left and top.
    const QRectF frame = QRectF(kCanvas).adjusted(-3, -3, 4, 4);
    QPainterPath path = Paint::Rounded(frame, 3);
    Paint::Well(p, path, Palette::kWellDeep);
    // One pixel larger than the canvas on the right and bottom, so the fill meets the frame's
    // larger margin there.
    p.fillRect(QRectF(kCanvas).adjusted(0, 0, 1, 1), QColor(0xF7, 0xF7, 0xF3));
}

// The paint order matters: each step covers the ones before it, so the knob's shadow and face go
// over the bezel well, and the captions go over the console.
void PaintMainBackground(QPainter& p) {
    Paint::FillVertical(p, QRectF(0, 0, 800, 600), Palette::kChromeTop, Palette::kChromeBottom);
    PaintConsole(p);
    PaintCanvasFrame(p);
    // The knob's bezel and the knob at rest.
    QPainterPath bezel;
    // The bezel well reaches 4 pixels beyond the knob, so a ring of it shows round the knob's
    // edge.
    bezel.addEllipse(kKnobCentre, kKnobRadius + 4, kKnobRadius + 4);
    Paint::Well(p, bezel, Palette::kWell);
    QPainterPath knob;
    knob.addEllipse(kKnobCentre, kKnobRadius, kKnobRadius);
    Paint::Shadow(p, knob, QPointF(0, 2.5), 5, 120);
    // Position 0 draws only dots. The pointer appears in the knob button's per-position pictures,
    // painted with PaintKnob(p, i + 1).
    PaintKnob(p, 0);
    // "MODUS" sits above the mode buttons at y 229, and "EXTRAS" above the service tiles at y 320.
    Paint::SectionCaption(p, QRectF(8, 214, kConsoleRight - 16, 12), QStringLiteral("MODUS"));
    Paint::SectionCaption(p, QRectF(8, 305, kConsoleRight - 16, 12), QStringLiteral("EXTRAS"));
    // The name of the program at the foot of the column.
    Paint::EngravedText(p, QRectF(0, 424, kConsoleRight, 20), QStringLiteral("Vellumcraft"), 17,
                        Palette::kAccentDark);
    Paint::EngravedText(p, QRectF(0, 445, kConsoleRight, 14), QStringLiteral("Fotoseiten gestalten"), 10,
                        Palette::kCaption, Qt::AlignCenter, false);
}

void PaintLabel(QPainter& p, const Face& face, const KnobLabel& label) {
    // The half-pixel inset keeps the 1-pixel border of the hover pill inside the outline's bounds.
    const QRectF pill = QRectF(Bounds(label.shape)).adjusted(0.5, 0.5, -0.5, -0.5);
    // At rest there is no pill, so the label sits directly on the background; hovered or pressed
    // it gets a filled, outlined pill.
    if (face.hover || face.pressed) {
        QPainterPath path = Paint::Rounded(pill, 4.5);
        p.fillPath(path, face.pressed ? Palette::kFacePressedTop : Palette::kAccentPale);
        p.setPen(QPen(face.pressed ? Palette::kFaceBorder : Palette::kAccentLight, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    const QColor ink = Paint::Ink(face);
    // Pressed, the glyph and text drop one pixel; the pill stays put.
    const QRectF box = pill.translated(0, face.pressed ? 1 : 0);
    const QString text = QString::fromUtf8(label.text);
    // Highlighted labels get plain text and resting labels get engraved text, in whichever box the
    // layout picks.
    auto write = [&](const QRectF& where, int align) {
        if (face.hover || face.pressed) {
            Paint::Text(p, where, text, label.textSize, ink, align);
        } else {
            Paint::EngravedText(p, where, text, label.textSize, ink, align);
        }
    };
    switch (label.layout) {
    case LabelLayout::TextOnly:
        // With the default textTopInset of -1 the box grows one pixel upwards, which moves its
        // centre, and so the text, half a pixel up.
        write(box.adjusted(0, label.textTopInset, 0, 0), Qt::AlignCenter);
        break;
    case LabelLayout::GlyphAbove: {
        // The glyph gets what the text band leaves. For example, a 27-pixel box with 10-point text
        // gives a 16-pixel square glyph.
        const double glyphSize = box.height() - label.textSize - 1;
        DrawGlyph(p, label.glyph,
                  QRectF(box.center().x() - glyphSize / 2, box.top() + 0.5, glyphSize, glyphSize), ink);
        // The text band is textSize + 2 pixels tall, aligned to the box's bottom, directly under
        // the glyph.
        write(QRectF(box.left(), box.bottom() - label.textSize - 2, box.width(), label.textSize + 2),
              Qt::AlignCenter);
        break;
    }
    case LabelLayout::GlyphLeft: {
        // The glyph leaves the text the room between it and the pill's rounded right end.
        const double glyphSize = box.height() - 4;
        DrawGlyph(p, label.glyph, QRectF(box.left() + 1, box.top() + 1.5, glyphSize, glyphSize), ink);
        // The text box starts one pixel past the glyph and ends two pixels short of the right
        // edge, and the text is centred in that space.
        write(box.adjusted(glyphSize + 1, 0, -2, 0), Qt::AlignCenter);
        break;
    }
    }
}

// A width × height rectangle; its first point starts one pixel in from the corner. Each strip tool
// uses it as both shape and hit outline.
Outline StripShape(int width, int height) {
    return {{1, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
}

void PaintStripButton(QPainter& p, const Face& face, QSize size, Glyph glyph) {
    // Inset 1.5 pixels so a 1-pixel border stays inside the button's size.
    const QRectF body = QRectF(0, 0, size.width(), size.height()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool quiet = !face.pressed && !face.hover;
    // Hovered, pressed or disabled tools are drawn raised; only an enabled tool at rest takes the
    // flat branch.
    if (!quiet || face.disabled) {
        Paint::RaisedFace(p, Paint::Rounded(body, 3.5), face);
    } else {
        // At rest the tools sit flat on the bar, with only a faint outline.
        QPainterPath path = Paint::Rounded(body, 3.5);
        Paint::FillVertical(p, path, QColor(0xFF, 0xFF, 0xFF, 150), QColor(0xFF, 0xFF, 0xFF, 40));
        p.setPen(QPen(QColor(0x9A, 0xA0, 0x8D, 110), 1.0));
        p.drawPath(path);
    }
    const double side = 16.0;
    const QPointF offset(face.pressed ? 0.5 : 0.0, face.pressed ? 1.0 : 0.0);
    // A 16-pixel glyph centred in the button: in a 20 × 22 tool its box starts at (2, 3), and
    // pressed it moves half a pixel right and one down.
    const QRectF box(QPointF((size.width() - side) / 2.0, (size.height() - side) / 2.0) + offset,
                     QSizeF(side, side));
    DrawGlyph(p, glyph, box, Paint::Ink(face), face.disabled);
}

// Draws the ordinary strip button first, so the two framed squares land on top of its glyph.
void PaintTwoColors(QPainter& p, const Face& face, QSize size) {
    PaintStripButton(p, face, size, Glyph::TwoColors);
    // The button fills its two colour squares itself; give them a frame to sit in.
    const bool down = face.pressed;
    // Pressed, both squares move 4 pixels right and 2 down, further than the half-pixel and
    // one-pixel shift PaintStripButton gives the glyph.
    const QRectF first = down ? QRectF(8, 7, 6, 6) : QRectF(4, 5, 6, 6);
    const QRectF second = down ? QRectF(14, 13, 6, 6) : QRectF(10, 11, 6, 6);
    p.setPen(QPen(Paint::Ink(face), 1.0));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // Growing each 6-pixel square by half a pixel on every side puts the 1-pixel frame on the
    // pixel ring around it.
    p.drawRect(first.adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(second.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// A raised disc of radius 6.8 centred at (7.5, 8). With warm set, hovering adds a red wash and
// switches the glyph to white.
void PaintCaptionButton(QPainter& p, const Face& face, Glyph glyph, bool warm) {
    QPainterPath circle;
    circle.addEllipse(QPointF(7.5, 8), 6.8, 6.8);
    Face look = face;
    Paint::RaisedFace(p, circle, look);
    if (warm && face.hover) {
        p.fillPath(circle, QColor(0xD0, 0x4A, 0x3C, 200));
    }
    const QColor ink = warm && face.hover ? QColor(0xFF, 0xFF, 0xFF) : Paint::Ink(face);
    // The glyph's 11-pixel box drops half a pixel when pressed.
    DrawGlyph(p, glyph, QRectF(2, 2.5, 11, 11).translated(0, face.pressed ? 0.5 : 0), ink);
}

// Stacks three things down the button: a raised disc in the hit outline's bounds, the name 3
// pixels under it, and a lamp 4 pixels under the name that lights when the button is checked.
void PaintModeButton(QPainter& p, const Face& face, QSize size, QRect hitBounds, Glyph glyph,
                     const char* text) {
    // Growing the right and bottom by half a pixel as well as the left and top moves the rectangle
    // half a pixel instead of shrinking it.
    const QRectF disc = QRectF(hitBounds).adjusted(0.5, 0.5, 0.5, 0.5);
    QPainterPath path;
    path.addEllipse(disc);
    Paint::RaisedFace(p, path, face);
    DrawGlyph(p, glyph, disc.adjusted(5, 5, -5, -5), Paint::Ink(face));
    const QRectF textBox(0, disc.bottom() + 3, size.width(), 13);
    // A checked mode takes the dark accent even while hovered; hover only changes the colour of an
    // unchecked one.
    const QColor ink = face.checked ? Palette::kAccentDark : (face.hover ? Palette::kAccent : Palette::kInk);
    Paint::EngravedText(p, textBox, QString::fromUtf8(text), 10, ink);
    // The lamp under the name shows which mode is on.
    const QRectF lamp(size.width() / 2.0 - 9, textBox.bottom() + 4, 18, 4);
    QPainterPath lampPath = Paint::Rounded(lamp, 2);
    if (face.checked) {
        Paint::Shadow(p, lampPath, QPointF(0, 0), 4, 140);
        Paint::FillVertical(p, lampPath, Palette::kAccentLight, Palette::kAccent);
    } else {
        Paint::Well(p, lampPath, Palette::kWell);
    }
}

void PaintServiceTile(QPainter& p, const Face& face, QSize size, Glyph glyph, const char* text) {
    // Inset 1.5 pixels on three sides and 2.5 at the bottom, leaving a pixel of room under the
    // body.
    const QRectF body = QRectF(0, 0, size.width(), size.height()).adjusted(1.5, 1.5, -1.5, -2.5);
    Paint::RaisedFace(p, Paint::Rounded(body, 6), face);
    const QPointF offset(0, face.pressed ? 1 : 0);
    // A 24-pixel glyph centred at the top and a 13-pixel text band at y 30 move down together by
    // one pixel when pressed.
    DrawGlyph(p, glyph, QRectF((size.width() - 24) / 2.0, 5, 24, 24).translated(offset), Paint::Ink(face));
    Paint::Text(p, QRectF(0, 30, size.width(), 13).translated(offset), QString::fromUtf8(text), 9.5,
                Paint::Ink(face));
}

// A raised disc almost filling the 97-pixel bounds, an inner ring 9 pixels in that turns
// accent-coloured on hover, and a large printer glyph.
void PaintPrint(QPainter& p, const Face& face) {
    QPainterPath disc;
    disc.addEllipse(QRectF(kPrintBounds).adjusted(0.8, 0.8, -0.8, -0.8));
    Paint::RaisedFace(p, disc, face);
    // A second, inner ring gives the disc the look of a big key.
    QPainterPath inner;
    inner.addEllipse(QRectF(kPrintBounds).adjusted(9, 9, -9, -9));
    QColor ring = face.hover ? Palette::kAccentLight : QColor(0xFF, 0xFF, 0xFF, 160);
    p.setPen(QPen(ring, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    const QPointF offset(0, face.pressed ? 1.5 : 0);
    // The 52-pixel box is centred across the disc (22.5 + 26 = 48.5). Vertically its centre is at
    // 47, 1.5 above the disc's middle, and it moves 1.5 down when pressed.
    DrawGlyph(p, Glyph::Printer, QRectF(22.5, 21, 52, 52).translated(offset), Paint::Ink(face));
}

SkinButton LabelButton(const KnobLabel& label) {
    // The lambda captures the label by value, so the painter keeps its own copy after the vector
    // from KnobLabels is gone.
    return MakeButton(label.table, PushStates(label.base), label.position, label.shape, label.hit,
                      [label](QPainter& p, const Face& f) { PaintLabel(p, f, label); });
}

// One tool on the top bar. Each sits at y 3 at its own x, and its width and height give both its
// outline and its paint size.
struct StripTool {
    const char* table;
    const char* base;
    int x;
    int width;
    int height;
    Glyph glyph;
};

} // namespace

// The controls are listed from the bottom of the z-order to the top.
SkinWindow MainWindowSkin() {
    SkinWindow window;
    window.name =
        "Main window: buttons in client coordinates of each button, placed at skin origin + position";
    window.bitmapName = "MAIN_WND";
    window.size = QSize(800, 600);
    window.probe = QPoint(96, 395);
    // Used for the window's background bitmap: chrome, console, canvas well, knob at rest and
    // captions.
    window.paintBackground = PaintMainBackground;

    // The minimize outline is 16 pixels wide from x 768. The close button starts one pixel after
    // it at 785, with a 15-pixel outline.
    window.buttons.push_back(
        MakeButton("MainMinimize", PushStates("MINIMIZE"), {768, 6},
                   {{1, 0}, {16, 0}, {16, 16}, {0, 16}, {0, 0}}, {{1, 0}, {16, 0}, {16, 16}, {0, 16}, {0, 0}},
                   [](QPainter& p, const Face& f) { PaintCaptionButton(p, f, Glyph::Minimize, false); }));
    window.buttons.push_back(
        MakeButton("MainClose", PushStates("CLOSE"), {785, 6}, {{1, 0}, {15, 0}, {15, 16}, {0, 16}, {0, 0}},
                   {{1, 0}, {15, 0}, {15, 16}, {0, 16}, {0, 0}},
                   [](QPainter& p, const Face& f) { PaintCaptionButton(p, f, Glyph::Close, true); }));
    window.buttons.push_back(
        MakeButton("MainAbout", PushStates("ABOUT"), {656, 14}, RoundedOutline(Span(1, 1, 98, 14), 4.5, 12),
                   RoundedOutline(Span(1, 1, 95, 14), 4.5, 12), [](QPainter& p, const Face& f) {
                       // 13 pixels high: the label at a readable size, set low enough that the dots of
                       // its "Ü" clear the pill's top border.
                       KnobLabel about = Label("", "", "Über Vellumcraft", QPoint(),
                                               RoundedOutline(Span(1, 1, 98, 14), 4.5, 12), {}, 11);
                       // An inset of 0 keeps the text box the pill's full height instead of
                       // growing it upwards.
                       about.textTopInset = 0;
                       PaintLabel(p, f, about);
                   }));

    const std::vector<KnobLabel> labels = KnobLabels();
    // Labels 3–8 are pushed before the knob so they come below it in the z-order.
    for (size_t i = 3; i < labels.size(); ++i) {
        window.buttons.push_back(LabelButton(labels[i]));
    }

    // The knob: one bitmap per position; its shape is the outline less the "Print" disc.
    const Outline knobOutline = EllipseOutline(Span(37, 40, 179, 182), 256);
    const Outline printShape = EllipseOutline(kPrintBounds, 177);
    std::vector<ButtonState> knobStates;
    // One state per label. For example, "Laden" at index 0 gives the state "KNOBLADENU" with
    // position 1, which PaintKnob draws with its pointer aimed at "Laden".
    for (size_t i = 0; i < labels.size(); ++i) {
        knobStates.push_back(
            {std::string("KNOB") + labels[i].base + "U", {.position = static_cast<int>(i) + 1}});
    }
    // The knob has no hit outline of its own; only its shape, less the hole below, is given.
    SkinButton knob = MakeButton("MainKnob", knobStates, {0, 0}, knobOutline, {},
                                 [](QPainter& p, const Face& f) { PaintKnob(p, f.position); });
    knob.shapeSuffix = "Outline";
    knob.comment =
        "The knob's outline; its window region is this less kMainPrintShape moved by the \"Print\" "
        "button's position (62, 62).";
    // Cuts the "Print" disc out of the knob's outline at (62, 62), which is the same place the
    // Print button is put.
    knob.holes.push_back(Moved(printShape, kPrintPosition));
    knob.bitmapSize = QSize(200, 210);
    window.buttons.push_back(knob);
    // Pushed after the knob, so the Print button sits above it in the z-order, over the hole.
    window.buttons.push_back(
        MakeButton("MainPrint", PushStates("PRINT"), kPrintPosition, printShape, printShape, PaintPrint));

    // "Laden", "Speichern" and "Album" lie above the knob, the other labels below it.
    for (size_t i = 0; i < 3; ++i) {
        // These three come after the knob and Print, so they are the topmost of the labels.
        window.buttons.push_back(LabelButton(labels[i]));
    }

    // The shape covers the whole 67 × 70 button with its name and lamp, but the hit outline is
    // only the 45-point disc. PaintModeButton gets the same Span, so the painted disc matches that
    // disc.
    window.buttons.push_back(MakeButton(
        "MainEditMode", RadioStates("EDIT_MODE_"), {13, 229}, {{2, 1}, {67, 1}, {67, 70}, {1, 70}, {1, 1}},
        EllipseOutline(Span(20, 6, 45, 32), 45), [](QPainter& p, const Face& f) {
            PaintModeButton(p, f, {67, 70}, Span(20, 6, 45, 32), Glyph::Pencil, "Bearbeiten");
        }));
    window.buttons.push_back(
        MakeButton("MainNormalMode", RadioStates("NORMAL_MODE_"), {98, 229},
                   {{2, 1}, {39, 1}, {39, 70}, {1, 70}, {1, 1}}, EllipseOutline(Span(6, 6, 31, 32), 43),
                   [](QPainter& p, const Face& f) {
                       PaintModeButton(p, f, {39, 70}, Span(6, 6, 31, 32), Glyph::Photo, "Normal");
                   }));
    const Outline internet{{0, 0}, {46, 0}, {46, 48}, {0, 48}};
    window.buttons.push_back(MakeButton("MainInternet", PushStates("INTERNET_"), {30, 320}, internet,
                                        internet, [](QPainter& p, const Face& f) {
                                            PaintServiceTile(p, f, {46, 48}, Glyph::Globe, "Internet");
                                        }));
    const Outline library{{0, 0}, {56, 0}, {56, 48}, {0, 48}};
    window.buttons.push_back(MakeButton("MainResMgr", PushStates("RES_MGR_"), {90, 320}, library, library,
                                        [](QPainter& p, const Face& f) {
                                            PaintServiceTile(p, f, {56, 48}, Glyph::Library, "Bibliothek");
                                        }));

    // Most tools are 30 pixels apart from x 200. "Text" follows "OrigPict" after only 25 pixels
    // and is one pixel taller, and "Rotate" is 23 wide instead of 20.
    const StripTool tools[] = {
        {"Main2Colors", "MS_2COLORS", 200, 20, 22, Glyph::TwoColors},
        {"MainGray", "MS_GRAY", 230, 20, 22, Glyph::Grayscale},
        {"Main256Colors", "MS_256COLORS", 260, 20, 22, Glyph::Colors256},
        {"MainTrueColors", "MS_TRUECOLORS", 290, 20, 22, Glyph::TrueColors},
        {"MainBrightness", "MS_BRIGHTNESS", 320, 20, 22, Glyph::Sun},
        {"MainSaturation", "MS_SATURATION", 350, 20, 22, Glyph::Drop},
        {"MainContrast", "MS_CONTRAST", 380, 20, 22, Glyph::Contrast},
        {"MainSharpness", "MS_SHARPNESS", 410, 20, 22, Glyph::Sharpness},
        {"MainGamma", "MS_GAMMA", 440, 20, 22, Glyph::Gamma},
        {"MainRotate", "MS_ROTATE", 470, 23, 22, Glyph::Rotate},
        {"MainMirror", "MS_MIRROR", 500, 20, 22, Glyph::Mirror},
        {"MainMove", "MS_MOVE", 530, 20, 22, Glyph::Move},
        {"MainMerge", "MS_MERGE", 560, 20, 22, Glyph::Merge},
        {"MainOrigPict", "MS_ORIGPICT", 590, 20, 22, Glyph::Original},
        {"MainText", "MAIN_TEXT", 615, 20, 23, Glyph::Text},
    };
    for (const StripTool& tool : tools) {
        const QSize size(tool.width, tool.height);
        const Glyph glyph = tool.glyph;
        // "Two colours" gets the painter that adds its framed squares; every other tool gets the
        // plain strip painter. Size and glyph are captured by value for each iteration.
        FacePainter paint =
            glyph == Glyph::TwoColors
                ? FacePainter([size](QPainter& p, const Face& f) { PaintTwoColors(p, f, size); })
                : FacePainter(
                      [size, glyph](QPainter& p, const Face& f) { PaintStripButton(p, f, size, glyph); });
        // Shape and hit outline are the same rectangle, placed at the tool's x and y 3.
        window.buttons.push_back(MakeButton(tool.table, PushStatesWithX(tool.base), {tool.x, 3},
                                            StripShape(tool.width, tool.height),
                                            StripShape(tool.width, tool.height), paint));
    }
    return window;
}

} // namespace SkinGen
