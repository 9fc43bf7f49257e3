// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum main_window::ControlId;

// Describes the 800 by 600 main window: a row of tabs, five profiles each with a menu button, and
// a bottom row of commands. MainWindowLayout wraps the table with its picture names, and
// buildConfigurationPictures in skin_pictures.cpp reads those names first. Neighbouring rectangles
// often touch, so widening one can make it overlap the next: the menu button of profile 1 covers x
// 9 to 25, where the profile button starts.
constexpr ControlLayout kControls[] = {
    {kMouseSettingsTab, u"Mouse Settings", Button, {65, 150, 122, 35}, kCutsButton, 1},
    {kSensorTab, u"Sensor Performance", Button, {187, 150, 182, 35}, kCutsButton, 2},
    {kColourSettingsTab, u"Color Settings", Button, {369, 150, 141, 35}, kCutsButton, 3},
    {kMacroSettingsTab, u"Macro Settings", Button, {519, 150, 136, 35}, kCutsButton, 4},
    {kSupportTab, u"Support", Button, {655, 150, 97, 35}, kCutsButton, 5},
    // Profile buttons show the profile's name themselves and grey out when disabled.
    {kProfile1, u"Profile1", Button, {25, 187, 140, 20}, kCutsAll, 6},
    {kProfile2, u"Profile2", Button, {182, 187, 139, 20}, kCutsAll, 7},
    {kProfile3, u"Profile3", Button, {337, 187, 140, 20}, kCutsAll, 8},
    {kProfile4, u"Profile4", Button, {492, 187, 141, 20}, kCutsAll, 9},
    {kProfile5, u"Profile5", Button, {649, 187, 142, 20}, kCutsAll, 10},
    {kProfileMenu1, u"1", ComboButton, {9, 187, 16, 20}, kCutsButton, 11},
    {kProfileMenu2, u"2", ComboButton, {165, 187, 17, 20}, kCutsButton, 12},
    {kProfileMenu3, u"3", ComboButton, {321, 187, 16, 20}, kCutsButton, 13},
    {kProfileMenu4, u"4", ComboButton, {477, 187, 15, 20}, kCutsButton, 14},
    {kProfileMenu5, u"5", ComboButton, {633, 187, 16, 20}, kCutsButton, 15},
    {kResetToDefault, u"Reset to Default", Button, {38, 563, 89, 24}, kCutsButton, 16},
    {kLanguage, u"Language", ComboButton, {146, 563, 117, 24}, kCutsButton, 17},
    {kOk, u"OK", Button, {555, 563, 56, 24}, kCutsButton, 18},
    {kApply, u"Apply", Button, {617, 563, 55, 24}, kCutsButton, 19},
    {kCancel, u"Cancel", Button, {678, 563, 54, 24}, kCutsButton, 20},
    {kVersionLabel, u"FirmwareVer", Static, {242, 7, 29, 13}, kCutsNormal, 21},
};

}  // namespace

// As the first group in the configuration list and without a background, its four files take
// positions 0 to 3 there.
const WindowLayout& MainWindowLayout() {
    // The four names follow PictureState: normal, over, down, disable.
    static const WindowLayout kLayout{
        "main",
        {u"Main",
         {u"Main_Normal.bmp", u"Main_Over.bmp", u"Main_Down.bmp", u"Main_Disable.bmp"},
         {}},
        {800, 600},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz
