#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace varneqz::skingen {

// The mouse seen from above, drawn to fill a rectangle: the mouse settings page shows it tall
// with lead lines to its buttons, the lighting preview (Mouse.png) shows it with its lights.
// Places on the mouse are given as fractions of that rectangle, so they follow the drawing.
class MouseDrawing {
public:
    explicit MouseDrawing(const QRectF& body) : body_(body) {}

    // The point `u` of the width and `v` of the height into the body's rectangle.
    QPointF at(double u, double v) const;
    // The rectangle with its corner at (u, v) and `w` of the width and `h` of the height.
    QRectF area(double u, double v, double w, double h) const;

    // The shaded body, the seam between the two main buttons and the line below them.
    void draw(QPainter& painter) const;

private:
    QRectF body_;
};

}  // namespace varneqz::skingen
