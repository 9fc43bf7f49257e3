#include "tools/skingen/mouse_drawing.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace varneqz::skingen {

namespace {

// Where the two main buttons end, down from the top.
constexpr double kButtonLine = 0.34;
const QColor kOutline(0x4a, 0x51, 0x5e);
const QColor kSeam(0x12, 0x14, 0x18);

}  // namespace

QPointF MouseDrawing::at(double u, double v) const {
    return {body_.x() + u * body_.width(), body_.y() + v * body_.height()};
}

QRectF MouseDrawing::area(double u, double v, double w, double h) const {
    return {at(u, v), QSizeF(w * body_.width(), h * body_.height())};
}

void MouseDrawing::draw(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounder at the front, a little narrower towards the palm.
    QPainterPath outline;
    outline.moveTo(at(0.5, 0));
    outline.cubicTo(at(0.86, 0), at(1, 0.18), at(1, 0.47));
    outline.cubicTo(at(1, 0.81), at(0.94, 0.96), at(0.5, 1));
    outline.cubicTo(at(0.06, 0.96), at(0, 0.81), at(0, 0.47));
    outline.cubicTo(at(0, 0.18), at(0.14, 0), at(0.5, 0));
    QLinearGradient shade(at(0, 0), at(1, 0));
    shade.setColorAt(0, QColor(0x24, 0x28, 0x30));
    shade.setColorAt(0.5, QColor(0x34, 0x39, 0x44));
    shade.setColorAt(1, QColor(0x20, 0x24, 0x2b));
    painter.setPen(QPen(kOutline, 1.5));
    painter.setBrush(shade);
    painter.drawPath(outline);

    painter.setPen(QPen(kSeam, 2));
    painter.drawLine(at(0.5, 0.005), at(0.5, kButtonLine));
    painter.drawLine(at(0.05, kButtonLine), at(0.95, kButtonLine));
    painter.restore();
}

}  // namespace varneqz::skingen
