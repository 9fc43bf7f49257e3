// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_text.h"

#include <QFontMetrics>
#include <algorithm>

#include "skin/text_placement.h"

namespace varneqz {

// Converts the skin's colours, rectangles and strings to Qt's types and draws skin text with them.
// DrawShortenedSkinText first fits the text to the box and then hands it to DrawSkinText, which
// measures, places and paints it.
QColor toQColor(Argb colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour), AlphaOf(colour));
}

QColor opaqueQColor(Argb colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QRect toQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

QString toQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

void DrawSkinText(QPainter& painter, const std::u16string& text, Argb colour, const QFont* font,
                  bool centreHorizontally, bool centreVertically, const Rect& box) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(opaqueQColor(colour));
    if (font != nullptr) {
        painter.setFont(*font);
    }
    const QString shown = toQString(text);
    // Taken after setFont, so the text is measured in the font it is drawn in.
    const QFontMetrics metrics = painter.fontMetrics();
    const Point origin = skinTextOrigin(box, {metrics.horizontalAdvance(shown), metrics.height()},
                                        centreHorizontally, centreVertically);
    // drawText wants the baseline, while the origin is the text's top: a top of 10 with an ascent
    // of 12 draws at 22.
    painter.drawText(origin.x, origin.y + metrics.ascent(), shown);
    painter.restore();
}

void DrawShortenedSkinText(QPainter& painter, const std::u16string& text, Argb colour,
                           const QFont* font, const Rect& box) {
    const QFontMetrics metrics = font != nullptr ? QFontMetrics(*font) : painter.fontMetrics();
    // A box of negative width is treated as having no room.
    const QString shown =
        metrics.elidedText(toQString(text), Qt::ElideRight, std::max(box.width, 0));
    DrawSkinText(painter, shown.toStdU16String(), colour, font, false, true, box);
}

}  // namespace varneqz
