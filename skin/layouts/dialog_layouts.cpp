#include <array>

#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;

// The pop-up dialog's buttons take their normal and pressed pictures from the normal
// file and their hover picture from the over file.
constexpr ControlLayout kRenameControls[] = {
    {1072, u"OK", Button, {273, 130, 55, 25}, kCutsButton, 141},
    {1073, u"Cancel", Button, {336, 130, 55, 25}, kCutsButton, 142},
    {1074, u"Close", Button, {376, 0, 21, 22}, kCutsButton, 143},
    {1075, u"", Edit, {112, 44, 199, 15}, kCutsNormal, 144},
};

constexpr ControlLayout kLeftClickWarnControls[] = {
    {1076, u"OK", Button, {313, 145, 60, 29}, kCutsHover, 146},
    {1078, u"Close", Button, {348, 0, 27, 23}, kCutsHover, 147},
};

// The close mark sits in the upper right corner; the button is as wide as that mark.
constexpr ControlLayout kDeleteMacroControls[] = {
    {1076, u"OK", Button, {257, 150, 55, 24}, kCutsHover, 149},
    {1077, u"Cancel", Button, {317, 150, 57, 24}, kCutsHover, 150},
    {1078, u"Close", Button, {377, 0, 20, 23}, kCutsHover, 151},
};

constexpr ControlLayout kSensorSqat1Controls[] = {
    {1076, u"OK", Button, {224, 157, 104, 23}, kCutsHover, 153},
    {1077, u"Cancel", Button, {335, 157, 54, 23}, kCutsHover, 154},
    {1078, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 155},
};

constexpr ControlLayout kSensorSqat2Controls[] = {
    {1076, u"OK", Button, {224, 157, 104, 23}, kCutsHover, 157},
    {1077, u"Cancel", Button, {335, 157, 54, 23}, kCutsHover, 158},
    {1078, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 159},
    {1079, u"Time", Static, {303, 133, 14, 12}, kCutsNormal, 160},
    {1080, u"Image", Static, {16, 62, 196, 95}, kCutsNormal, 161},
};

constexpr ControlLayout kSensorSqat3Controls[] = {
    {1076, u"OK", Button, {305, 157, 84, 23}, kCutsHover, 163},
    {1078, u"Close", Button, {376, 0, 21, 22}, kCutsHover, 164},
};

constexpr ControlLayout kResetWarnControls[] = {
    {1076, u"OK", Button, {255, 147, 57, 27}, kCutsHover, 166},
    {1077, u"Cancel", Button, {315, 147, 58, 27}, kCutsHover, 167},
    {1078, u"Close", Button, {348, 0, 27, 23}, kCutsHover, 168},
};

constexpr ControlLayout kAssignKeyControls[] = {
    {1076, u"OK", Button, {274, 131, 54, 25}, kCutsHover, 170},
    {1077, u"Cancel", Button, {334, 131, 55, 25}, kCutsHover, 171},
    {1078, u"Close", Button, {378, 0, 19, 23}, kCutsHover, 172},
    {1079, u"Time", Static, {132, 99, 63, 16}, kCutsNormal, 173},
};

constexpr PictureGroup ThreeStates(std::u16string_view name, std::u16string_view normal,
                                   std::u16string_view over, std::u16string_view down) {
    return {name, {normal, over, down, {}}, {}};
}

const std::array<WindowLayout, kPopupModeCount> kPopups{{
    {"left-click-warn",
     ThreeStates(u"LeftClickWarn", u"LeftClickWarn_Normal.bmp", u"LeftClickWarn_Over.bmp",
                 u"LeftClickWarn_Down.bmp"),
     {375, 185},
     kLeftClickWarnControls},
    {"delete-macro",
     ThreeStates(u"DeleteMacro", u"DeleteMacro_Normal.bmp", u"DeleteMacro_Over.bmp",
                 u"DeleteMacro_Down.bmp"),
     {397, 185},
     kDeleteMacroControls},
    {"sensor-sqat1",
     ThreeStates(u"SensorSQAT1", u"SensorSQAT1_Normal.bmp", u"SensorSQAT1_Over.bmp",
                 u"SensorSQAT1_Down.bmp"),
     {397, 190},
     kSensorSqat1Controls},
    {"sensor-sqat2",
     ThreeStates(u"SensorSQAT2", u"SensorSQAT2_Normal.bmp", u"SensorSQAT2_Over.bmp",
                 u"SensorSQAT2_Down.bmp"),
     {397, 190},
     kSensorSqat2Controls},
    {"sensor-sqat3",
     ThreeStates(u"SensorSQAT3", u"SensorSQAT3_Normal.bmp", u"SensorSQAT3_Over.bmp",
                 u"SensorSQAT3_Down.bmp"),
     {397, 190},
     kSensorSqat3Controls},
    {"reset-warn",
     ThreeStates(u"ResetWarn", u"ResetWarn_Normal.bmp", u"ResetWarn_Over.bmp",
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

const WindowLayout& PopupLayout(PopupMode mode) {
    return kPopups[static_cast<int>(mode)];
}

}  // namespace varneqz
