// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/focus_ring.h"

namespace varneqz {

namespace {

constexpr QRgb kLightLine = 0xFFFFD75E;
constexpr QRgb kDarkLine = 0xFF000000;

}  // namespace

void DrawFocusRing(QPainter& painter, const QRect& area) {
    if (area.width() < 4 || area.height() < 4) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen drawn along a rectangle's edges covers width + 1 pixels; these stay
    // inside the area at every scale.
    QPen light(QColor::fromRgba(kLightLine), 0);
    painter.setPen(light);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(QColor::fromRgba(kDarkLine), 0));
    painter.drawRect(area.adjusted(2, 2, -3, -3));
    painter.restore();
}

}  // namespace varneqz
