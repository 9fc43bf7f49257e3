// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz-cli against the virtual mouse: info and devices as JSON, refusals named by their code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "profile/profile_file.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Runs the command line program against an emulated mouse in a second process and compares its
// exit code and text. Both processes are given the same runtime folder, where the emulator keeps
// its sockets and the program looks for devices. A test starts the emulator, waits until it
// serves, runs the command and then stops the emulator, whose own exit code has to be 0. Options
// given to the emulator set what the mouse reports or which error it answers with, and the
// messages have to repeat those numbers.
class MouseCli : public ::testing::Test {
protected:
    // The XDG base directory rules ask for a runtime folder that its owner alone can enter, hence
    // mode 0700.
    MouseCli() { ::chmod(runtime_.path().c_str(), 0700); }

    // The arguments are passed on as they are, so a caller quotes its own paths.
    ProgramResult cli(const std::string& arguments) {
        return runProgram("XDG_RUNTIME_DIR='" + runtime_.path().string() + "' " +
                              std::string(VARNEQZ_CLI) + " " + arguments,
                          scratch_.path());
    }

    TempFolder runtime_;
    TempFolder scratch_;
};

TEST_F(MouseCli, InfoAndDevicesPrintOneJsonObject) {
    // Version 131 has to appear both as the number and as the text 1.31, and profile 4 as 4, with
    // no shift in counting.
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(),
                        {"--firmware-version", "131", "--active-profile", "4"});
    // Without this wait the command could run before the sockets exist and report that no mouse is
    // there. A failure prints the emulator's log.
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");

    ProgramResult result = cli("info --json");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Compared as a whole, so the order of the keys, the indentation and the final line break are
    // part of what is tested.
    EXPECT_EQ(result.out,
              "{\n"
              "  \"version\": 131,\n"
              "  \"versionText\": \"1.31\",\n"
              "  \"activeProfile\": 4\n"
              "}\n");

    // The socket's file name repeats the four identifiers of the interface: 3E5A, 2C41, FF01 and
    // 0002 give 3E5A-2C41-FF01-0002.sock.
    const std::string sockets = runtime_.path().string() + "/varneqz/virtual/";
    result = cli("devices --json");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Looks for one complete interface anywhere in the list, so its place among the others does
    // not matter.
    EXPECT_NE(result.out.find("    {\n"
                              "      \"vendorId\": \"3E5A\",\n"
                              "      \"productId\": \"2C41\",\n"
                              "      \"usagePage\": \"FF01\",\n"
                              "      \"usage\": \"0002\",\n"
                              "      \"path\": \"" +
                              sockets +
                              "3E5A-2C41-FF01-0002.sock\",\n"
                              "      \"opened\": true\n"
                              "    }"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("      \"usagePage\": \"0001\",\n"
                              "      \"usage\": \"0006\",\n"),
              std::string::npos)
        << result.out;
    // rfind with position 0 can match at the very start only, so this checks how the output
    // begins.
    EXPECT_EQ(result.out.rfind("{\n  \"interfaces\": [\n", 0), 0u) << result.out;
    EXPECT_EQ(emu.stop(), 0);
}

// No emulator is started, so the fresh runtime folder holds no sockets for the program to find.
TEST_F(MouseCli, WithoutAMouseBothFail) {
    for (const char* command : {"info --json", "devices --json"}) {
        const ProgramResult result = cli(command);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_EQ(result.err, "varneqz-cli: No VARNE QZ found \u2014 plug it in\n") << command;
    }
}

// The number after --refuse-sends has to come back in the message, so each row uses another one:
// 5, 31 and 1627. The number in "selecting profile 3" is the profile from the command, not a code.
TEST_F(MouseCli, AFailureNamesTheCodeOfTheRefusedReport) {
    struct Case {
        const char* name;
        std::vector<std::string> emulatorOptions;
        const char* command;
        const char* err;
    };
    for (const Case& c : {
             Case{"the version read refused",
                  {"--refuse-sends", "5"},
                  "info",
                  "varneqz-cli: the mouse did not report its firmware version (report refused "
                  "with error 5)\n"},
             Case{"the profile selection refused",
                  {"--refuse-sends", "31"},
                  "select 3",
                  "varneqz-cli: selecting profile 3 failed (report refused with error 31)\n"},
             Case{"the surface read refused",
                  {"--refuse-sends", "1627"},
                  "surface --seconds 0",
                  "varneqz-cli: the mouse did not report a surface quality (report refused with "
                  "error 1627)\n"},
             // Busy until the reads give up: nothing was refused, so no code is named.
             Case{"busy until the reads give up",
                  {"--busy-replies", "3"},
                  "select 2",
                  "varneqz-cli: selecting profile 2 failed\n"},
         }) {
        SCOPED_TRACE(c.name);
        // Lives for one row: it is stopped at the end of the pass, before the next row starts
        // another in the same runtime folder.
        EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), c.emulatorOptions);
        ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
        const ProgramResult result = cli(c.command);
        EXPECT_EQ(result.exitCode, 1) << c.command;
        // Searches for the line instead of comparing the whole, so other text on standard error
        // does not fail the row.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << c.command << "\n" << result.err;
        EXPECT_EQ(emu.stop(), 0);
    }
}

TEST_F(MouseCli, ApplyNamesTheRefusalOfEachProfile) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), {"--refuse-sends", "87"});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    const auto file = scratch_.path() / "a.profile";
    ASSERT_TRUE(SaveProfile(CreateDefaultProfile(), file));
    const ProgramResult result = cli("apply '" + file.string() + "'");
    EXPECT_EQ(result.exitCode, 1);
    // The refusal shows up twice: standard output tells of the transfer of profile 1 and its file,
    // standard error of the selection. Both name code 87.
    EXPECT_NE(result.out.find("Profile 1 (" + file.string() +
                              "): transfer failed (report refused with error 87)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.err,
              "varneqz-cli: selecting profile 1 failed (report refused with error 87)\n");
    EXPECT_EQ(emu.stop(), 0);
}

TEST_F(MouseCli, ApplyReadsAProfileWhosePathIsNotUtf8AndShowsItsName) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), {});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    // The byte FF never occurs in UTF-8, so the folder's name cannot pass through a text
    // conversion unchanged.
    const auto folder = scratch_.path() / "dir \xff";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(SaveProfile(CreateDefaultProfile(), folder / "a.profile"));

    const ProgramResult result = cli("apply '" + (folder / "a.profile").string() + "'");

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // EF BF BD is U+FFFD in UTF-8, shown in place of the byte FF. The exit code of 0 above shows
    // that the file itself was still found under its real name.
    EXPECT_EQ(result.out, "Profile 1 (" + scratch_.path().string() +
                              "/dir \xef\xbf\xbd/a.profile): written\nProfile 1 is active.\n");
    EXPECT_EQ(emu.stop(), 0);
}

}  // namespace
}  // namespace varneqz
