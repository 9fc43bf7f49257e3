// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum colour_page::ControlId;

// 1031, 1032, 1035 and 1036 belong to zones this page does not operate and are always
// disabled: the check boxes have only a disabled picture, the two colour buttons keep their
// normal look when pressed. The two pickers show disabled outside select mode.
constexpr ControlLayout kControls[] = {
    {kAllZonesOn, u"ON", Button, {46, 68, 154, 20}, kCutsAll, 73},
    {kAllZonesOff, u"OFF", Button, {46, 88, 168, 20}, kCutsAll, 74},
    {kChooseZones, u"Select", Button, {46, 108, 82, 21}, kCutsAll, 75},
    {kWheelZone, u"Scroll Wheel", CheckBox, {106, 146, 108, 18}, kCutsAll, 76},
    {kDpiIndicator, u"DPI Indicator", CheckBox, {106, 203, 108, 18}, kCutsDisable, 77},
    {kDpiButtons, u"DPI Buttons", CheckBox, {106, 183, 108, 20}, kCutsDisable, 78},
    {kLogoZone, u"LogoType", CheckBox, {106, 164, 108, 19}, kCutsAll, 79},
    {kWheelColourPicker, u"1", ColourButton, {73, 145, 17, 16}, kCutsAll, 80},
    {kZoneButton2, u"2", Button, {73, 205, 17, 15}, kCutsHover | kCutsDisable, 81},
    {kZoneButton3, u"3", Button, {73, 186, 17, 16}, kCutsHover | kCutsDisable, 82},
    {kLogoColourPicker, u"4", ColourButton, {73, 166, 17, 16}, kCutsAll, 83},
    {kSwatch11, u"11", Button, {550, 118, 22, 22}, kCutsAll, 84},
    {kSwatch12, u"12", Button, {578, 118, 22, 22}, kCutsAll, 85},
    {kSwatch13, u"13", Button, {605, 118, 22, 22}, kCutsAll, 86},
    {kSwatch14, u"14", Button, {633, 118, 22, 22}, kCutsAll, 87},
    {kSwatch15, u"15", Button, {661, 118, 22, 22}, kCutsAll, 88},
    {kSwatch21, u"21", Button, {550, 145, 22, 22}, kCutsAll, 89},
    {kSwatch22, u"22", Button, {578, 145, 22, 22}, kCutsAll, 90},
    {kSwatch23, u"23", Button, {605, 145, 22, 22}, kCutsAll, 91},
    {kSwatch24, u"24", Button, {633, 145, 22, 22}, kCutsAll, 92},
    {kSwatch25, u"25", Button, {661, 145, 22, 22}, kCutsAll, 93},
    {kSwatch31, u"31", Button, {550, 173, 22, 22}, kCutsAll, 94},
    {kSwatch32, u"32", Button, {578, 173, 22, 22}, kCutsAll, 95},
    {kSwatch33, u"33", Button, {605, 173, 22, 22}, kCutsAll, 96},
    {kSwatch34, u"34", Button, {633, 173, 22, 22}, kCutsAll, 97},
    {kSwatch35, u"35", Button, {661, 173, 22, 22}, kCutsAll, 98},
    {kSwatch41, u"41", Button, {550, 202, 22, 22}, kCutsAll, 99},
    {kSwatch42, u"42", Button, {578, 202, 22, 22}, kCutsAll, 100},
    {kSwatch43, u"43", Button, {605, 202, 22, 22}, kCutsAll, 101},
    {kSwatch44, u"44", Button, {633, 202, 22, 22}, kCutsAll, 102},
    {kSwatch45, u"45", Button, {661, 202, 22, 22}, kCutsAll, 103},
    {kEffectSolid, u"Solid", Button, {46, 256, 81, 28}, kCutsButton, 104},
    {kEffectBlinking, u"Blinking", Button, {46, 284, 81, 19}, kCutsButton, 105},
    {kEffectPulsating, u"Pulsating", Button, {46, 303, 81, 19}, kCutsButton, 106},
    {kEffectBreathing, u"Breathing", Button, {46, 323, 81, 20}, kCutsButton, 107},
    {kColourShift, u"Color Shift", Button, {544, 67, 86, 19}, kCutsButton, 108},
    {kSolidColour, u"Solid Color", Button, {544, 87, 86, 20}, kCutsButton, 109},
    {kRedValue, u"", Edit, {552, 266, 36, 15}, kCutsNormal, 110},
    {kGreenValue, u"", Edit, {599, 266, 37, 15}, kCutsNormal, 111},
    {kBlueValue, u"", Edit, {645, 266, 36, 15}, kCutsNormal, 112},
    // Shows Mouse.png with the lighting zones behind it, nothing cut from this group.
    {kPreview, u"Mouse", MouseStatic, {257, 75, 205, 212}, 0, 0},
};

}  // namespace

// Hands out the page's one layout, made on the first call and the same object on each later one,
// so the pointer AllWindowLayouts keeps to it stays good. Controls are looked up in it by id:
// placeControls hides a listed control whose id is not in kControls. Swatch ids run six apart from
// row to row, so kSwatch23 is 1038 + 6 + 2 = 1046. The ids between the rows, 1043, 1049 and 1055,
// are the Solid, Blinking and Pulsating effects, so a test for a swatch cannot be a plain range
// from 1038 to 1060.
const WindowLayout& ColourSettingsLayout() {
    // The four state pictures must stand in the order of PictureState, because cutControl uses the
    // state as the index into them; swapping two would give the controls the wrong look. A state
    // missing from a control's mask is not cut from its file: kZoneButton2 has no down cut, so its
    // pressed look comes from ColorSetting_Normal.bmp. The background is a separate, whole picture
    // that placeBackground gives to the window. The size is the page's width and height alone,
    // without its position.
    static const WindowLayout kLayout{
        "color-settings",
        {u"ColorSetting",
         {u"ColorSetting_Normal.bmp", u"ColorSetting_Over.bmp", u"ColorSetting_Down.bmp",
          u"ColorSetting_Disable.bmp"},
         u"ColorSetting_BK.bmp"},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz
