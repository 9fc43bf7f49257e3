// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/piece_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/swatch_colours.h"
#include "tools/skingen/mouse_drawing.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// Draws the stand-alone pictures: slider and step thumbs, the scroll bar, the colour panel, the
// mouse with its lights, and the quality and analysis pictures. Each function opens a canvas for
// its own size and scale, paints in unscaled coordinates and returns the image. Those that write
// text also take the shared ArtKit and set its context before the text. MousePicture goes a step
// further and edits the finished image pixel by pixel, where coordinates have to be multiplied by
// the scale.
QImage Blank(const Size& size, int scale, const QColor& fill = palette::kPanel) {
    return NewCanvas(size, fill, scale);
}

void Thumb(QPainter& painter, const QRectF& area, const QColor& top, const QColor& bottom,
           const QColor& border) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(border, 1));
    painter.setBrush(gradient);
    // A line one pixel wide is centred on its path; moving the path in by half a pixel puts the
    // border on whole pixels and keeps it inside `area`.
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A scroll-bar button with an arrow, in the normal or pressed look.
void ScrollButton(QPainter& painter, const QRect& area, bool pressed, bool up) {
    DrawButtonFace(painter, area.adjusted(2, 1, -2, -1), pressed ? kStateDown : kStateNormal, 2);
    // QRect::center() rounds to whole pixels, so the area is converted first: a button 16 wide at
    // x 0 has its centre at 8, not 7.
    const QPointF centre = QRectF(area).center();
    DrawTriangle(painter, QRectF(centre.x() - 4, centre.y() - 2.5, 8, 5), up,
                 pressed ? palette::kTextBright : palette::kText);
}

}  // namespace

QImage SliderThumb(bool disabled, int scale) {
    QImage image = Blank(kSliderThumbSize, scale);
    QPainter painter(&image);
    const QRectF area(0, 0, kSliderThumbSize.width, kSliderThumbSize.height);
    painter.fillRect(area, palette::kPanel);
    if (disabled) {
        Thumb(painter, area, palette::kDisabled.lighter(140), palette::kDisabled,
              palette::kDisabledBorder.lighter(130));
    } else {
        Thumb(painter, area, palette::kTextBright, palette::kText, palette::kAccent);
        // The grip line marks the enabled thumb only, and stops 4 short of the top and the bottom.
        painter.fillRect(QRectF(area.center().x() - 0.5, 4, 1, area.height() - 8),
                         palette::kAccent);
    }
    return image;
}

QImage StepThumb(ArtKit& kit, int step, int scale) {
    QImage image = Blank(kStepThumbSize, scale);
    QPainter painter(&image);
    const QRect area(0, 0, kStepThumbSize.width, kStepThumbSize.height);
    Thumb(painter, area, palette::kAccent.lighter(125), palette::kAccentBorder,
          palette::kTextBright);
    kit.setContext(QStringLiteral("Slider%1").arg(step));
    kit.text(painter, area, QString::number(step), {11, true, palette::kTextBright},
             Qt::AlignCenter);
    return image;
}

QImage ScrollPicture(PictureState state, int scale) {
    QImage image = Blank(kScrollPictureSize, scale, palette::kField);
    QPainter painter(&image);
    painter.fillRect(QRect(11, 0, 1, kScrollPictureSize.height), palette::kPanelBorder);
    // The normal picture is the bare track with its centre line; buttons and thumb appear in the
    // other states only.
    if (state == kStateNormal) {
        return image;
    }
    // Here kStateOver selects the pressed look. A state that is neither this nor kStateNormal
    // shows the buttons and the thumb at rest.
    const bool pressed = state == kStateOver;
    ScrollButton(painter, toQRect(kScrollFirstButton), pressed, true);
    ScrollButton(painter, toQRect(kScrollSecondButton), pressed, false);
    const QRect thumb = toQRect(kScrollThumb).adjusted(4, 1, -4, -1);
    Thumb(painter, thumb, pressed ? palette::kAccent : palette::kControlBorder.lighter(120),
          pressed ? palette::kAccentBorder : palette::kControlBorder,
          pressed ? palette::kAccentBorder : palette::kControlBorder.lighter(140));
    return image;
}

QImage ColourPanel(int scale) {
    QImage image = Blank(kColourPanelSize, scale, QColor(0x0b, 0x0c, 0x0e));
    QPainter painter(&image);
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            const SwatchColour& colour = kSwatchColours[row][column];
            // Whatever the cells leave uncovered keeps the near-black fill of the canvas.
            painter.fillRect(toQRect(colourPanelCell(row, column)),
                             QColor(colour.red, colour.green, colour.blue));
        }
    }
    return image;
}

QImage MousePicture(int scale) {
    // This picture asks for a format with an alpha channel because the lights are cut out as
    // transparent holes. The order matters: paint the body, cut the holes, end the painter, then
    // correct the alpha.
    QImage image = NewCanvas(kMousePictureSize, palette::kPanel, scale, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The body fills the picture's height and the middle of its width.
    MouseDrawing(
        QRectF(0, 0, kMousePictureSize.width, kMousePictureSize.height).adjusted(37, 4, -37, -4))
        .draw(painter);
    painter.setRenderHint(QPainter::Antialiasing);

    // The lights: the zone colours shine through where the picture is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    // Source mode replaces pixels together with their alpha. In the default mode, painting with a
    // transparent brush would leave the mouse unchanged.
    painter.setBrush(Qt::transparent);
    const QRectF wheel = QRectF(toQRect(kWheelZone)).adjusted(9, 4, -9, -4);
    painter.drawRoundedRect(wheel, 7, 7);
    QPainterPath logo;
    const QRectF zone = toQRect(kLogoZone);
    const QPointF centre = zone.center();
    // A stylised "V" inside a ring.
    logo.addEllipse(centre, 16, 16);
    // Under the path's default odd-even rule the inner circle cancels the outer one, leaving a
    // ring 3.5 thick. The furthest corner of the "V" is about 11.4 from the centre, so it stays
    // clear of the ring's inner radius of 12.5.
    logo.addEllipse(centre, 12.5, 12.5);
    QPainterPath vee;
    vee.moveTo(centre + QPointF(-9, -7));
    vee.lineTo(centre + QPointF(-4.5, -7));
    vee.lineTo(centre + QPointF(0, 3));
    vee.lineTo(centre + QPointF(4.5, -7));
    vee.lineTo(centre + QPointF(9, -7));
    vee.lineTo(centre + QPointF(1.8, 8));
    vee.lineTo(centre + QPointF(-1.8, 8));
    vee.closeSubpath();
    painter.drawPath(logo.united(vee));
    // The painter must let go of the image before its pixels are read and written directly.
    painter.end();

    // Antialiased edges leave partly transparent pixels; keep every one of them inside the
    // zones so no colour leaks outside.
    const QRect wheelPixels(toQRect(kWheelZone).topLeft() * scale,
                            toQRect(kWheelZone).size() * scale);
    // The zones are unscaled while the loop counts real pixels: at scale 2 a zone at (10, 20) of
    // 30 by 40 becomes (20, 40) of 60 by 80.
    const QRect logoPixels(toQRect(kLogoZone).topLeft() * scale, toQRect(kLogoZone).size() * scale);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inZone = wheelPixels.contains(x, y) || logoPixels.contains(x, y);
            if (!inZone) {
                QRgb pixel = image.pixel(x, y);
                // The colour is kept and only the alpha is raised to opaque.
                image.setPixel(x, y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 255));
            }
        }
    }
    return image;
}

QImage QualityPicture(ArtKit& kit, int level, int scale) {
    QImage image = Blank(kQualityPictureSize, scale, palette::kField);
    QPainter painter(&image);
    const QRect area(0, 0, kQualityPictureSize.width, kQualityPictureSize.height);
    DrawField(painter, area);
    // Indexed by `level`, which must be 0 to 10. Level 4 reads "40%" and "Fair" and lights the
    // first four of the ten bars.
    static const char* const kWords[] = {"No reading", "Poor",      "Poor",     "Poor",
                                         "Fair",       "Fair",      "Fair",     "Good",
                                         "Good",       "Excellent", "Excellent"};
    kit.setContext(QStringLiteral("%1.bmp").arg(level * 10));
    kit.text(painter, QRect(4, 2, 88, 22), QStringLiteral("%1%").arg(level * 10),
             {18, true, level == 0 ? palette::kTextDim : palette::kTextBright}, Qt::AlignCenter);
    kit.text(painter, QRect(4, 23, 88, 12), kWords[level], {10, false, palette::kTextDim},
             Qt::AlignCenter);
    for (int bar = 0; bar < 10; ++bar) {
        const QRect segment(8 + bar * 8, 37, 6, 5);
        // lighter() darkens below 100, so the lit bars climb from a dim 80 at the first to a
        // bright 134 at the tenth.
        painter.fillRect(segment,
                         bar < level ? palette::kAccent.lighter(80 + bar * 6) : palette::kControl);
    }
    return image;
}

QImage AnalysisFrame(int frame, int scale) {
    QImage image = Blank(kAnalysisFrameSize, scale, palette::kField);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area(0, 0, kAnalysisFrameSize.width, kAnalysisFrameSize.height);
    DrawField(painter, area);
    // The surface: a faint grid; the mouse sweeps along a circle, one third per frame.
    painter.setPen(QPen(QColor(0x1e, 0x22, 0x29), 1));
    for (int x = 12; x < area.width(); x += 16) {
        painter.drawLine(x, 6, x, area.height() - 6);
    }
    for (int y = 7; y < area.height(); y += 16) {
        painter.drawLine(6, y, area.width() - 6, y);
    }
    const QPointF centre(area.width() / 2.0, area.height() / 2.0);
    painter.setPen(QPen(palette::kAccentBorder, 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 58, 28);
    // Since y grows downwards, frame 0 at -90 degrees puts the mouse at the top of the ellipse.
    // Frame 1 at 30 degrees is about 50 right and 14 down from the centre, frame 2 at 150 degrees
    // its mirror on the left; frame 3 would repeat frame 0.
    const double angle = (frame * 120.0 - 90.0) * 3.14159265358979 / 180.0;
    const QPointF mouse = centre + QPointF(58 * std::cos(angle), 28 * std::sin(angle));
    painter.setPen(QPen(QColor(0x4a, 0x51, 0x5e), 1.2));
    painter.setBrush(QColor(0x34, 0x39, 0x44));
    // The body is centred on the point of the path and stays upright in each frame; seam and light
    // are placed from the same point.
    painter.drawRoundedRect(QRectF(mouse.x() - 9, mouse.y() - 14, 18, 28), 8, 9);
    painter.setPen(QPen(QColor(0x12, 0x14, 0x18), 1));
    painter.drawLine(QPointF(mouse.x(), mouse.y() - 14), QPointF(mouse.x(), mouse.y() - 4));
    painter.setBrush(palette::kAccent);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(mouse + QPointF(0, 5), 2.5, 2.5);
    return image;
}

}  // namespace varneqz::skingen
