// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// Describes the rename window and the pop-ups as data: a layout, a title, painted decorations and
// controls given by id and look. A function per window fills these in and passes them to Dialog,
// which assembles the result, and DialogArt collects them all. The pop-ups reuse one run of ids,
// so what an id looks like depends on the pop-up it appears in. Text boxes are fixed rectangles,
// so longer wording has to fit the box it is given.
const TextStyle kMessage{13, false, palette::kText};

// The lists and title are taken by value and moved into the art, but of the layout only the
// address is kept. It must therefore be an object that outlives the art, not a temporary.
WindowArt Dialog(const WindowLayout& layout, QString title, std::vector<Decoration> decorations,
                 std::vector<ControlArt> controls) {
    WindowArt art;
    art.layout = &layout;
    art.frame = Frame::Dialog;
    art.title = std::move(title);
    art.decorations = std::move(decorations);
    art.controls = std::move(controls);
    return art;
}

// A warning sign to the left of a pop-up's message.
Decoration WarningSign(QRect box) {
    return Paint(box, [](QPainter& painter, const QRect& area) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPolygonF triangle;
        // QRect::center() rounds down, and the added half puts the tip exactly above the middle of
        // the base. For the box at 20, 44 with sides of 40, the tip is at 39.5 and the base runs
        // from 21 to 58.
        triangle << QPointF(area.center().x() + 0.5, area.top() + 2)
                 << QPointF(area.right() - 1, area.bottom() - 2)
                 << QPointF(area.left() + 1, area.bottom() - 2);
        painter.setPen(QPen(palette::kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(palette::kDownBottom);
        painter.drawPolygon(triangle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kTextBright);
        const double x = area.center().x() + 0.5;
        // The bar is placed from the top and the dot from the bottom, both with fixed sizes, so
        // the two suit a box about 40 high: there the bar spans 57 to 69 and the dot is centred at
        // 75. A much lower box would make them overlap.
        painter.drawRoundedRect(QRectF(x - 1.5, area.top() + 13, 3, 12), 1.5, 1.5);
        painter.drawEllipse(QPointF(x, area.bottom() - 8), 1.8, 1.8);
    });
}

// Has a layout and control ids of its own, 1072 to 1075, apart from the run that starts at 1076 in
// the pop-ups.
WindowArt Rename() {
    return Dialog(RenameLayout(), "Rename Profile",
                  {
                      Text(QRect(16, 44, 90, 15), "Profile name", {12, false, palette::kText},
                           Qt::AlignRight | Qt::AlignVCenter),
                      Paragraph(QRect(112, 66, 270, 40),
                                "Type the new name and click OK. The mouse keeps the first 15 "
                                "characters.",
                                {11, false, palette::kTextDim}),
                  },
                  {
                      {1072, Look::PushButton, "OK"},
                      {1073, Look::PushButton, "Cancel"},
                      {1074, Look::CloseMark},
                      {1075, Look::Field},
                  });
}

// Offers no Cancel, as the message only needs to be acknowledged; 1077 is left out of the list.
WindowArt LeftClickWarn() {
    return Dialog(PopupLayout(PopupMode::LeftClickWarn), "Left Click Required",
                  {
                      WarningSign(QRect(20, 44, 40, 40)),
                      Paragraph(QRect(74, 40, 285, 96),
                                "At least one button must keep the Left Click function. Give "
                                "another button Left Click first, then change this one.",
                                kMessage),
                  },
                  {{1076, Look::PushButton, "OK"}, {1078, Look::CloseMark}});
}

WindowArt DeleteMacro() {
    return Dialog(PopupLayout(PopupMode::DeleteMacro), "Delete Macro",
                  {
                      WarningSign(QRect(20, 44, 40, 40)),
                      Paragraph(QRect(74, 40, 305, 100),
                                "Delete the selected macro? Buttons of the current profile that "
                                "use it go back to their default function.",
                                kMessage),
                  },
                  {{1076, Look::PushButton, "OK"},
                   {1077, Look::PushButton, "Cancel"},
                   {1078, Look::CloseMark}});
}

// Builds the buttons common to the three analysis steps. OK and the close mark are always there,
// Cancel only on request, and the look of OK is passed in so that one step can show it waiting.
std::vector<ControlArt> AnalysisButtons(const QString& ok, bool cancel, Look okLook) {
    std::vector<ControlArt> controls = {{1076, okLook, ok}, {1078, Look::CloseMark}};
    if (cancel) {
        controls.push_back({1077, Look::PushButton, "Cancel"});
    }
    return controls;
}

WindowArt SensorSqat1() {
    return Dialog(PopupLayout(PopupMode::SensorSQAT1), "Surface Analysis - Step 1 of 3",
                  {Paragraph(QRect(20, 38, 357, 108),
                             "Place the mouse on the surface you want to test. After you click "
                             "Start, move the mouse slowly in circles over the whole surface for "
                             "ten seconds.",
                             kMessage)},
                  AnalysisButtons("Start", true, Look::PushButton));
}

WindowArt SensorSqat2() {
    WindowArt art = Dialog(
        PopupLayout(PopupMode::SensorSQAT2), "Surface Analysis - Step 2 of 3",
        {
            Text(QRect(16, 36, 196, 20), "Measuring...", {13, true, palette::kAccent.lighter(130)}),
            Paragraph(QRect(224, 62, 158, 64), "Keep moving the mouse slowly over the surface.",
                      kMessage),
            Text(QRect(216, 131, 84, 16), "Seconds left", {12, false, palette::kTextDim},
                 Qt::AlignRight | Qt::AlignVCenter),
        },
        // The measurement ends by itself: Continue stays disabled while this step shows.
        AnalysisButtons("Continue", true, Look::WaitButton));
    // These two belong to this step alone, so they are added after the shared buttons. Transparent
    // paints nothing and leaves the background in place for 1079, while 1080 gets an empty field.
    art.controls.push_back({1079, Look::Transparent});
    art.controls.push_back({1080, Look::ImageWell});
    return art;
}

// The measurement is over by now, so this step asks for no Cancel button.
WindowArt SensorSqat3() {
    return Dialog(PopupLayout(PopupMode::SensorSQAT3), "Surface Analysis - Step 3 of 3",
                  {Paragraph(QRect(20, 38, 357, 108),
                             "The measurement is finished. Click OK to show the surface quality "
                             "on the Sensor page.",
                             kMessage)},
                  AnalysisButtons("OK", false, Look::PushButton));
}

WindowArt ResetWarn() {
    return Dialog(PopupLayout(PopupMode::ResetWarn), "Reset to Default",
                  {
                      WarningSign(QRect(20, 44, 40, 40)),
                      Paragraph(QRect(74, 40, 285, 100),
                                "All five profiles go back to their default settings and are "
                                "written to the mouse. Do you want to continue?",
                                kMessage),
                  },
                  {{1076, Look::PushButton, "OK"},
                   {1077, Look::PushButton, "Cancel"},
                   {1078, Look::CloseMark}});
}

// Here 1079 is a visible field beside the Key caption, while the second analysis step keeps the
// same id transparent.
WindowArt AssignKey() {
    return Dialog(
        PopupLayout(PopupMode::AssignKey), "Single Key Assign",
        {
            Paragraph(QRect(20, 36, 360, 52),
                      "Press the key this mouse button should send, then click OK.", kMessage),
            Text(QRect(60, 99, 68, 16), "Key", {12, true, palette::kText},
                 Qt::AlignRight | Qt::AlignVCenter),
        },
        {{1076, Look::PushButton, "OK"},
         {1077, Look::PushButton, "Cancel"},
         {1078, Look::CloseMark},
         {1079, Look::Field}});
}

}  // namespace

// The builders above are local to this unit, so a new dialog reaches the generator only once it is
// listed here. Each call builds the whole set afresh.
std::vector<WindowArt> DialogArt() {
    return {Rename(),      LeftClickWarn(), DeleteMacro(), SensorSqat1(),
            SensorSqat2(), SensorSqat3(),   ResetWarn(),   AssignKey()};
}

}  // namespace varneqz::skingen
