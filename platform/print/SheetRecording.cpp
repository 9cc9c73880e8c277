// What a painter painted on a sheet, step by step with the painter's state at each step.

#include "platform/print/SheetRecording.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {

// The painter's state that a step is painted with; the transform is the sheet's, played within the
// target painter's own.
struct PainterState {
    // The world transform at the time of the call, relative to the recording's own coordinates.
    QTransform transform;
    bool clipped = false;
    // Filled only when clipped is true; otherwise it stays empty and is never applied.
    QPainterPath clip; // in the transform's coordinates
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QBrush background;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QFont font;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1.0;

    // A snapshot of everything a step depends on, taken as each drawing call arrives, so later
    // state changes cannot alter earlier steps.
    static PainterState Of(const QPainter& painter) {
        PainterState state;
        state.transform = painter.worldTransform();
        state.clipped = painter.hasClipping();
        if (state.clipped)
            state.clip = painter.clipPath();
        state.pen = painter.pen();
        state.brush = painter.brush();
        state.brushOrigin = painter.brushOrigin();
        state.background = painter.background();
        state.backgroundMode = painter.backgroundMode();
        state.font = painter.font();
        state.hints = painter.renderHints();
        state.composition = painter.compositionMode();
        state.opacity = painter.opacity();
        return state;
    }

    void ApplyTo(QPainter& painter, const QTransform& base) const {
        // Qt applies the left factor first, so the recorded transform is nested inside the
        // target's. A recorded scale of 2 within a base translation of (100, 0) takes (10, 0) to
        // (20, 0) and then to (120, 0).
        painter.setWorldTransform(transform * base);
        // Set after the transform so that the path, kept in those coordinates, lands where it was.
        // An unclipped step keeps whatever clip the target already has.
        if (clipped)
            painter.setClipPath(clip);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setBrushOrigin(brushOrigin);
        painter.setBackground(background);
        painter.setBackgroundMode(backgroundMode);
        painter.setFont(font);
        // Clears every hint before setting the recorded ones, so the target's own hints do not mix
        // in.
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(hints, true);
        painter.setCompositionMode(composition);
        painter.setOpacity(opacity);
    }
};

} // namespace

// Records each drawing call with the painter's state; every feature is claimed, so that the painter hands
// over the calls as the program made them.
class SheetRecordingEngine final : public QPaintEngine {
public:
    // Claiming every feature stops QPainter from breaking calls down or emulating them before they
    // reach the engine.
    explicit SheetRecordingEngine(CSheetRecording* recording)
        : QPaintEngine(QPaintEngine::AllFeatures), m_recording(recording) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // State updates are not tracked; Record reads the whole state from painter() at each drawing
    // call.
    void updateState(const QPaintEngineState&) override {}

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        Record([r, image, sr, flags](QPainter& p) { p.drawImage(r, image, sr, flags); });
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
        Record([r, pixmap, sr](QPainter& p) { p.drawPixmap(r, pixmap, sr); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override {
        Record([r, pixmap, s](QPainter& p) { p.drawTiledPixmap(r, pixmap, s); });
    }
    void drawPath(const QPainterPath& path) override {
        Record([path](QPainter& p) { p.drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // The point array is only valid during the call, so it is copied into the polygon. The
        // same holds for the rectangles, lines and points below.
        const QPolygonF polygon(QList<QPointF>(points, points + count));
        Record([polygon, mode](QPainter& p) {
            // PolylineMode draws an open line and ConvexMode a convex polygon; the odd-even and
            // winding modes choose the fill rule.
            switch (mode) {
            case PolylineMode:
                p.drawPolyline(polygon);
                break;
            case ConvexMode:
                p.drawConvexPolygon(polygon);
                break;
            default:
                p.drawPolygon(polygon, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
                break;
            }
        });
    }
    void drawRects(const QRectF* rects, int count) override {
        const QList<QRectF> all(rects, rects + count);
        Record([all](QPainter& p) { p.drawRects(all.data(), static_cast<int>(all.size())); });
    }
    void drawLines(const QLineF* lines, int count) override {
        const QList<QLineF> all(lines, lines + count);
        Record([all](QPainter& p) { p.drawLines(all.data(), static_cast<int>(all.size())); });
    }
    void drawEllipse(const QRectF& r) override {
        Record([r](QPainter& p) { p.drawEllipse(r); });
    }
    void drawPoints(const QPointF* points, int count) override {
        const QList<QPointF> all(points, points + count);
        Record([all](QPainter& p) { p.drawPoints(all.data(), static_cast<int>(all.size())); });
    }
    // Only the font and text are kept; the text is laid out again on the target at play time. Its
    // font change is undone by the step's restore.
    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        const QFont font = item.font();
        const QString text = item.text();
        Record([origin, font, text](QPainter& p) {
            p.setFont(font);
            p.drawText(origin, text);
        });
    }

private:
    // The state is the one painter() holds at this moment, so calls must come through an active
    // painter on this recording.
    void Record(std::function<void(QPainter&)> draw) {
        const PainterState state = PainterState::Of(*painter());
        m_recording->m_steps.push_back([state, draw = std::move(draw)](QPainter& p) {
            // The base is read before save and applying, and the restore puts it back, so every
            // step sees the same base.
            const QTransform base = p.worldTransform();
            p.save();
            state.ApplyTo(p, base);
            draw(p);
            p.restore();
        });
    }

    CSheetRecording* m_recording;
};

// The engine points back to this recording and lives exactly as long as it.
CSheetRecording::CSheetRecording(const QPaintDevice* model)
    : m_model(model), m_engine(std::make_unique<SheetRecordingEngine>(this)) {}

CSheetRecording::~CSheetRecording() = default;

QPaintEngine* CSheetRecording::paintEngine() const {
    return m_engine.get();
}

// Each step saves, applies its state, draws and restores, so steps do not depend on one another's
// state.
void CSheetRecording::Play(QPainter& painter) const {
    for (const auto& step : m_steps)
        step(painter);
}

void CSheetRecording::Clear() {
    m_steps.clear();
}

// Every measure comes from the model, so layout done on the recording matches the device it is
// played on.
int CSheetRecording::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_model->width();
    case PdmHeight:
        return m_model->height();
    case PdmWidthMM:
        return m_model->widthMM();
    case PdmHeightMM:
        return m_model->heightMM();
    case PdmNumColors:
        return m_model->colorCount();
    case PdmDepth:
        return m_model->depth();
    case PdmDpiX:
        return m_model->logicalDpiX();
    case PdmDpiY:
        return m_model->logicalDpiY();
    case PdmPhysicalDpiX:
        return m_model->physicalDpiX();
    case PdmPhysicalDpiY:
        return m_model->physicalDpiY();
    case PdmDevicePixelRatio:
        // The plain ratio is truncated to a whole number; the scaled value below keeps its
        // fraction.
        return static_cast<int>(m_model->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(m_model->devicePixelRatio() * devicePixelRatioFScale());
    }
    // Measures not listed are answered with 0.
    return 0;
}
