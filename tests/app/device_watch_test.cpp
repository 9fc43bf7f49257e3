// SPDX-License-Identifier: GPL-2.0-or-later
// The support page's firmware label following the mouse being plugged in and out.
#include "app/device_watch.h"

#include "tests/app/main_window_fixture.h"
#include "tests/support/fake_hotplug_monitor.h"

namespace varneqz::test {
namespace {

constexpr char kMousePath[] =
    "/sys/devices/pci0000:00/usb1/1-2/1-2:1.1/0003:3E5A:2C41.0007/hidraw/hidraw3";
constexpr char kKeyboardPath[] =
    "/sys/devices/pci0000:00/usb1/1-3/1-3:1.0/0003:046D:C31C.0002/hidraw/hidraw1";

struct RecordingFirmware final : FirmwareDisplay {
    void setFirmwareText(const std::u16string& text) override { texts.push_back(text); }
    std::vector<std::u16string> texts;
};

class DeviceWatchTest : public MainWindowTest {
protected:
    DeviceWatch& startWatch() {
        start();
        // No wait for the events to settle: the test's own events come in one go.
        watch = std::make_unique<DeviceWatch>(hotplug, *window, firmware, 0);
        watch->start();
        return *watch;
    }
    void settle() { QCoreApplication::processEvents(); }

    FakeHotplugMonitor hotplug;
    RecordingFirmware firmware;
    std::unique_ptr<DeviceWatch> watch;
};

TEST_F(DeviceWatchTest, SeveralEventsOfOnePlugShowTheVersionOnce) {
    startWatch();
    window->deviceLink().closeDevice();
    for (int node = 0; node < 3; ++node) {
        emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    }
    settle();
    EXPECT_EQ(firmware.texts, std::vector<std::u16string>{u"1.22"});
    EXPECT_TRUE(window->deviceLink().isOpen());
}

TEST_F(DeviceWatchTest, RemovalClosesTheMouseAndShowsNoVersion) {
    startWatch();
    ASSERT_TRUE(window->deviceLink().discoverIfAbsent());
    mouse.unplug();
    emit hotplug.deviceRemoved(QString::fromLatin1(kMousePath));
    EXPECT_FALSE(window->deviceLink().isOpen());
    EXPECT_EQ(firmware.texts, std::vector<std::u16string>{u"-.--"});
}

TEST_F(DeviceWatchTest, WhatAnArrivalShows) {
    struct Case {
        const char* name;
        const char* path;
        std::function<void(VirtualMouse&)> arrange;
        std::vector<std::u16string> shown;
    };
    const Case cases[] = {
        {"another device", kKeyboardPath, [](VirtualMouse&) {}, {}},
        {"the mouse does not answer its version",
         kMousePath,
         [](VirtualMouse& m) { m.refuseSends(HidError::kGeneralFailure, 1); },
         {u"-.--"}},
        {"the mouse cannot be found", kMousePath, [](VirtualMouse& m) { m.unplug(); }, {}},
    };
    for (const Case& c : cases) {
        startWatch();
        window->deviceLink().closeDevice();
        c.arrange(mouse);
        emit hotplug.deviceArrived(QString::fromLatin1(c.path));
        settle();
        EXPECT_EQ(firmware.texts, c.shown) << c.name;
        firmware.texts.clear();
        mouse.plugIn();
        watch.reset();
    }
}

TEST_F(DeviceWatchTest, AnArrivalDuringApplyIsHandledAfterIt) {
    startWatch();
    QSignalSpy finished(window.get(), &CKELTODlg::applyFinished);
    clock.hold();
    window->applyAll();
    clock.waitForSleeper();
    emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    settle();
    EXPECT_TRUE(firmware.texts.empty());
    clock.release();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(firmware.texts, std::vector<std::u16string>{u"1.22"});
}

TEST_F(DeviceWatchTest, NoSourceOfDeviceChangesIsSaidAndTheProgramGoesOn) {
    hotplug.startSucceeds = false;
    startWatch();
    EXPECT_EQ(messages.shown, std::vector<std::u16string>{u"RegisterDeviceNotification Failed!"});
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace varneqz::test
