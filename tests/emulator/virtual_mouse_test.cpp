// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/virtual_mouse.h"

#include <gtest/gtest.h>

#include "emulator/normal_firmware.h"

namespace varneqz {
namespace {

// A personality that restarts into normal firmware on its first report, as a bootloader does
// when its transfer completes.
class RestartingPersonality final : public Personality {
public:
    explicit RestartingPersonality(PersonalityHost& host) : host_(host) {}
    std::uint16_t productId() const override { return 0x2C40; }
    std::span<const CollectionUsage> collections() const override {
        // Static, so the span handed out still points at live data after the call returns.
        static constexpr CollectionUsage kVendor[]{{0xFF01, 2}};
        return kVendor;
    }
    // Ignores the report's content. The new version is set and announced before the restart, so
    // the observer hears of it while this personality is still running.
    HidError setFeature(std::size_t, std::span<const std::uint8_t>) override {
        host_.mouseState().firmwareVersion = 130;
        host_.stateChanged();
        // Comes last because it replaces this personality. Only a constant is returned afterwards,
        // and no member is used.
        host_.restartInto(std::make_unique<NormalFirmware>(host_));
        return HidError::kOk;
    }
    HidError getFeature(std::size_t, std::span<std::uint8_t>) override { return HidError::kOk; }

private:
    PersonalityHost& host_;
};

// Works with both personalities: the restarting one ignores the content, and normal firmware takes
// it as a valid command on collection 2.
std::vector<std::uint8_t> versionRequest() {
    std::vector<std::uint8_t> bytes(64, 0);
    bytes[0] = 0x60;
    bytes[1] = 0x02;
    return bytes;
}

TEST(VirtualMouse, RestartChangesIdentityAfterTheRequestIsAnswered) {
    std::vector<MouseState> saved;
    // The factory chooses what the mouse starts as. Without one, as in the later tests, it starts
    // in normal firmware.
    VirtualMouse mouse(MouseState{}, nullptr, [](PersonalityHost& host) {
        return std::make_unique<RestartingPersonality>(host);
    });
    // Copies the state at the moment of the call, so later changes cannot alter what is checked.
    mouse.setStateObserver([&](const MouseState& s) { saved.push_back(s); });
    ASSERT_EQ(mouse.interfaces().size(), 1u);
    EXPECT_EQ(mouse.interfaces()[0].path, "3E5A-2C40-FF01-0002");
    const std::uint64_t before = mouse.generation();

    // The restart happens during this send, yet the caller still gets kOk.
    EXPECT_EQ(mouse.setFeature(before, 0, versionRequest()), HidError::kOk);

    EXPECT_NE(mouse.generation(), before);
    EXPECT_NE(mouse.normalFirmware(), nullptr);
    EXPECT_EQ(mouse.interfaces().size(), 3u);
    EXPECT_EQ(mouse.interfaces()[2].path, "3E5A-2C41-FF01-0002");
    // Exactly one call: the restart itself is not announced as a second state change.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].firmwareVersion, 130);
    // A handle from before the restart is gone.
    EXPECT_EQ(mouse.setFeature(before, 2, versionRequest()), HidError::kDeviceNotConnected);
    EXPECT_EQ(mouse.setFeature(mouse.generation(), 2, versionRequest()), HidError::kOk);
}

TEST(VirtualMouse, ARestartKeepsTheMouseAwayForItsDelay) {
    struct Case {
        const char* name;
        std::uint32_t delayMs;
        bool clock;
        std::uint32_t awayMs;
    };
    for (const Case& c : {Case{"the default delay", 300, true, 300}, Case{"no delay", 0, true, 0},
                          Case{"no clock: back at once", 300, false, 0}}) {
        SCOPED_TRACE(c.name);
        // The start is 256 ms before the 32-bit count wraps. A delay of 300 ms therefore ends at
        // tick 44, and comparing the plain tick values would give a wrong answer.
        VirtualClock clock(0xFFFFFF00);  // the tick count wraps while it is away
        VirtualMouse mouse(MouseState{}, c.clock ? &clock : nullptr, [](PersonalityHost& host) {
            return std::make_unique<RestartingPersonality>(host);
        });
        // The setter is skipped for the default value, so those cases test the delay the mouse has
        // by itself.
        if (c.delayMs != VirtualMouse::kDefaultRestartDelayMs) {
            mouse.setRestartDelayMs(c.delayMs);
        }
        ASSERT_EQ(mouse.setFeature(mouse.generation(), 0, versionRequest()), HidError::kOk);
        if (c.awayMs > 0) {
            EXPECT_TRUE(mouse.interfaces().empty());
            EXPECT_EQ(mouse.msUntilBack(), c.awayMs);
            // Even the current generation is refused while the mouse is away.
            EXPECT_EQ(mouse.setFeature(mouse.generation(), 2, versionRequest()),
                      HidError::kDeviceNotConnected);
            // Stops one millisecond early, after 299 of 300, to show that the mouse does not
            // return too soon.
            clock.sleepMs(c.awayMs - 1);
            EXPECT_TRUE(mouse.interfaces().empty());
            EXPECT_EQ(mouse.msUntilBack(), 1u);
            clock.sleepMs(1);
        }
        // Empty, rather than zero, means that the mouse is not away.
        EXPECT_FALSE(mouse.msUntilBack());
        EXPECT_EQ(mouse.interfaces().size(), 3u);
        EXPECT_EQ(mouse.setFeature(mouse.generation(), 2, versionRequest()), HidError::kOk);
    }
}

TEST(VirtualMouse, UnplugAndPlugIn) {
    VirtualMouse mouse;
    const std::uint64_t first = mouse.generation();
    // Sends and reads both count. The second request, the read below, is still answered, and only
    // then is the mouse gone.
    mouse.unplugAfter(2);
    EXPECT_EQ(mouse.setFeature(first, 2, versionRequest()), HidError::kOk);
    EXPECT_TRUE(mouse.plugged());
    CommandReport reply{0x60};
    EXPECT_EQ(mouse.getFeature(first, 2, reply), HidError::kOk);
    EXPECT_FALSE(mouse.plugged());
    EXPECT_TRUE(mouse.interfaces().empty());
    EXPECT_EQ(mouse.getFeature(first, 2, reply), HidError::kDeviceNotConnected);

    // Plugging in starts a new generation, so a handle from before stays dead although the same
    // mouse is back.
    mouse.plugIn();
    EXPECT_EQ(mouse.interfaces().size(), 3u);
    EXPECT_EQ(mouse.getFeature(first, 2, reply), HidError::kDeviceNotConnected);
    EXPECT_EQ(mouse.getFeature(mouse.generation(), 2, reply), HidError::kOk);
}

TEST(VirtualMouse, RefusedSendsAndTheLog) {
    VirtualClock clock(500);
    VirtualMouse mouse(MouseState{}, &clock);
    mouse.setRecording(true);
    // Only the next two sends fail; the third goes through without any reset.
    mouse.refuseSends(HidError::kCrcError, 2);
    const std::uint64_t g = mouse.generation();
    EXPECT_EQ(mouse.setFeature(g, 2, versionRequest()), HidError::kCrcError);
    clock.advance(7);
    EXPECT_EQ(mouse.setFeature(g, 2, versionRequest()), HidError::kCrcError);
    EXPECT_EQ(mouse.setFeature(g, 2, versionRequest()), HidError::kOk);
    // Refused sends are logged as well, each with its error and its time: 500, then 507 after the
    // clock moved by 7.
    ASSERT_EQ(mouse.log().size(), 3u);
    EXPECT_EQ(mouse.log()[0].error, HidError::kCrcError);
    EXPECT_EQ(mouse.log()[0].atMs, 500u);
    EXPECT_EQ(mouse.log()[1].atMs, 507u);
    EXPECT_EQ(mouse.log()[2].error, HidError::kOk);
    EXPECT_EQ(mouse.log()[2].bytes, versionRequest());
}

TEST(VirtualMouse, StateObserverHearsOnlyChanges) {
    VirtualMouse mouse;
    int calls = 0;
    mouse.setStateObserver([&](const MouseState&) { ++calls; });
    std::vector<std::uint8_t> select(64, 0);
    select[0] = 0x60;
    select[1] = 0x04;
    select[5] = 0;  // already active
    // Profile 0 is active in a default state, so this valid command changes nothing and the
    // observer stays silent.
    mouse.setFeature(mouse.generation(), 2, select);
    EXPECT_EQ(calls, 0);
    select[5] = 3;
    mouse.setFeature(mouse.generation(), 2, select);
    EXPECT_EQ(calls, 1);
    // A version request produces a reply but leaves the state as it was.
    mouse.setFeature(mouse.generation(), 2, versionRequest());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace varneqz

namespace varneqz {
namespace {

TEST(VirtualMouseProfileButton, MovesTheActiveProfileToTheNextSlotAndRound) {
    VirtualMouse mouse;
    std::vector<std::uint8_t> heard;
    mouse.setStateObserver([&](const MouseState& state) { heard.push_back(state.activeProfile); });
    // Six presses are one more than the five slots, so the sequence passes 4, wraps to 0 and goes
    // on to 1.
    for (int press = 0; press < 6; ++press) {
        mouse.pressProfileButton();
    }
    EXPECT_EQ(heard, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(mouse.state().activeProfile, 1);
}

}  // namespace
}  // namespace varneqz
