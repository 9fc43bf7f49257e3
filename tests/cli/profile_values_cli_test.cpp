// SPDX-License-Identifier: GPL-2.0-or-later
// The values varneqz-cli lets through to a profile file and to the mouse: only what the
// program's controls offer unless --force, and only names the mouse can show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/profile_file.h"
#include "tests/cli/cli_test.h"

namespace varneqz {
namespace {

// Checks which values the program accepts on the way from JSON to a profile file, and from a
// profile file to the mouse's image. The fixture writes JSON through the program and loads the
// result, so a test can look at the message, at whether a file exists and at the stored record.
// Values outside the offered sets are refused unless forced, whereas unknown keys and raw control
// characters are refused even then. The image tests save their records directly, so that unusual
// values reach the file without passing the JSON checks.
class ProfileValuesCli : public CliTest {
protected:
    ProfileRecord load(const std::string& name) const {
        ProfileRecord record = CreateDefaultProfile();
        EXPECT_EQ(LoadProfile(record, at(name)), LoadResult::kLoaded) << name;
        return record;
    }
    // Any earlier output is removed first, so a file found afterwards was written by this very
    // call. The options are appended directly and must begin with a blank.
    ProgramResult write(const std::string& json, const std::string& options = "") {
        std::filesystem::remove(at("out.profile"));
        return cli("profile write --json " + file("in.json", json) + " --out " +
                   path("out.profile") + options);
    }
};

TEST_F(ProfileValuesCli, WriteRefusesWhatNoControlOffersAndForceWritesIt) {
    struct Case {
        std::string json, place, shown;
    };
    // The steps fail for different reasons: -500 is a multiple of 50 but below the range, 425 is
    // in range but between steps, and 7050 is one step too high. 16777216 is 0xFFFFFF plus one,
    // for a colour as well as for a delay. Empty objects before an entry only move its index,
    // which the expected place must repeat.
    const Case cases[] = {
        {R"({"stepX1": -500})", "stepX1: -500", R"("stepX1": -500)"},
        {R"({"stepY1": 0})", "stepY1: 0", R"("stepY1": 0)"},
        {R"({"stepX2": 425})", "stepX2: 425", R"("stepX2": 425)"},
        {R"({"stepY3": 7050})", "stepY3: 7050", R"("stepY3": 7050)"},
        {R"({"reportRate": 200})", "reportRate: 200", R"("reportRate": 200)"},
        {R"({"reportRate": 3})", "reportRate: 3", R"("reportRate": 3)"},
        {R"({"liftOffDistance": 99})", "liftOffDistance: 99", R"("liftOffDistance": 99)"},
        {R"({"liftOffDistance": 0})", "liftOffDistance: 0", R"("liftOffDistance": 0)"},
        {R"({"pointerSpeed": 11})", "pointerSpeed: 11", R"("pointerSpeed": 11)"},
        {R"({"angleValue": -31})", "angleValue: -31", R"("angleValue": -31)"},
        {R"({"angleSnapLevel": 16})", "angleSnapLevel: 16", R"("angleSnapLevel": 16)"},
        {R"({"surfaceQuality": 11})", "surfaceQuality: 11", R"("surfaceQuality": 11)"},
        {R"({"doubleClickValue": 900})", "doubleClickValue: 900", R"("doubleClickValue": 900)"},
        {R"({"wheelLines": 7})", "wheelLines: 7", R"("wheelLines": 7)"},
        {R"({"enabled": 7})", "enabled: 7", R"("enabled": 7)"},
        {R"({"accelerationOn": 2})", "accelerationOn: 2", R"("accelerationOn": 2)"},
        {R"({"lightMode": -1})", "lightMode: -1", R"("lightMode": -1)"},
        {R"({"lightMode": 2})", "lightMode: 2", R"("lightMode": 2)"},
        {R"({"lightMode": 18})", "lightMode: 18", R"("lightMode": 18)"},
        {R"({"lightEffect": 0})", "lightEffect: 0", R"("lightEffect": 0)"},
        {R"({"lightEffect": 21})", "lightEffect: 21", R"("lightEffect": 21)"},
        {R"({"logoColour": 16777216})", "logoColour: 16777216", R"("logoColour": 16777216)"},
        {R"({"buttons": [{}, {}, {"function": 7}]})", "buttons[2].function: 7", R"("function": 7)"},
        {R"({"buttons": [{"macroSlot": 9}]})", "buttons[0].macroSlot: 9", R"("macroSlot": 9)"},
        {R"({"macros": [{"id": 15}]})", "macros[0].id: 15", R"("id": 15)"},
        {R"({"macros": [{}, {"events": [{"kind": 1, "delay": -5}]}]})",
         "macros[1].events[0].delay: -5", R"("delay": -5)"},
        {R"({"macros": [{"events": [{"kind": 1, "delay": 16777216}]}]})",
         "macros[0].events[0].delay: 16777216", R"("delay": 16777216)"},
        {R"({"macros": [{"events": [{"kind": 2}]}]})", "macros[0].events[0].kind: 2",
         R"("kind": 2)"},
        {R"({"macros": [{"events": [{"kind": 1, "flag": 2}]}]})", "macros[0].events[0].flag: 2",
         R"("flag": 2)"},
    };
    for (const Case& c : cases) {
        const ProgramResult refused = write(c.json);
        EXPECT_EQ(refused.exitCode, 1) << c.json;
        EXPECT_NE(refused.err.find(c.place + " is not one of"), std::string::npos)
            << c.json << " -> " << refused.err;
        // The refusal has to mention the option that lifts it.
        EXPECT_NE(refused.err.find("--force"), std::string::npos)
            << c.json << " -> " << refused.err;
        EXPECT_FALSE(std::filesystem::exists(at("out.profile"))) << c.json;

        const ProgramResult forced = write(c.json, " --force");
        EXPECT_EQ(forced.exitCode, 0) << c.json << " -> " << forced.err;
        // Reading the file back with show proves that the forced value was stored unchanged and
        // not clamped to the nearest offered one.
        EXPECT_NE(cli("profile show " + path("out.profile")).out.find(c.shown), std::string::npos)
            << c.json;
    }
}

TEST_F(ProfileValuesCli, WriteTakesEveryEdgeOfWhatTheControlsOffer) {
    // These are the near sides of the limits refused above: macro id 16 against 15, delay 16777215
    // against 16777216, lift-off 32 against 99. Several fields share one object, since a single
    // refusal is enough to fail the line, and the printed error tells which it was.
    const std::string accepted[] = {
        R"({"stepX1": 50, "stepY1": 7000, "stepX2": 6950})",
        R"({"reportRate": 8, "pointerSpeed": 1, "liftOffDistance": 32, "angleValue": -30})",
        R"({"angleSnapLevel": 15, "surfaceQuality": 10, "doubleClickValue": 1400})",
        R"({"doubleClickValue": 200, "wheelLines": 6, "enabled": 0})",
        R"({"lightMode": 25, "lightEffect": 20, "wheelColour": 16777215})",
        R"({"lightMode": 0, "lightEffect": 17})",
        R"({"lightMode": 16, "lightEffect": 4})",
        R"({"buttons": [{"function": 6, "macroSlot": 8}, {"function": 8}, {"function": 15}]})",
        R"({"macros": [{"id": 32767, "events": [{"kind": 17, "delay": 16777215}]}]})",
        R"({"macros": [{"id": 16, "events": [{"kind": 16, "flag": 1, "delay": 0}]}]})",
    };
    for (const std::string& json : accepted) {
        const ProgramResult result = write(json);
        EXPECT_EQ(result.exitCode, 0) << json << " -> " << result.err;
    }
}

TEST_F(ProfileValuesCli, WriteNamesAKeyTheProfileDoesNotHaveByItsPlace) {
    struct Case {
        std::string json, place;
    };
    const Case cases[] = {
        {R"({"stepx1": 400})", "stepx1: unknown key"},
        {R"({"buttons": [{}, {}, {"fuction": 3}]})", "buttons[2].fuction: unknown key"},
        {R"({"macros": [{"events": [{}, {"dealy": 5}]}]})",
         "macros[0].events[1].dealy: unknown key"},
    };
    for (const Case& c : cases) {
        // --force is given to show that it lifts only the checks on values. A misspelt key would
        // otherwise be dropped silently and leave the default in place. Keys are case-sensitive,
        // so stepx1 is not stepX1.
        const ProgramResult result = write(c.json, " --force");
        EXPECT_EQ(result.exitCode, 1) << c.json;
        EXPECT_NE(result.err.find(c.place), std::string::npos) << c.json << " -> " << result.err;
        EXPECT_FALSE(std::filesystem::exists(at("out.profile"))) << c.json;
    }
}

TEST_F(ProfileValuesCli, MacrosWithFewerThanNineEntriesTakeTheDefaultsForTheRest) {
    // The gap filling works at two levels: eight macros are absent, and the one event has neither
    // flag nor delay, which become 0.
    const ProgramResult result =
        write(R"({"macros": [{"id": 21, "name": "Jump", "events": [{"kind": 1, "code": 32}]}]})");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ProfileRecord expected = CreateDefaultProfile();
    expected.macros[0] = {u"Jump", 21, {{1, 32, 0, 0}}};
    EXPECT_EQ(load("out.profile"), expected);

    // Too many entries are an error even when all are empty, instead of being cut to the first
    // nine.
    const ProgramResult ten = write(R"({"macros": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})");
    EXPECT_EQ(ten.exitCode, 1);
    EXPECT_NE(ten.err.find("macros: expected at most 9 entries, found 10"), std::string::npos)
        << ten.err;
}

TEST_F(ProfileValuesCli, JsonWithARawControlCharacterInATextIsRefusedNamingFieldAndFile) {
    struct Case {
        std::string json, place;
    };
    using namespace std::string_literals;
    // The s suffix keeps the length of the first text, which would otherwise end at its zero byte.
    // A control character inside a key has no field to name, so only the character is expected
    // there. The last key looks like a message placeholder and must be printed as it stands.
    const Case cases[] = {
        {"{\"name\": \"a\0b\"}"s, "in.json: name: raw control character U+0000"},
        {"{\"macros\": [{}, {\"name\": \"a\tb\"}]}",
         "in.json: macros[1].name: raw control character U+0009"},
        {"{\"na\x1fme\": \"x\"}", "raw control character U+001f"},
        {"{\"buttons\": [{}], \"name\": \"line\nbreak\"}",
         "in.json: name: raw control character U+000a"},
        {"{\"%3\": \"a\tb\"}", "in.json: %3: raw control character U+0009"},
    };
    for (const Case& c : cases) {
        // Value checks aside (--force), the text is refused all the same.
        for (const std::string command : {"profile write --force", "macro write"}) {
            // Both commands must give the same message although they read different kinds of data,
            // and %3 is reported for its control character, not as an unknown key.
            const ProgramResult result =
                cli(command + " --json " + file("in.json", c.json) + " --out " + path("out"));
            EXPECT_EQ(result.exitCode, 1) << command << " " << c.json;
            EXPECT_NE(result.err.find(c.place), std::string::npos)
                << c.json << " -> " << result.err;
            EXPECT_FALSE(std::filesystem::exists(at("out"))) << c.json;
        }
    }
    // In the raw literal the backslashes reach the JSON as escapes, which the format allows for
    // control characters. Only unescaped ones are refused, so the tab and U+0001 end up in the
    // name.
    const ProgramResult escaped = write(R"({"name": "a\tb\u0001"})");
    ASSERT_EQ(escaped.exitCode, 0) << escaped.err;
    EXPECT_EQ(load("out.profile").name, u"a\tb\u0001");
}

// A file with a value no control offers, or a name the mouse cannot show, is refused before
// the image is built, and before the mouse is looked for.
TEST_F(ProfileValuesCli, ImageAndApplyRefuseWhatTheMouseWasNeverMeantToGet) {
    struct Case {
        const char* name;
        std::u16string profileName;
        std::int16_t stepX1;
        std::string mention;
    };
    // Each case has one thing wrong: the first has a good name, the others the valid step 400.
    // Length counts bytes in the mouse's code page, so 14 plain characters and two accented ones
    // make 16. The emoji takes two UTF-16 units but must be reported as one code point. The names
    // with %1 or %2 must appear unaltered, not be filled in with other parts of the message.
    const Case cases[] = {
        {"a step no control offers", u"Fine", -500,
         "stepX1: -500 is not one of 50..7000 in steps of 50"},
        {"a name of sixteen bytes", u"Sixteen bytes!!!", 400,
         "is 16 bytes long, the mouse shows at most 15"},
        {"sixteen bytes in the code page, accents included", u"Fifteen bytes \u00e9\u00e9", 400,
         "is 16 bytes long"},
        {"a character outside the code page", u"tick \u2713", 400, "cannot show U+2713"},
        {"a tab", u"tab\there", 400, "cannot show U+0009"},
        {"a character outside the basic plane", u"emoji \U0001F600", 400, "cannot show U+1f600"},
        {"placeholders quoted as they are", u"%1%2%3 too long!", 400,
         "name \"%1%2%3 too long!\" is 16 bytes long"},
        {"a placeholder before a character it cannot show", u"%2\u2713", 400,
         "name \"%2\u2713\": the mouse cannot show U+2713"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileRecord record = CreateDefaultProfile();
        record.name = c.profileName;
        record.stepX1 = c.stepX1;
        // SaveProfile stores the record as it is, so the check under test is the one made when the
        // file is read for the mouse.
        ASSERT_TRUE(SaveProfile(record, at("p.profile")));
        for (const std::string& command :
             {"profile image " + path("p.profile") + " --slot 1", "apply " + path("p.profile")}) {
            const ProgramResult result = cli(command);
            EXPECT_EQ(result.exitCode, 1) << command;
            EXPECT_NE(result.err.find("p.profile: "), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(c.mention), std::string::npos) << result.err;
            // No part of an image may reach standard output when the command fails.
            EXPECT_EQ(result.out, "") << command;
        }
        // Only the image is tried with --force, because a forced apply would get past this check
        // and go on to look for the mouse.
        const ProgramResult forced =
            cli("profile image " + path("p.profile") + " --slot 1 --force");
        EXPECT_EQ(forced.exitCode, 0) << forced.err;
    }
}

TEST_F(ProfileValuesCli, ImageTakesANameOfFifteenBytesInTheMousesCodePage) {
    ProfileRecord record = CreateDefaultProfile();
    // Exactly at the limit: two special characters, a question mark, a blank, fifteen, a blank and
    // byt give 1 + 1 + 1 + 1 + 7 + 1 + 3 = 15 bytes. In UTF-8 the first two would take five bytes
    // and the name 18.
    record.name = u"\u00c4\u20ac? fifteen byt";
    ASSERT_TRUE(SaveProfile(record, at("p.profile")));

    const ProgramResult result =
        cli("profile image " + path("p.profile") + " --slot 3 --out " + path("p.bin"));

    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string image = readWholeFile(at("p.bin"));
    ASSERT_EQ(image.size(), 2048u);
    // The name starts at offset 1 and is followed by a zero, so 1 + 15 + 1 = 17 bytes are
    // compared. The explicit length keeps that last zero in the expected string.
    EXPECT_EQ(image.substr(0, 17), std::string("\x02\xc4\x80? fifteen byt\x00", 17));
}

}  // namespace
}  // namespace varneqz
