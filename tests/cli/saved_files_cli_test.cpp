// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "profile/folders.h"
#include "tests/macro/macro_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// varneqz-cli on the programs' own files, in a configuration folder of the test's own.
class SavedFilesCli : public ::testing::Test {
protected:
    // Runs the program with XDG_CONFIG_HOME set for this one command, so it works in config_ and
    // not in the configuration of the user running the tests. The arguments go into the command
    // line as they stand; a path in them must already be quoted, as own() does.
    ProgramResult cli(const std::string& arguments) {
        return runProgram("XDG_CONFIG_HOME='" + config_.path().string() + "' " +
                              std::string(VARNEQZ_CLI) + " " + arguments,
                          scratch_.path());
    }
    // Where the program keeps its files below XDG_CONFIG_HOME. The tests read and damage files
    // here directly, so this must stay the same path the program builds, the space included.
    fs::path data() const { return config_.path() / "Haldor" / "VARNE QZ"; }
    fs::path macros() const { return data() / "Macros"; }
    std::string read(const fs::path& file) const { return readWholeFile(file.string()); }
    // Creates the parent folders first because ofstream does not create them. The stream is a
    // temporary, closed at the end of the statement, so the bytes are in the file before the next
    // command runs.
    void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A library of the given macros, saved as the programs save it.
    void saveLibrary(const std::vector<std::u16string>& names) const {
        MacroLibrary library;
        library.setFolder(macros());
        // Ids count up from 16 in the order of the names: for {Jump, Dash}, Jump gets 16 and Dash
        // 17. Tests that overwrite one of these files rely on that.
        std::int32_t id = 16;
        for (const std::u16string& name : names) {
            // InsertEvent takes no macro id, so the macro has to be selected before its event is
            // inserted.
            library.SelectMacro(id++, name);
            library.InsertEvent(kEventKey, 0x41, 0, 0, false);
        }
        // A fatal assertion needs a function returning void, and it leaves only this helper: the
        // calling test goes on after a failed save.
        ASSERT_TRUE(library.SaveMacroLibrary());
    }

    // A file of the test's own, quoted for the command line.
    std::string own(const std::string& name) const {
        return "'" + (files_.path() / name).string() + "'";
    }

    // Each test gets a new fixture and so new, separate folders. Files handed to a command lie in
    // files_, outside config_, so they are not mistaken for part of the library.
    TempFolder config_;
    TempFolder files_;
    TempFolder scratch_;
};

// "macro add" leaves a damaged library as it is; with --force it moves what could not be read
// aside, keeps the library in the history, and adds.
TEST_F(SavedFilesCli, MacroAddRefusesADamagedLibraryUnlessForced) {
    saveLibrary({u"Jump", u"Dash"});
    // The id matches the one saveLibrary gave Dash. With its last byte dropped the file is a valid
    // macro that ends too early, which is what "truncated" below refers to.
    std::vector<std::uint8_t> cut = macroBytes(sampleMacro(17, u"Dash"));
    cut.pop_back();
    write(macros() / "Dash.macro", cut);
    write(files_.path() / "Fire.macro", macroBytes(sampleMacro(40, u"Fire")));

    const ProgramResult refused = cli("macro add " + own("Fire.macro"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Dash.macro: truncated"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    // The refused command must leave even the damaged file byte for byte as it was.
    EXPECT_EQ(read(macros() / "Dash.macro"), std::string(cut.begin(), cut.end()));

    const ProgramResult forced = cli("macro add " + own("Fire.macro") + " --force");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_NE(forced.err.find("Dash.macro: truncated; moved to "), std::string::npos) << forced.err;
    EXPECT_FALSE(fs::exists(macros() / "Dash.macro"));
    bool setAside = false;
    // The path below "Set aside" is not fixed here, so the whole tree is searched. Name and bytes
    // must both match: the damaged file is moved, not rewritten. A missing folder makes the
    // iterator throw, which also fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(data() / "Set aside")) {
        setAside = setAside || (entry.path().filename() == "Dash.macro" &&
                                read(entry.path()) == std::string(cut.begin(), cut.end()));
    }
    EXPECT_TRUE(setAside);
    const ProgramResult list = cli("macro list");
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("\"name\": \"Fire\""), std::string::npos) << list.out;
    const ProgramResult history = cli("history list");
    EXPECT_EQ(history.exitCode, 0);
    // rfind with position 0 can match only at the start, so this asks whether the list begins with
    // entry 1.
    EXPECT_EQ(history.out.rfind("1\t", 0), 0u) << history.out;
}

// The history commands: every save keeps what it replaced, show names an entry's contents,
// restore brings an entry back and keeps what it replaces as the newest entry.
TEST_F(SavedFilesCli, HistoryListsShowsAndRestoresEarlierVersions) {
    EXPECT_EQ(cli("history list").out, "");
    // This first save replaces nothing and makes no entry. Adding Fire then keeps {Jump} as entry
    // 1, and adding Dash keeps {Jump, Fire} as entry 2.
    saveLibrary({u"Jump"});
    write(files_.path() / "Fire.macro", macroBytes(sampleMacro(40, u"Fire")));
    ASSERT_EQ(cli("macro add " + own("Fire.macro")).exitCode, 0);
    write(files_.path() / "Dash.macro", macroBytes(sampleMacro(41, u"Dash")));
    ASSERT_EQ(cli("macro add " + own("Dash.macro")).exitCode, 0);

    const ProgramResult list = cli("history list");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("1\t"), std::string::npos) << list.out;
    // The text runs across the line break, which ties the count of 1 macro to entry 1 and puts
    // entry 2 directly after it.
    EXPECT_NE(list.out.find("0 profiles, 1 macros\n2\t"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("0 profiles, 2 macros\n"), std::string::npos) << list.out;

    const ProgramResult shown = cli("history show 1");
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.out.find("\"name\": \"Jump\""), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("Fire"), std::string::npos) << shown.out;

    const std::string before = read(macros() / "macroList.dat");
    const ProgramResult restored = cli("history restore 1");
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    // Restoring also removes the files of macros the entry does not hold; writing Jump back alone
    // would leave these two behind.
    EXPECT_FALSE(fs::exists(macros() / "Fire.macro"));
    EXPECT_FALSE(fs::exists(macros() / "Dash.macro"));
    const ProgramResult now = cli("macro list");
    EXPECT_NE(now.out.find("Jump"), std::string::npos);
    EXPECT_EQ(now.out.find("Fire"), std::string::npos);
    // What the restore replaced is the newest entry.
    const ProgramResult newest = cli("history show 3");
    // Entries 1 and 2 came from the two adds, so the restore made entry 3, holding the library as
    // it was with Dash in it.
    EXPECT_NE(newest.out.find("\"name\": \"Dash\""), std::string::npos) << newest.out;

    // Three entries exist by now: 9 is past the last, 0 is below the first, and x is no number.
    // All get the same message.
    for (const char* wrong : {"history show 9", "history restore 0", "history show x"}) {
        const ProgramResult result = cli(wrong);
        EXPECT_EQ(result.exitCode, 1) << wrong;
        EXPECT_NE(result.err.find("there is no history entry"), std::string::npos) << result.err;
    }
    EXPECT_EQ(read(macros() / "macroList.dat").size() > 0, true);
    // The list was read while it still named three macros, so after the restore it must differ,
    // yet not be empty.
    EXPECT_NE(read(macros() / "macroList.dat"), before);
}

}  // namespace
}  // namespace varneqz
