// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/device_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/device/device_fixture.h"

namespace varneqz {
namespace {

// One command with the traffic and timing expected of it. The DeviceCommand tests run every row
// through success, a refused send, a failed poll and a missing handle, so a new command needs only
// a new row.
struct CommandCase {
    const char* name;
    // Hides the differing parameters of the commands behind one signature; arguments and output
    // variables are bound inside the callable.
    std::function<DeviceStatus(DeviceLink&)> run;
    std::vector<std::uint8_t> request;  // leading bytes; the rest of the 64 are 0
    // Virtual time between sending the request and the first read of the reply.
    std::uint32_t waitMs;
    // True when the command sleeps its waitMs even though the send was refused, false when it
    // returns at once.
    bool waitsBeforeFailing;
};

// The output variables are captured by value because the callables outlive this function; a
// reference would dangle. The lambdas are mutable so that the command can write to its own copy.
// Where a command takes an argument, it travels in byte 5, as the 3 of select_profile does.
std::vector<CommandCase> commandCases() {
    std::uint16_t version = 0;
    std::uint8_t byte = 0;
    return {
        {"get_firmware_version",
         [=](DeviceLink& l) mutable { return get_firmware_version(l, version); },
         {0x60, 0x02},
         50,
         false},
        {"get_active_profile",
         [=](DeviceLink& l) mutable { return get_active_profile(l, byte); },
         {0x60, 0x03},
         10,
         false},
        {"select_profile",
         [](DeviceLink& l) { return select_profile(l, 3); },
         {0x60, 0x04, 0, 0, 0, 3},
         1500,
         false},
        {"start_surface_analysis",
         [](DeviceLink& l) { return start_surface_analysis(l); },
         {0x60, 0x05, 0x01},
         10,
         true},
        {"get_surface_quality",
         [=](DeviceLink& l) mutable { return get_surface_quality(l, byte); },
         {0x60, 0x05, 0x02},
         10,
         true},
        {"test_lift_off_distance",
         [](DeviceLink& l) { return test_lift_off_distance(l, 6); },
         {0x60, 0x06, 0x01, 0, 0, 6},
         20,
         true},
        {"save_lift_off_distance",
         [](DeviceLink& l) { return save_lift_off_distance(l, 31); },
         {0x60, 0x06, 0x02, 0, 0, 31},
         200,
         true},
    };
}

class DeviceCommand : public testing::TestWithParam<CommandCase> {};

// The clock is moved to 1000 first, so a report logged with time 0 would be noticed. For
// select_profile the send is expected at 1000 and the read at 2500.
TEST_P(DeviceCommand, SendsItsBytesAndPollsAfterItsWait) {
    const CommandCase& c = GetParam();
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.clock.advance(1000);

    EXPECT_EQ(c.run(f.link), DeviceStatus::kSuccess);
    const std::vector<LoggedReport>& log = f.mouse.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].set);
    EXPECT_EQ(log[0].bytes, commandBytes(c.request));
    EXPECT_EQ(log[0].atMs, 1000u);
    EXPECT_FALSE(log[1].set);
    EXPECT_EQ(log[1].atMs, 1000u + c.waitMs);
}

// Access denied is not retried, so one refusal is enough to fail the send, and no reply may be
// read after it. The time slept is then 0 for select_profile but 200 for save_lift_off_distance.
TEST_P(DeviceCommand, RefusedSendFailsWithOrWithoutItsWait) {
    const CommandCase& c = GetParam();
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.mouse.refuseSends(HidError::kAccessDenied, 1);

    EXPECT_EQ(c.run(f.link), DeviceStatus::kFailure);
    EXPECT_EQ(f.reads(), 0u);
    EXPECT_EQ(f.clock.sleptMs(), c.waitsBeforeFailing ? c.waitMs : 0u);
}

// Status 4 means busy. The poll sleeps 20 ms after the first and the second busy reply and gives
// up on the third, which adds 40: 1540 ms in all for select_profile.
TEST_P(DeviceCommand, FailedPollFails) {
    const CommandCase& c = GetParam();
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.firmware().queueReplyStatuses({4, 4, 4});

    EXPECT_EQ(c.run(f.link), DeviceStatus::kFailure);
    EXPECT_EQ(f.clock.sleptMs(), c.waitMs + 40u);
}

// The fixture does not open the link by itself; without open() no report may reach the mouse.
TEST_P(DeviceCommand, NoHandleFails) {
    const CommandCase& c = GetParam();
    DeviceFixture f;
    EXPECT_EQ(c.run(f.link), DeviceStatus::kFailure);
    EXPECT_TRUE(f.mouse.log().empty());
}

// The command name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, DeviceCommand, testing::ValuesIn(commandCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Byte 16 is the low half: 0x7A + 0 * 256 = 122, shown as 1.22. With the bytes swapped the value
// would be 0x7A00, or 31232.
TEST(GetFirmwareVersion, ReadsBytes16And17) {
    MouseState state;
    state.firmwareVersion = 0x007A;
    DeviceFixture f(state);
    ASSERT_TRUE(f.open());
    std::uint16_t version = 0;
    EXPECT_EQ(get_firmware_version(f.link, version), DeviceStatus::kSuccess);
    EXPECT_EQ(version, 122);
    EXPECT_EQ(FormatFirmwareVersion(version), "1.22");
}

// Three busy replies fail the poll; 77 is a marker that shows the output was not written.
TEST(GetFirmwareVersion, FailureLeavesTheValue) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.firmware().queueReplyStatuses({4, 4, 4});
    std::uint16_t version = 77;
    EXPECT_EQ(get_firmware_version(f.link, version), DeviceStatus::kFailure);
    EXPECT_EQ(version, 77);
}

// The number counts hundredths. 5 checks the zero padding after the point, and 65535 is the
// largest value the type holds.
TEST(FormatFirmwareVersion, TwoDecimals) {
    EXPECT_EQ(FormatFirmwareVersion(0), "0.00");
    EXPECT_EQ(FormatFirmwareVersion(5), "0.05");
    EXPECT_EQ(FormatFirmwareVersion(100), "1.00");
    EXPECT_EQ(FormatFirmwareVersion(65535), "655.35");
}

// 4 and 5 lie on either side of the limit. The poll succeeds for 5 and 255 too, so the command
// itself has to reject the value, and it must do so before writing the output: the 9 stays.
TEST(GetActiveProfile, RefusesAProfileAboveFour) {
    for (const int active : {0, 4, 5, 255}) {
        MouseState state;
        state.activeProfile = static_cast<std::uint8_t>(active);
        DeviceFixture f(state);
        ASSERT_TRUE(f.open());
        std::uint8_t profile = 9;
        const DeviceStatus status = get_active_profile(f.link, profile);
        if (active <= 4) {
            EXPECT_EQ(status, DeviceStatus::kSuccess);
            EXPECT_EQ(profile, active);
        } else {
            EXPECT_EQ(status, DeviceStatus::kFailure) << active;
            EXPECT_EQ(profile, 9) << active;
        }
    }
}

// The change is checked in the mouse's own state and then read back over the link, so a command
// that merely reported success would fail.
TEST(SelectProfile, ChangesTheActiveProfileAfter1500Ms) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    EXPECT_EQ(select_profile(f.link, 2), DeviceStatus::kSuccess);
    EXPECT_GE(f.clock.tickMs(), 1500u);
    EXPECT_EQ(f.mouse.state().activeProfile, 2);
    std::uint8_t profile = 0;
    EXPECT_EQ(get_active_profile(f.link, profile), DeviceStatus::kSuccess);
    EXPECT_EQ(profile, 2);
}

TEST(SurfaceAnalysis, ReportsTheMeasuredValue) {
    MouseState state;
    state.surfaceQuality = 37;
    DeviceFixture f(state);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(start_surface_analysis(f.link), DeviceStatus::kSuccess);
    std::uint8_t value = 0;
    EXPECT_EQ(get_surface_quality(f.link, value), DeviceStatus::kSuccess);
    EXPECT_EQ(value, 37);
}

// Different distances, 9 and 12, keep the two apart: the trial must leave the saved value unset,
// and the save must store its own argument rather than the one on trial.
TEST(LiftOff, TestTriesSaveStores) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    EXPECT_EQ(test_lift_off_distance(f.link, 9), DeviceStatus::kSuccess);
    EXPECT_EQ(f.firmware().liftOffOnTrial(), 9);
    EXPECT_EQ(f.mouse.state().liftOffSaved, std::nullopt);
    EXPECT_EQ(save_lift_off_distance(f.link, 12), DeviceStatus::kSuccess);
    EXPECT_EQ(f.mouse.state().liftOffSaved, 12);
}

}  // namespace
}  // namespace varneqz
