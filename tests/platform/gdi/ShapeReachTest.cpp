// The part of a path near a frame: inside the frame it fills as the whole path does, by either fill rule,
// however the path winds around the frame, and the parts that can reach the frame stay as they were.
#include "platform/gdi/DcShapesReach.h"

#include <QPainterPath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QRectF kFrame(-10, -10, 84, 84);

struct ReachCase {
    const char* name;
    std::function<QPainterPath()> path;
};

QPainterPath Ellipse(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

// Three turns around the frame, far out, closed through the frame.
QPainterPath Spiral(Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    path.moveTo(32, 32);
    for (int step = 0; step <= 3 * 16; ++step) {
        const double angle = step * std::numbers::pi / 8, radius = 1e6 + step * 1e5;
        path.lineTo(32 + radius * std::cos(angle), 32 + radius * std::sin(angle));
    }
    path.closeSubpath();
    return path;
}

const ReachCase kCases[] = {
    {"EllipseAroundTheFrame", [] { return Ellipse(QRectF(-3e9, -2e9, 6e9, 4e9)); }},
    {"EllipseThroughTheFrame", [] { return Ellipse(QRectF(40, -1e9, 1e9, 2e9)); }},
    {"NarrowTallEllipseAcrossTheFrame", [] { return Ellipse(QRectF(-20, -4e8, 93, 8e8)); }},
    {"PieWithItsPointInside",
     [] {
         QPainterPath path;
         path.moveTo(20, 20);
         path.arcTo(QRectF(20 - 5e8, 20 - 5e8, 1e9, 1e9), 30, 250);
         path.closeSubpath();
         return path;
     }},
    {"SpiralWinding", [] { return Spiral(Qt::WindingFill); }},
    {"SpiralOddEven", [] { return Spiral(Qt::OddEvenFill); }},
};

class ShapeReachTest : public testing::TestWithParam<ReachCase> {};

TEST_P(ShapeReachTest, FillsInsideTheFrameAsTheWholePath) {
    const QPainterPath whole = GetParam().path();
    const QPainterPath near = PathNearFrame(whole, kFrame);
    EXPECT_EQ(near.fillRule(), whole.fillRule());
    int inside = 0;
    for (double y = kFrame.top() + 0.5; y < kFrame.bottom(); y += 3)
        for (double x = kFrame.left() + 0.5; x < kFrame.right(); x += 3) {
            ASSERT_EQ(near.contains(QPointF(x, y)), whole.contains(QPointF(x, y))) << x << ", " << y;
            inside += whole.contains(QPointF(x, y));
        }
    // Each case fills part of the frame, or all of it.
    EXPECT_GT(inside, 0);
    // The far part became a few lines, each on or outside the frame.
    EXPECT_LE(near.elementCount(), whole.elementCount() + 16);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShapeReachTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The elements that can reach the frame are kept as they are; a path that never comes near it keeps only
// its winding.
TEST(ShapeReach, KeepsTheElementsNearTheFrame) {
    QPainterPath path;
    path.moveTo(-1e7, 5);
    path.lineTo(30, 5);
    path.cubicTo(60, 5, 60, 60, 30, 60);
    path.lineTo(-1e7, 60);
    const QPainterPath near = PathNearFrame(path, kFrame);
    ASSERT_GE(near.elementCount(), 4);
    EXPECT_EQ(QPointF(near.elementAt(0)), QPointF(-1e7, 5));
    bool keptCurve = false;
    for (int i = 0; i + 2 < near.elementCount(); ++i)
        keptCurve =
            keptCurve || (near.elementAt(i).isCurveTo() && QPointF(near.elementAt(i)) == QPointF(60, 5) &&
                          QPointF(near.elementAt(i + 1)) == QPointF(60, 60) &&
                          QPointF(near.elementAt(i + 2)) == QPointF(30, 60));
    EXPECT_TRUE(keptCurve);
    EXPECT_EQ(QPointF(near.elementAt(near.elementCount() - 1)), QPointF(-1e7, 60));
}

} // namespace
