// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/control_looks.h"

#include <QLinearGradient>
#include <cmath>

#include "skin/text_placement.h"

namespace varneqz::skingen {

namespace {

// Paints a control's picture for one skin state. DrawControl, at the end, is the way in: it
// switches on the look and passes the painter and rectangle to a helper above it. The helpers keep
// nothing between calls, and those that set a pen, brush or render hint do so between save and
// restore, so the next drawing step starts from the painter as it was handed in. Labels go through
// the kit after that restore, which lets the kit record text that does not fit.
void PushButton(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& rect,
                PictureState state) {
    // A face that is set replaces the whole rectangle for both background and label. It is used as
    // it stands, so it has to be in the painter's coordinates and not relative to the control.
    const QRect area = art.face.isNull() ? rect : art.face;
    // A face narrowed to the window's margin leaves its label more of its width.
    const int padding = art.face.isNull() ? 4 : 2;
    DrawButtonFace(painter, area, state);
    // The label size follows the face actually drawn: a face 26 pixels high gets size 13, one of
    // 25 gets 12.
    kit.text(painter, area.adjusted(padding, 0, -padding, 0), art.label,
             {area.height() >= 26 ? 13 : 12, false, LabelColour(state)}, Qt::AlignCenter);
}

void Tab(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
         PictureState state) {
    painter.save();
    // The face keeps the rectangle's last row, and the bars below are counted up from it: one row
    // when normal or disabled, two when over, three when down. For a tab 30 pixels high at top 0
    // the face covers rows 3 to 29 and the down bar rows 27 to 29.
    const QRect face = area.adjusted(1, 3, -1, 0);
    if (state == kStateOver) {
        painter.fillRect(face, palette::kOver);
        painter.fillRect(QRect(face.left(), face.bottom() - 1, face.width(), 2), palette::kAccent);
    } else if (state == kStateDown) {
        QLinearGradient gradient(face.topLeft(), face.bottomLeft());
        gradient.setColorAt(0, palette::kDown);
        gradient.setColorAt(1, palette::kDownBottom);
        painter.fillRect(face, gradient);
        painter.fillRect(QRect(face.left(), face.bottom() - 2, face.width(), 3), palette::kAccent);
    } else {
        painter.fillRect(QRect(face.left(), face.bottom(), face.width(), 1), palette::kPanelBorder);
    }
    painter.restore();
    const QColor colour = state == kStateNormal    ? palette::kTextDim
                          : state == kStateDisable ? palette::kDisabledText
                                                   : palette::kTextBright;
    // The label box is the same in all states, so the text does not shift up or down as the bar
    // under it grows; only the down state makes it bold.
    kit.text(painter, face.adjusted(4, 0, -4, -2), art.label, {14, state == kStateDown, colour},
             Qt::AlignCenter);
}

// Draws only the divider and triangle at the right end, so it has to run after the button face,
// which would otherwise cover them.
void Arrow(QPainter& painter, const QRect& area, PictureState state, bool up) {
    // QRect::right() is the last column inside the rectangle, hence the + 1. With a right edge of
    // 99 and a zone 20 wide, the zone covers columns 80 to 99.
    const QRect zone(area.right() - kDropDownArrowZone + 1, area.top(), kDropDownArrowZone,
                     area.height());
    painter.fillRect(QRect(zone.left(), area.top() + 4, 1, area.height() - 8),
                     state == kStateDisable ? palette::kDisabledBorder : palette::kControlBorder);
    const QColor colour = state == kStateDown      ? palette::kAccent
                          : state == kStateOver    ? palette::kTextBright
                          : state == kStateDisable ? palette::kDisabledText
                                                   : palette::kText;
    // The conversion to QRectF gives the true middle, where QRect::center() would round to a whole
    // pixel: a zone 15 wide starting at 80 has its middle at 87.5, not 87. The triangle's box then
    // reaches 4 pixels to either side.
    const QPointF centre = QRectF(zone).center();
    DrawTriangle(painter, QRectF(centre.x() - 4, centre.y() - 2.5, 8, 5), up, colour);
}

void DropDown(QPainter& painter, const QRect& area, PictureState state, bool up) {
    DrawButtonFace(painter, area, state, 2);
    Arrow(painter, area, state, up);
}

void MenuMark(QPainter& painter, const QRect& area, PictureState state) {
    DrawButtonFace(painter, area, state, 2);
    const QPointF centre = QRectF(area).center();
    // Only the down state departs from the label colours, so the mark otherwise changes along with
    // the text of other buttons.
    const QColor colour = state == kStateDown ? palette::kAccent : LabelColour(state);
    DrawTriangle(painter, QRectF(centre.x() - 3.5, centre.y() - 2, 7, 4.5), false, colour);
}

// Gives the square shared by check boxes and radio buttons, at the left of the row and centred in
// its height. The half pixels put a one-pixel outline on whole pixels: a row 20 high gives a side
// of 13 and a top of 3.5, so the box runs from 3.5 to 15.5 and its outline covers rows 3 to 15.
// The side shrinks with rows under 17 pixels, and a row needs more than 5 to leave any box.
QRectF BoxFor(const QRect& area) {
    const int side = std::min(13, area.height() - 4);
    return QRectF(area.left() + 1.5, area.top() + (area.height() - side) / 2 + 0.5, side - 1,
                  side - 1);
}

// Labels of short rows are set a size smaller so they keep to one size across a row.
int LabelSize(const QRect& area) {
    return area.height() >= 19 ? 12 : 11;
}

void CheckBox(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
              PictureState state) {
    // Without a label the box fills the control, less a small margin, and need not be square; with
    // one it is the square at the left of the row.
    const QRectF box =
        art.label.isEmpty() ? QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5) : BoxFor(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = state == kStateOver ? palette::kAccent : palette::kControlBorder.lighter(130);
    QColor fill = state == kStateOver ? palette::kOver : palette::kField;
    if (state == kStateDown) {
        border = palette::kAccentBorder;
        fill = palette::kAccent;
    } else if (state == kStateDisable) {
        border = palette::kDisabledBorder;
        fill = palette::kDisabled;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);
    painter.restore();
    // The tick comes after the restore and on top of the fill, one pixel inside the box on each
    // side.
    if (state == kStateDown) {
        DrawCheckMark(painter, box.adjusted(1, 1, -1, -1), palette::kTextBright);
    }
    if (!art.label.isEmpty()) {
        // The label starts about 5 pixels after the box and runs to the control's last column. For
        // a control at 0, 100 wide and 20 high, the box ends at 13.5, so the text starts at 18 and
        // gets 82 pixels.
        const int left = static_cast<int>(box.right()) + 5;
        kit.text(painter, QRect(left, area.top(), area.right() + 1 - left, area.height()),
                 art.label, {LabelSize(area), false, LabelColour(state)});
    }
}

void Radio(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
           PictureState state) {
    const QRectF ring = BoxFor(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ringColour = state == kStateDisable  ? palette::kDisabledBorder
                              : state == kStateNormal ? palette::kControlBorder.lighter(130)
                                                      : palette::kAccent;
    painter.setPen(QPen(ringColour, 1.2));
    painter.setBrush(state == kStateDisable ? palette::kDisabled : palette::kField);
    // The ring is drawn 2 pixels further right than a check box in the same row. The dot below
    // needs the same shift to stay concentric.
    painter.drawEllipse(ring.translated(2, 0));
    if (state == kStateDown) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccent);
        painter.drawEllipse(ring.translated(2, 0).adjusted(3, 3, -3, -3));
    }
    painter.restore();
    // Measured from the unshifted ring, so 9 here leaves about 7 pixels after the ring as drawn.
    // In a row 20 high at 0 the ring is drawn up to 15.5 and the text starts at 22; the width used
    // below keeps the last three columns of the control free.
    const int left = static_cast<int>(ring.right()) + 9;
    kit.text(painter, QRect(left, area.top(), area.right() - 2 - left, area.height()), art.label,
             {12, false, LabelColour(state)});
}

void Marker(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
            PictureState state) {
    // Three pixels less than the shorter side leaves 1.5 around the circle, enough for the outer
    // half of the 1.5-pixel pen. An area of 24 by 20 gives a circle of 17 at 3.5, 1.5.
    const double side = std::min(area.width(), area.height()) - 3;
    const QRectF circle(area.left() + (area.width() - side) / 2.0,
                        area.top() + (area.height() - side) / 2.0, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = state == kStateNormal ? palette::kControlBorder.lighter(140) : palette::kAccent;
    QColor fill = state == kStateDown   ? palette::kAccent
                  : state == kStateOver ? palette::kOver
                                        : palette::kControl;
    painter.setPen(QPen(state == kStateDown ? palette::kAccentBorder : ring, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    painter.restore();
    // The label's box is the smallest whole-pixel rectangle around the circle, not the control's
    // full area, so the fit is judged against the circle's size.
    kit.text(painter, circle.toAlignedRect(), art.label, {11, true, LabelColour(state)},
             Qt::AlignCenter);
}

void CloseMark(QPainter& painter, const QRect& area, PictureState state) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The normal and disabled states fill nothing and show the cross straight on the background.
    if (state == kStateOver) {
        painter.fillRect(area, palette::kOver.lighter(135));
    } else if (state == kStateDown) {
        painter.fillRect(area, palette::kAccent);
    }
    const QPointF centre = QRectF(area).center();
    // Half the cross's extent, so the mark is two fifths of the shorter side: 20 pixels give 4, a
    // cross 8 by 8 before the pen's width.
    const double half = std::min(area.width(), area.height()) * 0.2;
    QPen pen(state == kStateNormal ? palette::kText : palette::kTextBright, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    painter.restore();
}

void Swatch(QPainter& painter, const ControlArt& art, const QRect& area, PictureState state) {
    QColor colour = art.colour;
    if (state == kStateDisable) {
        const int grey = qGray(colour.rgb());
        // darker(250) divides the brightness by 2.5, so a grey of 200 ends near 80. Swatches of
        // different hue but equal grey value look the same when disabled.
        colour = QColor(grey, grey, grey).darker(250);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    if (state == kStateOver || state == kStateDown) {
        painter.setPen(QPen(state == kStateDown ? palette::kAccent : palette::kTextBright, 2));
        painter.setBrush(Qt::NoBrush);
        // The extra half pixel puts the middle of the 2-pixel pen one pixel inside the edge, so
        // the ring fills the outermost two pixels and is not cut off at the control's border.
        painter.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    // The colour gives up one more pixel a side when the ring is shown. The inner outline then
    // covers the fourth pixel from the edge, leaving one pixel of background between it and the
    // ring.
    const QRectF inner = state == kStateNormal || state == kStateDisable
                             ? outer.adjusted(2, 2, -2, -2)
                             : outer.adjusted(3, 3, -3, -3);
    painter.setPen(
        QPen(state == kStateDisable ? palette::kDisabledBorder : QColor(0, 0, 0, 160), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(inner, 2, 2);
    painter.restore();
}

void ColourPicker(QPainter& painter, const QRect& area, PictureState state) {
    DrawButtonFace(painter, area, state, 2);
    const QRectF inner = QRectF(area).adjusted(4, 4, -4, -4);
    const QColor colours[] = {QColor(230, 60, 60), QColor(80, 200, 90), QColor(70, 120, 230)};
    // Kept as a fraction so that the three stripes together span the inner width exactly; a button
    // 40 wide has 32 inside and stripes of about 10.7.
    const double stripe = inner.width() / 3.0;
    for (int i = 0; i < 3; ++i) {
        // Over and down use the full colours, the normal state dims them and the disabled state
        // turns them into dark greys.
        QColor colour = colours[i];
        if (state == kStateDisable) {
            colour =
                QColor(qGray(colour.rgb()), qGray(colour.rgb()), qGray(colour.rgb())).darker(200);
        } else if (state == kStateNormal) {
            colour = colour.darker(130);
        }
        painter.fillRect(QRectF(inner.left() + i * stripe, inner.top(), stripe, inner.height()),
                         colour);
    }
}

// Takes no state, so the track looks the same in all of them.
void SliderTrack(QPainter& painter, const ControlArt& art, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = area.top() + area.height() / 2.0;
    const QRectF groove(area.left() + 3, middle - 2.5, area.width() - 6, 5);
    painter.setPen(QPen(palette::kControlBorder, 1));
    painter.setBrush(palette::kField);
    painter.drawRoundedRect(groove, 2.5, 2.5);
    // Fewer than two positions get no marks, which also keeps the division by positions - 1 below
    // away from zero.
    if (art.positions > 1) {
        // The marks sit under the thumb centres: the slider spreads its positions over the
        // width less one thumb (the thumb of the one-thumb sliders is 11 pixels wide).
        const double thumb = 11;
        const double usable = area.width() - thumb;
        painter.setPen(QPen(palette::kTextDim, 1));
        for (int i = 0; i < art.positions; ++i) {
            // The half pixel centres the one-pixel line on a column. With a width of 111 and five
            // positions, 100 pixels are usable, and the marks fall 5.5, 30.5, 55.5, 80.5 and 105.5
            // from the left.
            const double x =
                area.left() + std::floor(usable * i / (art.positions - 1) + thumb / 2) + 0.5;
            painter.drawLine(QPointF(x, groove.bottom() + 1.5), QPointF(x, area.bottom() + 0.5));
        }
    }
    painter.restore();
}

// The down state shows separate X and Y rows; any other state shows a single XY in the lower row
// and leaves the upper one empty. The row offsets are fixed, so the panel has to be at least 58
// pixels high.
void StepPanel(ArtKit& kit, QPainter& painter, const QRect& area, PictureState state) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(state == kStateDown ? palette::kAccentBorder : palette::kPanelBorder, 1));
    painter.setBrush(state == kStateDown ? palette::kDownBottom : palette::kPanel.lighter(115));
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
    // The X row lies 7-28 and the Y row 38-58 pixels below the panel's top.
    const QRect xRow(area.left(), area.top() + 7, area.width(), 21);
    const QRect yRow(area.left(), area.top() + 38, area.width(), 20);
    if (state == kStateDown) {
        kit.text(painter, xRow, QStringLiteral("X"), {12, true, palette::kAccent.lighter(130)},
                 Qt::AlignCenter);
        kit.text(painter, yRow, QStringLiteral("Y"), {12, true, palette::kAccent.lighter(130)},
                 Qt::AlignCenter);
    } else {
        kit.text(painter, yRow, QStringLiteral("XY"), {11, true, palette::kTextDim},
                 Qt::AlignCenter);
    }
}

void QualityMeter(QPainter& painter, const QRect& area, PictureState state) {
    DrawField(painter, area);
    // Ten segments, one per level, so the filled lower part of the meter always ends
    // between two segments.
    const double pitch = area.height() / 10.0;
    for (int level = 0; level < 10; ++level) {
        // Level 0 is the lowest segment, and bottom() + 1 is the meter's real lower edge. A meter
        // 100 high at top 0 has a pitch of 10, and its lowest segment runs from 92 to 98. Two
        // pixels come off each end of a segment, so the meter must be more than 40 high.
        const double bottom = area.bottom() + 1 - level * pitch;
        const QRectF segment(area.left() + 8, bottom - pitch + 2, area.width() - 16, pitch - 4);
        QColor colour = palette::kControl;
        if (state == kStateDown) {
            // Factors below 100 darken, so the colour climbs from 80 at the bottom, darker than
            // the accent, to 134 at the top.
            colour = palette::kAccent.lighter(80 + level * 6);
        }
        painter.fillRect(segment, colour);
    }
}

void ProgressBar(QPainter& painter, const QRect& area, PictureState state) {
    DrawField(painter, area);
    // The over state holds the picture of a full bar; the other states show the empty field.
    if (state == kStateOver) {
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, palette::kAccent.lighter(120));
        gradient.setColorAt(1, palette::kAccentBorder);
        painter.fillRect(QRect(area).adjusted(1, 1, -1, -1), gradient);
    }
}

void ListArea(QPainter& painter, const QRect& area) {
    // The field goes first, as the divider is drawn over it. In a list 200 wide the divider takes
    // column 176 and leaves 23 columns to its right.
    DrawField(painter, area);
    // The scroll bar covers the strip on the right.
    painter.fillRect(QRect(area.right() - 23, area.top() + 1, 1, area.height() - 2),
                     palette::kFieldBorder);
}

}  // namespace

// There is no default case, so a new look draws nothing until it gets a case here.
void DrawControl(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
                 PictureState state) {
    switch (art.look) {
        case Look::PushButton:
            PushButton(kit, painter, art, area, state);
            break;
        case Look::WaitButton:
            // Its mode has no disabled picture, so the normal one shows it disabled; the
            // hover look is for the moment the wait is over.
            PushButton(kit, painter, art, area, state == kStateNormal ? kStateDisable : state);
            break;
        case Look::Tab:
            Tab(kit, painter, art, area, state);
            break;
        // Draws the face only; a label set on the control is not painted.
        case Look::NameButton:
            DrawButtonFace(painter, area, state, 2);
            break;
        case Look::MenuMark:
            MenuMark(painter, area, state);
            break;
        case Look::DropDown:
            DropDown(painter, area, state, false);
            break;
        case Look::DropUp:
            DropDown(painter, area, state, true);
            break;
        case Look::CheckBox:
            CheckBox(kit, painter, art, area, state);
            break;
        case Look::DisabledOnly:
            // Shares the check box's disabled look, label included. In other states nothing is
            // painted and the background stays visible.
            if (state == kStateDisable) {
                CheckBox(kit, painter, art, area, state);
            }
            break;
        case Look::Radio:
            Radio(kit, painter, art, area, state);
            break;
        case Look::Marker:
            Marker(kit, painter, art, area, state);
            break;
        case Look::CloseMark:
            CloseMark(painter, area, state);
            break;
        case Look::Swatch:
            Swatch(painter, art, area, state);
            break;
        case Look::ColourPicker:
            ColourPicker(painter, area, state);
            break;
        case Look::SliderTrack:
            SliderTrack(painter, art, area);
            break;
        // Both ignore the state, so all their pictures are alike.
        case Look::Field:
        case Look::ImageWell:
            DrawField(painter, area);
            break;
        case Look::StepValue:
            DrawField(painter, area, state == kStateDown);
            break;
        case Look::HiddenValue:
            // Unlike StepValue, which shows an unlit field in its other states, this leaves the
            // background untouched unless it is down.
            if (state == kStateDown) {
                DrawField(painter, area, true);
            }
            break;
        case Look::StepPanel:
            StepPanel(kit, painter, area, state);
            break;
        case Look::QualityMeter:
            QualityMeter(painter, area, state);
            break;
        case Look::ListArea:
            ListArea(painter, area);
            break;
        case Look::ProgressBar:
            ProgressBar(painter, area, state);
            break;
        case Look::Transparent:
        case Look::Nothing:
            break;
    }
}

}  // namespace varneqz::skingen
