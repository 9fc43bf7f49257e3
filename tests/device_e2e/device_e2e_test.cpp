// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <thread>

#include "device/profile_image.h"
#include "profile/profile_file.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Runs the emulator and the command line as separate processes that meet through sockets under a
// private runtime folder, then checks exit codes, printed text and the files left in the
// emulator's state folder. Each test starts an EmulatorProcess on runtime_, waits until it serves,
// and only then runs a command that is pointed at the same folder. Profiles travel from
// saveProfiles() as files, through the apply command, to one stored image per slot. Commands and
// emulator options count profiles from one, while the state files count them from zero.
class DeviceEndToEnd : public testing::Test {
protected:
    // The XDG rules want the runtime directory open to its owner alone, so the mode is set before
    // a test starts any process.
    DeviceEndToEnd() { ::chmod(runtime_.path().c_str(), 0700); }

    // The string is a shell command line: the assignment in front sets the variable for this run
    // only. The arguments are pasted in as they are, so a caller must quote its own paths.
    ProgramResult cli(const std::string& arguments) {
        return runProgram(
            "XDG_RUNTIME_DIR='" + runtime_.path().string() + "' " + VARNEQZ_CLI + " " + arguments,
            scratch_.path());
    }

    // Kept apart from runtime_, which holds the sockets and the emulator's log.
    std::filesystem::path stateFolder() const { return files_.path() / "state"; }

    // Five profiles that differ from each other and from the defaults.
    std::vector<ProfileRecord> saveProfiles(std::string& paths) {
        std::vector<ProfileRecord> records;
        for (int i = 0; i < 5; ++i) {
            ProfileRecord record = CreateDefaultProfile();
            record.name = u"Mode " + std::u16string(1, static_cast<char16_t>(u'A' + i));
            // Gives 800, 900, 1000, 1100 and 1200, so that no two records are alike.
            record.stepX1 = static_cast<std::int16_t>(800 + 100 * i);
            // The button and its macro sit at the same index, 3, and carry the same number, 20.
            record.buttons[3] = {3, kFunctionMacro, 20, 3};
            record.macros[3] = ProfileMacro{u"combo", 20, {{1, 0x41, 0, 10}, {1, 0x41, 1, 20}}};
            const auto path = files_.path() / ("p" + std::to_string(i + 1) + ".profile");
            // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
            // function that returns void.
            EXPECT_TRUE(SaveProfile(record, path));
            // Each path is quoted and led by a space, so the result can follow a command name
            // directly.
            paths += " '" + path.string() + "'";
            // Set only after the save: the file is written with the default slot, while the
            // returned record carries the slot its file will be applied to, which the expected
            // image is built from.
            record.slotIndex = static_cast<std::uint8_t>(i);
            records.push_back(record);
        }
        return records;
    }

    // As members of the fixture, the folders outlive the emulator, which is a local of the test
    // body.
    TempFolder runtime_;
    TempFolder files_;
    TempFolder scratch_;
};

TEST_F(DeviceEndToEnd, CommandLineDrivesTheVirtualMouseThroughItsSockets) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(),
                        {"--firmware-version", "131", "--active-profile", "2", "--surface-quality",
                         "44", "--state-dir", stateFolder().string()});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");

    ProgramResult result = cli("devices");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The vendor collection carries the star and is shown with its socket path; the 0001:0006
    // interface is listed without a star.
    EXPECT_NE(result.out.find("* 3E5A:2C41  FF01:0002  " + runtime_.path().string() +
                              "/varneqz/virtual/3E5A-2C41-FF01-0002.sock"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  3E5A:2C41  0001:0006  "), std::string::npos) << result.out;

    result = cli("info");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Firmware version: 1.31\nActive profile: 2\n");

    std::string paths;
    const std::vector<ProfileRecord> records = saveProfiles(paths);
    // The five files go to the slots in the order given. --current counts from one, so 3 selects
    // p3.profile.
    result = cli("apply" + paths + " --current 3");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Profile 5 (" + (files_.path() / "p5.profile").string() +
                              "): written\nProfile 3 is active.\n"),
              std::string::npos)
        << result.out;
    // What the emulator stored must match, byte for byte, the image built here from the same
    // record. The file names count from zero: p1.profile ends up in profile-0.bin.
    for (std::size_t slot = 0; slot < 5; ++slot) {
        const ProfileImage image = BuildProfileImage(records[slot]).image;
        EXPECT_EQ(readWholeFile(stateFolder() / ("profile-" + std::to_string(slot) + ".bin")),
                  std::string(image.begin(), image.end()))
            << slot;
    }

    result = cli("lift-off save 40");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    result = cli("surface --seconds 0");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Surface quality: 44 (level 8 of 10)\n");
    // The 3 given to --current is stored as 2, counted from zero; the starting profile, 2, would
    // have been stored as 1. The lift-off argument 40 is stored as 31.
    EXPECT_EQ(readWholeFile(stateFolder() / "state.json"),
              "{\n  \"firmwareVersion\": 131,\n  \"activeProfile\": 2,\n"
              "  \"liftOffSaved\": 31,\n  \"surfaceQuality\": 44\n}\n");

    // Zero means that SIGTERM led to a normal exit; an emulator killed by the signal would give
    // -1.
    EXPECT_EQ(emu.stop(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(runtime_.path() / "varneqz" / "virtual"));
    // With the sockets gone the command line must fail with a clear message.
    result = cli("info");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "varneqz-cli: No VARNE QZ found \u2014 plug it in\n");
}

TEST_F(DeviceEndToEnd, ACommandHoldingTheLinkGoesOnWithARestartedMouse) {
    const std::map<std::string, std::string> environment{
        {"XDG_RUNTIME_DIR", runtime_.path().string()}};
    // Held by pointer so that a second emulator can take the place of the first within the test.
    auto emu =
        std::make_unique<EmulatorProcess>(VARNEQZ_EMU, runtime_.path(), std::vector<std::string>{});
    ASSERT_TRUE(emu->waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    // The surface analysis keeps its link open while it measures: the one command that still
    // holds a handle when the mouse has gone and come back.
    const auto output = scratch_.path() / "surface.txt";
    SpawnedProcess surface({VARNEQZ_CLI, "surface", "--seconds", "2"}, environment, output);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The word "Measuring" in the output shows that the command has got past its start. Stopping
    // it earlier could freeze it before it holds a link.
    while (readWholeFile(output).find("Measuring") == std::string::npos &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Held still while the mouse restarts, so it meets the new one however slow the machine.
    ASSERT_EQ(::kill(surface.pid(), SIGSTOP), 0);
    EXPECT_EQ(emu->stop(), 0);
    // The old emulator was stopped first: the new object is built before the assignment destroys
    // the old one, and both use the same socket paths.
    emu =
        std::make_unique<EmulatorProcess>(VARNEQZ_EMU, runtime_.path(), std::vector<std::string>{});
    ASSERT_TRUE(emu->waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    ASSERT_EQ(::kill(surface.pid(), SIGCONT), 0);

    EXPECT_EQ(surface.waitForExit(std::chrono::seconds(10)), 0) << readWholeFile(output);
    // The restarted mouse answers; it has measured nothing since it came back.
    EXPECT_NE(readWholeFile(output).find("Surface quality: 0 (level "), std::string::npos)
        << readWholeFile(output);
    EXPECT_EQ(emu->stop(), 0);
}

TEST_F(DeviceEndToEnd, ProfileButtonSignalMovesTheActiveProfileOnAndRound) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(),
                        {"--active-profile", "4", "--state-dir", stateFolder().string()});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    // Counted from zero the profile goes 3, 4, 0, 1, so the step after the fifth profile leads
    // back to the first.
    for (const char* expected : {"5", "1", "2"}) {
        emu.pressProfileButton();
        std::string shown;
        // The signal is handled at some later moment, so info is run until it shows the new
        // profile, at most 50 times. Waiting here also keeps the presses apart, as a second
        // SIGUSR1 sent while one is pending would be lost.
        for (int attempt = 0; attempt < 50 && shown.empty(); ++attempt) {
            const ProgramResult result = cli("info");
            if (result.out.find(std::string("Active profile: ") + expected) != std::string::npos) {
                shown = result.out;
            }
        }
        EXPECT_FALSE(shown.empty()) << expected;
    }
    EXPECT_NE(readWholeFile(stateFolder() / "state.json").find("\"activeProfile\": 1"),
              std::string::npos)
        << readWholeFile(stateFolder() / "state.json");
    EXPECT_EQ(emu.stop(), 0);
}

TEST_F(DeviceEndToEnd, ApplyReportsAProfileWithTooManyMacroEvents) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), {});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
    ProfileRecord record = CreateDefaultProfile();
    // As in saveProfiles(), each button shares its index and number with its macro: 16 at index 0,
    // 17 at index 1.
    record.buttons[0] = {0, kFunctionMacro, 16, 0};
    record.macros[0] = ProfileMacro{u"long", 16, std::vector<CMacroEvent>(165, {1, 0x41, 1, 1})};
    record.buttons[1] = {1, kFunctionMacro, 17, 0};
    record.macros[1] = ProfileMacro{u"more", 17, std::vector<CMacroEvent>(40, {1, 0x41, 1, 1})};
    const auto path = files_.path() / "big.profile";
    ASSERT_TRUE(SaveProfile(record, path));

    // Building a single image treats the overflow as an error: exit code 2 and the message on
    // standard error.
    ProgramResult result = cli("profile image '" + path.string() + "' --slot 1");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("too many macro events: 168 (at most 164)"), std::string::npos)
        << result.err;

    // apply reports the same overflow per profile on standard output and still exits with 0, so a
    // script has to read the text to notice it.
    result = cli("apply '" + path.string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("not sent: its macros hold 168 events, at most 164 fit"),
              std::string::npos)
        << result.out;
}

TEST_F(DeviceEndToEnd, FaultsOfTheVirtualMouseReachTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> emulatorOptions;
        const char* command;
        int exitCode;
        const char* message;  // on standard error, or on standard output when the command works
    };
    // The faults are fixed by the emulator's options at start, so each case runs its own emulator.
    // Two busy replies are still survived and three are not, which pins the number of reads the
    // command line makes.
    for (const Case& c : {
             Case{"the lift-off test refused",
                  {"--refuse-sends", "5"},
                  "lift-off test 12",
                  1,
                  "varneqz-cli: Test_LOD failed. (report refused with error 5)\n"},
             Case{"the lift-off save refused",
                  {"--refuse-sends", "1627"},
                  "lift-off save 12",
                  1,
                  "varneqz-cli: Save_LOD failed. (report refused with error 1627)\n"},
             Case{"busy twice, then the answer",
                  {"--busy-replies", "2"},
                  "info",
                  0,
                  "Firmware version: 1.22\nActive profile: 1\n"},
             Case{"busy until the reads give up",
                  {"--busy-replies", "3"},
                  "info",
                  1,
                  "varneqz-cli: the mouse did not report its firmware version\n"},
         }) {
        SCOPED_TRACE(c.name);
        EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), c.emulatorOptions);
        ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");
        const ProgramResult result = cli(c.command);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.command;
        EXPECT_EQ(c.exitCode == 0 ? result.out : result.err, c.message) << c.command;
        // Stopped before the next round, whose emulator serves on the same socket paths.
        EXPECT_EQ(emu.stop(), 0);
    }
}

}  // namespace
}  // namespace varneqz
