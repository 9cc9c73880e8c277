// The part of a shape's path that can reach a frame, for shapes far larger than the device they are drawn on.
#include "platform/gdi/DcShapesReach.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// A line or a cubic curve of a subpath, from where the element before it ended.
struct Element {
    bool curve = false;
    QPointF first, second; // a curve's control points
    QPointF end;
};

struct Subpath {
    QPointF start;
    std::vector<Element> elements;
};

std::vector<Subpath> SubpathsOf(const QPainterPath& path) {
    std::vector<Subpath> subpaths;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            subpaths.push_back({element, {}});
        } else if (element.isLineTo()) {
            subpaths.back().elements.push_back({false, {}, {}, element});
        } else if (element.isCurveTo()) {
            // A curve's element holds its first control point; two data elements follow with the second
            // and the end.
            subpaths.back().elements.push_back({true, element, path.elementAt(i + 1), path.elementAt(i + 2)});
            i += 2;
        }
    }
    return subpaths;
}

// Whether the element from `from` keeps clear of the frame: its curve lies inside its control polygon.
bool KeepsClear(const QPointF& from, const Element& element, const QRectF& frame) {
    double left = std::min(from.x(), element.end.x()), right = std::max(from.x(), element.end.x());
    double top = std::min(from.y(), element.end.y()), bottom = std::max(from.y(), element.end.y());
    if (element.curve) {
        for (const QPointF& p : {element.first, element.second}) {
            left = std::min(left, p.x()), right = std::max(right, p.x());
            top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        }
    }
    return right < frame.left() || left > frame.right() || bottom < frame.top() || top > frame.bottom();
}

// Angles around the frame's centre.
class Turns {
public:
    explicit Turns(const QRectF& frame) : m_centre(frame.center()) {}

    double AngleOf(const QPointF& p) const { return std::atan2(p.y() - m_centre.y(), p.x() - m_centre.x()); }
    // The turn from one point to another along anything that does not pass the centre within half a turn.
    double Between(const QPointF& from, const QPointF& to) const {
        double turn = AngleOf(to) - AngleOf(from);
        if (turn > std::numbers::pi)
            turn -= kTurn;
        else if (turn <= -std::numbers::pi)
            turn += kTurn;
        return turn;
    }

private:
    QPointF m_centre;
};

QPointF ClampedInto(const QPointF& p, const QRectF& frame) {
    return QPointF(std::clamp(p.x(), frame.left(), frame.right()),
                   std::clamp(p.y(), frame.top(), frame.bottom()));
}

// Lines from `from` to `to`, both outside the frame, that turn around it by `turn` as the elements they
// stand for did: to the frame's edge, along it past its corners, and out again.
void AddDetour(QPainterPath& path, const QPointF& from, const QPointF& to, double turn, const QRectF& frame) {
    const Turns turns(frame);
    const QPointF onEdge = ClampedInto(from, frame), offEdge = ClampedInto(to, frame);
    const double start = turns.AngleOf(onEdge);
    const double along = turn - turns.Between(from, onEdge) - turns.Between(offEdge, to);
    const double low = std::min(start, start + along), high = std::max(start, start + along);
    std::vector<std::pair<double, QPointF>> corners;
    for (const QPointF& corner :
         {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()}) {
        const double angle = turns.AngleOf(corner);
        for (double at = angle + kTurn * std::ceil((low - angle) / kTurn); at < high; at += kTurn) {
            if (at > low)
                corners.emplace_back(at, corner);
        }
    }
    std::sort(corners.begin(), corners.end(), [along](const auto& a, const auto& b) {
        return along > 0 ? a.first < b.first : a.first > b.first;
    });
    path.lineTo(onEdge);
    for (const auto& [angle, corner] : corners)
        path.lineTo(corner);
    path.lineTo(offEdge);
    path.lineTo(to);
}

} // namespace

QPainterPath PathNearFrame(const QPainterPath& path, const QRectF& frame) {
    const Turns turns(frame);
    QPainterPath near;
    near.setFillRule(path.fillRule());
    for (const Subpath& subpath : SubpathsOf(path)) {
        near.moveTo(subpath.start);
        QPointF at = subpath.start;
        // The run of elements clear of the frame met last: where it began and how far it turned.
        std::optional<QPointF> runStart;
        double runTurn = 0;
        for (const Element& element : subpath.elements) {
            if (KeepsClear(at, element, frame)) {
                if (!runStart) {
                    runStart = at;
                    runTurn = 0;
                }
                runTurn += turns.Between(at, element.end);
            } else {
                if (runStart) {
                    AddDetour(near, *runStart, at, runTurn, frame);
                    runStart.reset();
                }
                if (element.curve)
                    near.cubicTo(element.first, element.second, element.end);
                else
                    near.lineTo(element.end);
            }
            at = element.end;
        }
        if (runStart)
            AddDetour(near, *runStart, at, runTurn, frame);
    }
    return near;
}
