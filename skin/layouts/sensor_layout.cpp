// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum sensor_page::ControlId;

constexpr StateMask kCutsNormalDown = kCutsNormal | kCutsDown;

// The step labels and column panels show the "X and Y separate" look cut from the down
// picture and the shared look cut from the normal one; the quality meter takes its
// empty look from the normal picture and its fill from the down picture.
constexpr ControlLayout kControls[] = {
    {kSeparateXY, u"Enable X or Y Separate Setting", CheckBox, {35, 73, 16, 17}, kCutsButton, 50},
    {kDefinedMode, u"Eanble Defined mode", CheckBox, {584, 14, 140, 26}, kCutsButton, 51},
    {kXResolution, u"Xaxis", Slider3D, {78, 102, 595, 16}, kCutsNormal, 52},
    {kYResolution, u"Yaxis", Slider3D, {78, 121, 595, 15}, kCutsNormal, 53},
    {kPointerSpeed, u"Point Speed", Slider, {444, 211, 288, 17}, kCutsNormal, 54},
    {kLiftOffDistance, u"Lift Distance", Slider, {424, 278, 329, 17}, kCutsNormal, 55},
    {kAngleSnap, u"AngleSnap", RlmComboButton, {698, 37, 54, 21}, kCutsButton, 56},
    {kAngleValue, u"", NumEdit, {706, 69, 44, 18}, kCutsNormal, 57},
    {kStep1XLabel, u"Step1x", Static, {280, 36, 52, 21}, kCutsNormalDown, 58},
    {kStep2XLabel, u"Step2x", Static, {366, 36, 52, 21}, kCutsNormalDown, 59},
    {kStep3XLabel, u"Step3x", Static, {454, 36, 52, 21}, kCutsNormalDown, 61},
    {kStep1YLabel, u"Step1xy", Static, {281, 67, 51, 20}, kCutsNormalDown, 62},
    {kStep2YLabel, u"Step2xy", Static, {367, 67, 51, 20}, kCutsNormalDown, 63},
    {kStep3YLabel, u"Step3xy", Static, {455, 67, 51, 20}, kCutsNormalDown, 64},
    {kColumnPanel1, u"XYaxisBK1", Static, {241, 29, 35, 64}, kCutsNormalDown, 65},
    {kColumnPanel2, u"XYaxisBK2", Static, {337, 29, 26, 64}, kCutsNormalDown, 66},
    {kColumnPanel3, u"XYaxisBK3", Static, {426, 29, 25, 64}, kCutsNormalDown, 67},
    {kQualityMeter, u"Quality Analyzer", Progress, {36, 207, 101, 107}, kCutsNormalDown, 68},
    {kAnalyzeSurface, u"Analyze Surface", Button, {230, 296, 104, 25}, kCutsButton, 69},
    {kTest, u"Test", Button, {636, 314, 54, 25}, kCutsButton, 70},
    {kSave, u"Save", Button, {697, 314, 56, 25}, kCutsButton, 71},
    // Shows the quality pictures 0.bmp ... 100.bmp, nothing cut from this group.
    {kQualityPicture, u"Surface", Static, {233, 210, 96, 47}, 0, 0},
};

}  // namespace

const WindowLayout& SensorLayout() {
    static const WindowLayout kLayout{
        "sensor",
        {u"Sensor",
         {u"Sensor_Normal.bmp", u"Sensor_Over.bmp", u"Sensor_Down.bmp", u"Sensor_Disable.bmp"},
         {}},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz
