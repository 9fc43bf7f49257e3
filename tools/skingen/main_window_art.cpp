// SPDX-License-Identifier: GPL-2.0-or-later
#include <QLinearGradient>

#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// Describes the main window's artwork: a header strip, a banner with title, a sunken well behind
// the page area and a thin line near the bottom edge. MainWindowArt paints nothing itself; it puts
// the small paint functions into the decoration list as callbacks, each with the box it has to
// fill. The functions therefore work from the box they are handed and keep no state of their own.
void PaintBanner(QPainter& painter, const QRect& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient glow(box.topLeft(), box.topRight());
    // Both stops have the same colour and differ in opacity only, so the glow fades out without a
    // change of hue. Past 60% of the width the last stop carries on, which leaves the right part
    // untinted.
    glow.setColorAt(0, QColor(0x4d, 0x82, 0xc3, 40));
    glow.setColorAt(0.6, QColor(0x4d, 0x82, 0xc3, 0));
    painter.fillRect(box, glow);
    // A few quiet diagonal strokes on the right give the banner some motion.
    painter.setPen(QPen(QColor(0x4d, 0x82, 0xc3, 70), 2));
    for (int i = 0; i < 5; ++i) {
        // With the 800 wide banner right() is 799, so the strokes start at x 549, 583, 617, 651
        // and 685. Each leans 60 to the right, and the last ends at 745, still inside the box.
        const int x = box.right() - 250 + i * 34;
        painter.drawLine(QPointF(x, box.bottom() - 6), QPointF(x + 60, box.top() + 6));
    }
    painter.fillRect(QRect(box.left() + 30, box.top() + 74, 120, 3), palette::kAccent);
}

void PaintHeaderStrip(QPainter& painter, const QRect& box) {
    painter.fillRect(box, palette::kHeader);
    // QRect::bottom() is the last row inside the box, top + height - 1, so the line stays within
    // the strip: row 26 of the 27.
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), palette::kPanelBorder);
}

void PaintPageWell(QPainter& painter, const QRect& box) {
    painter.fillRect(box, palette::kPanel);
    painter.setPen(palette::kPanelBorder);
    // Qt outlines a rectangle one pixel wider and taller than its size; without the adjustment the
    // right and bottom lines would fall outside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace

WindowArt MainWindowArt() {
    WindowArt art;
    art.layout = &MainWindowLayout();
    art.frame = Frame::Main;
    // One pixel larger than the page on every side, so the border of the well runs around the page
    // instead of under it.
    const QRect page(kPageRect.x - 1, kPageRect.y - 1, kPageRect.width + 2, kPageRect.height + 2);
    art.decorations = {
        Paint(QRect(0, 0, 800, 27), PaintHeaderStrip),
        Text(QRect(12, 2, 150, 22), "VARNE QZ Software", {13, true, palette::kTextBright}),
        Text(QRect(170, 2, 68, 22), "Version", {12, false, palette::kTextDim},
             Qt::AlignRight | Qt::AlignVCenter),
        Paint(QRect(0, 28, 800, 118), PaintBanner),
        Text(QRect(30, 44, 400, 56), "VARNE QZ", {46, true, palette::kTextBright}),
        Text(QRect(30, 108, 400, 22), "Gaming mouse configuration", {15, false, palette::kTextDim}),
        Paint(page, PaintPageWell),
        Paint(QRect(0, 589, 800, 11),
              [](QPainter& painter, const QRect& box) {
                  painter.fillRect(QRect(box.left(), box.top() + 5, box.width(), 1),
                                   palette::kPanelBorder);
              }),
    };
    art.controls = {
        {1000, Look::Tab, "Mouse Settings"},
        {1001, Look::Tab, "Sensor Performance"},
        {1002, Look::Tab, "Color Settings"},
        {1003, Look::Tab, "Macro Settings"},
        {1004, Look::Tab, "Support"},
        {1007, Look::NameButton},
        {1008, Look::NameButton},
        {1009, Look::NameButton},
        {1010, Look::NameButton},
        {1011, Look::NameButton},
        {1020, Look::MenuMark},
        {1019, Look::MenuMark},
        {1018, Look::MenuMark},
        {1017, Look::MenuMark},
        {1016, Look::MenuMark},
        {1031, Look::PushButton, "Reset to Default"},
        {1032, Look::DropUp},
        {1041, Look::PushButton, "OK"},
        {1042, Look::PushButton, "Apply"},
        {1044, Look::PushButton, "Cancel"},
        {1080, Look::Transparent},
    };
    return art;
}

}  // namespace varneqz::skingen
