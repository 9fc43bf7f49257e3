// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace varneqz::skingen {

// The lines of a mouse drawing: its rim, and the seams between and below the main buttons.
struct MouseLines {
    QColor rim{0x4a, 0x51, 0x5e};
    double rimWidth = 1.5;
    double seamWidth = 2;
};

// The mouse seen from above, drawn to fill a rectangle: the mouse settings page shows it tall
// with lead lines to its buttons, the lighting preview (Mouse.png) with its lights, the
// program's icons small with a bright rim. Places on the mouse are given as fractions of
// that rectangle, so they follow the drawing.
class MouseDrawing {
public:
    explicit MouseDrawing(const QRectF& body) : body_(body) {}

    // The point `u` of the width and `v` of the height into the body's rectangle.
    QPointF at(double u, double v) const;
    // The rectangle with its corner at (u, v) and `w` of the width and `h` of the height.
    QRectF area(double u, double v, double w, double h) const;
    // The body's outline; the rim is drawn centred on it.
    QPainterPath outline() const;

    // The shaded body with its rim, and the seams, kept inside the rim.
    void draw(QPainter& painter, const MouseLines& lines = {}) const;

private:
    QRectF body_;
};

}  // namespace varneqz::skingen
