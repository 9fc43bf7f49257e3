// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "tests/updater_e2e/flash_run.h"

namespace varneqz {
namespace {

// The mouse runs 1.22; the image holds 1.30 in its header and in its data bytes 0-1.
constexpr std::uint16_t kImageVersion = 130;

TEST(UpdaterEndToEnd, FlashUpdatesTheVirtualMouseThroughItsSockets) {
    FlashRun run;
    ASSERT_TRUE(run.startMouse({"--firmware-version", "122"})) << run.emulatorOutput();
    const std::vector<std::uint8_t> data = FirmwareData(3 * 1024, kImageVersion);
    run.writeImage(data, kImageVersion);

    const ProgramResult result = run.cli("flash --config '" + run.configFile().string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("Updating the mouse from 1.22 to 1.30."), std::string::npos)
        << result.err;
    // Written to a file, the count of blocks is a line each.
    EXPECT_NE(result.err.find("Sent 3 of 3 blocks (100%)\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Successfully updated: the mouse runs 1.30."), std::string::npos)
        << result.err;
    EXPECT_EQ(readWholeFile(run.stateFolder() / "firmware.bin"),
              std::string(data.begin(), data.end()));
    EXPECT_NE(readWholeFile(run.stateFolder() / "state.json").find("\"firmwareVersion\": 130,"),
              std::string::npos);
    // Echo, information, start and complete each logged their status.
    const std::string log = readWholeFile(run.logFile());
    EXPECT_NE(log.find("HC_OK\r\n["), std::string::npos) << log;
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;

    const ProgramResult info = run.cli("info");
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Firmware version: 1.30"), std::string::npos) << info.out;
    EXPECT_EQ(run.stopMouse(), 0);
}

// A mouse left in its bootloader gets the transfer alone; restarted with the same state
// folder, it runs the flashed firmware.
TEST(UpdaterEndToEnd, AMouseInItsBootloaderGetsTheTransferAlone) {
    FlashRun run;
    ASSERT_TRUE(run.startMouse({"--bootloader"}, kBootloaderProductId)) << run.emulatorOutput();
    const std::vector<std::uint8_t> data = FirmwareData(1024 + 100, kImageVersion);
    run.writeImage(data, kImageVersion);

    const ProgramResult result = run.cli("flash '" + run.imageFile().string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("Transferring the firmware"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Successfully updated: the mouse runs 1.30."), std::string::npos)
        << result.err;
    std::vector<std::uint8_t> padded = data;
    padded.resize(2 * 1024, 0);
    EXPECT_EQ(readWholeFile(run.stateFolder() / "firmware.bin"),
              std::string(padded.begin(), padded.end()));
    EXPECT_NE(readWholeFile(run.logFile()).find("open hid_device failed,into open BL device"),
              std::string::npos);
    EXPECT_EQ(run.stopMouse(), 0);

    ASSERT_TRUE(run.startMouse({})) << run.emulatorOutput();
    const ProgramResult info = run.cli("info");
    EXPECT_NE(info.out.find("Firmware version: 1.30"), std::string::npos) << info.out;
    EXPECT_EQ(run.stopMouse(), 0);
}

}  // namespace
}  // namespace varneqz
