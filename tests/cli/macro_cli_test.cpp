// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "macro/macro_fields.h"
#include "macro/macro_library.h"
#include "tests/cli/cli_sample_files.h"
#include "tests/macro/macro_test_support.h"
#include "tests/support/cli_round_trip.h"
#include "tests/support/field_limits.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// Drives the `macro show`, `write` and `list` commands as separate processes and compares their
// JSON, messages and files with what the macro code itself reads and writes. Inputs go into
// folder_ through writeFile and writeBytes, the command runs in scratch_, and results come back
// through its output or through bytes. The show and write tests lean on each other: the JSON that
// show prints is fed to write, which has to give the first file's bytes again. The list test
// builds a real library with MacroLibrary and damages it on purpose.
class MacroCli : public ::testing::Test {
protected:
    // The environment is put in front of the program as NAME='value', which the shell sets for
    // this one run; when empty it leaves just a leading space.
    ProgramResult cli(const std::string& arguments, const std::string& environment = "") {
        return runProgram(environment + " " + std::string(VARNEQZ_CLI) + " " + arguments,
                          scratch_.path());
    }
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    // For the command line only; file access and expected messages use path, without the quotes.
    std::string quoted(const std::string& name) const { return "'" + path(name) + "'"; }
    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        writeFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // Goes through a string because readWholeFile returns one; each char becomes one byte again.
    std::vector<std::uint8_t> bytes(const std::string& name) const {
        const std::string text = readWholeFile(path(name));
        return {text.begin(), text.end()};
    }

    TempFolder folder_;
    TempFolder scratch_;
};

// Whether `keys` occur in `text` in this order.
::testing::AssertionResult inOrder(const std::string& text, const std::vector<std::string>& keys) {
    std::size_t at = 0;
    for (const std::string& key : keys) {
        const std::size_t found = text.find(key, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << key << " missing or out of order in\n" << text;
        }
        // The next search starts at this match and not behind it, so a key may overlap the one
        // before, and two equal keys in a row are met by a single occurrence.
        at = found;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(MacroCli, ShowPrintsTheFieldsInFileOrder) {
    writeBytes("A.macro", fromHex(kSampleMacroHex));
    const ProgramResult result = cli("macro show " + quoted("A.macro"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The last key, "id": 1, is also the beginning of "id": 16. It counts for the event's
    // identifier because the search has by then moved on to "selected", behind the macro's
    // identifier.
    EXPECT_TRUE(inOrder(
        result.out, {"\"name\": \"A\"", "\"id\": 16", "\"viewRect\"", "200", "199", "\"events\"",
                     "\"kind\": 1", "\"code\": 65", "\"flag\": 0", "\"delay\": 0", "\"rowRect\"",
                     "198", "23", "\"selected\": 1", "\"id\": 1"}));
}

TEST_F(MacroCli, WriteIsTheReverseOfShow) {
    writeBytes("A.macro", fromHex(kSampleMacroHex));
    writeFile("a.json", cli("macro show " + quoted("A.macro")).out);
    const ProgramResult result =
        cli("macro write --json " + quoted("a.json") + " --out " + quoted("B.macro"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Equal bytes show that the JSON carries everything the file holds; a field that show left out
    // would come back changed.
    EXPECT_EQ(bytes("B.macro"), fromHex(kSampleMacroHex));

    writeFile("short.json", R"({"name": "\u00e9", "events": [{"code": -2, "delay": 70}]})");
    ASSERT_EQ(
        cli("macro write --json " + quoted("short.json") + " --out " + quoted("C.macro")).exitCode,
        0);
    DataStream stream = readerOf(bytes("C.macro"));
    CMacro macro;
    ASSERT_TRUE(readMacro(stream, macro));
    // What the JSON leaves out is expected as zero: the event gives just code -2 and delay 70, and
    // the macro's identifier and view rectangle are missing as well.
    CEventItem expected = event(0, -2, 0, 70);
    EXPECT_EQ(macro, (CMacro{{}, 0, u"\u00e9", {expected}}));
}

TEST_F(MacroCli, BadFilesAndBadJsonGiveOneLineAndExitOne) {
    std::vector<std::uint8_t> golden = fromHex(kSampleMacroHex);
    // One byte short of a whole macro, the smallest cut there is.
    writeBytes("cut.macro", {golden.begin(), golden.end() - 1});
    // 256 is the first value above the range 0..255 that the message names.
    writeFile("range.json", R"({"events": [{"kind": 256}]})");
    writeFile("rect.json", R"({"viewRect": [1, 2, 3]})");
    // The empty first event is valid, so the error lies in the second one. Positions count from 0,
    // which makes the fourth side of the second event events[1].rowRect[3].
    writeFile("side.json", R"({"events": [{}, {"rowRect": [1, 2, 3, 4.5]}]})");
    struct Case {
        const char* name;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"a file cut short", "macro show " + quoted("cut.macro"), "cut.macro: is truncated"},
        {"a missing file", "macro show " + quoted("none.macro"),
         "none.macro: No such file or directory"},
        {"an event kind past a byte",
         "macro write --json " + quoted("range.json") + " --out " + quoted("out.macro"),
         "events[0].kind: 256 is outside 0..255"},
        {"a view rectangle of three numbers",
         "macro write --json " + quoted("rect.json") + " --out " + quoted("out.macro"),
         "viewRect: expected four whole numbers"},
        {"a row rectangle side with a fraction",
         "macro write --json " + quoted("side.json") + " --out " + quoted("out.macro"),
         "events[1].rowRect[3]: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = cli(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A count of exactly one line break holds the message to a single line; the check above
        // looks for just a part of it, as the path in front varies.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // The three write rows share this output name, so one check after the loop covers them: a
    // refused JSON leaves no file behind.
    EXPECT_FALSE(fs::exists(path("out.macro")));
}

TEST_F(MacroCli, ListShowsTheLibraryAsTheProgramsLoadIt) {
    // The place where the command looks when it is given no folder: the second row below passes
    // folder_ as XDG_CONFIG_HOME and has to arrive here.
    const fs::path macros = folder_.path() / "Haldor" / "VARNE QZ" / "Macros";
    MacroLibrary library;
    library.setFolder(macros);
    library.SelectMacro(16, u"Jump");
    library.InsertEvent(kEventKey, 0x20, 0, 0, false);
    // Second event of Jump, which is why the list has to show "events": 2.
    library.InsertEvent(kEventKey, 0x20, 1, 50, false);
    library.SelectMacro(17, u"Fire");
    ASSERT_TRUE(library.SaveMacroLibrary());
    // The list still names Fire, so loading finds a macro whose file is missing.
    fs::remove(macros / "Fire.macro");

    // A library that did not load as listed is damaged: the JSON says what, and so does
    // standard error, with exit 1.
    struct Case {
        const char* name;
        ProgramResult result;
    };
    // Both commands run while this table is built, before the first check, so they see the same
    // damaged library.
    for (const Case& c :
         {Case{"the folder given", cli("macro list '" + macros.string() + "'")},
          Case{"the library under XDG_CONFIG_HOME",
               cli("macro list", "XDG_CONFIG_HOME='" + folder_.path().string() + "'")}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.exitCode, 1) << c.result.err;
        EXPECT_TRUE(inOrder(
            c.result.out,
            {"\"folder\"", "Macros", "\"macros\"", "\"name\": \"Jump\"", "\"id\": 16",
             "\"events\": 2", "\"unread\"", "\"missing\"", "Fire.macro", "\"adopted\": false"}));
        EXPECT_NE(c.result.err.find("the library is damaged"), std::string::npos) << c.result.err;
        EXPECT_NE(c.result.err.find("Fire.macro\", which is not there"), std::string::npos)
            << c.result.err;
    }
    fs::remove(macros / "macroList.dat");
    // The object was never reloaded and still holds both macros, so this save puts Fire.macro back
    // and the list command ends with 0.
    library.SaveMacroLibrary();
    EXPECT_EQ(cli("macro list '" + macros.string() + "'").exitCode, 0);
}

// The lowest and highest values would show a field that the JSON narrows, rounds or gives a wrong
// sign; the empty macro covers a file without events.
TEST_F(MacroCli, WriteIsTheReverseOfShowForEveryFieldAtItsLimits) {
    struct Case {
        const char* name;
        CMacro macro;
    };
    for (const Case& c : {Case{"an empty macro", CMacro{}},
                          Case{"every field at its lowest", atLimits(CMacro{}, false)},
                          Case{"every field at its highest", atLimits(CMacro{}, true)}}) {
        SCOPED_TRACE(c.name);
        writeBytes("in.macro", macroBytes(c.macro));
        const ProgramResult result =
            showThenWrite([this](const std::string& arguments) { return cli(arguments); }, "macro",
                          path("in.macro"), path("out.macro"));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(bytes("out.macro"), macroBytes(c.macro));
    }
}

}  // namespace
}  // namespace varneqz
