#include <QPainterPath>

#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// The mouse seen from above, with lead lines from the seven markers to its buttons.
void PaintMouse(QPainter& painter, const QRect&) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(378, 30);
    body.cubicTo(430, 30, 446, 70, 446, 130);
    body.cubicTo(446, 210, 440, 290, 378, 314);
    body.cubicTo(316, 290, 310, 210, 310, 130);
    body.cubicTo(310, 70, 326, 30, 378, 30);
    QLinearGradient shade(310, 0, 446, 0);
    shade.setColorAt(0, QColor(0x26, 0x2a, 0x32));
    shade.setColorAt(0.5, QColor(0x32, 0x37, 0x41));
    shade.setColorAt(1, QColor(0x22, 0x26, 0x2d));
    painter.setPen(QPen(QColor(0x4a, 0x51, 0x5e), 1.5));
    painter.setBrush(shade);
    painter.drawPath(body);

    painter.setPen(QPen(QColor(0x14, 0x16, 0x1a), 2));
    painter.drawLine(QPointF(378, 31), QPointF(378, 140));
    painter.drawLine(QPointF(316, 140), QPointF(440, 140));

    painter.setPen(QPen(QColor(0x14, 0x16, 0x1a), 1));
    painter.setBrush(QColor(0x3e, 0x6a, 0xa3));
    painter.drawRoundedRect(QRectF(371, 60, 14, 34), 6, 6);
    painter.setBrush(QColor(0x1a, 0x1d, 0x22));
    painter.drawRoundedRect(QRectF(372, 104, 12, 10), 3, 3);
    painter.drawRoundedRect(QRectF(372, 118, 12, 10), 3, 3);
    painter.drawRoundedRect(QRectF(308, 98, 8, 22), 3, 3);
    painter.drawRoundedRect(QRectF(308, 125, 8, 22), 3, 3);
    painter.setPen(QPen(QColor(0x4d, 0x82, 0xc3), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(364, 222, 28, 28));

    struct Lead {
        QPointF from;
        QPointF bend;
        QPointF to;
    };
    const Lead leads[] = {
        {{294, 50}, {330, 50}, {345, 72}},    {{462, 50}, {426, 50}, {411, 72}},
        {{464, 76}, {400, 76}, {386, 76}},    {{294, 108}, {300, 108}, {310, 108}},
        {{294, 135}, {300, 135}, {310, 135}}, {{294, 163}, {352, 163}, {372, 109}},
        {{462, 162}, {404, 162}, {384, 123}},
    };
    painter.setPen(QPen(QColor(0x86, 0x8d, 0x98), 1));
    for (const Lead& lead : leads) {
        const QPointF points[] = {lead.from, lead.bend, lead.to};
        painter.drawPolyline(points, 3);
        painter.setBrush(QColor(0x86, 0x8d, 0x98));
        painter.drawEllipse(lead.to, 2, 2);
    }
}

}  // namespace

WindowArt MouseSettingsArt() {
    WindowArt art;
    art.layout = &MouseSettingsLayout();
    const TextStyle scale{11, false, palette::kTextDim};
    art.decorations = {
        Caption(QRect(22, 12, 220, 24), "Button Assignment"),
        Paint(QRect(293, 26, 170, 296), PaintMouse),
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
    const int slotHeights[] = {22, 25, 25, 25, 25, 25, 25, 25, 25};
    for (int slot = 0; slot < 9; ++slot) {
        art.decorations.push_back(Text(QRect(22, slotTops[slot], 30, slotHeights[slot]),
                                       QString::number(slot + 1),
                                       {13, true, palette::kAccent.lighter(130)}, Qt::AlignCenter));
    }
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
