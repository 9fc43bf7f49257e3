#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;

constexpr ControlLayout kControls[] = {
    {1000, u"Mouse Settings", Button, {65, 150, 122, 35}, kCutsButton, 1},
    {1001, u"Sensor Performance", Button, {187, 150, 182, 35}, kCutsButton, 2},
    {1002, u"Color Settings", Button, {369, 150, 141, 35}, kCutsButton, 3},
    {1003, u"Macro Settings", Button, {519, 150, 136, 35}, kCutsButton, 4},
    {1004, u"Support", Button, {655, 150, 97, 35}, kCutsButton, 5},
    // Profile buttons show the profile's name themselves and grey out when disabled.
    {1007, u"Profile1", Button, {25, 187, 140, 20}, kCutsAll, 6},
    {1008, u"Profile2", Button, {182, 187, 139, 20}, kCutsAll, 7},
    {1009, u"Profile3", Button, {337, 187, 140, 20}, kCutsAll, 8},
    {1010, u"Profile4", Button, {492, 187, 141, 20}, kCutsAll, 9},
    {1011, u"Profile5", Button, {649, 187, 142, 20}, kCutsAll, 10},
    {1020, u"1", ComboButton, {9, 187, 16, 20}, kCutsButton, 11},
    {1019, u"2", ComboButton, {165, 187, 17, 20}, kCutsButton, 12},
    {1018, u"3", ComboButton, {321, 187, 16, 20}, kCutsButton, 13},
    {1017, u"4", ComboButton, {477, 187, 15, 20}, kCutsButton, 14},
    {1016, u"5", ComboButton, {633, 187, 16, 20}, kCutsButton, 15},
    {1031, u"Reset to Default", Button, {38, 563, 89, 24}, kCutsButton, 16},
    {1032, u"Language", ComboButton, {146, 563, 117, 24}, kCutsButton, 17},
    {1041, u"OK", Button, {555, 563, 56, 24}, kCutsButton, 18},
    {1042, u"Apply", Button, {617, 563, 55, 24}, kCutsButton, 19},
    {1044, u"Cancel", Button, {678, 563, 54, 24}, kCutsButton, 20},
    {1080, u"FirmwareVer", Static, {242, 7, 29, 13}, kCutsNormal, 21},
};

}  // namespace

const WindowLayout& MainWindowLayout() {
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
