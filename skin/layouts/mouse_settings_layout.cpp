#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;

// The markers "Bn8" and "Bn9" of the dialog template carry no pictures and no behaviour;
// the page does not place them.
constexpr ControlLayout kControls[] = {
    {1012, u"Function1", ComboButton, {57, 41, 182, 22}, kCutsButton, 23},
    {1021, u"Function2", ComboButton, {57, 74, 182, 25}, kCutsButton, 24},
    {1022, u"Function3", ComboButton, {57, 107, 182, 25}, kCutsButton, 25},
    {1023, u"Function4", ComboButton, {57, 139, 182, 25}, kCutsButton, 26},
    {1024, u"Function5", ComboButton, {57, 171, 182, 25}, kCutsButton, 27},
    {1025, u"Function6", ComboButton, {57, 203, 182, 25}, kCutsButton, 28},
    {1026, u"Function7", ComboButton, {57, 235, 182, 25}, kCutsButton, 29},
    {1031, u"Function8", ComboButton, {57, 267, 182, 25}, kCutsButton, 30},
    {1038, u"Function9", ComboButton, {57, 299, 182, 25}, kCutsButton, 31},
    {1032, u"Bn1", Button, {268, 38, 25, 25}, kCutsButton, 32},
    {1033, u"Bn2", Button, {463, 38, 27, 24}, kCutsButton, 33},
    {1013, u"Bn3", Button, {465, 65, 25, 22}, kCutsButton, 34},
    {1034, u"Bn4", Button, {252, 97, 25, 23}, kCutsButton, 35},
    {1037, u"Bn5", Button, {254, 124, 24, 22}, kCutsButton, 36},
    {1035, u"Bn6", Button, {254, 152, 22, 22}, kCutsButton, 37},
    {1036, u"Bn7", Button, {483, 152, 24, 21}, kCutsButton, 38},
    {1028, u"125", CheckBox, {272, 330, 44, 17}, kCutsButton, 39},
    {1027, u"250", CheckBox, {340, 330, 41, 17}, kCutsButton, 40},
    {1029, u"500", CheckBox, {401, 330, 38, 17}, kCutsButton, 41},
    {1030, u"1000", CheckBox, {459, 330, 45, 17}, kCutsButton, 42},
    {1014, u"Double Click", Slider, {560, 70, 176, 17}, kCutsNormal, 43},
    {1015, u"Scroll Speed", Slider, {545, 171, 200, 17}, kCutsNormal, 44},
    {1016, u"Point Acceleration", Slider, {545, 271, 200, 15}, kCutsNormal, 45},
    {1040, u"Enable", CheckBox, {540, 312, 59, 16}, kCutsButton, 46},
};

}  // namespace

const WindowLayout& MouseSettingsLayout() {
    static const WindowLayout kLayout{
        "mouse-settings",
        {u"MouseSetting",
         {u"MouseSetting_Normal.bmp", u"MouseSetting_Over.bmp", u"MouseSetting_Down.bmp",
          u"MouseSetting_Disable.bmp"},
         {}},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz
