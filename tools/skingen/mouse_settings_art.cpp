// SPDX-License-Identifier: GPL-2.0-or-later
#include <cmath>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/mouse_drawing.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// The mouse filling `body`, with its buttons, and a lead line from each of the seven markers
// to its button. A lead runs level from beside its marker, then at 45 degrees onto the button.
void paintMouse(QPainter& painter, const QRect& body) {
    const MouseDrawing mouse(body);
    mouse.draw(painter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The parts are fractions of the body, so they move and grow with it. For the 136 by 284 body
    // at (310, 30) the wheel starts at about (371.2, 59.8) and measures 13.6 by 34.1.
    const QRectF wheel = mouse.area(0.45, 0.105, 0.10, 0.12);
    const QRectF dpiUp = mouse.area(0.455, 0.26, 0.09, 0.035);
    const QRectF dpiDown = mouse.area(0.455, 0.31, 0.09, 0.035);
    // The negative u lets the two side buttons stick out by about 2 pixels beyond the left edge of
    // a body 136 wide.
    const QRectF forward = mouse.area(-0.015, 0.24, 0.06, 0.078);
    const QRectF back = mouse.area(-0.015, 0.335, 0.06, 0.078);
    painter.setPen(QPen(QColor(0x14, 0x16, 0x1a), 1));
    painter.setBrush(QColor(0x3e, 0x6a, 0xa3));
    painter.drawRoundedRect(wheel, 6, 6);
    painter.setBrush(QColor(0x1a, 0x1d, 0x22));
    for (const QRectF& button : {dpiUp, dpiDown, forward, back}) {
        painter.drawRoundedRect(button, 3, 3);
    }
    painter.setPen(QPen(palette::kAccent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(mouse.area(0.4, 0.675, 0.2, 0.1));

    struct Lead {
        int marker;
        QPointF to;
    };
    // The end points are in the same coordinates as the marker rectangles. The first two lie on
    // the main buttons, at v = 0.15 and so well in front of the seam at 0.36; the others touch the
    // edge of their part or lie 2 pixels inside it.
    const Lead leads[] = {
        {mouse_page::kMarker1, mouse.at(0.26, 0.15)},
        {mouse_page::kMarker2, mouse.at(0.74, 0.15)},
        {mouse_page::kMarker3, {wheel.right(), wheel.center().y()}},
        {mouse_page::kMarker4, {forward.left() + 2, forward.center().y()}},
        {mouse_page::kMarker5, {back.left() + 2, back.center().y()}},
        {mouse_page::kMarker6, {dpiUp.left(), dpiUp.center().y()}},
        {mouse_page::kMarker7, {dpiDown.right(), dpiDown.center().y()}},
    };
    const QColor leadColour = palette::kTextDim;
    painter.setPen(QPen(leadColour, 1));
    painter.setBrush(leadColour);
    for (const Lead& lead : leads) {
        // The start is read from the layout, so a lead follows its marker when the table changes.
        // The result of find() is used at once: each marker in `leads` must be present in that
        // table.
        const Rect marker = MouseSettingsLayout().find(lead.marker)->rect;
        const bool onTheLeft = marker.x < lead.to.x();
        const double y = marker.y + marker.height / 2.0;
        const QPointF from(onTheLeft ? marker.right() + 1 : marker.x - 1, y);
        const double rise = std::abs(lead.to.y() - y);
        // At 45 degrees the slanted part covers as much width as height. A marker centred on y 53
        // with a target at (345, 73) has a rise of 20, so coming from the left the lead bends at x
        // 325. The marker must be at least `rise` away sideways, or the level part would run
        // backwards; with no rise the bend falls on the target.
        const QPointF bend(onTheLeft ? lead.to.x() - rise : lead.to.x() + rise, y);
        const QPointF points[] = {from, bend, lead.to};
        painter.drawPolyline(points, 3);
        painter.drawEllipse(lead.to, 2, 2);
    }
    painter.restore();
}

}  // namespace

WindowArt MouseSettingsArt() {
    WindowArt art;
    art.layout = &MouseSettingsLayout();
    const TextStyle scale{11, false, palette::kTextDim};
    // The right-hand panel spans x 528 to 772. Its rules run from 541 to 759, 13 pixels clear of
    // each side, and part the double-click, scroll and acceleration sections.
    art.decorations = {
        Caption(QRect(22, 12, 220, 24), "Button Assignment"),
        Paint(QRect(310, 30, 136, 284), paintMouse),
        Text(QRect(150, 330, 116, 17), "Report Rate", {12, true, palette::kText},
             Qt::AlignRight | Qt::AlignVCenter),
        Text(QRect(507, 330, 20, 17), "Hz", scale),
        Panel(QRect(528, 10, 244, 330)),
        Rule(QRect(541, 134, 218, 1)),
        Rule(QRect(541, 234, 218, 1)),
        Caption(QRect(545, 42, 200, 22), "Double-Click Speed"),
        Text(QRect(560, 90, 60, 14), "Slow", scale),
        Text(QRect(676, 90, 60, 14), "Fast", scale, Qt::AlignRight | Qt::AlignVCenter),
        Caption(QRect(545, 143, 200, 22), "Scroll Speed"),
        Text(QRect(545, 191, 60, 14), "Slow", scale),
        Text(QRect(685, 191, 60, 14), "Fast", scale, Qt::AlignRight | Qt::AlignVCenter),
        Caption(QRect(545, 243, 200, 22), "Pointer Acceleration"),
        Text(QRect(545, 289, 60, 14), "Low", scale),
        Text(QRect(685, 289, 60, 14), "High", scale, Qt::AlignRight | Qt::AlignVCenter),
    };
    // Slot numbers beside the nine function slots, matching the markers on the mouse.
    const int slotTops[] = {41, 74, 107, 139, 171, 203, 235, 267, 299};
    // Goes with `slotTops` entry by entry. The loop below counts to nine, so both arrays need nine
    // entries; slot 0 puts "1" at y 41 and slot 8 puts "9" at y 299.
    const int slotHeights[] = {22, 25, 25, 25, 25, 25, 25, 25, 25};
    for (int slot = 0; slot < 9; ++slot) {
        art.decorations.push_back(Text(QRect(22, slotTops[slot], 30, slotHeights[slot]),
                                       QString::number(slot + 1),
                                       {13, true, palette::kAccent.lighter(130)}, Qt::AlignCenter));
    }
    // Marker ids do not follow their labels: 1013 carries "3" and 1037 carries "5" ahead of 1035
    // with "6". The labels have to agree with kMarker1 to kMarker7, from which paintMouse draws
    // the leads.
    art.controls = {
        {1012, Look::DropDown},           {1021, Look::DropDown},
        {1022, Look::DropDown},           {1023, Look::DropDown},
        {1024, Look::DropDown},           {1025, Look::DropDown},
        {1026, Look::DropDown},           {1031, Look::DropDown},
        {1038, Look::DropDown},           {1032, Look::Marker, "1"},
        {1033, Look::Marker, "2"},        {1013, Look::Marker, "3"},
        {1034, Look::Marker, "4"},        {1037, Look::Marker, "5"},
        {1035, Look::Marker, "6"},        {1036, Look::Marker, "7"},
        {1028, Look::CheckBox, "125"},    {1027, Look::CheckBox, "250"},
        {1029, Look::CheckBox, "500"},    {1030, Look::CheckBox, "1000"},
        {1014, Look::SliderTrack, {}, 7}, {1015, Look::SliderTrack, {}, 6},
        {1016, Look::SliderTrack, {}, 3}, {1040, Look::CheckBox, "Enable"},
    };
    return art;
}

}  // namespace varneqz::skingen
