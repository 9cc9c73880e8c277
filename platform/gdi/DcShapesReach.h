#pragma once
// Shapes that reach far past the device, brought down to what can reach it before they are drawn: the
// painter walks a whole outline, and an ellipse millions of pixels wide takes it seconds. Private to
// platform/gdi.

#include <QPainterPath>
#include <QRectF>

// The path with each run of its elements that keeps clear of the frame (every point of a line or a curve's
// control polygon outside it) replaced by lines on and outside the frame that wind around it as the run
// did. Inside the frame the fill is the same, whatever the fill rule, and so is every stroke of a pen that
// does not reach from the frame's edge to what is drawn; the dashes of a cosmetic pen stay where they were,
// as the painter advances them only over the parts of lines that reach its device.
QPainterPath PathNearFrame(const QPainterPath& path, const QRectF& frame);
