// The settings dialog: 527 by 410, its push buttons, the sound check box and the arrow strip of the
// skinned combo boxes.

#include "tools/skingen/Glyphs.h"
#include "tools/skingen/Outline.h"
#include "tools/skingen/Painting.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinModel.h"

namespace SkinGen {

namespace {

// These match window.size and the area the background fills; the frame lines sit at the half-pixel
// insets of this size.
constexpr int kSettingsWidth = 527;
constexpr int kSettingsHeight = 410;
constexpr int kListLeft = 43;
// Each list's well is kFaceWidth + 3 wide, leaving 1.5 px around the face on the left and right.
constexpr int kFaceWidth = 197; // the closed face of a list: arrow and field

struct ListPlace {
    int top;
    const char* label;
};

// top is the y of each list's closed face. Its label is drawn in a 13-high box ending two pixels
// above it, at top - 15.
const ListPlace kLists[] = {{173, "Scanner-Quelle"},
                            {222, "Standard-Album"},
                            {269, "Seitenvorlage"},
                            {316, "Schablone"},
                            {362, "Rahmen"}};

// Each label here goes through Text or EngravedText, so a label too long for its box makes the
// background throw instead of drawing clipped.
void PaintSettingsBackground(QPainter& p) {
    Paint::FillVertical(p, QRectF(0, 0, kSettingsWidth, kSettingsHeight), Palette::kConsoleTop,
                        Palette::kConsoleBottom);
    // The band with the title and the main buttons.
    Paint::FillVertical(p, QRectF(0, 0, kSettingsWidth, 152), QColor(0xFB, 0xFB, 0xF7), Palette::kConsoleTop);
    p.setPen(QPen(Palette::kSeparator, 1.0));
    // Two lines, dark at y 152.5 and light one row lower, end the title band with an engraved
    // rule, inset 16 px from each side.
    p.drawLine(QPointF(16, 152.5), QPointF(kSettingsWidth - 16, 152.5));
    p.setPen(QPen(Palette::kEdgeLight, 1.0));
    p.drawLine(QPointF(16, 153.5), QPointF(kSettingsWidth - 16, 153.5));
    p.setPen(QPen(Palette::kEdgeDark, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kSettingsWidth - 1, kSettingsHeight - 1));
    p.setPen(QPen(Palette::kEdgeLight, 1.0));
    p.drawRect(QRectF(1.5, 1.5, kSettingsWidth - 3, kSettingsHeight - 3));

    Paint::EngravedText(p, QRectF(124, 12, 260, 26), QStringLiteral("Einstellungen"), 21,
                        Palette::kAccentDark, Qt::AlignLeft | Qt::AlignVCenter);
    Paint::Text(p, QRectF(125, 38, 260, 14), QStringLiteral("Vorgaben für Start und neue Projekte"), 10,
                Palette::kCaption, Qt::AlignLeft | Qt::AlignVCenter, false);

    Paint::Text(p, QRectF(3, 30, 44, 14), QStringLiteral("OK"), 11, Palette::kInkSoft);
    Paint::Text(p, QRectF(53, 56, 64, 14), QStringLiteral("Abbrechen"), 11, Palette::kInkSoft);
    Paint::EngravedText(p, QRectF(82, 136, 126, 13), QStringLiteral("Drucker einrichten"), 10, Palette::kInk);
    Paint::EngravedText(p, QRectF(444, 12, 52, 30), QStringLiteral("Klänge"), 10, Palette::kInk,
                        Qt::AlignLeft | Qt::AlignVCenter);

    const int right = Qt::AlignRight | Qt::AlignVCenter;
    Paint::EngravedText(p, QRectF(200, 58, 128, 16), QStringLiteral("Druckskalierung"), 10, Palette::kInk,
                        right);
    // The well's half-pixel coordinates keep its one-pixel outlines sharp.
    Paint::Well(p, Paint::Rounded(QRectF(334.5, 56.5, 37, 19), 2.5), QColor(0xFF, 0xFF, 0xFF));
    Paint::Text(p, QRectF(377, 58, 80, 16), QStringLiteral("-9 bis 9"), 9, Palette::kCaption,
                Qt::AlignLeft | Qt::AlignVCenter, false);
    Paint::EngravedText(p, QRectF(190, 113, 134, 16), QStringLiteral("Drucker justieren"), 10, Palette::kInk,
                        right);

    for (const ListPlace& list : kLists) {
        Paint::EngravedText(p, QRectF(kListLeft + 2, list.top - 15, kFaceWidth, 13),
                            QString::fromUtf8(list.label), 10, Palette::kInkSoft,
                            Qt::AlignLeft | Qt::AlignVCenter);
        // The well starts 1.5 px above and left of the face and is 25 tall. For the first list it
        // spans x 41.5 to 241.5 and y 171.5 to 196.5.
        Paint::Well(p, Paint::Rounded(QRectF(kListLeft - 1.5, list.top - 1.5, kFaceWidth + 3, 25), 4),
                    Palette::kWell);
    }

    // A note beside the lists.
    const QRectF note(272, 168, 236, 150);
    // The note spans x 272 to 508, clear of the list wells, which end at 241.5.
    QPainterPath card = Paint::Rounded(note, 6);
    p.fillPath(card, QColor(0xFF, 0xFF, 0xFF, 120));
    p.setPen(QPen(Palette::kSeparator, 1.0));
    p.drawPath(card);
    DrawGlyph(p, Glyph::Info, QRectF(note.left() + 12, note.top() + 12, 14, 14), Palette::kAccent);
    Paint::Text(p, QRectF(note.left() + 30, note.top() + 10, 190, 18), QStringLiteral("Gut zu wissen"), 11,
                Palette::kAccentDark, Qt::AlignLeft | Qt::AlignVCenter);
    // This text wraps, so only its wrapped block is checked against the box, 14 px inside the card
    // and 36 below its top.
    Paint::Text(
        p, note.adjusted(14, 36, -14, -10),
        QStringLiteral("Album, Seitenvorlage, Schablone und Rahmen stehen beim Start sofort bereit. "
                       "Die Druckskalierung passt die Größe jedes Ausdrucks in Stufen von -9 bis 9 an."),
        10, Palette::kInkSoft, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, false);
}

void PaintRound(QPainter& p, const Face& face, const QRectF& disc, Glyph glyph, double glyphInset,
                QColor ink) {
    QPainterPath path;
    path.addEllipse(disc);
    Paint::RaisedFace(p, path, face);
    // The glyph box is the disc inset equally on each side and moved down one pixel when pressed.
    // For the cancel disc (41 wide, inset 10) it is 21 x 21 at (11.5, 11.5), or (11.5, 12.5)
    // pressed.
    DrawGlyph(
        p, glyph,
        disc.adjusted(glyphInset, glyphInset, -glyphInset, -glyphInset).translated(0, face.pressed ? 1 : 0),
        ink);
}

void PaintSettingsSmallClose(QPainter& p, const Face& face) {
    QPainterPath circle;
    circle.addEllipse(QPointF(7, 7.5), 6.3, 6.3);
    Paint::RaisedFace(p, circle, face);
    // On hover a translucent red disc covers the face's hover colours and the cross turns white;
    // otherwise the cross takes the state's ink.
    if (face.hover) {
        p.fillPath(circle, QColor(0xD0, 0x4A, 0x3C, 210));
    }
    DrawGlyph(p, Glyph::Close, QRectF(2, 2.5, 10, 10),
              face.hover ? QColor(0xFF, 0xFF, 0xFF) : Paint::Ink(face));
}

void PaintPrintSetup(QPainter& p, const Face& face) {
    QPainterPath disc;
    disc.addEllipse(QRectF(0.8, 0.8, 73.4, 73.4));
    Paint::RaisedFace(p, disc, face);
    QPainterPath inner;
    inner.addEllipse(QRectF(7, 7, 61, 61));
    // The inner ring turns to the accent colour on hover; otherwise it is translucent white.
    p.setPen(QPen(face.hover ? Palette::kAccentLight : QColor(0xFF, 0xFF, 0xFF, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    // The printer and the gear badge share this offset, so both sink one pixel with the press.
    const QPointF offset(0, face.pressed ? 1 : 0);
    DrawGlyph(p, Glyph::Printer, QRectF(16, 14, 42, 42).translated(offset), Paint::Ink(face));
    // A small gear says "set up".
    QPainterPath badge;
    badge.addEllipse(QRectF(45, 43, 17, 17).translated(offset));
    p.fillPath(badge, face.pressed ? Palette::kFacePressedTop : QColor(0xFF, 0xFF, 0xFF));
    DrawGlyph(p, Glyph::Gear, QRectF(46.5, 44.5, 14, 14).translated(offset), Palette::kAccent);
}

void PaintSoundBox(QPainter& p, const Face& face) {
    Paint::RaisedFace(p, Paint::Rounded(QRectF(1.5, 1.5, 25, 27), 6), face);
    // The speaker is white when the box is checked, accent-coloured on hover, and muted otherwise.
    const QColor ink =
        face.checked ? QColor(0xFF, 0xFF, 0xFF) : (face.hover ? Palette::kAccent : Palette::kInkMuted);
    DrawGlyph(p, Glyph::Speaker, QRectF(3, 4, 22, 22), ink);
    if (!face.checked) {
        // Off: the speaker is struck through.
        p.setPen(QPen(face.hover ? Palette::kAccent : Palette::kInkSoft, 1.8, Qt::SolidLine, Qt::RoundCap));
        // The strike runs from the lower left to the upper right across the 28 x 30 bitmap the
        // check box takes.
        p.drawLine(QPointF(6, 22), QPointF(22, 8));
    }
}

void PaintSettingsComboArrows(QPainter& p) {
    // Two images side by side: the hot one at x = 0, the normal one at x = 37.
    p.fillRect(QRectF(0, 0, 74, 38), Palette::kPaleField);
    for (int cell = 0; cell < 2; ++cell) {
        const bool hot = cell == 0;
        // The disc centres are (17, 19) for the hot cell and (54, 19) for the normal one, 37
        // apart.
        const QPointF centre(37 * cell + 17, 19);
        QPainterPath disc;
        disc.addEllipse(centre, 9.2, 9.2);
        if (hot) {
            Paint::Shadow(p, disc, QPointF(0, 1), 2, 90);
            Paint::FillVertical(p, disc, Palette::kAccentLight, Palette::kAccent);
            p.setPen(QPen(Palette::kAccentDark, 1.0));
        } else {
            // RaisedFace restores the painter on return, and the pen is then cleared, so the
            // drawPath below strokes nothing for the normal cell.
            Paint::RaisedFace(p, disc, Face{});
            p.setPen(Qt::NoPen);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(disc);
        QPolygonF arrow;
        // The arrow points down: its base is 2 px above the centre and 9 px wide, and its tip is
        // 3.5 px below.
        arrow << centre + QPointF(-4.5, -2) << centre + QPointF(4.5, -2) << centre + QPointF(0, 3.5);
        p.setPen(Qt::NoPen);
        p.setBrush(hot ? QColor(0xFF, 0xFF, 0xFF) : Palette::kInk);
        p.drawPolygon(arrow);
    }
}

} // namespace

// Positions given to MakeButton and SmallOkButton are client coordinates within the 527 x 410
// window, which the background painter fills.
SkinWindow SettingsDialogSkin() {
    SkinWindow window;
    window.name = "Settings dialog: client coordinates of each button";
    window.bitmapName = "EINSTELLUNGEN_WND";
    window.size = QSize(kSettingsWidth, kSettingsHeight);
    window.probe = QPoint(30, 395);
    window.paintBackground = PaintSettingsBackground;

    window.buttons.push_back(SmallOkButton("SettingsOk", {17, 12}));
    const Outline cancelShape = EllipseOutline(Span(1, 1, 43, 43), 30);
    window.buttons.push_back(MakeButton("SettingsCancel", PushStates("EINSTELLUNGEN_CANCEL"), {63, 12},
                                        cancelShape, cancelShape, [](QPainter& p, const Face& f) {
                                            PaintRound(p, f, QRectF(1.5, 1.5, 41, 41), Glyph::Cross, 10,
                                                       Paint::Ink(f));
                                        }));
    const Outline closeShape{{1, 0}, {14, 0}, {14, 15}, {0, 15}, {0, 0}};
    window.buttons.push_back(MakeButton("SettingsClose", PushStates("EINSTELLUNGEN_CLOSE"), {500, 12},
                                        closeShape, closeShape, PaintSettingsSmallClose));
    const Outline printShape = EllipseOutline(Span(0, 0, 75, 75), 125);
    window.buttons.push_back(MakeButton("SettingsPrint", PushStates("EINSTELLUNGEN_PRINT"), {107, 58},
                                        printShape, printShape, PaintPrintSetup));
    const Outline offsetsShape = EllipseOutline(Span(1, 2, 27, 28), 48);
    SkinButton offsets =
        MakeButton("SettingsJustieren", PushStates("EINSTELLUNGEN_JUSTIEREN"), {332, 106}, offsetsShape,
                   offsetsShape, [](QPainter& p, const Face& f) {
                       PaintRound(p, f, QRectF(1.5, 2.5, 25, 25), Glyph::Crosshair, 4, Paint::Ink(f));
                   });
    // The disc is drawn at (1.5, 2.5) with a diameter of 25, reaching 27.5 across and 28.5 down,
    // so the bitmap is set to 28 x 30 to hold it.
    offsets.bitmapSize = QSize(28, 30);
    window.buttons.push_back(offsets);
    // The check box sizes itself to its up bitmap: 28 by 30.
    const Outline soundShape = RoundedOutline(Span(1, 1, 27, 29), 6, 36);
    SkinButton sound = MakeButton("SettingsSnd", CheckStates("EINSTELLUNGEN_SND"), {411, 12}, soundShape,
                                  soundShape, PaintSoundBox);
    // The same 28 x 30 as the offsets button, matching the 25 x 27 face drawn from (1.5, 1.5).
    sound.bitmapSize = QSize(28, 30);
    window.buttons.push_back(sound);

    window.bitmaps.push_back(
        {"EINSTELLUNGEN_COMBO", QSize(74, 38), QPoint(37 + 17, 14), PaintSettingsComboArrows});
    return window;
}

} // namespace SkinGen
