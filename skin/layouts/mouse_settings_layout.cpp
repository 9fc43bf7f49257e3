// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum mouse_page::ControlId;

// The markers "Bn8" and "Bn9" of the dialog template carry no pictures and no behaviour;
// the page does not place them.
constexpr ControlLayout kControls[] = {
    {kFunction1, u"Function1", ComboButton, {57, 41, 182, 22}, kCutsButton, 23},
    {kFunction2, u"Function2", ComboButton, {57, 74, 182, 25}, kCutsButton, 24},
    {kFunction3, u"Function3", ComboButton, {57, 107, 182, 25}, kCutsButton, 25},
    {kFunction4, u"Function4", ComboButton, {57, 139, 182, 25}, kCutsButton, 26},
    {kFunction5, u"Function5", ComboButton, {57, 171, 182, 25}, kCutsButton, 27},
    {kFunction6, u"Function6", ComboButton, {57, 203, 182, 25}, kCutsButton, 28},
    {kFunction7, u"Function7", ComboButton, {57, 235, 182, 25}, kCutsButton, 29},
    {kFunction8, u"Function8", ComboButton, {57, 267, 182, 25}, kCutsButton, 30},
    {kFunction9, u"Function9", ComboButton, {57, 299, 182, 25}, kCutsButton, 31},
    {kMarker1, u"Bn1", Button, {268, 38, 25, 25}, kCutsButton, 32},
    {kMarker2, u"Bn2", Button, {463, 38, 27, 24}, kCutsButton, 33},
    {kMarker3, u"Bn3", Button, {465, 65, 25, 22}, kCutsButton, 34},
    {kMarker4, u"Bn4", Button, {252, 97, 25, 23}, kCutsButton, 35},
    {kMarker5, u"Bn5", Button, {254, 124, 24, 22}, kCutsButton, 36},
    {kMarker6, u"Bn6", Button, {254, 152, 22, 22}, kCutsButton, 37},
    {kMarker7, u"Bn7", Button, {483, 152, 24, 21}, kCutsButton, 38},
    {kRate125, u"125", CheckBox, {272, 330, 44, 17}, kCutsButton, 39},
    {kRate250, u"250", CheckBox, {340, 330, 41, 17}, kCutsButton, 40},
    {kRate500, u"500", CheckBox, {401, 330, 38, 17}, kCutsButton, 41},
    {kRate1000, u"1000", CheckBox, {459, 330, 45, 17}, kCutsButton, 42},
    {kDoubleClickSpeed, u"Double Click", Slider, {560, 70, 176, 17}, kCutsNormal, 43},
    {kScrollSpeed, u"Scroll Speed", Slider, {545, 171, 200, 17}, kCutsNormal, 44},
    {kPointerAcceleration, u"Point Acceleration", Slider, {545, 271, 200, 15}, kCutsNormal, 45},
    {kAccelerationOn, u"Enable", CheckBox, {540, 312, 59, 16}, kCutsButton, 46},
};

}  // namespace

// Gives the mouse page's layout, whose size comes from kPageRect, so it follows any change to the
// page area. The control rectangles in the table are plain numbers and do not follow; they would
// have to be adjusted by hand.
const WindowLayout& MouseSettingsLayout() {
    // Built on the first call and shared by all later ones; the language guarantees that
    // simultaneous first calls initialise it once. With four state pictures and an empty
    // background the page adds four files to the configuration list, right after the main window's
    // four, at positions 4 to 7.
    static const WindowLayout kLayout{
        "mouse-settings",
        {u"MouseSetting",
         {u"MouseSetting_Normal.bmp", u"MouseSetting_Over.bmp", u"MouseSetting_Down.bmp",
          u"MouseSetting_Disable.bmp"},
         {}},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    // The caller gets a reference to the static object, not ownership, and can keep it for the
    // rest of the run.
    return kLayout;
}

}  // namespace varneqz
