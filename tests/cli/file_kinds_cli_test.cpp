// SPDX-License-Identifier: GPL-2.0-or-later
// Every command that reads a file, given something that is not a readable regular file: a
// clear message and exit 1, at once, never a crash or a wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <utility>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using Clock = std::chrono::steady_clock;

TEST(CliFileKinds, EveryReaderRefusesWhatIsNotARegularFile) {
    TempFolder folder;
    TempFolder scratch;
    const std::filesystem::path root = folder.path();
    std::filesystem::create_directory(root / "folder");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(root / "gone", root / "dangling");
    std::filesystem::create_symlink(root / "loop", root / "loop");
    const std::filesystem::path kinds[] = {root / "folder", root / "fifo", "/dev/zero",
                                           root / "dangling", root / "loop"};
    // Each command with the file in front of what follows it.
    const std::pair<std::string, std::string> commands[] = {
        {"profile show ", ""},
        {"profile image ", " --slot 1"},
        {"profile describe ", ""},
        {"profile set ", " report-rate=500"},
        {"profile write --json ", " --out '" + (scratch.path() / "w.profile").string() + "'"},
        {"macro show ", ""},
        {"macro write --json ", " --out '" + (scratch.path() / "w.macro").string() + "'"},
        {"firmware check ", ""},
        {"firmware check --config ", ""},
        {"apply ", ""},
    };
    for (const auto& [command, rest] : commands) {
        for (const std::filesystem::path& kind : kinds) {
            const std::string line =
                std::string(VARNEQZ_CLI) + " " + command + "'" + kind.string() + "'" + rest;
            const auto started = Clock::now();
            const ProgramResult result =
                runProgram("XDG_RUNTIME_DIR='" + scratch.path().string() + "' timeout 20 " + line,
                           scratch.path());
            EXPECT_EQ(result.exitCode, 1) << line << "\n" << result.err;
            // firmware check says it in its JSON, the others on standard error.
            EXPECT_FALSE(result.err.empty() && result.out.empty()) << line;
            EXPECT_LT(Clock::now() - started, std::chrono::seconds(10)) << line;
        }
    }
}

}  // namespace
}  // namespace varneqz
