// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "tests/support/spawned_process.h"
#include "tests/updater_e2e/flash_run.h"

namespace varneqz {
namespace {

using namespace std::chrono_literals;

// Runs the flash command from start to end against an emulated mouse, covering interrupts, version
// rules, progress output and failed transfers. A test makes a FlashRun, starts the mouse either in
// its firmware or with --bootloader, writes an image, then runs the program and checks its exit
// code and messages. What really reached the mouse is read from firmware.bin in the emulator's
// state folder. The mouse has to be started before a command looks for it, and stopMouse() must
// return 0 at the end. This text is compared with the whole of standard error, so it has to match
// the program's message to the letter.
constexpr char kBootloaderOnly[] =
    "varneqz-cli: only the mouse's bootloader (3E5A:2C40) answers: its last firmware update did "
    "not finish; 'varneqz-cli flash IMAGE' finishes the update\n";

// For arguments that pass through a shell; the path itself must not contain a single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Each text found after the one before it.
void expectInOrder(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        // The search resumes behind the previous match, so a text listed twice would need two
        // occurrences. ASSERT_NE leaves only this helper on failure; the calling test carries on
        // and still stops its mouse.
        const std::size_t found = output.find(text, at);
        ASSERT_NE(found, std::string::npos) << "'" << text << "' in order in:\n" << output;
        at = found + text.size();
    }
}

// Output of a program that still runs, once it holds `text`; empty when it never did.
std::string waitForOutput(const std::filesystem::path& file, const std::string& text) {
    // The limit keeps a program that hangs or ends early from blocking the test for ever. Callers
    // must treat the empty result as a failure.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
        // Read anew from the start each time, since the program is still adding to the file and
        // the text may arrive in pieces.
        const std::string output = readWholeFile(file);
        if (output.find(text) != std::string::npos) {
            return output;
        }
        std::this_thread::sleep_for(20ms);
    }
    return {};
}

// Ctrl+C or SIGTERM while the blocks go out: one is put off until the mouse has its firmware
// and runs it; a second ends the program at once, saying that the mouse stays in its
// bootloader, and the command it names then finishes the update.
TEST(FlashCli, AnInterruptWaitsForTheTransferASecondOneStopsWithAWarning) {
    struct Case {
        const char* name;
        int signal;
        int count;
        int exitCode;
    };
    // A program ended by a signal is reported by shells as 128 plus the signal number: 130 for
    // SIGINT (2) and 143 for SIGTERM (15). A single interrupt is only put off, so that run ends
    // with 0.
    for (const Case c : {Case{"one Ctrl+C", SIGINT, 1, 0}, Case{"two Ctrl+C", SIGINT, 2, 130},
                         Case{"two SIGTERM", SIGTERM, 2, 143}}) {
        SCOPED_TRACE(c.name);
        FlashRun run;
        ASSERT_TRUE(run.startMouse({})) << run.emulatorOutput();
        // 20 blocks of 1024 bytes, so the transfer still has most of its way to go when the
        // signals arrive after the first block.
        const std::vector<std::uint8_t> data = FirmwareData(20 * 1024, 130);
        run.writeImage(data, 130);
        TempFolder scratch;
        const auto output = scratch.path() / "flash.txt";
        // Started in the background instead of through run.cli(), because the test needs the
        // process id and the output while the program runs.
        SpawnedProcess flash({VARNEQZ_CLI, "flash", run.imageFile().string()}, run.environment(),
                             output);
        // Signals must not be sent before this line shows up: only then is the transfer known to
        // be under way.
        ASSERT_FALSE(waitForOutput(output, "Sent 1 of 20 blocks").empty()) << readWholeFile(output);
        for (int i = 0; i < c.count; ++i) {
            ::kill(flash.pid(), c.signal);
            // A signal that is already pending is not queued a second time, so two sent back to
            // back could arrive as one. The pause lets the first be handled.
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_EQ(flash.waitForExit(60s), c.exitCode);
        const std::string said = readWholeFile(output);
        EXPECT_NE(said.find("Interrupted: the update goes on to its end so that the mouse is not "
                            "left in its bootloader; interrupt again to stop at once.\n"),
                  std::string::npos)
            << said;
        const std::string warning =
            "varneqz-cli: update stopped: the mouse stays in its bootloader (3E5A:2C40); "
            "'varneqz-cli flash IMAGE' finishes the update\n";
        // Compares two truths, so it also fails when the warning appears after a single interrupt.
        EXPECT_EQ(said.find(warning) != std::string::npos, c.count == 2) << said;
        // After the second signal the mouse is left in its bootloader. Running flash again brings
        // this case to the same end state as the single interrupt, and the checks below then hold
        // for both.
        if (c.count == 2) {
            const ProgramResult info = run.cli("info");
            EXPECT_EQ(info.exitCode, 1);
            EXPECT_EQ(info.err, kBootloaderOnly);
            EXPECT_EQ(run.cli("flash " + quoted(run.imageFile())).exitCode, 0);
        }
        // Compared as a whole: a mismatch would print the whole image.
        EXPECT_TRUE(readWholeFile(run.stateFolder() / "firmware.bin") ==
                    std::string(data.begin(), data.end()));
        const ProgramResult info = run.cli("info");
        EXPECT_NE(info.out.find("Firmware version: 1.30\n"), std::string::npos) << info.err;
        EXPECT_EQ(run.stopMouse(), 0);
    }
}

TEST(FlashCli, CommandsThatNeedTheMouseSayWhenOnlyItsBootloaderAnswers) {
    FlashRun run;
    ASSERT_TRUE(run.startMouse({"--bootloader"}, kBootloaderProductId)) << run.emulatorOutput();
    run.writeImage(FirmwareData(10, 130), 130);
    const auto profile = run.stateFolder().parent_path() / "one.profile";
    const auto json = run.stateFolder().parent_path() / "one.json";
    // An empty object is enough to make a real profile file. The apply command below needs one, so
    // that what it reports is the missing mouse and not a bad file.
    std::ofstream(json) << "{}";
    // Works on files alone, and so succeeds although only the bootloader answers.
    ASSERT_EQ(
        run.cli("profile write --json " + quoted(json) + " --out " + quoted(profile)).exitCode, 0);
    for (const std::string& command :
         std::vector<std::string>{"info", "devices", "select 2", "apply " + quoted(profile)}) {
        const ProgramResult result = run.cli(command);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, kBootloaderOnly) << command;
    }
    EXPECT_EQ(run.stopMouse(), 0);
}

// The mouse runs 1.22. An older image is flashed only with --allow-older and an equal one
// only with --allow-reinstall; up to date without it is no failure.
TEST(FlashCli, OlderAndEqualImagesNeedTheirOption) {
    struct Case {
        const char* name;
        std::uint16_t version;
        std::string options;
        int exitCode;
        std::string says;
        bool flashed;
    };
    // Versions are held as hundredths: 121 is 1.21, one step below the mouse's 1.22. The third
    // case shows that --allow-older does not include permission to reinstall.
    const Case cases[] = {
        {"an older image alone", 121, "", 1,
         "varneqz-cli: the image is older than the mouse's firmware; --allow-older flashes it\n",
         false},
        {"an equal image alone", 122, "", 0,
         "Already up to date; nothing flashed (--allow-reinstall flashes the image again).\n",
         false},
        {"an equal image with --allow-older", 122, " --allow-older", 0,
         "Already up to date; nothing flashed", false},
        {"an older image with --allow-older", 121, " --allow-older", 0,
         "Successfully updated: the mouse runs 1.21.\n", true},
        {"an equal image with --allow-reinstall", 122, " --allow-reinstall", 0,
         "Successfully updated: the mouse runs 1.22.\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case gives a fresh state folder. With a shared one, firmware.bin from
        // an earlier flash would spoil the check that nothing was flashed.
        FlashRun run;
        ASSERT_TRUE(run.startMouse({})) << run.emulatorOutput();
        const std::vector<std::uint8_t> data = FirmwareData(2 * 1024, c.version);
        run.writeImage(data, c.version);
        // The options bring their own leading space, as they are joined straight onto the quoted
        // path.
        const ProgramResult result = run.cli("flash " + quoted(run.imageFile()) + c.options);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(std::filesystem::exists(run.stateFolder() / "firmware.bin"), c.flashed);
        EXPECT_EQ(run.stopMouse(), 0);
    }
}

TEST(FlashCli, AFullUpdateNamesEachStepAsItStartsAndCountsBlocksTo100) {
    FlashRun run;
    ASSERT_TRUE(run.startMouse({})) << run.emulatorOutput();
    run.writeImage(FirmwareData(3 * 1024, 130), 130);
    const ProgramResult result = run.cli("flash --config " + quoted(run.configFile()));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Percentages are cut, not rounded: 2 of 3 blocks is 66.6 and shows as 66%.
    expectInOrder(result.err,
                  {"Checking the image.\n", "Updating the mouse from 1.22 to 1.30.\n",
                   "Restarting the mouse into its bootloader.\n",
                   "Waiting for the bootloader (about 12 seconds).\n",
                   "Sending the image to the bootloader.\n", "Sent 1 of 3 blocks (33%)\n",
                   "Sent 2 of 3 blocks (66%)\n", "Sent 3 of 3 blocks (100%)\n",
                   "Verifying: the bootloader checks the whole image.\n", "Update completed.\n",
                   "Restarting the mouse into its new firmware.\n",
                   "Successfully updated: the mouse runs 1.30.\n"});
    // Standard error is captured here and is no terminal, so no carriage return may appear.
    EXPECT_EQ(result.err.find('\r'), std::string::npos);
    EXPECT_EQ(run.stopMouse(), 0);
}

// Redraws in place only on a terminal; written to a file, the count is one line per tenth.
TEST(FlashCli, TheBarIsRedrawnOnlyOnATerminal) {
    struct Case {
        const char* name;
        bool terminal;
        std::vector<std::string> shown;
        std::string absent;
    };
    // The bar is 40 cells wide and filled by whole cells: 1 of 3 blocks is 13.3 cells and draws
    // 13, 2 of 3 is 26.6 and draws 26. The final \r\n is the program's newline as the terminal
    // passes it on.
    const Case cases[] = {
        {"written to a file",
         false,
         {"Sent 1 of 3 blocks (33%)\n", "Sent 2 of 3 blocks (66%)\n",
          "Sent 3 of 3 blocks (100%)\n"},
         "\r"},
        {"on a terminal",
         true,
         {"\r[#############...........................]  33% (1/3 blocks)",
          "\r[##########################..............]  66% (2/3 blocks)",
          "\r[########################################] 100% (3/3 blocks)\r\n", "Verifying"},
         "Sent 1 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashRun run;
        ASSERT_TRUE(run.startMouse({"--bootloader"}, kBootloaderProductId)) << run.emulatorOutput();
        run.writeImage(FirmwareData(3 * 1024, 130), 130);
        // The single quotes around the path also survive inside the double quotes given to script,
        // whose own shell then reads them.
        const std::string flash = "flash " + quoted(run.imageFile());
        // script gives the program a terminal and copies what it writes there to its output.
        const ProgramResult result = c.terminal
                                         ? run.program("script -qec \"" + std::string(VARNEQZ_CLI) +
                                                       " " + flash + "\" /dev/null")
                                         : run.cli(flash);
        // On a terminal, standard error is part of what script copies to its standard output, so
        // the text has to be taken from there.
        const std::string said = c.terminal ? result.out : result.err;
        // Holds for the terminal case too, because the -e option makes script return the exit code
        // of the program it ran.
        EXPECT_EQ(result.exitCode, 0) << said;
        expectInOrder(said, c.shown);
        EXPECT_EQ(said.find(c.absent), std::string::npos) << said;
        EXPECT_EQ(run.stopMouse(), 0);
    }
}

// A transfer that breaks off (the mouse drops off the bus) or that the bootloader's check of
// the whole image refuses leaves the mouse in its bootloader, and flash says so.
TEST(FlashCli, AFailedTransferSaysTheMouseStaysInItsBootloader) {
    for (const std::string fault : {"--vanish-at-block", "--corrupt-block"}) {
        SCOPED_TRACE(fault);
        FlashRun run;
        ASSERT_TRUE(run.startMouse({"--bootloader", fault, "1"}, kBootloaderProductId))
            << run.emulatorOutput();
        // Two blocks, so that block 1 is part of the transfer whether the emulator counts from 0
        // or from 1.
        run.writeImage(FirmwareData(2 * 1024, 130), 130);
        const ProgramResult result = run.cli("flash " + quoted(run.imageFile()));
        EXPECT_EQ(result.exitCode, 1);
        expectInOrder(result.err, {"Encountered problem: the update failed.\n",
                                   "varneqz-cli: the mouse stays in its bootloader (3E5A:2C40); "
                                   "'varneqz-cli flash IMAGE' finishes the update\n"});
        EXPECT_EQ(run.stopMouse(), 0);
    }
}

// The transfer completes, but the mouse does not come back running the header's version.
TEST(FlashCli, AMouseThatRunsAnotherVersionAfterwardsIsAWarning) {
    struct Case {
        const char* name;
        std::uint16_t dataVersion;
        std::vector<std::string> emulator;
        std::string warning;
    };
    // The first case puts 129 in the data and 130 in the header: the restarted mouse reports 1.29
    // while the image promised 1.30. In the second case both agree, but the delay keeps the mouse
    // away until the program has given up waiting.
    const Case cases[] = {
        {"the mouse runs the version its data holds",
         129,
         {},
         "varneqz-cli: the mouse reports firmware 1.29 after the update, not the image's 1.30\n"},
        {"the mouse restarts too late to report a version",
         130,
         {"--restart-delay", "7000"},
         "varneqz-cli: the mouse did not report its firmware version after the update (the image "
         "holds 1.30)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashRun run;
        std::vector<std::string> options = c.emulator;
        options.push_back("--bootloader");
        ASSERT_TRUE(run.startMouse(options, kBootloaderProductId)) << run.emulatorOutput();
        // The version given to FirmwareData goes into the data and is what the mouse later
        // reports; the one given to writeImage goes into the header.
        run.writeImage(FirmwareData(1024, c.dataVersion), 130);
        const ProgramResult result = run.cli("flash " + quoted(run.imageFile()));
        // The success message is printed all the same, since the transfer did complete; only the
        // exit code and the warning tell that the version was not confirmed.
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("Successfully updated"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
        EXPECT_EQ(run.stopMouse(), 0);
    }
}

}  // namespace
}  // namespace varneqz
