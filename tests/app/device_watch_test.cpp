// SPDX-License-Identifier: GPL-2.0-or-later
// The support page's firmware label, the header's state line and the tray's tip following the
// mouse being plugged in and out.
#include "app/device_watch.h"

#include "app/mouse_state_line.h"
#include "skin/layouts/window_layouts.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/fake_hotplug_monitor.h"
#include "tests/support/fake_tray_icon.h"

namespace varneqz::test {
namespace {

// Drives a DeviceWatch with hand-made plug events and checks what reaches the firmware label, the
// header line and the tray tip. The mouse, the hotplug source, the clock and the tray are test
// doubles, so a test sets the mouse's condition first and then emits the matching event. Arrivals
// take effect once settle() has run the event loop, while removals are checked at once.
// startWatch() or startBehindGate() has to come before the events, as they build the window and
// the watch.
constexpr char kMousePath[] =
    "/sys/devices/pci0000:00/usb1/1-2/1-2:1.1/0003:3E5A:2C41.0007/hidraw/hidraw3";
// An arrival at this path must show nothing, which the table in WhatAnArrivalShows checks.
constexpr char kKeyboardPath[] =
    "/sys/devices/pci0000:00/usb1/1-3/1-3:1.0/0003:046D:C31C.0002/hidraw/hidraw1";

// Keeps each text in order rather than just the last, so a test can tell one update from several.
struct RecordingFirmware final : FirmwareDisplay {
    void setFirmwareText(const std::u16string& text) override { texts.push_back(text); }
    std::vector<std::u16string> texts;
};

// When the mouse is connected or absent, the header's sentence and its tool tip are the same text;
// the refused case adds lines to the tip.
constexpr char16_t kConnected[] = u"VARNE QZ connected \u00B7 firmware 1.22";
constexpr char16_t kAbsent[] = u"No VARNE QZ found \u2014 plug it in";

// The system's HID devices with a gate on the mouse's nodes: shut, their opens are refused as
// a hidraw node without the udev rule refuses a user.
class AccessGate final : public HidBackend {
public:
    explicit AccessGate(HidBackend& backend) : backend_(backend) {}
    std::vector<HidInterfaceInfo> enumerate() override { return backend_.enumerate(); }
    HidOpenResult open(const std::string& path) override {
        if (shut) {
            // Only opening is refused. enumerate() still lists the mouse, which lets the window
            // tell a closed mouse from an absent one.
            return {nullptr, HidError::kAccessDenied};
        }
        return backend_.open(path);
    }

    // Read at each open, so a test can lift the refusal while the window is running.
    bool shut = false;

private:
    HidBackend& backend_;
};

class DeviceWatchTest : public MainWindowTest {
protected:
    DeviceWatch& startWatch() {
        start();
        return watchWindow();
    }
    // The window reaches the mouse through the gate.
    DeviceWatch& startBehindGate() {
        // The window is built here because it needs the gate as its backend. A test shuts the gate
        // before this call, since the watch's start already looks for the mouse.
        window = std::make_unique<CKELTODlg>(
            MainWindowSetup{pictures(), gate, clock, host, &messages, &dialogs, &links});
        window->initialise();
        window->show();
        return watchWindow();
    }
    DeviceWatch& watchWindow() {
        // No wait for the events to settle: the test's own events come in one go.
        watch = std::make_unique<DeviceWatch>(hotplug, *window, firmware, 0);
        watch->start();
        // The start looks for the mouse once; the tests see what follows.
        firmware.texts.clear();
        // The window owns its header line.
        line = new MouseStateLine(window.get(), kMouseStateLinePlace);
        // Both displays are added after the start, so they have to show the state already found;
        // the tests expect it without a further event.
        watch->showAvailabilityOn(*line);
        watch->showAvailabilityOn(trayTip);
        return *watch;
    }
    void settle() { QCoreApplication::processEvents(); }
    // What the header and the tray's tip say, and the tip's lines below the tray's title.
    void expectShown(const std::u16string& sentence, const std::u16string& description) {
        EXPECT_EQ(line->text().toStdU16String(), sentence);
        EXPECT_EQ(line->toolTip().toStdU16String(), description);
        EXPECT_EQ(tray.toolTip().toStdU16String(),
                  u"VARNE QZ Optical Gaming Mouse\n" + description);
    }

    FakeHotplugMonitor hotplug;
    RecordingFirmware firmware;
    AccessGate gate{backend};
    FakeTrayIcon tray;
    TrayMouseTip trayTip{tray};
    // Declared after the monitor, the firmware display and the tray tip it is given, so it is
    // destroyed before them.
    std::unique_ptr<DeviceWatch> watch;
    MouseStateLine* line = nullptr;
};

TEST_F(DeviceWatchTest, SeveralEventsOfOnePlugShowTheVersionOnce) {
    startWatch();
    // Closed first, so that the open link at the end can only come from the arrivals.
    window->deviceLink().closeDevice();
    // The three arrivals are emitted with no settle() between them, as when one plug brings up
    // several nodes. They have to end in a single version text.
    for (int node = 0; node < 3; ++node) {
        emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    }
    settle();
    EXPECT_EQ(firmware.texts, std::vector<std::u16string>{u"1.22"});
    EXPECT_TRUE(window->deviceLink().isOpen());
}

TEST_F(DeviceWatchTest, RemovalClosesTheMouseAndShowsNoVersion) {
    startWatch();
    // The link must be open beforehand, or the check that the removal closes it would prove
    // nothing.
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
    // A mouse that is found but does not give its version shows the dashes. Another device, or a
    // mouse that cannot be found, leaves the label untouched.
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
        // Runs after the start and the close, so the condition affects only what the arrival does.
        c.arrange(mouse);
        emit hotplug.deviceArrived(QString::fromLatin1(c.path));
        settle();
        EXPECT_EQ(firmware.texts, c.shown) << c.name;
        firmware.texts.clear();
        // Plugs the mouse back in for the next case, as the last arrangement may have unplugged
        // it.
        mouse.plugIn();
        // The watch refers to this round's window, so it goes before the next startWatch() sets up
        // another.
        watch.reset();
    }
}

TEST_F(DeviceWatchTest, AnArrivalDuringApplyIsHandledAfterIt) {
    startWatch();
    // Made before the apply starts, so the signal cannot be missed.
    QSignalSpy finished(window.get(), &CKELTODlg::applyFinished);
    clock.hold();
    window->applyAll();
    // Waits until the apply is really asleep on the held clock. Without this the arrival could
    // come before the apply was under way, and the empty label would prove nothing.
    clock.waitForSleeper();
    emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    settle();
    EXPECT_TRUE(firmware.texts.empty());
    clock.release();
    // The 5000 ms are only an upper limit; the wait ends as soon as the signal comes.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(firmware.texts, std::vector<std::u16string>{u"1.22"});
}

TEST_F(DeviceWatchTest, TheHeaderAndTheTrayFollowTheMouse) {
    startWatch();
    expectShown(kConnected, kConnected);

    mouse.unplug();
    emit hotplug.deviceRemoved(QString::fromLatin1(kMousePath));
    // There is no settle() here: a removal has to show at once.
    expectShown(kAbsent, kAbsent);

    mouse.plugIn();
    emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    settle();
    expectShown(kConnected, kConnected);
}

TEST_F(DeviceWatchTest, AMouseClosedToThisUserNamesItsNodeAndTheFix) {
    gate.shut = true;
    startBehindGate();
    const std::u16string sentence =
        u"No access to VARNE QZ at 3E5A-2C41-FF01-0002 \u2014 install the udev rule";
    EXPECT_EQ(line->text().toStdU16String(), sentence);
    // rfind() from position 0 can match only at the start, so a result of 0 means the tip begins
    // with the sentence and the explanation below it.
    EXPECT_EQ(line->toolTip().toStdU16String().rfind(sentence + u"\nThe udev rule "
                                                                u"70-varneqz.rules gives",
                                                     0),
              0u)
        << line->toolTip().toStdString();
    EXPECT_NE(tray.toolTip().indexOf(QStringLiteral(" /etc/udev/rules.d/ && sudo udevadm "
                                                    "control --reload && sudo udevadm trigger")),
              -1)
        << tray.toolTip().toStdString();

    // The rule installed, udev replays the mouse's nodes.
    gate.shut = false;
    // The mouse was never unplugged; a new arrival on its path is enough to make the watch try
    // again.
    emit hotplug.deviceArrived(QString::fromLatin1(kMousePath));
    settle();
    expectShown(kConnected, kConnected);
}

TEST_F(DeviceWatchTest, AnApplyThatFindsTheMouseGoneShowsItAbsent) {
    startWatch();
    // No removal event is emitted, so the apply itself is the only way to learn that the mouse has
    // gone.
    mouse.unplug();
    QSignalSpy finished(window.get(), &CKELTODlg::applyFinished);
    window->applyAll();
    ASSERT_TRUE(finished.wait(5000));
    expectShown(kAbsent, kAbsent);
}

TEST_F(DeviceWatchTest, NoSourceOfDeviceChangesIsSaidAndTheProgramGoesOn) {
    // Set before startWatch(), which starts the watch and with it the monitor.
    hotplug.startSucceeds = false;
    startWatch();
    EXPECT_EQ(messages.shown, std::vector<std::u16string>{u"RegisterDeviceNotification Failed!"});
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace varneqz::test
