// SPDX-License-Identifier: GPL-2.0-or-later
// The X11 backend against an X server of the test's own (Xvfb). Xvfb has no libinput
// devices, so its XTEST pointer is given libinput's properties first: the server keeps
// properties that clients create, which lets the real XInput requests be checked too.
#include "platform/x11_pointer_settings.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <bit>
#include <memory>

#include "platform/xcb_xinput_devices.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz {
namespace {

using R = HostSettingResult;

// The same two names are used to seed the properties, to let the backend find them and to read
// them back, so they must match the libinput X driver's spelling exactly.
constexpr char kSpeed[] = "libinput Accel Speed";
constexpr char kProfile[] = "libinput Accel Profile Enabled";

class X11PointerSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display_.started()) << "Xvfb did not start";
        connection_ = xcb_connect(display_.name().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
        // This connection belongs to the test. The backend is given the display name alone, so
        // what the tests read back here has really reached the server.
        devices_ = openXInputDevices(connection_);
        ASSERT_TRUE(devices_) << "Xvfb without XInput 2";
    }
    void TearDown() override {
        // The device object was built on the connection, so it goes first. Left to the fixture's
        // destructor, it would outlive the connection closed on the next line.
        devices_.reset();
        xcb_disconnect(connection_);
    }

    struct CoreControl {
        int numerator;
        int denominator;
        int threshold;
        bool operator==(const CoreControl&) const = default;
    };
    // Asks the server for its current core pointer control. A missing reply gives -1 in all three
    // fields, which equals none of the expected values, so the comparison fails instead of reading
    // through null.
    CoreControl coreControl() {
        // xcb hands over replies allocated with malloc, so the deleter has to be free and not
        // delete.
        std::unique_ptr<xcb_get_pointer_control_reply_t, decltype(&std::free)> reply(
            xcb_get_pointer_control_reply(connection_, xcb_get_pointer_control(connection_),
                                          nullptr),
            &std::free);
        if (!reply) {
            return {-1, -1, -1};
        }
        return {reply->acceleration_numerator, reply->acceleration_denominator, reply->threshold};
    }

    TempFolder logs_;
    // Declared after logs_ because it is initialised with that folder's path. Members are
    // destroyed in reverse order, so the folder is still there while the display is torn down.
    VirtualDisplay display_{logs_.path()};
    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<XInputDevices> devices_;
};

TEST_F(X11PointerSettingsTest, CoreAccelerationPerLevelWithoutLibinputPointers) {
    struct Case {
        int level;
        CoreControl expected;
    };
    X11PointerSettings settings(display_.name());
    // The levels run out of order on one settings object, so each result must replace the one
    // before. Level 3 means 4/1 above a threshold of 4, while level 0 means 1/1, which is no
    // acceleration.
    for (const Case& c :
         {Case{3, {4, 1, 4}}, Case{1, {2, 1, 10}}, Case{2, {2, 1, 6}}, Case{0, {1, 1, 0}}}) {
        const HostPointerReport report = settings.apply({600, 14, 3u, c.level});
        EXPECT_EQ(coreControl(), c.expected) << c.level;
        EXPECT_EQ(report.acceleration, R::kApplied) << c.level;
        // Xvfb's pointers have no libinput speed; X11 has no double-click time or wheel lines.
        EXPECT_EQ(report.speed, R::kNotSupported) << c.level;
        EXPECT_EQ(report.doubleClick, R::kNotSupported) << c.level;
        EXPECT_EQ(report.wheelLines, R::kNotSupported) << c.level;
    }
}

TEST_F(X11PointerSettingsTest, LibinputPropertiesOfThePointersAreSet) {
    const std::vector<int> pointers = devices_->pointers();
    ASSERT_FALSE(pointers.empty());
    const int pointer = pointers.front();
    // Both properties must exist before apply runs, since the test above shows that the speed is
    // otherwise reported as not supported. The start values, speed 0 and the first profile, differ
    // from what the first apply should leave.
    ASSERT_TRUE(devices_->setProperty(pointer, kSpeed, {"FLOAT", 32, {0}}));
    ASSERT_TRUE(devices_->setProperty(pointer, kProfile, {"INTEGER", 8, {1, 0, 0}}));

    X11PointerSettings settings(display_.name());
    const HostPointerReport report = settings.apply({600, 4, 3u, 0});
    EXPECT_EQ(report.speed, R::kApplied);
    EXPECT_EQ(report.acceleration, R::kApplied);
    // Float properties travel as raw 32-bit words, so the bit pattern is compared. Both speeds in
    // this test fit (speed - 10) / 10: 4 gives -0.6 and 20 gives 1.0, the top of libinput's range
    // of -1 to 1.
    EXPECT_EQ(devices_->property(pointer, kSpeed),
              (DeviceProperty{"FLOAT", 32, {std::bit_cast<std::uint32_t>(-0.6f)}}));
    // The flags stand for libinput's adaptive, flat and custom profiles. Level 0 selects flat, and
    // level 2 below goes back to adaptive.
    EXPECT_EQ(devices_->property(pointer, kProfile), (DeviceProperty{"INTEGER", 8, {0, 1, 0}}));
    EXPECT_EQ(coreControl(), (CoreControl{1, 1, 0}));

    settings.apply({600, 20, 3u, 2});
    EXPECT_EQ(devices_->property(pointer, kSpeed),
              (DeviceProperty{"FLOAT", 32, {std::bit_cast<std::uint32_t>(1.0f)}}));
    EXPECT_EQ(devices_->property(pointer, kProfile), (DeviceProperty{"INTEGER", 8, {1, 0, 0}}));
}

// Without a connection, speed and acceleration are failures, but settings X11 has no means for
// stay not supported, so a caller can tell the two apart.
TEST(X11PointerSettings, NoServerFailsTheSettingsItWouldReach) {
    // A display number no server listens on.
    X11PointerSettings settings(":32767");
    const HostPointerReport report = settings.apply({600, 14, 3u, 1});
    EXPECT_EQ(report.speed, R::kFailed);
    EXPECT_EQ(report.acceleration, R::kFailed);
    EXPECT_EQ(report.doubleClick, R::kNotSupported);
    EXPECT_EQ(report.wheelLines, R::kNotSupported);
}

}  // namespace
}  // namespace varneqz
