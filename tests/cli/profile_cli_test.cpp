// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "profile/profile_fields.h"
#include "profile/profile_file.h"
#include "tests/cli/cli_test.h"
#include "tests/support/cli_round_trip.h"
#include "tests/support/field_limits.h"

namespace varneqz {
namespace {

using ProfileCli = CliTest;

// Runs the command-line program on profiles kept under the fixture's paths and checks its output,
// exit codes and files. Showing a profile must print its fields in a fixed order, and writing one
// from JSON must start from the default record and replace just the given keys. Input that cannot
// be used has to end in exit code 1 with a message naming the cause. The last test chains both
// directions and compares the resulting profile file with the first byte for byte.
TEST_F(ProfileCli, ShowPrintsTheFieldsInFileOrder) {
    ProfileRecord record = CreateDefaultProfile();
    record.name = u"Sniper";
    record.angleValue = -30;
    ASSERT_TRUE(SaveProfile(record, at("a.profile")));

    const ProgramResult result = cli("profile show " + path("a.profile"));

    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> keys{"\"name\": \"Sniper\"", "\"enabled\": 1",
                                        "\"angleValue\": -30",  "\"lightEffect\": 1",
                                        "\"buttons\"",          "\"macros\""};
    // This local hides the fixture's at() for the rest of the body, so paths must be built above
    // it. Each search starts at the previous hit, so a key printed only before its predecessor
    // gives npos and stops the test.
    std::size_t at = 0;
    for (const std::string& key : keys) {
        const std::size_t found = result.out.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found;
    }
}

TEST_F(ProfileCli, ShowRefusesBadFilesWithOneLineNamingFileAndReason) {
    struct Case {
        const char* name;
        std::string fileName, content, reason;
    };
    // The byte counts are passed explicitly because a string built from a bare literal ends at its
    // first zero byte. The second content would shrink from 6 bytes to 5 without its count.
    const Case cases[] = {
        {"another signature", "foreign.profile", std::string("\x12\x06\x33\x02rest", 8),
         "wrong signature"},
        {"a file cut short", "short.profile", std::string("\x12\x06\x33\x01\x07\x00", 6),
         "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = cli("profile show " + file(c.fileName, c.content));
        EXPECT_EQ(result.exitCode, 1) << c.fileName;
        EXPECT_NE(result.err.find(c.fileName), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        // Exactly one newline means one complete line, so neither a usage text nor a second
        // message may follow the reason.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    const ProgramResult missing = cli("profile show " + path("missing.profile"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("missing.profile"), std::string::npos);
}

TEST_F(ProfileCli, WriteFillsMissingKeysWithDefaults) {
    // Eight of the nine macros are empty objects and stepY1 is left out, so both must come from
    // the defaults. JSON keys are matched by name: id stands before name here, while the record's
    // initialiser below takes the name first.
    const auto in = file("in.json", R"({"name": "Pro", "stepX1": 800, "angleValue": -30,
        "macros": [{"id": 21, "name": "Jump", "events": [{"kind": 1, "code": 32, "flag": 1,
        "delay": 0}]}, {}, {}, {}, {}, {}, {}, {}, {}]})");
    const ProgramResult result =
        cli("profile write --json " + in + " --out " + path("out.profile"));
    ASSERT_EQ(result.exitCode, 0) << result.err;

    ProfileRecord loaded = CreateDefaultProfile();
    ASSERT_EQ(LoadProfile(loaded, at("out.profile")), LoadResult::kLoaded);
    ProfileRecord expected = CreateDefaultProfile();
    expected.name = u"Pro";
    expected.stepX1 = 800;
    expected.angleValue = -30;
    expected.macros[0] = {u"Jump", 21, {{1, 32, 1, 0}}};
    EXPECT_EQ(loaded, expected);
}

TEST_F(ProfileCli, WriteRefusesBadInputAndWritesNothing) {
    struct Case {
        std::string json, mention;
    };
    // The cases move from text that does not parse, through a wrong top-level type, to single
    // fields. Some numbers sit one past a storage limit: -129 is below a signed byte and 256 is
    // above an unsigned one. Ten buttons are one more than the nine a profile holds.
    const Case cases[] = {
        {"{\"name\": ", "bad JSON"},
        {"[1, 2]", "one JSON object"},
        {R"({"stepX1": 40000})", "stepX1"},
        {R"({"angleValue": -129})", "angleValue"},
        {R"({"wheelColour": -1})", "wheelColour"},
        {R"({"reportRate": 1.5})", "reportRate"},
        {R"({"name": 5})", "name"},
        {R"({"buttons": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})", "buttons"},
        {R"({"buttons": [{}, {}, {"function": 256}, {}, {}, {}, {}, {}, {}]})",
         "buttons[2].function"},
    };
    for (const Case& c : cases) {
        const auto in = file("bad.json", c.json);
        const ProgramResult result =
            cli("profile write --json " + in + " --out " + path("never.profile"));
        EXPECT_EQ(result.exitCode, 1) << c.json;
        EXPECT_NE(result.err.find(c.mention), std::string::npos) << c.json << " -> " << result.err;
        EXPECT_FALSE(std::filesystem::exists(at("never.profile"))) << c.json;
    }
}

// Values no control offers need --force, which writes them as they are.
TEST_F(ProfileCli, WriteIsTheReverseOfShowForEveryFieldAtItsLimits) {
    struct Case {
        const char* name;
        ProfileRecord record;
    };
    const Case cases[] = {
        {"the defaults", CreateDefaultProfile()},
        {"every field at its lowest", atLimits(CreateDefaultProfile(), false)},
        {"every field at its highest", atLimits(CreateDefaultProfile(), true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are reused by the next case, so the input is saved anew each time and the
        // ASSERT on the exit code keeps an output left by an earlier case from being compared.
        ASSERT_TRUE(SaveProfile(c.record, at("in.profile")));
        const ProgramResult result =
            showThenWrite([this](const std::string& arguments) { return cli(arguments); },
                          "profile", at("in.profile"), at("out.profile"), " --force");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(readWholeFile(at("out.profile")), readWholeFile(at("in.profile")));
    }
}

}  // namespace
}  // namespace varneqz
