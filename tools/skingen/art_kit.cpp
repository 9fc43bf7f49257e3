// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/art_kit.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

namespace varneqz::skingen {

namespace {

// How far a text may be condensed before it is set smaller instead, and how small.
constexpr double kNarrowestStretch = 0.84;
// A style that asks for less than this is still tried once at its own size: for 8 the loop in text
// runs from 8 down to min(10, 8) = 8.
constexpr int kSmallestPixelSize = 10;

}  // namespace

ArtKit::ArtKit(QString sansFamily, QString boldFamily)
    : sans_(std::move(sansFamily)), bold_(std::move(boldFamily)) {}

// Sizes are in pixels, so the pictures do not depend on the screen's resolution setting. Hinting
// is off because text squeezes glyphs sideways, and outlines fitted to the pixel grid would not
// survive that evenly.
QFont ArtKit::font(int pixelSize, bool bold) const {
    QFont font(bold ? bold_ : sans_);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Tries the full size first, condensing in steps of 0.04 from 1.0 to 0.84, then one pixel smaller
// from 1.0 again, and draws the first combination that fits. A text may thus be condensed by 16
// percent before it loses a pixel of height. If none fits, nothing is drawn and the text is added
// to problems_.
void ArtKit::text(QPainter& painter, const QRect& box, const QString& text, const TextStyle& style,
                  Qt::Alignment align, bool wrap) {
    const int flags = static_cast<int>(align) | (wrap ? Qt::TextWordWrap : 0);
    for (int pixelSize = style.pixelSize;
         pixelSize >= std::min(kSmallestPixelSize, style.pixelSize); --pixelSize) {
        const QFont candidate = font(pixelSize, style.bold);
        const QFontMetrics metrics(candidate);
        // Repeated subtraction of 0.04 is inexact and can land just below 0.84; the small
        // allowance keeps that last step.
        for (double stretch = 1.0; stretch >= kNarrowestStretch - 1e-9; stretch -= 0.04) {
            // The layout width before squeezing: a box of 100 at 0.84 gives 119, which the scaling
            // brings back to just under 100.
            const int width = static_cast<int>(box.width() / stretch);
            // The tall rectangle leaves the height open, so needed reports the true height of
            // wrapped text.
            const QRect needed = metrics.boundingRect(QRect(0, 0, width, 10000), flags, text);
            // Without wrapping only the width can grow; with it, the height.
            if (needed.width() > width || needed.height() > box.height()) {
                continue;
            }
            painter.save();
            painter.setRenderHint(QPainter::TextAntialiasing);
            // Moving before scaling keeps the box's left edge in place; the other way round, the
            // offset would be squeezed as well.
            painter.translate(box.left(), box.top());
            painter.scale(stretch, 1.0);
            painter.setFont(candidate);
            painter.setPen(style.colour);
            painter.drawText(QRect(0, 0, width, box.height()), flags, text);
            painter.restore();
            return;
        }
    }
    problems_ << QStringLiteral("%1: \"%2\" does not fit %3x%4 at %5,%6")
                     .arg(context_, text)
                     .arg(box.width())
                     .arg(box.height())
                     .arg(box.x())
                     .arg(box.y());
}

// Draws at a fixed place without condensing or shrinking, origin being the start of the baseline.
// With a room from 10 and 100 wide, an end at 110.4 rounds to 110 and passes, while 110.5 becomes
// 111 and is reported instead of drawn. The height of the room is not checked.
void ArtKit::line(QPainter& painter, QPointF origin, const QString& text, const TextStyle& style,
                  const QRect& room) {
    const QFont candidate = font(style.pixelSize, style.bold);
    const double width = QFontMetricsF(candidate).horizontalAdvance(text);
    // Whole pixels: a line may start or end within half a pixel of its room.
    if (qRound(origin.x()) < room.left() ||
        qRound(origin.x() + width) > room.left() + room.width()) {
        problems_ << QStringLiteral("%1: \"%2\" leaves its room at %3,%4 (%5 to %6)")
                         .arg(context_, text)
                         .arg(room.x())
                         .arg(room.y())
                         .arg(origin.x())
                         .arg(origin.x() + width);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(candidate);
    painter.setPen(style.colour);
    painter.drawText(origin, text);
    painter.restore();
}

// A size of 100 by 50 at scale 2 gives 200 by 100 pixels, yet painters go on using 100 by 50
// coordinates because of the device pixel ratio. Drawing code therefore needs no knowledge of the
// scale.
QImage NewCanvas(const Size& size, const QColor& fill, int scale, QImage::Format format) {
    QImage canvas(size.width * scale, size.height * scale, format);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(fill);
    return canvas;
}

void FillWindow(QPainter& painter, const QRect& area) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, palette::kWindowTop);
    gradient.setColorAt(1, palette::kWindowBottom);
    painter.fillRect(area, gradient);
}

// The half-unit inset puts the centre of the one-unit border on pixel centres: for an area from 0
// to 100 the path runs from 0.5 to 99.5 and the border fills 0 to 1 and 99 to 100. The line stays
// sharp and inside the area.
void DrawPanel(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::kPanelBorder, 1));
    painter.setBrush(palette::kPanel);
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.restore();
}

void DrawField(QPainter& painter, const QRect& area, bool lit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lit ? palette::kAccent : palette::kFieldBorder, 1));
    painter.setBrush(lit ? palette::kDownBottom : palette::kField);
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

// Draws the face without a label; LabelColour gives the matching text colour for the same state. A
// state other than over, down or disabled keeps the normal colours set at the top.
void DrawButtonFace(QPainter& painter, const QRect& area, PictureState state, int radius) {
    QColor top = palette::kControl;
    // A factor of 115 divides the brightness by 1.15, leaving about 87 percent at the lower edge.
    QColor bottom = palette::kControl.darker(115);
    QColor border = palette::kControlBorder;
    if (state == kStateOver) {
        top = palette::kOver.lighter(108);
        bottom = palette::kOver;
        border = palette::kAccent;
    } else if (state == kStateDown) {
        top = palette::kDown;
        bottom = palette::kDownBottom;
        border = palette::kAccentBorder;
    } else if (state == kStateDisable) {
        // Equal ends make the gradient a flat fill, so a disabled button loses its raised look.
        top = bottom = palette::kDisabled;
        border = palette::kDisabledBorder;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(border, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius, radius);
    // Comes after the face, which would otherwise cover it. The line's centre lies 2 units below
    // the top of the area, so it covers 1.5 to 2.5 and clears the border at 0 to 1; the radius is
    // left out at both ends to avoid the rounded corners.
    if (state == kStateDown) {
        // The pressed look: an accent line along the top edge inside the border.
        painter.setPen(QPen(palette::kAccent, 1));
        painter.drawLine(QPointF(face.left() + radius, face.top() + 1.5),
                         QPointF(face.right() - radius, face.top() + 1.5));
    }
    painter.restore();
}

QColor LabelColour(PictureState state) {
    switch (state) {
        case kStateOver:
        case kStateDown:
            return palette::kTextBright;
        case kStateDisable:
            return palette::kDisabledText;
        default:
            return palette::kText;
    }
}

// The base takes the full width of the box and the tip sits at its middle, on the top edge when up
// is set and on the bottom edge otherwise.
void DrawTriangle(QPainter& painter, const QRectF& box, bool up, const QColor& colour) {
    QPainterPath path;
    if (up) {
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.right(), box.bottom());
        path.lineTo(box.center().x(), box.top());
    } else {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right(), box.top());
        path.lineTo(box.center().x(), box.bottom());
    }
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, colour);
    painter.restore();
}

void DrawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the box but not below 1.5: a box 12 wide gives 2, while one 6 wide
    // would give 1 and gets 1.5.
    QPen pen(colour, std::max(1.5, box.width() / 6.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Fractions of the box, so the mark scales with it: in a 10 by 10 box at the origin it runs
    // from (2, 5.2) down to (4.2, 7.4) and up to (8, 2.8). The margins leave room for the round
    // stroke ends.
    const QPointF points[] = {
        {box.left() + box.width() * 0.2, box.top() + box.height() * 0.52},
        {box.left() + box.width() * 0.42, box.top() + box.height() * 0.74},
        {box.left() + box.width() * 0.8, box.top() + box.height() * 0.28},
    };
    painter.drawPolyline(points, 3);
    painter.restore();
}

}  // namespace varneqz::skingen
