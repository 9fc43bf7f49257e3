// SPDX-License-Identifier: GPL-2.0-or-later
#include <QTest>
#include <thread>

#include "skin/layouts/window_layout.h"
#include "tests/skin/widget_test_support.h"
#include "tests/updater_ui/updater_window_fixture.h"
#include "device/bootloader_reports.h"

namespace varneqz::test {
namespace {

using Lines = std::vector<std::string>;

// An image of version 110 and a mouse on 109 would otherwise open screen 5, so seeing 11 alone
// shows that the running program takes precedence over both. The flag has to be set before
// openWindow, since the first screen is chosen while openWindow runs initialise.
TEST_F(UpdaterWindowTest, WhileTheConfigurationProgramRunsOnlyPleaseExitShows) {
    configurationProgramRunning = true;
    writeFirmware(110);
    plugMouse();
    openWindow();
    EXPECT_EQ(screens(), std::vector<int>{11});
    expectScreen(11);
    // Neither config.ini nor the mouse was looked at.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(mouseBackend->opensSoFar(), 0u);
}

// One row of the opening check: prepare sets up files and mouse, and the other fields are what the
// window must then show. A nullptr version means the test skips that field, not that the field
// must be empty.
struct StartCase {
    const char* what;
    std::function<void(UpdaterWindowTest&)> prepare;
    int screen;
    int state;
    const char* mouseVersion;  // field 1008 where the screen shows it
    const char* fileVersion;   // field 1009 where the screen shows it
    // Compared with the whole log, in order, so an extra line fails the row as much as a lost one.
    Lines log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.what;
}

class StartScreen : public UpdaterWindowTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartScreen, ShowsWhatTheCheckFound) {
    const StartCase& c = GetParam();
    // The preparation has to come before openWindow: plugMouse destroys and replaces the backend
    // object that openWindow hands to the window.
    c.prepare(*this);
    openWindow();
    // Comparing the whole list also catches a wrong screen that shows briefly before the right
    // one.
    EXPECT_EQ(screens(), std::vector<int>{c.screen});
    expectScreen(c.screen);
    EXPECT_EQ(static_cast<int>(window->updateState()), c.state);
    EXPECT_EQ(log.lines(), c.log);
    if (c.mouseVersion != nullptr) {
        EXPECT_EQ(fieldText(1008), c.mouseVersion);
    }
    if (c.fileVersion != nullptr) {
        EXPECT_EQ(fieldText(1009), c.fileVersion);
    }
    // The notice belongs to the long bootloader search. Rows that stop at the firmware file have
    // no mouse plugged in, so an empty list shows they end before that search starts.
    EXPECT_TRUE(notices.empty());
}

// The first three rows plug in no mouse and still expect screen 1 instead of 2, which fixes the
// order: the image is checked before the mouse is looked for. The next three compare versions: 109
// against 109 gives screen 3, 108 against 109 gives 4, and 110 against 109 gives 5.
INSTANTIATE_TEST_SUITE_P(
    UpdaterWindow, StartScreen,
    testing::Values(
        StartCase{"no config.ini",
                  [](UpdaterWindowTest&) {},
                  1,
                  0,
                  nullptr,
                  nullptr,
                  {"the firmware file is incorrect", "[the fub firmware file name is:]"}},
        StartCase{"version at the start of the name",
                  [](UpdaterWindowTest& w) {
                      // The name begins with the version itself, and the expected log shows
                      // nothing after the prefix: the name is rejected before a file is opened.
                      w.writeConfig("[Firmware]\nVersion=1.10\nName=1.10.fub\n");
                  },
                  1,
                  0,
                  nullptr,
                  nullptr,
                  {"the firmware file is incorrect", "[the fub firmware file name is:]"}},
        StartCase{"image missing",
                  [](UpdaterWindowTest& w) {
                      // This name has the accepted form and is logged, but no such file is
                      // written, so the failure comes from opening it.
                      w.writeConfig("[Firmware]\nVersion=1.10\nName=Fw_1.10.fub\n");
                  },
                  1,
                  0,
                  nullptr,
                  nullptr,
                  {"[the fub firmware file name is:]Fw_1.10.fub", "Unable to Open Firmware File"}},
        StartCase{"mouse on the same version",
                  [](UpdaterWindowTest& w) {
                      w.writeFirmware(109);
                      w.plugMouse(109);
                  },
                  3,
                  0,
                  "1.09",
                  nullptr,
                  {"[the fub firmware file name is:]Fw_1.09.fub"}},
        StartCase{"image older than the mouse",
                  [](UpdaterWindowTest& w) {
                      w.writeFirmware(108);
                      w.plugMouse(109);
                  },
                  4,
                  4,
                  "1.09",
                  "1.08",
                  {"[the fub firmware file name is:]Fw_1.08.fub"}},
        StartCase{"image newer than the mouse",
                  [](UpdaterWindowTest& w) {
                      w.writeFirmware(110);
                      w.plugMouse(109);
                  },
                  5,
                  5,
                  "1.09",
                  "1.10",
                  {"[the fub firmware file name is:]Fw_1.10.fub"}},
        StartCase{"mouse that does not tell its version",
                  [](UpdaterWindowTest& w) {
                      w.writeFirmware(110);
                      w.plugMouse(109);
                      // The matcher accepts whatever report it is given. The refusal has to follow
                      // plugMouse, which builds a fresh RefusingBackend and drops the rules of the
                      // old one.
                      w.backend->refuse([](auto) { return true; }, 1000);
                  },
                  2,
                  0,
                  nullptr,
                  nullptr,
                  {"[the fub firmware file name is:]Fw_1.10.fub", "get_firmware_version failed"}}),
    [](const testing::TestParamInfo<StartCase>& param) {
        // GoogleTest allows letters, digits and underscores in these names and needs them unique,
        // so "no config.ini" becomes "no_config_ini". Two labels that differ just in a space and a
        // dot would collide.
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// No mouse is plugged in here because the fixture's constructor leaves an unplugged one. The valid
// image is needed to get past the file check, which would otherwise end on screen 1 without a
// notice.
TEST_F(UpdaterWindowTest, NoMouseAndNoBootloaderShowsTheNoticeThenCanNotFind) {
    writeFirmware(110);
    openWindow();
    // Asserted, not just expected, because the next lines index notices[0].
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "VARNE QZ Firmware Updater Software");
    EXPECT_EQ(notices[0].text,
              "VARNE QZ Firmware Updater Software is trying to find the bootloader device, this "
              "may take several minutes");
    EXPECT_TRUE(notices[0].onlyOk);
    EXPECT_EQ(screens(), std::vector<int>{2});
    expectScreen(2);
    EXPECT_EQ(log.lines(), (Lines{"[the fub firmware file name is:]Fw_1.10.fub",
                                  "mouse bootloader device is not found"}));
    // Two quick and 301 slow looks for the bootloader, in virtual time.
    EXPECT_EQ(clock.sleptMs(), 2u * 1500 + 301u * 1000);
}

// One way out of one screen. A control other than 0 is clicked and key is then ignored; with
// control 0 the key is pressed, so the click rows can leave key as {}.
struct LeaveCase {
    const char* what;
    std::function<void(UpdaterWindowTest&)> prepare;
    int screen;
    // A control to click, or a key to press.
    int control;
    Qt::Key key;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.what;
}

class Leaving : public UpdaterWindowTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, ClosesTheDeviceAndEndsTheWindow) {
    const LeaveCase& c = GetParam();
    c.prepare(*this);
    // Recording is switched on after prepare, since plugMouse replaces the mouse object and a
    // setting on the old one would be lost.
    mouse->setRecording(true);
    openWindow();
    ASSERT_EQ(window->currentScreen(), c.screen);
    // Drops the traffic of the opening check, so what the log holds afterwards was sent by
    // leaving.
    mouse->clearLog();
    if (c.control != 0) {
        click(c.control);
    } else {
        key(c.key);
    }
    EXPECT_TRUE(windowEnded());
    EXPECT_EQ(openHandles(), 0u);
    EXPECT_EQ(screens(), std::vector<int>{c.screen});
    // Leaving sends nothing to the mouse, which keeps its firmware.
    EXPECT_TRUE(mouse->log().empty());
    // The rows use the default version or the constructor's mouse, both 109. The virtual mouse
    // object exists even when unplugged, so this also holds for the rows without a mouse.
    EXPECT_EQ(mouse->state().firmwareVersion, kMouseVersion);
}

// 110 against the mouse's 109 opens screen 5.
void withNewerImage(UpdaterWindowTest& w) {
    w.writeFirmware(110);
    w.plugMouse();
}
// 108 against 109 opens screen 4.
void withOlderImage(UpdaterWindowTest& w) {
    w.writeFirmware(108);
    w.plugMouse();
}
// Equal versions open screen 3, which has nothing to install.
void withSameImage(UpdaterWindowTest& w) {
    w.writeFirmware(109);
    w.plugMouse();
}
// Writes no config.ini at all, which leads to screen 1 although a mouse is plugged in.
void withBadConfig(UpdaterWindowTest& w) {
    w.plugMouse();
}
// Relies on the constructor having left the mouse unplugged; the search then runs out in virtual
// time and ends on screen 2.
void withoutMouse(UpdaterWindowTest& w) {
    w.writeFirmware(110);
}
// Builds on a setup that would offer an update, so screen 11 can come from the flag alone.
void withConfigurationProgram(UpdaterWindowTest& w) {
    withNewerImage(w);
    w.configurationProgramRunning = true;
}

// The two Enter rows matter most on screen 5: the main and the keypad key must close the window
// there, not start the update. These labels are already valid test names and need no replacing.
INSTANTIATE_TEST_SUITE_P(
    UpdaterWindow, Leaving,
    testing::Values(LeaveCase{"01_ok", withBadConfig, 1, 1001, {}},
                    LeaveCase{"01_close", withBadConfig, 1, 1003, {}},
                    LeaveCase{"02_ok", withoutMouse, 2, 1001, {}},
                    LeaveCase{"02_close", withoutMouse, 2, 1003, {}},
                    LeaveCase{"03_ok", withSameImage, 3, 1001, {}},
                    LeaveCase{"03_close", withSameImage, 3, 1003, {}},
                    LeaveCase{"03_enter", withSameImage, 3, 0, Qt::Key_Return},
                    LeaveCase{"03_escape", withSameImage, 3, 0, Qt::Key_Escape},
                    LeaveCase{"04_cancel", withOlderImage, 4, 1002, {}},
                    LeaveCase{"04_close", withOlderImage, 4, 1003, {}},
                    LeaveCase{"05_cancel", withNewerImage, 5, 1002, {}},
                    LeaveCase{"05_close", withNewerImage, 5, 1003, {}},
                    LeaveCase{"05_escape", withNewerImage, 5, 0, Qt::Key_Escape},
                    LeaveCase{"05_enter", withNewerImage, 5, 0, Qt::Key_Enter},
                    LeaveCase{"11_ok", withConfigurationProgram, 11, 1001, {}},
                    LeaveCase{"11_escape", withConfigurationProgram, 11, 0, Qt::Key_Escape}),
    [](const testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.what); });

TEST_F(UpdaterWindowTest, ButtonsShowTheirCutOfTheHoverPictureWhileThePointerIsOnThem) {
    withNewerImage(*this);
    openWindow();
    QWidget& ok = *window->control(1001);
    // The button's geometry can be used to cut the pictures directly, because the picture is the
    // window's background at its own size, so both share one coordinate system.
    const QRect rect = ok.geometry();
    const QImage hover = skinPicture(5, kStateOver).convertToFormat(QImage::Format_RGB32);
    const QImage normal = skinPicture(5, kStateNormal).convertToFormat(QImage::Format_RGB32);
    // If both pictures looked alike under this button, the comparisons below would pass whatever
    // was drawn.
    ASSERT_NE(hover.copy(rect), normal.copy(rect));
    // Grabs the whole window and then cuts out the button, so the result has the same origin and
    // format as the cuts it is compared with.
    const auto drawn = [&] {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(rect);
    };
    Move(ok, {5, 5});
    EXPECT_EQ(drawn(), hover.copy(rect));
    // Pressed, the button shows its cut of the Normal picture.
    Press(ok, {5, 5});
    EXPECT_EQ(drawn(), normal.copy(rect));
    // The pointer is dragged off with the button held and released outside, after which the hover
    // picture must not come back.
    Move(ok, {-20, -20}, Qt::LeftButton);
    Release(ok, {-20, -20});
    EXPECT_EQ(drawn(), normal.copy(rect));
    EXPECT_FALSE(windowEnded());
}

TEST_F(UpdaterWindowTest, TheProgressBarFillsWithItsCutOfTheHoverPicture) {
    withNewerImage(*this);
    openWindow();
    // The screen is set directly, so no transfer runs that could move the bar away from 50.
    window->showScreen(UpdaterScreen::kFirmwareUpdate);
    window->setProgress(50);
    expectScreen(10);
    const QRect bar(22, 105, 334, 17);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage normal = skinPicture(10, kStateNormal).convertToFormat(QImage::Format_RGB32);
    const QImage hover = skinPicture(10, kStateOver).convertToFormat(QImage::Format_RGB32);
    // Half of the bar's 334 pixels is 167, so the filled part covers x 22 to 188 and the empty
    // part starts at 189.
    const QRect filled(22, 105, 167, 17);
    const QRect empty(22 + 167, 105, 334 - 167, 17);
    EXPECT_EQ(shot.copy(filled), hover.copy(filled));
    EXPECT_EQ(shot.copy(empty), normal.copy(empty));
    ASSERT_NE(hover.copy(bar), normal.copy(bar));
}

// This thread sits in join while the worker makes its calls, so the calls must return without
// waiting for it; a blocking hand-over would deadlock here.
TEST_F(UpdaterWindowTest, ChangesFromAnotherThreadWaitForTheWindowsThread) {
    withNewerImage(*this);
    openWindow();
    std::thread worker([&] {
        window->setUpdateState(UpdateState::kCompleted);
        window->showScreen(UpdaterScreen::kUpdateCompleted);
        window->setProgress(40);
    });
    worker.join();
    // No events have run since the worker's calls, so the window must still show its old screen
    // and state. waitForScreen then runs the events that apply them.
    EXPECT_EQ(window->currentScreen(), 5);
    EXPECT_EQ(static_cast<int>(window->updateState()), 5);
    ASSERT_TRUE(waitForScreen(7));
    EXPECT_EQ(static_cast<int>(window->updateState()), 7);
    EXPECT_EQ(static_cast<CVexProgressCtrl*>(window->control(1000))->value(), 40);
    expectScreen(7);
}

}  // namespace
}  // namespace varneqz::test
