// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/mouse_drawing.h"

#include <QLinearGradient>

namespace varneqz::skingen {

namespace {

// Where the two main buttons end, down from the top.
constexpr double kButtonLine = 0.36;
const QColor kSeam(0x12, 0x14, 0x18);

}  // namespace

// Fractions are not limited to 0 to 1: a place just outside the body, such as u = -0.015, is valid
// and is used for side buttons that stick out.
QPointF MouseDrawing::at(double u, double v) const {
    return {body_.x() + u * body_.width(), body_.y() + v * body_.height()};
}

QRectF MouseDrawing::area(double u, double v, double w, double h) const {
    return {at(u, v), QSizeF(w * body_.width(), h * body_.height())};
}

QPainterPath MouseDrawing::outline() const {
    // Rounder at the front, a little narrower towards the palm.
    QPainterPath path;
    // Four curves run clockwise from the front centre and end where they began. The left pair
    // mirrors the right one about u = 0.5, so a change to one side needs the same change on the
    // other.
    path.moveTo(at(0.5, 0));
    path.cubicTo(at(0.863, 0), at(1, 0.176), at(1, 0.471));
    path.cubicTo(at(1, 0.814), at(0.939, 0.961), at(0.5, 1));
    path.cubicTo(at(0.061, 0.961), at(0, 0.814), at(0, 0.471));
    path.cubicTo(at(0, 0.176), at(0.137, 0), at(0.5, 0));
    return path;
}

void MouseDrawing::draw(QPainter& painter, const MouseLines& lines) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(at(0, 0), at(1, 0));
    shade.setColorAt(0, QColor(0x24, 0x28, 0x30));
    shade.setColorAt(0.5, QColor(0x34, 0x39, 0x44));
    shade.setColorAt(1, QColor(0x20, 0x24, 0x2b));
    painter.setPen(QPen(lines.rim, lines.rimWidth));
    painter.setBrush(shade);
    painter.drawPath(outline());

    const double inset = lines.rimWidth / 2;
    // The rim reaches half its width inwards, so the seams are clipped to an outline smaller by
    // that much. The clip comes after the body, or it would cut the rim itself.
    painter.setClipPath(MouseDrawing(body_.adjusted(inset, inset, -inset, -inset)).outline());
    painter.setPen(QPen(kSeam, lines.seamWidth));
    painter.drawLine(at(0.5, 0), at(0.5, kButtonLine));
    painter.drawLine(at(0, kButtonLine), at(1, kButtonLine));
    painter.restore();
}

}  // namespace varneqz::skingen
