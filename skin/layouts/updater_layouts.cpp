// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum updater_window::ControlId;

// Each screen's buttons take their normal and pressed pictures from the screen's normal
// file and their hover picture from its hover file; text fields take a background cut
// from the normal file. The progress bar's fill comes from the hover file.
constexpr ControlLayout kVersion{
    kSoftwareVersion, u"softVersion", Static, {257, 5, 38, 15}, kCutsNormal};
// Ends flush with the right edge of the 375-pixel screen (348 + 27).
constexpr ControlLayout kCloseButton{kClose, u"Close", Button, {348, 0, 27, 23}, kCutsHover};
// The shared controls are copied into each screen's table, so a change here moves the button on
// screens 01, 02 and 03 together.
constexpr ControlLayout kOkButton{kOk, u"OK", Button, {317, 150, 56, 24}, kCutsHover};
// Two pixels wider and higher than kOkButton and one pixel further left and up, for screens 06, 09
// and 11.
constexpr ControlLayout kWideOk{kOk, u"OK", Button, {316, 149, 58, 26}, kCutsHover};
// Used with kQuestionCancel on the two screens that offer a choice. OK ends at x 311 and Cancel
// starts at 318.
constexpr ControlLayout kQuestionOk{kOk, u"OK", Button, {256, 151, 55, 23}, kCutsHover};
constexpr ControlLayout kQuestionCancel{kCancel, u"Cancel", Button, {318, 151, 55, 23}, kCutsHover};

// Only the place of the field varies between screens; the id stays the same, so the code that
// fills in the version needs no case for each screen.
constexpr ControlLayout mouseVersionField(Rect rect) {
    return {kMouseVersion, u"Mouse FWVersion", Static, rect, kCutsNormal};
}
constexpr ControlLayout fileVersionField(Rect rect) {
    return {kFileVersion, u"File FWVersion", Static, rect, kCutsNormal};
}

constexpr ControlLayout kScreen01[] = {kVersion, kOkButton, kCloseButton};
constexpr ControlLayout kScreen02[] = {kVersion, kOkButton, kCloseButton};
constexpr ControlLayout kScreen03[] = {kVersion, kOkButton, kCloseButton,
                                       mouseVersionField({248, 61, 27, 12})};
// The two version fields lie one above the other here, at y 62 and y 77.
constexpr ControlLayout kScreen04[] = {kVersion,
                                       kQuestionOk,
                                       kQuestionCancel,
                                       kCloseButton,
                                       mouseVersionField({283, 62, 26, 12}),
                                       fileVersionField({273, 77, 26, 11})};
// Has the same controls as screen 04, but both version fields lie on one line at y 77: the mouse's
// at x 113 to 139, the file's at x 221 to 245.
constexpr ControlLayout kScreen05[] = {kVersion,
                                       kQuestionOk,
                                       kQuestionCancel,
                                       kCloseButton,
                                       mouseVersionField({113, 77, 26, 11}),
                                       fileVersionField({221, 77, 24, 11})};
constexpr ControlLayout kScreen06[] = {kVersion, kWideOk, kCloseButton};
// Close is the only button, so there is no kOk control to look up on this screen.
constexpr ControlLayout kScreen07[] = {kVersion, kCloseButton};
// No screen shows set 08; its pictures carry the controls of screen 07.
constexpr ControlLayout kScreen08[] = {kVersion, kCloseButton};
// Screen 06's controls plus the mouse's version.
constexpr ControlLayout kScreen09[] = {kVersion, kWideOk, kCloseButton,
                                       mouseVersionField({171, 77, 30, 11})};
// Carries no button at all, so the user has nothing to click while the progress bar shows. The bar
// covers x 22 to 356.
constexpr ControlLayout kScreen10[] = {
    kVersion,
    {kProgress, u"", Progress, {22, 105, 334, 17}, kCutsHover},
};
// The reverse of screen 07: OK but no Close.
constexpr ControlLayout kScreen11[] = {kVersion, kWideOk};

// All updater screens share this size, and addGroup records it as the drawn size of each of their
// pictures.
constexpr Size kScreenSize{375, 185};

// Puts the updater's names into the PictureState order: hover goes to kStateOver (1) and push to
// kStateDown (2). There is no disabled picture and no background.
constexpr PictureGroup screen(std::u16string_view name, std::u16string_view normal,
                              std::u16string_view hover, std::u16string_view push) {
    return {name, {normal, hover, push, {}}, {}};
}

// Screen n lies at index n - 1, so the rows must stay in screen order. Screen 10 passes an empty
// push name, which fits its lack of buttons; addGroup skips it, and the screen adds two files.
const std::array<WindowLayout, kUpdaterScreenCount> kScreens{{
    {"updater-01",
     screen(u"01 Firmware incorrect", u"01 Firmware incorrect Normal.bmp",
            u"01 Firmware incorrect Hover.bmp", u"01 Firmware incorrect Push.bmp"),
     kScreenSize, kScreen01},
    {"updater-02",
     screen(u"02 Can not find", u"02 Can not find Normal.bmp", u"02 Can not find Hover.bmp",
            u"02 Can not find Push.bmp"),
     kScreenSize, kScreen02},
    {"updater-03",
     screen(u"03 Firmware up to date", u"03 Firmware up to date Normal.bmp",
            u"03 Firmware up to date Hover.bmp", u"03 Firmware up to date Push.bmp"),
     kScreenSize, kScreen03},
    {"updater-04",
     screen(u"04 Firmware Newer", u"04 Firmware Newer Normal.bmp", u"04 Firmware Newer Hover.bmp",
            u"04 Firmware Newer Push.bmp"),
     kScreenSize, kScreen04},
    {"updater-05",
     screen(u"05 Update firmware", u"05 Update firmware Normal.bmp",
            u"05 Update firmware Hover.bmp", u"05 Update firmware Push.bmp"),
     kScreenSize, kScreen05},
    {"updater-06",
     screen(u"06 encountered problem", u"06 encountered problem Normal.bmp",
            u"06 encountered problem Hover.bmp", u"06 encountered problem Push.bmp"),
     kScreenSize, kScreen06},
    {"updater-07",
     screen(u"07 Update Completed", u"07 Update Completed Normal.bmp",
            u"07 Update Completed Hover.bmp", u"07 Update Completed Push.bmp"),
     kScreenSize, kScreen07},
    {"updater-08",
     screen(u"08 Complete", u"08 Complete Normal.bmp", u"08 Complete Hover.bmp",
            u"08 Complete Push.bmp"),
     kScreenSize, kScreen08},
    {"updater-09",
     screen(u"09 Successfully update", u"09 Successfully update Normal.bmp",
            u"09 Successfully update Hover.bmp", u"09 Successfully update Push.bmp"),
     kScreenSize, kScreen09},
    {"updater-10",
     screen(u"10 Firmware update", u"10 Firmware update Normal.bmp",
            u"10 Firmware update Hover.bmp", {}),
     kScreenSize, kScreen10},
    {"updater-11",
     screen(u"11 Please exit", u"11 Please exit Normal.bmp", u"11 Please exit Hover.bmp",
            u"11 Please exit Push.bmp"),
     kScreenSize, kScreen11},
}};

}  // namespace

// Looks up a screen by its number, counting from 1 as in the picture names. The result points into
// the static table: the caller does not own it and must not delete it.
const WindowLayout* UpdaterScreenLayout(int screen) {
    // Both ends are checked before the subtraction below, since 0 would otherwise become a huge
    // unsigned index. Callers that can pass other numbers must test for null.
    if (screen < 1 || screen > kUpdaterScreenCount) {
        return nullptr;
    }
    // Screen 1 gives index 0 and screen 11 gives index 10, the last row.
    return &kScreens[static_cast<std::size_t>(screen - 1)];
}

}  // namespace varneqz
