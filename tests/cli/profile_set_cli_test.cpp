// SPDX-License-Identifier: GPL-2.0-or-later
// profile set and profile describe: the pages' settings by readable names and values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "macro/macro_library.h"
#include "macro/macro_model.h"
#include "profile/profile_file.h"
#include "tests/cli/cli_test.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// Drives the describe and set subcommands on one profile file, p.profile, and checks the text they
// print and the record they leave behind. The fixture runs set on that file and loads it again, so
// most tests save a record, run a command and compare with an expected record built from the
// defaults. Describe and set are also chained, since the printed lines must be accepted back
// without altering the file. The refusal tests compare the file's bytes before and after, because
// a failed command must not write part of its changes.
class ProfileSetCli : public CliTest {
protected:
    fs::path profile() const { return at("p.profile"); }
    ProgramResult set(const std::string& lines) {
        return cli("profile set " + path("p.profile") + " " + lines);
    }
    ProfileRecord load() const {
        // The defaults are only a starting value for LoadProfile. A failed load is reported by
        // EXPECT and the record is still returned, so the caller's comparison runs as well.
        ProfileRecord record = CreateDefaultProfile();
        EXPECT_EQ(LoadProfile(record, profile()), LoadResult::kLoaded);
        return record;
    }
};

// A profile with something other than the default on every page.
ProfileRecord busyProfile() {
    ProfileRecord record = CreateDefaultProfile();
    record.name = u"Sniper = 1";
    record.enabled = 0;
    record.buttons[1].function = 9;
    // The entry's own index comes first and the macro slot last, both counted from 0, so
    // buttons[3] is what the commands call button4.
    record.buttons[3] = {3, kFunctionSingleKey, 0x46, 3};
    // A macro button is tied to its macro twice: the parameter 16 equals the macro's id, and the
    // slot 4 is the index in macros where the copy lies. Changing one side alone breaks the pair.
    record.buttons[4] = {4, kFunctionMacro, 16, 4};
    record.macros[4] = {u"Jump", 16, {{1, 0x20, 0, 0}, {1, 0x20, 1, 50}}};
    record.buttons[5] = {5, kFunctionSingleKey, 0x61, 5};  // keypad 1, named like the digit
    record.buttons[6] = {6, kFunctionSingleKey, 0x26, 6};  // "UP ARROW " ends in a blank
    // The stored value divides 1000, so 8 is described as 1000 / 8 = 125, and the default 1 stands
    // for 1000.
    record.reportRate = 8;
    record.doubleClickValue = 1200;
    record.wheelLines = 5;
    record.accelerationOn = 1;
    record.xySeparate = 1;
    record.stepX1 = 800;
    record.stepY1 = 600;
    record.pointerSpeed = 9;
    record.liftOffDistance = 3;
    record.angleSnapLevel = 15;
    record.angleValue = -30;
    record.definedModeOn = 1;
    // Bit 0x10 goes with the select form, 0x01 with the wheel and 0x08 with the logo, so 0x19 is
    // described as select:wheel,logo and 0x11 as select:wheel.
    record.lightMode = 0x19;
    // The low digit picks the effect and 0x10 adds the colour shift: 0x14 is breathing, 4, with
    // the shift on.
    record.lightEffect = 0x14;
    record.wheelColour = 0x000000FF;
    // Red lies in the lowest byte, so the digits run opposite to the #rrggbb text: 0x804020 holds
    // red 20, green 40 and blue 80 and is described as #204080.
    record.logoColour = 0x00804020;
    return record;
}

TEST_F(ProfileSetCli, DescribePrintsEverySettingReadably) {
    ASSERT_TRUE(SaveProfile(busyProfile(), profile()));

    const ProgramResult result = cli("profile describe " + path("p.profile"));

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Comparing the whole text also fixes the order of the lines. The name has its own equals
    // sign, so only the first one on a line may separate setting from value.
    EXPECT_EQ(result.out,
              "name=Sniper = 1\n"
              "enabled=no\n"
              "button1=left-click\n"
              "button2=profile-up\n"
              "button3=scroll-click\n"
              "button4=key:F\n"
              "button5=macro:Jump\n"
              "button6=key:0x61\n"
              "button7=key:UP ARROW\n"
              "button8=disabled\n"
              "button9=disabled\n"
              "report-rate=125\n"
              "double-click=1200\n"
              "scroll-lines=5\n"
              "acceleration=on\n"
              "xy-separate=on\n"
              "dpi1=800x600\n"
              "dpi2=1600x1600\n"
              "dpi3=7000x7000\n"
              "pointer-speed=9\n"
              "lift-off=3\n"
              "angle-snap=15\n"
              "angle=-30\n"
              "defined-mode=on\n"
              "lighting=select:wheel,logo\n"
              "effect=breathing\n"
              "colour-shift=on\n"
              "wheel-colour=#ff0000\n"
              "logo-colour=#204080\n");
}

TEST_F(ProfileSetCli, WhatDescribePrintsSetBackChangesNothing) {
    // Starts from the busy record and adds values outside the offered sets, such as 3 for the
    // report rate or a colour above 0xFFFFFF. Describe has to print them in a form that set can
    // read back under --force.
    ProfileRecord raw = busyProfile();
    raw.buttons[0].function = 7;
    raw.buttons[2] = {2, kFunctionSingleKey, 0, 2};
    raw.reportRate = 3;
    raw.lightMode = 2;
    raw.lightEffect = 0x15;
    raw.logoColour = 0x01000000;
    struct Case {
        const char* name;
        ProfileRecord record;
        std::string options;
    };
    const Case cases[] = {
        {"the defaults", CreateDefaultProfile(), ""},
        {"many settings changed", busyProfile(), ""},
        {"values no control offers", raw, " --force"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SaveProfile(c.record, profile()));
        const std::string before = readWholeFile(profile());
        const ProgramResult described = cli("profile describe " + path("p.profile"));
        ASSERT_EQ(described.exitCode, 0) << described.err;
        std::string lines;
        std::istringstream text(described.out);
        for (std::string line; std::getline(text, line);) {
            // The single quotes keep a line with blanks, like the name or UP ARROW, together as
            // one argument. A value containing a single quote would break this.
            lines += " '" + line + "'";
        }

        const ProgramResult result = set(lines + c.options);

        EXPECT_EQ(result.exitCode, 0) << lines << "\n" << result.err;
        // No --macros is given, so button5=macro:Jump has to leave the copy already in the profile
        // as it is, id and events included.
        EXPECT_EQ(readWholeFile(profile()), before) << lines;
    }
}

TEST_F(ProfileSetCli, EachLineChangesItsSettingOnTheDefaults) {
    struct Case {
        std::string line;
        std::function<void(ProfileRecord&)> change;
    };
    // The empty change for 1000 states that this rate is the default. A single dpi number sets
    // both axes, while 50x6950 sets them apart. Effect and colour shift share one field, so they
    // are given in both orders to show that neither wipes out the other.
    const Case cases[] = {
        {"name='Mode A'", [](ProfileRecord& r) { r.name = u"Mode A"; }},
        {"enabled=no", [](ProfileRecord& r) { r.enabled = 0; }},
        {"report-rate=250", [](ProfileRecord& r) { r.reportRate = 4; }},
        {"report-rate=1000", [](ProfileRecord&) {}},
        {"dpi2=3200", [](ProfileRecord& r) { r.stepX2 = r.stepY2 = 3200; }},
        {"dpi3=50x6950", [](ProfileRecord& r) { r.stepX3 = 50, r.stepY3 = 6950; }},
        {"button4=key:F",
         [](ProfileRecord& r) {
             r.buttons[3] = {3, 13, 0x46, 3};
         }},
        {"'button9=key:up arrow'",
         [](ProfileRecord& r) {
             // The key name is given in lower case, so the lookup must ignore case, and the
             // function has to change along with the parameter.
             r.buttons[8].function = kFunctionSingleKey;
             r.buttons[8].parameter = 0x26;
         }},
        {"button6=key:0x61",
         [](ProfileRecord& r) {
             r.buttons[5] = {5, 13, 0x61, 5};
         }},
        {"button2=profile-roll", [](ProfileRecord& r) { r.buttons[1].function = 8; }},
        {"button1=scroll-down", [](ProfileRecord& r) { r.buttons[0].function = 12; }},
        {"double-click=1400", [](ProfileRecord& r) { r.doubleClickValue = 1400; }},
        {"scroll-lines=6", [](ProfileRecord& r) { r.wheelLines = 6; }},
        {"acceleration=on", [](ProfileRecord& r) { r.accelerationOn = 1; }},
        {"xy-separate=on", [](ProfileRecord& r) { r.xySeparate = 1; }},
        {"pointer-speed=10", [](ProfileRecord& r) { r.pointerSpeed = 10; }},
        {"lift-off=32", [](ProfileRecord& r) { r.liftOffDistance = 32; }},
        {"angle-snap=7", [](ProfileRecord& r) { r.angleSnapLevel = 7; }},
        {"angle=-30", [](ProfileRecord& r) { r.angleValue = -30; }},
        {"defined-mode=on", [](ProfileRecord& r) { r.definedModeOn = 1; }},
        {"lighting=off", [](ProfileRecord& r) { r.lightMode = 0; }},
        {"lighting=select:wheel", [](ProfileRecord& r) { r.lightMode = 0x11; }},
        {"effect=pulsating colour-shift=on", [](ProfileRecord& r) { r.lightEffect = 0x13; }},
        {"colour-shift=on effect=blinking", [](ProfileRecord& r) { r.lightEffect = 0x12; }},
        {"wheel-colour=#ff8000", [](ProfileRecord& r) { r.wheelColour = 0x000080FF; }},
        {"logo-colour=#0000FF", [](ProfileRecord& r) { r.logoColour = 0x00FF0000; }},
    };
    for (const Case& c : cases) {
        // Without a file, set starts from the defaults and creates it. Removing it keeps one
        // case's change out of the next; on the first pass there is nothing to remove, which is no
        // error.
        fs::remove(profile());
        const ProgramResult result = set(c.line);
        ASSERT_EQ(result.exitCode, 0) << c.line << "\n" << result.err;
        ProfileRecord expected = CreateDefaultProfile();
        c.change(expected);
        EXPECT_EQ(load(), expected) << c.line;
    }
}

TEST_F(ProfileSetCli, SetKeepsWhatTheLinesDoNotName) {
    ProfileRecord record = busyProfile();
    ASSERT_TRUE(SaveProfile(record, profile()));

    const ProgramResult result = set("report-rate=500");

    ASSERT_EQ(result.exitCode, 0) << result.err;
    record.reportRate = 2;
    EXPECT_EQ(load(), record);
}

TEST_F(ProfileSetCli, SetRefusesABadLineNamingItAndLeavesTheFileAsItWas) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string mention;
    };
    // Values that parse but lie outside the offered set name the record field, counted from 0 as
    // in buttons[3] for button4. 800x425 passes its first half, and 425 fails because it is 8.5
    // steps of 50. 33 reaches the range check, while 256 is already refused as a number. Exit code
    // 64 is for a command line with no setting or no equals sign.
    const Case cases[] = {
        {"dpl1=800", 1, "dpl1=800: no setting is named dpl1"},
        {"dpi1=30", 1, "dpi1=30: stepX1: 30 is not one of 50..7000 in steps of 50"},
        {"dpi1=800x425", 1, "dpi1=800x425: stepY1: 425"},
        {"dpi1=800x800x800", 1, "dpi1=800x800x800: expected"},
        {"report-rate=300", 1, "report-rate=300: expected 1000, 500, 250, 125"},
        {"report-rate=code:3", 1, "report-rate=code:3: reportRate: 3 is not one of 1, 2, 4, 8"},
        {"lift-off=33", 1, "lift-off=33: liftOffDistance: 33"},
        {"lift-off=256", 1, "lift-off=256: expected a whole number"},
        {"angle=31", 1, "angle=31: angleValue: 31"},
        {"scroll-lines=7", 1, "scroll-lines=7: wheelLines: 7"},
        {"double-click=900", 1, "double-click=900: doubleClickValue: 900"},
        {"button4=key:Nope", 1, "button4=key:Nope: no key is named Nope"},
        {"button4=code:7", 1, "button4=code:7: buttons[3].function: 7"},
        {"button4=jump", 1, "button4=jump: expected left-click"},
        {"button5=macro:Missing", 1, "button5=macro:Missing: the macro library has no macro"},
        {"wheel-colour=red", 1, "wheel-colour=red: expected #rrggbb"},
        {"report-rate=500 lighting=dim", 1, "lighting=dim: expected on, off, select"},
        {"", 64, "usage: varneqz-cli profile set"},
        {"report-rate", 64, "usage: varneqz-cli profile set"},
    };
    ASSERT_TRUE(SaveProfile(busyProfile(), profile()));
    const std::string before = readWholeFile(profile());
    for (const Case& c : cases) {
        // The folder holds no library, so macro:Missing cannot be found by chance. The busy
        // profile itself has only offered values, so each refusal comes from the arguments.
        const ProgramResult result = set(c.arguments + " --macros " + path("nothing"));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(result.err.find(c.mention), std::string::npos) << c.arguments << "\n"
                                                                 << result.err;
        // For report-rate=500 lighting=dim the first line is good, so the file stays the same only
        // if nothing is saved until every line has been accepted.
        EXPECT_EQ(readWholeFile(profile()), before) << c.arguments;
    }
}

TEST_F(ProfileSetCli, ForceWritesWhatNoControlOffersAndAFileHoldingSuchAValueNeedsIt) {
    ASSERT_EQ(set("lift-off=40 --force").exitCode, 0);
    EXPECT_EQ(load().liftOffDistance, 40);

    // The new line is fine, but the check covers the whole record, and the file still holds 40.
    // The message therefore starts with the file instead of the line.
    const ProgramResult refused = set("pointer-speed=3");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("p.profile: liftOffDistance: 40 is not one of 1..32"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(load().pointerSpeed, 5);

    // Works without --force because the check sees the record after the line is applied, when 31
    // has already replaced 40.
    ASSERT_EQ(set("lift-off=31").exitCode, 0);
    EXPECT_EQ(load().liftOffDistance, 31);
}

TEST_F(ProfileSetCli, AMacroButtonTakesItsCopyFromTheLibrary) {
    const fs::path macros = at("Macros");
    MacroLibrary library;
    library.setFolder(macros);
    // Jump is the second macro, so id 17 in the result shows a lookup by name. The events inserted
    // next go to the macro selected last.
    library.SelectMacro(16, u"Fire");
    library.SelectMacro(17, u"Jump");
    library.InsertEvent(kEventKey, 0x20, 0, 0, false);
    library.InsertEvent(kEventKey, 0x20, 1, 50, false);
    ASSERT_TRUE(library.SaveMacroLibrary());

    const ProgramResult result = set("button5=macro:Jump --macros " + path("Macros"));

    ASSERT_EQ(result.exitCode, 0) << result.err;
    ProfileRecord expected = CreateDefaultProfile();
    expected.buttons[4] = {4, kFunctionMacro, 17, 4};
    // The profile receives a full copy of name, id and events in the slot of the button's own
    // index, 4 for button5.
    expected.macros[4] = {u"Jump", 17, {{1, 0x20, 0, 0}, {1, 0x20, 1, 50}}};
    EXPECT_EQ(load(), expected);
}

}  // namespace
}  // namespace varneqz
