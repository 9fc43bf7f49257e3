// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/device_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "device/device_commands.h"
#include "tests/device/device_fixture.h"
#include "tests/device/hid_system.h"

namespace varneqz {
namespace {

constexpr char kVendorPath[] = "3E5A-2C41-FF01-0002";

// Other devices as a desktop shows them, among them one that shares the mouse's vendor
// collection usage and one with the mouse's ids under another usage.
std::vector<HidInterfaceInfo> otherDevices(const std::string& prefix) {
    return {
        {prefix + "keyboard", 0x046D, 0xC31C, 0x0001, 0x0006},
        {prefix + "vendor-lookalike", 0x1234, 0x2C41, 0xFF01, 0x0002},
        {prefix + "headset", 0x0D8C, 0x0014, 0x000C, 0x0001},
        {prefix + "same-ids", 0x3E5A, 0x2C41, 0xFF00, 0x0001},
    };
}

TEST(OpenDevice, OpensOnlyTheVendorCollectionAmongOtherDevices) {
    DeviceFixture f;
    HidSystem system(f.backend, otherDevices("before-"), otherDevices("after-"));
    DeviceLink link(system, f.clock);

    EXPECT_TRUE(link.open_device());
    EXPECT_EQ(link.devicePresent(), 1);
    EXPECT_EQ(link.devicePath(), kVendorPath);
    EXPECT_EQ(f.backend.openPaths(), std::vector<std::string>{kVendorPath});
    EXPECT_EQ(system.openOthers(), 0);
    // The search stops at the match: the devices listed after it are never opened.
    EXPECT_EQ(system.othersOpened(), 4);
    // The mouse's keyboard and mouse collections were opened on the way and closed again.
    EXPECT_EQ(f.backend.opensSoFar(), 3u);
}

TEST(OpenDevice, MouseAbsentLeavesNothingOpen) {
    DeviceFixture f;
    f.mouse.unplug();
    HidSystem system(f.backend, otherDevices("a-"), {});
    DeviceLink link(system, f.clock);

    EXPECT_FALSE(link.open_device());
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.devicePresent(), 0);
    EXPECT_EQ(system.openOthers(), 0);
}

TEST(OpenDevice, SkipsAnInterfaceThatCannotBeOpened) {
    DeviceFixture f;
    HidSystem system(f.backend, {}, {}, {{kVendorPath, HidError::kAccessDenied}});
    DeviceLink link(system, f.clock);

    EXPECT_FALSE(link.open_device());
    EXPECT_TRUE(f.backend.openPaths().empty());
}

// A mouse whose node this user may not open is told apart from one that is not there: only
// an access refusal of the mouse's own vendor collection names a node.
TEST(OpenDevice, NamesTheMouseNodeThatRefusedThisUser) {
    struct Case {
        const char* name;
        std::map<std::string, HidError> refusals;
        std::string refusedPath;
    };
    for (const Case& c : {
             Case{
                 "vendor collection denied", {{kVendorPath, HidError::kAccessDenied}}, kVendorPath},
             Case{"vendor collection busy", {{kVendorPath, HidError::kNotReady}}, ""},
             Case{"vendor collection gone", {{kVendorPath, HidError::kDeviceNotConnected}}, ""},
             // The mouse's keyboard collection and another device's lookalike collection are
             // not the one the program talks to.
             Case{"other collections denied",
                  {{"3E5A-2C41-0001-0006", HidError::kAccessDenied},
                   {"a-vendor-lookalike", HidError::kAccessDenied},
                   {"a-same-ids", HidError::kAccessDenied},
                   {kVendorPath, HidError::kGeneralFailure}},
                  ""},
         }) {
        SCOPED_TRACE(c.name);
        DeviceFixture f;
        HidSystem system(f.backend, otherDevices("a-"), {}, c.refusals);
        DeviceLink link(system, f.clock);

        EXPECT_FALSE(link.open_device());
        EXPECT_EQ(link.refusedPath(), c.refusedPath);
        EXPECT_FALSE(link.isOpen());
    }
}

TEST(OpenDevice, ADiscoveryForgetsTheRefusalOfTheOneBefore) {
    DeviceFixture f;
    std::map<std::string, HidError> refusals{{kVendorPath, HidError::kAccessDenied}};
    HidSystem denied(f.backend, {}, {}, refusals);
    DeviceLink link(denied, f.clock);
    ASSERT_FALSE(link.open_device());
    ASSERT_EQ(link.refusedPath(), kVendorPath);

    f.mouse.unplug();
    EXPECT_FALSE(link.open_device());
    EXPECT_EQ(link.refusedPath(), "");
}

TEST(OpenDevice, ClosesTheOldHandleFirst) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.backend.openPaths().size(), 1u);

    f.mouse.unplug();
    EXPECT_FALSE(f.link.open_device());
    EXPECT_TRUE(f.backend.openPaths().empty());
}

TEST(DeviceLink, RemovalAndDiscovery) {
    DeviceFixture f;
    EXPECT_TRUE(f.link.discoverIfAbsent());
    EXPECT_EQ(f.backend.opensSoFar(), 3u);
    EXPECT_TRUE(f.link.discoverIfAbsent());  // present: no new discovery
    EXPECT_EQ(f.backend.opensSoFar(), 3u);

    f.mouse.unplug();
    f.link.deviceRemoved();
    EXPECT_FALSE(f.link.isOpen());
    EXPECT_EQ(f.link.devicePresent(), 0);
    EXPECT_FALSE(f.link.discoverIfAbsent());

    f.mouse.plugIn();
    EXPECT_TRUE(f.link.discoverIfAbsent());
    EXPECT_EQ(f.link.devicePath(), kVendorPath);
}

TEST(DeviceLink, FindsTheMouseAgainAfterAFailedDiscovery) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.mouse.unplug();
    EXPECT_FALSE(f.link.open_device());
    EXPECT_FALSE(f.link.isOpen());

    f.mouse.plugIn();
    EXPECT_TRUE(f.link.discoverIfAbsent());
    EXPECT_TRUE(f.link.isOpen());
}

TEST(DeviceLink, AMouseGoneForGoodTakesTheHandleWithIt) {
    struct Case {
        const char* name;
        std::function<void(DeviceFixture&)> talk;
    };
    const Case cases[] = {
        {"send", [](DeviceFixture& f) { f.link.set_feature_with_retry(commandBytes({0x60})); }},
        {"read",
         [](DeviceFixture& f) {
             CommandReport reply{};
             reply[0] = 0x60;
             f.link.poll_reply(reply);
         }},
    };
    for (const Case& c : cases) {
        DeviceFixture f;
        ASSERT_TRUE(f.open());
        // Out without anyone being told: the old handle is dead and discovery finds nothing.
        f.mouse.unplug();
        c.talk(f);
        EXPECT_FALSE(f.link.isOpen()) << c.name;

        f.mouse.plugIn();
        EXPECT_TRUE(f.link.discoverIfAbsent()) << c.name;
        std::uint8_t active = 9;
        EXPECT_EQ(get_active_profile(f.link, active), DeviceStatus::kSuccess) << c.name;
    }
}

// Error codes as numbers: the retry rule is written in them.
struct RetryCase {
    const char* name;
    std::uint32_t error;
    std::size_t refusals;
    // 0 when the report was accepted, else the error of the attempt that decided.
    std::uint32_t result;
    std::size_t attempts;
    // Discoveries after the first: only a handle the mouse is gone from gets one.
    std::size_t rediscoveries;
};

class SetFeatureRetry : public testing::TestWithParam<RetryCase> {};

TEST_P(SetFeatureRetry, RetriesAtOnceOnTransientErrorsAndRediscoversADeadHandle) {
    const RetryCase c = GetParam();
    SCOPED_TRACE(c.name);
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.mouse.refuseSends(static_cast<HidError>(c.error), c.refusals);

    EXPECT_EQ(f.link.set_feature_with_retry(commandBytes({0x60, 0x02})),
              static_cast<HidError>(c.result));
    EXPECT_EQ(f.sent().size(), c.attempts);
    EXPECT_EQ(f.clock.sleptMs(), 0u);  // the retry follows at once
    // Each discovery opens the mouse's three collections.
    EXPECT_EQ(f.backend.opensSoFar(), 3 * (1 + c.rediscoveries));
    EXPECT_EQ(f.link.isOpen(), c.result != 1167);
}

INSTANTIATE_TEST_SUITE_P(Errors, SetFeatureRetry,
                         testing::Values(RetryCase{"not ready once", 21, 1, 0, 2, 0},
                                         RetryCase{"a CRC error once", 23, 1, 0, 2, 0},
                                         RetryCase{"a write fault once", 29, 1, 0, 2, 0},
                                         RetryCase{"an invalid parameter once", 87, 1, 0, 2, 0},
                                         RetryCase{"a failed function once", 1627, 1, 0, 2, 0},
                                         RetryCase{"a failed function twice", 1627, 2, 1627, 2, 0},
                                         RetryCase{"not ready three times", 21, 3, 21, 2, 0},
                                         RetryCase{"access denied: no retry", 5, 1, 5, 1, 0},
                                         RetryCase{"a general failure: no retry", 31, 1, 31, 1, 0},
                                         // Not connected: the handle is dead. One discovery, and
                                         // the send on the new handle decides, whatever it meets.
                                         RetryCase{"not connected once", 1167, 1, 0, 2, 1},
                                         RetryCase{"not connected twice", 1167, 2, 1167, 2, 1},
                                         RetryCase{"accepted at once", 0, 0, 0, 1, 0}));

TEST(SetFeatureRetry, FailsWithoutAHandle) {
    DeviceFixture f;
    EXPECT_EQ(f.link.set_feature_with_retry(commandBytes({0x60, 0x02})),
              HidError::kDeviceNotConnected);
    EXPECT_TRUE(f.mouse.log().empty());
}

struct PollCase {
    const char* name;
    std::vector<std::uint8_t> statusesBeforeReply;
    PollResult result;
    std::size_t reads;
    std::uint64_t waitedMs;
};

class PollReply : public testing::TestWithParam<PollCase> {};

TEST_P(PollReply, BusyAndUnfinishedReplies) {
    const PollCase c = GetParam();
    SCOPED_TRACE(c.name);
    MouseState state;
    state.firmwareVersion = 0x1234;
    DeviceFixture f(state);
    ASSERT_TRUE(f.open());
    ASSERT_EQ(f.link.set_feature_with_retry(commandBytes({0x60, 0x02})), HidError::kOk);
    for (std::uint8_t status : c.statusesBeforeReply) {
        f.firmware().queueReplyStatuses({status});
    }

    CommandReport buffer{0x60};
    EXPECT_EQ(f.link.poll_reply(buffer), c.result);
    EXPECT_EQ(f.reads(), c.reads);
    EXPECT_EQ(f.clock.sleptMs(), c.waitedMs);
    if (c.result == PollResult::kDone) {
        EXPECT_EQ(buffer[1], 1);
        EXPECT_EQ(buffer[16], 0x34);
        EXPECT_EQ(buffer[17], 0x12);
    } else {
        EXPECT_EQ(buffer, CommandReport{0x60});  // no reply copied
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, PollReply,
    testing::Values(
        PollCase{"the reply at once", {}, PollResult::kDone, 1, 0},
        PollCase{"busy once", {4}, PollResult::kDone, 2, 20},
        PollCase{"busy twice", {4, 4}, PollResult::kDone, 3, 40},
        PollCase{"busy three times", {4, 4, 4}, PollResult::kBusy, 3, 40},
        PollCase{"unfinished twice, then busy", {0, 0, 4}, PollResult::kBusy, 3, 0},
        PollCase{"four other statuses", {2, 3, 0, 7}, PollResult::kDone, 5, 0},
        PollCase{"unfinished and busy in turn", {0, 4, 0, 4}, PollResult::kDone, 5, 40},
        // Five reads without a finished reply: a failure, not a success
        // with an empty buffer.
        PollCase{"unfinished five times", {0, 0, 0, 0, 0}, PollResult::kUnfinished, 5, 0},
        PollCase{"unfinished six times", {2, 2, 2, 2, 2, 2}, PollResult::kUnfinished, 5, 0},
        PollCase{
            "unfinished four times, then busy", {0, 0, 0, 0, 4}, PollResult::kUnfinished, 5, 0}));

TEST(PollReply, FailedReadEndsThePoll) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    f.firmware().queueReplyStatuses({4});
    f.mouse.unplugAfter(1);
    CommandReport buffer{0x60};
    EXPECT_EQ(f.link.poll_reply(buffer), PollResult::kReadFailed);
    EXPECT_EQ(f.reads(), 2u);
}

TEST(PollReply, FailsWithoutAHandle) {
    DeviceFixture f;
    CommandReport buffer{0x60};
    EXPECT_EQ(f.link.poll_reply(buffer), PollResult::kReadFailed);
}

}  // namespace
}  // namespace varneqz
