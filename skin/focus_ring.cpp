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
    // Lines one window pixel wide, which a high-resolution screen draws with as many of its
    // own pixels: the ring weighs the same at every scale. A rectangle's outline covers
    // width + 1 pixels, so these stay inside the area.
    painter.setPen(QPen(QColor::fromRgba(kLightLine), 1));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(QColor::fromRgba(kDarkLine), 1));
    painter.drawRect(area.adjusted(2, 2, -3, -3));
    painter.restore();
}

}  // namespace varneqz
