// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// Describes the sensor page as data and draws nothing itself. The result joins the layout, which
// holds the control rectangles, with the fixed words and lines of the background and with a look
// for each control id. SkinSet::draw gets it through AllWindowArt and hands it to the background
// and state painters together with a drawing scale, so the rectangles here are written once. The
// frame is not set and stays Frame::Page.
WindowArt SensorArt() {
    WindowArt art;
    art.layout = &SensorLayout();
    // This `scale` is a text style for slider ends and explanations, not the integer drawing scale
    // used elsewhere in the generator.
    const TextStyle scale{11, false, palette::kTextDim};
    const TextStyle axis{12, true, palette::kText};
    const TextStyle label{12, false, palette::kText};
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The first rule runs from x 20 to 763 at y 166, and the second divides the area below it at x
    // 392. Words at the right end of a slider use `right`, so they end at their box's edge
    // whatever their width: "7000 DPI" ends at 553 + 120 = 673.
    art.decorations = {
        Rule(QRect(20, 166, 743, 1)),
        Rule(QRect(392, 182, 1, 152)),
        Caption(QRect(35, 10, 200, 22), "Sensitivity Steps"),
        Paragraph(QRect(35, 34, 200, 32),
                  "Three DPI steps; the DPI buttons of the mouse switch between them.", scale),
        Text(QRect(241, 12, 91, 16), "Step 1", {12, true, palette::kText}, Qt::AlignCenter),
        Text(QRect(337, 12, 81, 16), "Step 2", {12, true, palette::kText}, Qt::AlignCenter),
        Text(QRect(426, 12, 80, 16), "Step 3", {12, true, palette::kText}, Qt::AlignCenter),
        Text(QRect(56, 73, 180, 17), "Set X and Y separately", label),
        Text(QRect(58, 102, 18, 16), "X", axis, Qt::AlignCenter),
        Text(QRect(58, 121, 18, 15), "Y", axis, Qt::AlignCenter),
        Text(QRect(78, 139, 120, 14), "50 DPI", scale),
        Text(QRect(553, 139, 120, 14), "7000 DPI", scale, right),
        Text(QRect(590, 41, 104, 17), "Angle Snap", label, right),
        Text(QRect(600, 69, 102, 18), "Angle", label, right),
        Text(QRect(752, 69, 14, 18), QString::fromUtf8("\u00b0"), label),
        Caption(QRect(36, 180, 300, 22), "Surface Quality"),
        Text(QRect(146, 225, 82, 17), "Result", scale, right),
        Paragraph(QRect(150, 262, 186, 30), "Measure how well the sensor tracks this surface.",
                  scale),
        Caption(QRect(444, 186, 288, 22), "Pointer Speed"),
        Text(QRect(444, 231, 60, 14), "Slow", scale),
        Text(QRect(672, 231, 60, 14), "Fast", scale, right),
        Caption(QRect(424, 253, 200, 22), "Lift-off Distance"),
        Text(QRect(424, 297, 60, 14), "Low", scale),
        Text(QRect(693, 297, 60, 14), "High", scale, right),
    };
    // Entries give id, look, label and positions in that order. Control 1024 passes an empty label
    // only so that 10 reaches `positions`; the other tracks keep 0 and get no marks.
    art.controls = {
        {1018, Look::CheckBox},
        {1087, Look::CheckBox, "Enable Defined mode"},
        {1022, Look::SliderTrack},
        {1023, Look::SliderTrack},
        {1024, Look::SliderTrack, {}, 10},
        {1025, Look::SliderTrack},
        {1095, Look::DropDown},
        {1088, Look::Field},
        {1089, Look::HiddenValue},
        {1091, Look::HiddenValue},
        {1092, Look::HiddenValue},
        {1090, Look::StepValue},
        {1093, Look::StepValue},
        {1094, Look::StepValue},
        {1096, Look::StepPanel},
        {1097, Look::StepPanel},
        {1098, Look::StepPanel},
        {1026, Look::QualityMeter},
        {1021, Look::PushButton, "Analyze Surface"},
        {1020, Look::PushButton, "Test"},
        {1019, Look::PushButton, "Save"},
        {1027, Look::Nothing},
    };
    return art;
}

}  // namespace varneqz::skingen
