// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum macro_page::ControlId;

// Describes the macro page as one table of controls and hands it out through MacroSettingsLayout
// as a single shared WindowLayout. Start and stop recording occupy the same rectangle, so only one
// of them should be visible at a time.
constexpr ControlLayout kControls[] = {
    {kMacroList, u"Macro", ListBox, {42, 75, 200, 199}, kCutsNormal, 115},
    {kEventList, u"Events", MacroList, {282, 75, 200, 199}, kCutsNormal, 116},
    {kNewMacro, u"New Macro", Button, {41, 285, 81, 26}, kCutsButton, 117},
    {kDeleteMacro, u"Delete", Button, {137, 285, 83, 26}, kCutsButton, 118},
    {kRecordDelay, u"Record Delay", CheckBox, {543, 73, 86, 17}, kCutsButton, 119},
    {kRecordHold, u"Record Hold", CheckBox, {543, 95, 86, 19}, kCutsButton, 120},
    {kStartRecord, u"Start Record", Button, {542, 127, 86, 25}, kCutsButton, 121},
    // Shares the place of "Start Record" and takes its pictures from further down.
    {kStopRecord, u"Stop Record", Button, {542, 127, 86, 25}, kCutsButton, 122, {542, 165, 86, 25}},
};

}  // namespace

const WindowLayout& MacroSettingsLayout() {
    // This group names a background picture, which addGroup in skin_pictures.cpp lists before the
    // four state pictures. The page therefore takes five places in that list, and adding or
    // removing a name shifts all later ones.
    static const WindowLayout kLayout{
        "macro-settings",
        {u"MacroSetting",
         {u"MacroSetting_Normal.bmp", u"MacroSetting_Over.bmp", u"MacroSetting_Down.bmp",
          u"MacroSetting_Disable.bmp"},
         u"MacroSetting_BK.bmp"},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz
