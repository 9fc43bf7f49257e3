// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/app/emulator_options.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks how ParseEmulatorOptions turns argument lists into settings: values and defaults, both
// ways of writing a value, and the input it must refuse. A good list gives a filled result, while
// a bad one gives an empty result and a text in error. No emulator is started, so the tests
// concern the parsed values alone.
TEST(EmulatorOptions, DefaultsAndValues) {
    std::string error;
    const auto defaults = ParseEmulatorOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->state, MouseState{});
    EXPECT_FALSE(defaults->stateFolder);

    const auto options = ParseEmulatorOptions(
        {"--firmware-version", "131", "--active-profile", "5", "--surface-quality", "44",
         "--state-dir", "/tmp/x", "--busy-replies", "2", "--refuse-sends", "1627"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->state.firmwareVersion, 131);
    // The option counts profiles from one and the state from zero, so 5 becomes 4.
    EXPECT_EQ(options->state.activeProfile, 4);
    EXPECT_EQ(options->state.surfaceQuality, 44);
    EXPECT_EQ(options->stateFolder, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(options->busyReplies, 2u);
    EXPECT_EQ(options->refusedSendError, static_cast<HidError>(1627));
    // These three were not given and keep their defaults: no bootloader, 300 ms and protocol
    // generation 2.
    EXPECT_FALSE(options->bootloader);
    EXPECT_EQ(options->restartDelayMs, 300u);
    EXPECT_EQ(options->state.protocolGeneration, 2);
}

TEST(EmulatorOptions, BootloaderAndItsFaults) {
    std::string error;
    const auto options = ParseEmulatorOptions(
        {"--bootloader", "--protocol", "legacy", "--restart-delay", "0", "--bootloader-busy", "3",
         "--corrupt-block", "119", "--vanish-at-block", "4"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->bootloader);
    EXPECT_EQ(options->state.protocolGeneration, 1);
    // Zero is a valid delay, not a sign that the option is missing.
    EXPECT_EQ(options->restartDelayMs, 0u);
    EXPECT_EQ(options->bootloaderFaults.notReadyReads, 3u);
    // 119 is the highest block index accepted; the Rejects test has 120 refused.
    EXPECT_EQ(options->bootloaderFaults.corruptBlock, 119u);
    // The option names only a block, so the count stays at the largest size_t and resends are
    // damaged too.
    EXPECT_EQ(options->bootloaderFaults.corruptWrites, SIZE_MAX);
    EXPECT_EQ(options->bootloaderFaults.vanishAtBlock, 4u);
    EXPECT_EQ(ParseEmulatorOptions({"--protocol", "v2"}, error)->state.protocolGeneration, 2);
}

TEST(EmulatorOptions, ValuesAfterAnEqualsSignAndShortNames) {
    std::string error;
    const auto options = ParseEmulatorOptions(
        {"--active-profile=2", "--state-dir=/tmp/a=b", "--protocol=legacy", "-V"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->state.activeProfile, 1);
    // Only the first equals sign splits the argument; later ones belong to the value.
    EXPECT_EQ(options->stateFolder, std::filesystem::path("/tmp/a=b"));
    EXPECT_EQ(options->state.protocolGeneration, 1);
    EXPECT_TRUE(options->version);
    EXPECT_FALSE(options->help);
    EXPECT_TRUE(ParseEmulatorOptions({"-h"}, error)->help);
}

TEST(EmulatorOptions, Rejects) {
    // Several entries lie just outside a range: profiles 0 and 6 around 1 to 5, 65536 past 16
    // bits, 256 past one byte. Others have a missing or empty value, a value for a plain switch,
    // or an unknown word.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--active-profile", "0"},
             {"--active-profile", "6"},
             {"--firmware-version", "65536"},
             {"--firmware-version", "-1"},
             {"--firmware-version", "1.22"},
             {"--surface-quality", "256"},
             {"--surface-quality", ""},
             {"--surface-quality"},
             {"--state-dir"},
             {"--busy-replies", "11"},
             {"--refuse-sends", "0"},
             {"--protocol", "v1"},
             {"--protocol"},
             {"--restart-delay", "60001"},
             {"--corrupt-block", "120"},
             {"--bootloader", "1"},
             {"--verbose"},
             {"stray"},
             {"--surface-quality="},
             {"--bootloader=1"},
             // An option is no value, and after "--" nothing is an option.
             {"--state-dir", "--bootloader"},
             {"--", "--bootloader"},
         }) {
        // Declared inside the loop, so a text left by an earlier case cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ParseEmulatorOptions(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace varneqz
