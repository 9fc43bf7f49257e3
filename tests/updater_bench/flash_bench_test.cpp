// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/updater_e2e/flash_run.h"

namespace varneqz {
namespace {

constexpr std::uint16_t kImageVersion = 130;
constexpr std::size_t kBlocks = 120;
// The mouse is away this long when it restarts, so the first look for the bootloader fails
// and the search waits its 1000 ms once.
constexpr int kRestartDelayMs = 300;

// Every wait the protocol makes a full update of kBlocks blocks take when nothing fails: the
// check's generation and version requests (50 + 50), the unlock request (50), one failed look
// for the bootloader (1000), the restart wait (10000), echo (20), information (100), 1000
// before the transfer, start (50 + 200) and 500, 180 per block (60 after the write, 20 and 30
// in the verification, 70 after the progress), 200 and complete (50), screen 07 for 6000, and
// the version read for screen 09 (50 + 50).
constexpr double kMandatedMs =
    100 + 50 + 1000 + 10000 + 20 + 100 + 1000 + 250 + 500 + 180.0 * kBlocks + 200 + 50 + 6000 + 100;

// varneqz-cli flash of a full image against varneqz-emu on the real clock, from the start of
// the command to its end (process start, image check and socket traffic included), compared
// with the waits the protocol mandates. The goal is at most 1.02.
TEST(FlashBenchmark, WallTimeOverMandatedWaits) {
    FlashRun run;
    ASSERT_TRUE(run.startMouse({"--restart-delay", std::to_string(kRestartDelayMs)}))
        << run.emulatorOutput();
    const std::vector<std::uint8_t> data = FirmwareData(kBlocks * kBlockSize, kImageVersion);
    run.writeImage(data, kImageVersion);

    const auto start = std::chrono::steady_clock::now();
    const ProgramResult result = run.cli("flash --config '" + run.configFile().string() + "'");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(readWholeFile(run.stateFolder() / "firmware.bin"),
              std::string(data.begin(), data.end()));

    const double ratio = took.count() / kMandatedMs;
    std::printf(
        "flash of %zu blocks: %.0f ms wall / %.0f ms mandated waits = %.4f (goal <= 1.02)\n",
        kBlocks, took.count(), kMandatedMs, ratio);
    RecordProperty("flash_ratio", std::to_string(ratio));
    // Below 1 a mandated wait was skipped.
    EXPECT_GE(ratio, 1.0);
    EXPECT_EQ(run.stopMouse(), 0);
}

}  // namespace
}  // namespace varneqz
