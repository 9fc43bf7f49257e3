// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/icon_art.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "tools/skingen/art_kit.h"
#include "tools/skingen/mouse_drawing.h"

namespace varneqz::skingen {

namespace {

constexpr int kLargestIcon = 1024;

// The mouse in `box`: the mouse drawing with a rim of `rim` colour and width, the wheel in the
// accent blue and, when there is room, the ring of the logo.
void PaintMouse(QPainter& painter, const QRectF& box, const QColor& rim, double rimWidth) {
    const double unit = box.height();
    const double inset = rimWidth / 2;
    MouseDrawing(box.adjusted(inset, inset, -inset, -inset))
        .draw(painter, {rim, rimWidth, std::max(1.0, unit / 48)});

    const QRectF wheel(box.center().x() - 0.07 * unit, box.top() + 0.1 * unit, 0.14 * unit,
                       0.2 * unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    painter.drawRoundedRect(wheel, wheel.width() / 2, wheel.width() / 2);

    // Below this the ring would blur into a smudge.
    if (unit >= 32) {
        painter.setPen(QPen(palette::kAccent, unit / 40));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(box.center().x(), box.top() + 0.68 * unit), 0.1 * unit,
                            0.1 * unit);
    }
}

QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The box of a mouse `height` high, centred in a square of `size`.
QRectF MouseBox(int size, double height) {
    const double width = height * 0.64;
    return QRectF((size - width) / 2, (size - height) / 2, width, height);
}

}  // namespace

QImage ApplicationIcon(int size) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The theme's icons leave a small margin around their tile.
    const double margin = size / 16.0;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, palette::kWindowTop);
    gradient.setColorAt(1, palette::kWindowBottom);
    painter.setPen(QPen(palette::kPanelBorder, std::max(1.0, size / 64.0)));
    painter.setBrush(gradient);
    painter.drawRoundedRect(tile, size * 0.18, size * 0.18);
    PaintMouse(painter, MouseBox(size, size * 0.7), palette::kAccent, std::max(1.0, size / 40.0));
    return image;
}

QImage TrayIcon(int size) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMouse(painter, MouseBox(size, size * 0.94), palette::kText, std::max(1.5, size / 12.0));
    return image;
}

void WriteIcons(const QStringList& requests, QStringList& problems) {
    for (const QString& request : requests) {
        const QString kind = request.section(QLatin1Char(':'), 0, 0);
        bool sizeRead = false;
        const int size = request.section(QLatin1Char(':'), 1, 1).toInt(&sizeRead);
        const QString file = request.section(QLatin1Char(':'), 2);
        if (!sizeRead || size < 1 || size > kLargestIcon || file.isEmpty() ||
            (kind != QStringLiteral("application") && kind != QStringLiteral("tray"))) {
            problems << QStringLiteral("not an icon request: %1").arg(request);
            continue;
        }
        const QImage icon =
            kind == QStringLiteral("application") ? ApplicationIcon(size) : TrayIcon(size);
        if (!QDir().mkpath(QFileInfo(file).path()) || !icon.save(file, "PNG")) {
            problems << QStringLiteral("cannot write %1").arg(file);
        }
    }
}

}  // namespace varneqz::skingen
