// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;

// The pop-up dialog's buttons take their normal and pressed pictures from the normal
// file and their hover picture from the over file.
constexpr ControlLayout kRenameControls[] = {
    {rename_dialog::kOk, u"OK", Button, {273, 130, 55, 25}, kCutsButton, 141},
    {rename_dialog::kCancel, u"Cancel", Button, {336, 130, 55, 25}, kCutsButton, 142},
    {rename_dialog::kClose, u"Close", Button, {376, 0, 21, 22}, kCutsButton, 143},
    {rename_dialog::kName, u"", Edit, {112, 44, 199, 15}, kCutsNormal, 144},
};

// The window is 375 pixels wide, so Close at x 348 with width 27 ends exactly at the right edge
// (348 + 27 = 375). The popup ids are shared by all the tables below; which rectangle popup::kOk
// means depends on the table in use.
constexpr ControlLayout kLeftClickWarnControls[] = {
    {popup::kOk, u"OK", Button, {313, 145, 60, 29}, kCutsHover, 146},
    {popup::kClose, u"Close", Button, {348, 0, 27, 23}, kCutsHover, 147},
};

// The close mark sits in the upper right corner; the button is as wide as that mark.
constexpr ControlLayout kDeleteMacroControls[] = {
    {popup::kOk, u"OK", Button, {257, 150, 55, 24}, kCutsHover, 149},
    {popup::kCancel, u"Cancel", Button, {317, 150, 57, 24}, kCutsHover, 150},
    {popup::kClose, u"Close", Button, {377, 0, 20, 23}, kCutsHover, 151},
};

// OK covers x 224 to 328 and Cancel 335 to 389, which leaves a 7-pixel gap between them and 8
// pixels to the edge of the 397-pixel window.
constexpr ControlLayout kSensorSqat1Controls[] = {
    {popup::kOk, u"OK", Button, {224, 157, 104, 23}, kCutsHover, 153},
    {popup::kCancel, u"Cancel", Button, {335, 157, 54, 23}, kCutsHover, 154},
    {popup::kClose, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 155},
};

// Repeats the three button rectangles of kSensorSqat1Controls, so a move there has to be made here
// too. The image field is 196 by 95, equal to kAnalysisFrameSize in skin_pictures.h; the two sizes
// have to change together for a frame to fill the field exactly.
constexpr ControlLayout kSensorSqat2Controls[] = {
    {popup::kOk, u"OK", Button, {224, 157, 104, 23}, kCutsHover, 157},
    {popup::kCancel, u"Cancel", Button, {335, 157, 54, 23}, kCutsHover, 158},
    {popup::kClose, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 159},
    {popup::kTime, u"Time", Static, {303, 133, 14, 12}, kCutsNormal, 160},
    {popup::kImage, u"Image", Static, {16, 62, 196, 95}, kCutsNormal, 161},
};

// There is no Cancel here. OK still ends at x 389 (305 + 84), the right edge Cancel has in the two
// tables above.
constexpr ControlLayout kSensorSqat3Controls[] = {
    {popup::kOk, u"OK", Button, {305, 157, 84, 23}, kCutsHover, 163},
    {popup::kClose, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 164},
};

// Close has the same rectangle as in kLeftClickWarnControls because both windows are 375 pixels
// wide.
constexpr ControlLayout kResetWarnControls[] = {
    {popup::kOk, u"OK", Button, {255, 147, 57, 27}, kCutsHover, 166},
    {popup::kCancel, u"Cancel", Button, {315, 147, 58, 27}, kCutsHover, 167},
    {popup::kClose, u"Close", Button, {348, 0, 27, 23}, kCutsHover, 168},
};

// The id popup::kTime, a time field in kSensorSqat2Controls, holds the key's name here, so code
// that fills it must know which popup is showing. The field ends at x 262, 12 pixels before OK.
constexpr ControlLayout kAssignKeyControls[] = {
    {popup::kOk, u"OK", Button, {274, 131, 54, 25}, kCutsHover, 170},
    {popup::kCancel, u"Cancel", Button, {334, 131, 55, 25}, kCutsHover, 171},
    {popup::kClose, u"Close", Button, {378, 0, 19, 23}, kCutsHover, 172},
    // The key's name: wide enough for the longest names ("Browser Forward", "Right CONTROL")
    // at 14 pixels, and short of the OK button.
    {popup::kTime, u"Time", Static, {132, 99, 130, 16}, kCutsNormal, 173},
};

// Builds the group of a popup without a disabled picture. All three file names have the same type,
// so the compiler can't catch swapped arguments.
constexpr PictureGroup threeStates(std::u16string_view name, std::u16string_view normal,
                                   std::u16string_view over, std::u16string_view down) {
    // The order must match PictureState: normal 0, over 1, down 2, disable 3. The empty disable
    // name and the empty background are skipped by addGroup in skin_pictures.cpp.
    return {name, {normal, over, down, {}}, {}};
}

// PopupLayout uses the PopupMode value as the index, so the rows must stay in the order of that
// enum. The row order also fixes the order in which buildConfigurationPictures lists the popup
// files.
const std::array<WindowLayout, kPopupModeCount> kPopups{{
    {"left-click-warn",
     threeStates(u"LeftClickWarn", u"LeftClickWarn_Normal.bmp", u"LeftClickWarn_Over.bmp",
                 u"LeftClickWarn_Down.bmp"),
     {375, 185},
     kLeftClickWarnControls},
    {"delete-macro",
     threeStates(u"DeleteMacro", u"DeleteMacro_Normal.bmp", u"DeleteMacro_Over.bmp",
                 u"DeleteMacro_Down.bmp"),
     {397, 185},
     kDeleteMacroControls},
    {"sensor-sqat1",
     threeStates(u"SensorSQAT1", u"SensorSQAT1_Normal.bmp", u"SensorSQAT1_Over.bmp",
                 u"SensorSQAT1_Down.bmp"),
     {397, 190},
     kSensorSqat1Controls},
    {"sensor-sqat2",
     threeStates(u"SensorSQAT2", u"SensorSQAT2_Normal.bmp", u"SensorSQAT2_Over.bmp",
                 u"SensorSQAT2_Down.bmp"),
     {397, 190},
     kSensorSqat2Controls},
    {"sensor-sqat3",
     threeStates(u"SensorSQAT3", u"SensorSQAT3_Normal.bmp", u"SensorSQAT3_Over.bmp",
                 u"SensorSQAT3_Down.bmp"),
     {397, 190},
     kSensorSqat3Controls},
    {"reset-warn",
     threeStates(u"ResetWarn", u"ResetWarn_Normal.bmp", u"ResetWarn_Over.bmp",
                 u"ResetWarn_Down.bmp"),
     {375, 185},
     kResetWarnControls},
    {"assign-key",
     {u"AssignKey",
      {u"AssignKey_Normal.bmp", u"AssignKey_Over.bmp", u"AssignKey_Down.bmp",
       u"AssignKey_Disable.bmp"},
      {}},
     {397, 170},
     kAssignKeyControls},
}};

}  // namespace

// Unlike the popups built with threeStates, this dialog has a disabled picture, so it adds four
// files to the picture list.
const WindowLayout& RenameLayout() {
    static const WindowLayout kLayout{
        "rename",
        {u"ReName",
         {u"ReName_Normal.bmp", u"ReName_Over.bmp", u"ReName_Down.bmp", u"ReName_Disable.bmp"},
         {}},
        {397, 170},
        kRenameControls,
    };
    return kLayout;
}

// The mode is not range-checked: it must convert to 0 up to kPopupModeCount - 1, as operator[] of
// std::array does not check either. The reference stays valid for the whole run.
const WindowLayout& PopupLayout(PopupMode mode) {
    return kPopups[static_cast<int>(mode)];
}

}  // namespace varneqz
