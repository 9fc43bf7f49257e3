// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/state_files.h"

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// These tests check how a mouse state is kept in a folder: a JSON text for the settings, one
// binary file for each received profile image, and one for flashed firmware. Writing goes from the
// state to the files and skips a file whose content has not changed since the same writer last
// wrote it. Loading goes the other way and takes only images and firmware of an acceptable size,
// with the firmware version read from the first two firmware bytes. Each test works in its own
// temporary folder.
TEST(StateFiles, StateJson) {
    MouseState state;
    EXPECT_EQ(StateFiles::StateJson(state),
              "{\n  \"firmwareVersion\": 122,\n  \"activeProfile\": 0,\n"
              "  \"liftOffSaved\": null,\n  \"surfaceQuality\": 0\n}\n");
    // The largest values the version (16 bits) and the quality (8 bits) can hold, so a narrowing
    // or signed conversion would show. The lift-off is now a number where an unset one gave null.
    state.firmwareVersion = 65535;
    state.activeProfile = 4;
    state.liftOffSaved = 31;
    state.surfaceQuality = 255;
    EXPECT_EQ(StateFiles::StateJson(state),
              "{\n  \"firmwareVersion\": 65535,\n  \"activeProfile\": 4,\n"
              "  \"liftOffSaved\": 31,\n  \"surfaceQuality\": 255\n}\n");
}

TEST(StateFiles, WritesReceivedImagesAndTheStateWithoutTemporaries) {
    TempFolder folder;
    StateFiles files(folder.path());
    MouseState state;
    ASSERT_TRUE(files.write(state));
    // Empty slots get no file. The full listing would also show a temporary file left behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"state.json"});

    ProfileImage image{};
    // Marks in the first and last byte, with zeros between, reveal a file that is cut short,
    // shifted or ended at a zero byte.
    image[0] = 3;
    image[2047] = 0x5A;
    state.profiles[3] = image;
    state.activeProfile = 3;
    ASSERT_TRUE(files.write(state));
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"profile-3.bin", "state.json"}));
    EXPECT_EQ(readWholeFile(folder.path() / "profile-3.bin"),
              std::string(image.begin(), image.end()));
    EXPECT_NE(readWholeFile(folder.path() / "state.json").find("\"activeProfile\": 3"),
              std::string::npos);
}

TEST(StateFiles, RewritesOnlyWhatChanged) {
    TempFolder folder;
    StateFiles files(folder.path());
    MouseState state;
    state.profiles[0] = ProfileImage{};
    // Creates both files and gives the writer the content it compares later writes with.
    ASSERT_TRUE(files.write(state));
    // Files changed behind the writer's back stay as they are until their content changes.
    std::ofstream(folder.path() / "profile-0.bin") << "marker";
    // The temporary stream closes at the end of the statement, so the marker is on disk before the
    // next write.
    std::ofstream(folder.path() / "state.json") << "marker";
    ASSERT_TRUE(files.write(state));
    EXPECT_EQ(readWholeFile(folder.path() / "profile-0.bin"), "marker");
    EXPECT_EQ(readWholeFile(folder.path() / "state.json"), "marker");
    // Only the JSON depends on this value. The image file must keep its marker, which shows that
    // each file is judged on its own.
    state.surfaceQuality = 9;
    ASSERT_TRUE(files.write(state));
    EXPECT_EQ(readWholeFile(folder.path() / "profile-0.bin"), "marker");
    EXPECT_NE(readWholeFile(folder.path() / "state.json"), "marker");
}

TEST(StateFiles, WriteFailsInAMissingFolder) {
    TempFolder folder;
    // The subfolder is not created beforehand, and the writer reports failure.
    StateFiles files(folder.path() / "gone");
    EXPECT_FALSE(files.write(MouseState{}));
}

// An image must be exactly 2048 bytes, so 2047 and 2049 are both refused. The file for slot 5 has
// the right size, but the slots end at 4.
TEST(StateFiles, LoadsOnlyWholeImages) {
    TempFolder folder;
    std::ofstream(folder.path() / "profile-0.bin", std::ios::binary) << std::string(2048, 'a');
    std::ofstream(folder.path() / "profile-1.bin", std::ios::binary) << std::string(2047, 'b');
    std::ofstream(folder.path() / "profile-2.bin", std::ios::binary) << std::string(2049, 'c');
    std::ofstream(folder.path() / "profile-5.bin", std::ios::binary) << std::string(2048, 'd');
    MouseState state;
    StateFiles(folder.path()).load(state);
    ASSERT_TRUE(state.profiles[0].has_value());
    EXPECT_EQ((*state.profiles[0])[2047], 'a');
    for (std::size_t slot = 1; slot < 5; ++slot) {
        EXPECT_FALSE(state.profiles[slot].has_value()) << slot;
    }
}

TEST(StateFiles, KeepsTheFlashedFirmwareAndItsVersion) {
    TempFolder folder;
    StateFiles files(folder.path());
    MouseState state;
    state.firmware.assign(2048, 0x33);
    // The version is stored low byte first: 0x6E + 0x00 * 256 = 110.
    state.firmware[0] = 0x6E;  // 1.10
    state.firmware[1] = 0x00;
    state.firmwareVersion = 110;
    ASSERT_TRUE(files.write(state));
    EXPECT_EQ(readWholeFile(folder.path() / "firmware.bin"),
              std::string(state.firmware.begin(), state.firmware.end()));
    EXPECT_NE(readWholeFile(folder.path() / "state.json").find("\"firmwareVersion\": 110,"),
              std::string::npos);

    MouseState loaded;
    // A new StateFiles has nothing remembered from the writer, so the values must come from disk.
    // A default state starts at version 122, so 110 cannot be left over.
    StateFiles(folder.path()).load(loaded);
    EXPECT_EQ(loaded.firmware, state.firmware);
    EXPECT_EQ(loaded.firmwareVersion, 110);
}

TEST(StateFiles, LoadsOnlyFirmwareOfWholeBlocks) {
    // An empty file, one byte less and one more than a block of 1024, and 121 whole blocks, which
    // is one over the limit.
    for (const std::size_t size : {0u, 1023u, 1025u, 121u * 1024}) {
        TempFolder folder;
        std::ofstream(folder.path() / "firmware.bin", std::ios::binary) << std::string(size, 'f');
        MouseState state;
        StateFiles(folder.path()).load(state);
        EXPECT_TRUE(state.firmware.empty()) << size;
        // A refused file must leave the version alone as well, or it would describe firmware that
        // was not loaded.
        EXPECT_EQ(state.firmwareVersion, MouseState{}.firmwareVersion) << size;
    }
    TempFolder folder;
    std::ofstream(folder.path() / "firmware.bin", std::ios::binary) << std::string(120 * 1024, 'f');
    MouseState state;
    StateFiles(folder.path()).load(state);
    EXPECT_EQ(state.firmware.size(), 120u * 1024);
    // The letter f is 0x66, so version bytes 0 and 1 together read as 0x6666.
    EXPECT_EQ(state.firmwareVersion, 0x6666);
}

}  // namespace
}  // namespace varneqz
