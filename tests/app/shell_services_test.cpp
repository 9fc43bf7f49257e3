// SPDX-License-Identifier: GPL-2.0-or-later
// The services around the main window: following the mouse's active profile, the way out.
#include "app/shell_services.h"

#include <unistd.h>

#include <csignal>

#include "app/desktop_services.h"
#include "app/tray_menu.h"
#include "device/device_commands.h"
#include "platform/single_instance.h"
#include "skin/layouts/control_ids.h"
#include "skin/skin_text.h"
#include "skin/vex_menu.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/fake_hotplug_monitor.h"
#include "tests/support/fake_tray_icon.h"

namespace varneqz::test {
namespace {

// Drives the shell services with a real main window, a fake tray icon and hotplug monitor, and
// real signals raised in the test process. A test calls startShell(), which brings the window to
// the front and builds the shell on it, then acts as the mouse, the tray or the system and looks
// at the window, the host settings applied and the files saved. Tests of the way out run the
// application's event loop and expect exit code 0. A test that needs stop signals earlier makes
// them before startShell(), which then keeps them.
class ShellServicesTest : public MainWindowTest {
protected:
    ShellServices& startShell() {
        start();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (!stopSignals) {
            stopSignals = std::make_unique<StopSignals>();
        }
        shell = std::make_unique<ShellServices>(*window, instance, tray, hotplug, *stopSignals);
        return *shell;
    }
    // The mouse's own profile button: the mouse makes `slot` its active profile.
    void mouseSelects(std::uint8_t slot) {
        // Opens the device only if it is closed. A failed ASSERT here leaves just this helper, so
        // the calling test carries on.
        ASSERT_TRUE(window->deviceLink().isOpen() || window->deviceLink().open_device());
        ASSERT_EQ(select_profile(window->deviceLink(), slot), DeviceStatus::kSuccess);
    }

    FakeTrayIcon tray;
    FakeHotplugMonitor hotplug;
    // The process id in the name keeps test processes that run side by side from taking each other
    // for a first instance.
    SingleInstance instance{QStringLiteral("varneqz-shell-test-%1").arg(::getpid())};
    // Made by the first shell unless a test makes it earlier.
    std::unique_ptr<StopSignals> stopSignals;
    // Declared last so that it is destroyed first, while the tray, hotplug monitor, instance and
    // stop signals it was given still exist.
    std::unique_ptr<ShellServices> shell;
};

TEST_F(ShellServicesTest, FollowsTheMousesActiveProfileOnlyWhenItChanges) {
    ShellServices& services = startShell();
    mouseSelects(3);
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 3u);
    EXPECT_TRUE(window->profileButton(3).selected());
    EXPECT_EQ(host.applied.size(), 1u);

    // The same report again: nothing, even after the user chose another profile.
    window->selectProfile(1);
    // The mouse still reports 3, as it did last time, so the user's choice of 1 stands. What
    // counts is a change in the report, not a difference between mouse and window.
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 1u);
    EXPECT_EQ(host.applied.size(), 1u);

    // The first report counts even when it names the current profile.
    mouseSelects(1);
    // The report goes from 3 to 1. The window is on 1 already, so the index can't show that the
    // report was acted on; the second entry in host.applied does.
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 1u);
    EXPECT_EQ(host.applied.size(), 2u);
}

TEST_F(ShellServicesTest, FollowsADisabledProfileToo) {
    ShellServices& services = startShell();
    window->chooseProfileMenuItem(4, CKELTODlg::kDisableEnable);
    mouseSelects(4);
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 4u);
}

TEST_F(ShellServicesTest, LeavesTheWindowAloneUnlessItIsInFrontWithTheMouseOpenAndIdle) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Outlives the loop because a case holds it by reference; it is hidden after each round so
    // that it can't stay in front of the next window.
    QWidget other;
    const Case cases[] = {
        {"hidden", [this] { window->hide(); }},
        {"another window in front",
         [&other] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"no handle open", [this] { window->deviceLink().closeDevice(); }},
        {"the query fails", [this] { mouse.refuseSends(HidError::kGeneralFailure, 1); }},
    };
    for (const Case& c : cases) {
        ShellServices& services = startShell();
        mouseSelects(2);
        // Comes after mouseSelects(), which would open a closed handle again. The mouse is on 2
        // and the window on 0, so a wrongly followed report would show in the index.
        c.arrange();
        services.followMouseProfile();
        EXPECT_EQ(window->session().currentIndex(), 0u) << c.name;
        EXPECT_TRUE(host.applied.empty()) << c.name;
        shell.reset();
        other.hide();
    }
}

TEST_F(ShellServicesTest, HoldsBackWhileApplyRuns) {
    ShellServices& services = startShell();
    mouseSelects(2);
    QSignalSpy finished(window.get(), &CKELTODlg::applyFinished);
    clock.hold();
    // With the clock held, Apply stops at its first sleep. waitForSleeper() returns once it is
    // there, so the call below surely falls in the middle of an Apply.
    window->applyAll();
    clock.waitForSleeper();
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 0u);
    // Apply must be let go before the wait, or it would sleep on and the wait would run out after
    // 5 seconds.
    clock.release();
    ASSERT_TRUE(finished.wait(5000));
}

TEST_F(ShellServicesTest, ShutdownSavesTheMacroLibraryAndEndsTheLoop) {
    ShellServices& services = startShell();
    // Queued so that it runs inside exec(): Qt ignores a request to exit made before the loop is
    // running.
    QTimer::singleShot(0, [&] { services.shutdown(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(std::filesystem::exists(config.path() / "Haldor" / "VARNE QZ" / "Macros" /
                                        "macroList.dat"));
    EXPECT_FALSE(window->isVisible());
}

// Each stop signal while the process is held or taken, ending the loop the way the shell
// does; the loop is given up with exit code 1 when the signal did not end it.
int loopAfter(const std::function<void()>& start) {
    // The timer's context object: it dies when this function returns and takes an unfired timer
    // with it, which could otherwise end a later test's loop with code 1.
    QObject giveUp;
    QTimer::singleShot(5000, &giveUp, [] { QApplication::exit(1); });
    start();
    return QApplication::exec();
}

TEST_F(ShellServicesTest, AStopSignalEndsTheProgramProperlyWhenItComesBeforeTheShell) {
    struct Case {
        const char* name;
        // What happens between the signal and the shell.
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"held back until the stop signals are taken", [] {}},
        {"taken by the event loop before the shell",
         [this] { ASSERT_TRUE(QTest::qWaitFor([this] { return stopSignals->hasArrived(); })); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path library =
            config.path() / "Haldor" / "VARNE QZ" / "Macros" / "macroList.dat";
        // Removed for each case, so that a file left by the round before can't pass for this
        // round's save.
        std::filesystem::remove(library);
        StopSignals::hold();
        // Held: without the hold the default action would end the test process here.
        ASSERT_EQ(::raise(SIGTERM), 0);
        // Made here, after the signal was raised, and kept by startShell(), so the shell meets a
        // signal older than itself.
        stopSignals = std::make_unique<StopSignals>();
        c.meanwhile();
        EXPECT_EQ(loopAfter([this] { startShell(); }), 0);
        EXPECT_TRUE(std::filesystem::exists(library));
        // The shell goes before the stop signals it was given, and clearing both lets the next
        // case begin with the hold again.
        shell.reset();
        stopSignals.reset();
    }
}

TEST_F(ShellServicesTest, AStopSignalEndsTheProgramWhileAMessageBoxIsOpen) {
    startShell();
    bool boxWasOpen = false;
    EXPECT_EQ(loopAfter([&] {
                  // The box is opened from within the outer loop, so the signal has two nested
                  // loops to end before exec() can return 0.
                  QTimer::singleShot(0, [&] {
                      // Comes in the box's own loop.
                      QTimer::singleShot(0, [&] {
                          boxWasOpen = QApplication::activeModalWidget() != nullptr;
                          ::raise(SIGTERM);
                      });
                      // Doesn't return until the box closes, which is why the timer that raises
                      // the signal is queued first.
                      MessageBoxes(window.get()).showMessage(u"VARNE QZ mouse not found");
                  });
              }),
              0);
    // Without this check the test would also pass if the signal had come with no box open.
    EXPECT_TRUE(boxWasOpen);
    EXPECT_TRUE(std::filesystem::exists(config.path() / "Haldor" / "VARNE QZ" / "Macros" /
                                        "macroList.dat"));
}

TEST_F(ShellServicesTest, TheTrayIconShowsTheWindow) {
    startShell();
    EXPECT_TRUE(tray.shown);
    struct Case {
        const char* name;
        void (TrayIcon::*signal)();
    };
    for (const Case& c : {Case{"a double click", &TrayIcon::doubleClicked},
                          Case{"a click", &TrayIcon::triggered}}) {
        window->hide();
        // The inner parentheses are needed because a call binds tighter than .* does; emit itself
        // expands to nothing.
        emit(tray.*c.signal)();
        EXPECT_TRUE(window->isVisible()) << c.name;
    }
}

TEST_F(ShellServicesTest, TheTrayMenuIsMadeOnceAndOpensWithItsBottomRightAtTheCursor) {
    ShellServices& services = startShell();
    services.trayMenu().popUp(QPoint(500, 400));
    CVexMenu* menu = services.trayMenu().menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // QRect's bottomRight() is the last pixel inside, one short of the edge. A menu 105 wide
    // opened at x 500 starts at 395 and ends at 499, so adding 1 gives the cursor's 500.
    EXPECT_EQ(menu->geometry().bottomRight() + QPoint(1, 1), QPoint(500, 400));
    // 105 pixels, or wider where "Config Mouse" would reach the border in the program's font.
    EXPECT_GE(menu->width(), 105);
    ASSERT_EQ(menu->items().size(), 2u);
    EXPECT_EQ(menu->items()[0].text, u"Config Mouse");
    EXPECT_EQ(menu->items()[1].text, u"Exit");
    menu->HideChain();
    services.trayMenu().popUp(QPoint(300, 200));
    EXPECT_EQ(services.trayMenu().menu(), menu);
    EXPECT_EQ(menu->geometry().bottomRight() + QPoint(1, 1), QPoint(300, 200));
}

TEST_F(ShellServicesTest, TrayMenuItemsShowTheWindowAndEndTheProgram) {
    ShellServices& services = startShell();
    window->hide();
    const auto chooseItem = [&](std::size_t index) {
        services.trayMenu().popUp(QPoint(500, 400));
        CVexMenu& menu = *services.trayMenu().menu();
        // Item rectangles are in the menu's own coordinates, as mouseClick() expects, so the
        // menu's place on the screen doesn't matter.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, toQRect(menu.items()[index].rect).center());
    };
    chooseItem(0);
    EXPECT_TRUE(window->isVisible());

    QTimer::singleShot(0, [&] { chooseItem(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(tray.shown);
    EXPECT_TRUE(std::filesystem::exists(config.path() / "Haldor" / "VARNE QZ" / "Macros" /
                                        "macroList.dat"));
}

TEST_F(ShellServicesTest, WithoutATrayOkAndCancelMinimiseTheWindow) {
    // Set before the shell is made, so that it finds no tray from the start.
    tray.available = false;
    startShell();
    click(main_window::kCancel);
    // Qt counts a minimised window as visible, so this tells minimising from hiding, which would
    // leave no way back without a tray icon.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    window->showToFront();
    EXPECT_FALSE(window->isMinimized());
}

}  // namespace
}  // namespace varneqz::test
