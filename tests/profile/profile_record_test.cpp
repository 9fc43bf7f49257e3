// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/profile_record.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Covers the in-memory profile: its defaults, the reset of its settings and the link between
// buttons and macros. A button does not own a macro but names a slot in the profile's macro table,
// and both lookup and assignment go through that slot and not through the button's index. The
// sample macro built here is compared as a whole, so a lost or altered event is noticed. Each test
// works on a fresh default record.
ProfileMacro sampleMacro() {
    return ProfileMacro{u"Jump", 21, {{1, 0x20, 1, 0}, {1, 0x20, 0, 35}}};
}

TEST(ProfileRecord, NewRecordHoldsEveryDefault) {
    const ProfileRecord r = CreateDefaultProfile();
    EXPECT_TRUE(r.filePath.empty());
    EXPECT_EQ(r.name, u"profile");
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.slotIndex, 0);
    EXPECT_EQ(r.reservedWord, 179);
    EXPECT_EQ(r.reportRate, 1);
    EXPECT_EQ(r.doubleClickValue, 800);
    EXPECT_EQ(r.wheelLines, 2);
    EXPECT_EQ(r.lineScrollOn, 1);
    EXPECT_EQ(r.pageScrollOn, 0);
    EXPECT_EQ(r.accelerationOn, 0);
    // The level has a default of its own even though acceleration is off.
    EXPECT_EQ(r.accelerationLevel, 1);
    EXPECT_EQ(r.stagePrefix, 2);
    EXPECT_EQ(r.xySeparate, 0);
    EXPECT_EQ(r.definedModeOn, 0);
    EXPECT_EQ(r.stepX1, 400);
    EXPECT_EQ(r.stepY1, 400);
    EXPECT_EQ(r.stepX2, 1600);
    EXPECT_EQ(r.stepY2, 1600);
    EXPECT_EQ(r.stepX3, 7000);
    EXPECT_EQ(r.stepY3, 7000);
    EXPECT_EQ(r.pointerSpeed, 5);
    EXPECT_EQ(r.liftOffDistance, 12);
    EXPECT_EQ(r.surfaceQuality, 0);
    EXPECT_EQ(r.angleSnapLevel, 0);
    EXPECT_EQ(r.angleValue, 0);
    EXPECT_EQ(r.lightMode, 15);
    EXPECT_EQ(r.lightEffect, 1);
    for (Colour c : {r.wheelColour, r.zone3Colour, r.zone4Colour, r.logoColour}) {
        // The same value that the profile file stores as the decimal text 16776960.
        EXPECT_EQ(c, 0x00FFFF00u);
    }
    for (const ProfileMacro& m : r.macros) {
        EXPECT_EQ(m, ProfileMacro{});
    }
}

TEST(ProfileRecord, DefaultButtonTable) {
    struct Row {
        int macroSlot, function, defaultFunction;
    };
    // Each button starts with the slot of its own index. Function and default function also follow
    // the index up to 6, while the last two buttons have 15 for both.
    const Row rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2},   {3, 3, 3},  {4, 4, 4},
                        {5, 5, 5}, {6, 6, 6}, {7, 15, 15}, {8, 15, 15}};
    const ProfileRecord r = CreateDefaultProfile();
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.buttons[i].macroSlot, rows[i].macroSlot);
        EXPECT_EQ(r.buttons[i].function, rows[i].function);
        EXPECT_EQ(r.buttons[i].parameter, 0);
        EXPECT_EQ(r.buttons[i].defaultFunction, rows[i].defaultFunction);
    }
}

TEST(ProfileRecord, ResetRestoresSettingsButKeepsIdentityAndMacros) {
    ProfileRecord r = CreateDefaultProfile();
    r.filePath = "/x/Default3.profile";
    r.name = u"Sniper";
    r.slotIndex = 2;
    r.enabled = 0;
    r.accelerationLevel = 3;
    r.stepX2 = 3200;
    r.angleValue = -12;
    r.logoColour = 0x000000FF;
    // The values are slot, function, parameter and default function. The 9 differs from the
    // default table's 1 for this button, so the checks can tell which of the two a reset uses.
    r.buttons[1] = {4, kFunctionMacro, 21, 9};
    r.macros[4] = sampleMacro();

    ResetProfileSettings(r);

    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.accelerationLevel, 1);
    EXPECT_EQ(r.stepX2, 1600);
    EXPECT_EQ(r.angleValue, 0);
    EXPECT_EQ(r.logoColour, 0x00FFFF00u);
    EXPECT_EQ(r.filePath, "/x/Default3.profile");
    EXPECT_EQ(r.name, u"Sniper");
    EXPECT_EQ(r.slotIndex, 2);
    EXPECT_EQ(r.buttons[1].macroSlot, 1);
    // The function comes from the default table and not from defaultFunction, which the reset
    // leaves at 9.
    EXPECT_EQ(r.buttons[1].function, kFunctionRightClick);
    EXPECT_EQ(r.buttons[1].parameter, 0);
    EXPECT_EQ(r.buttons[1].defaultFunction, 9);
    // The macro stays in slot 4 although button 1 points to slot 1 again.
    EXPECT_EQ(r.macros[4], sampleMacro());
}

TEST(ProfileRecord, MacroNameForButtonFollowsTheSlot) {
    ProfileRecord r = CreateDefaultProfile();
    r.macros[6] = sampleMacro();
    r.buttons[0].macroSlot = 6;
    // The lookup goes by the slot alone: button 0 still has its default function, not the macro
    // one, and gets the name all the same.
    EXPECT_EQ(MacroNameForButton(r, 0), u"Jump");
    // Valid slots are 0 to 8. A slot beyond the table gives an empty name and must not index the
    // array.
    r.buttons[0].macroSlot = 9;
    EXPECT_EQ(MacroNameForButton(r, 0), u"");
}

TEST(ProfileRecord, AssignMacroCopyWithoutLibraryMacroFallsBack) {
    ProfileRecord r = CreateDefaultProfile();
    r.buttons[1].function = kFunctionMacro;
    r.buttons[1].parameter = 21;
    r.macros[1] = sampleMacro();

    // Null stands for a macro that is not in the library. The button goes back to its ordinary
    // function with parameter 0, while the copy already in its slot is kept.
    AssignMacroCopy(r, 1, nullptr);

    EXPECT_EQ(r.buttons[1].function, kFunctionRightClick);
    EXPECT_EQ(r.buttons[1].parameter, 0);
    EXPECT_EQ(r.macros[1], sampleMacro());
}

TEST(ProfileRecord, AssignMacroCopyStoresADeepCopyInTheButtonsSlot) {
    ProfileRecord r = CreateDefaultProfile();
    r.buttons[3] = {5, kFunctionMacro, 21, 3};
    ProfileMacro macro = sampleMacro();

    AssignMacroCopy(r, 3, &macro);
    // Changing the source after the call would show through if the profile had kept a reference to
    // it or shared its events.
    macro.events.clear();
    macro.name = u"changed";

    // The copy lands in slot 5, which the button names, and not in slot 3, the button's index.
    EXPECT_EQ(r.macros[5], sampleMacro());
    EXPECT_EQ(r.macros[3], ProfileMacro{});
}

TEST(ProfileRecord, AssignMacroCopyIgnoresButtonsThatHoldNoMacroOrABadSlot) {
    ProfileRecord r = CreateDefaultProfile();
    const ProfileMacro macro = sampleMacro();
    AssignMacroCopy(r, 0, &macro);  // function 0: left click
    // The function is right this time but slot 9 is out of range, so the call must return without
    // writing.
    r.buttons[2] = {9, kFunctionMacro, 21, 2};
    AssignMacroCopy(r, 2, &macro);
    for (const ProfileMacro& m : r.macros) {
        EXPECT_EQ(m, ProfileMacro{});
    }
}

}  // namespace
}  // namespace varneqz
