// The services around the main window: following the mouse's active profile, the way out.
#include "app/shell_services.h"

#include <unistd.h>

#include "device/device_commands.h"
#include "platform/single_instance.h"
#include "tests/app/main_window_fixture.h"

namespace varneqz::test {
namespace {

class ShellServicesTest : public MainWindowTest {
protected:
    ShellServices& startShell() {
        start();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        shell = std::make_unique<ShellServices>(*window, instance);
        return *shell;
    }
    // The mouse's own profile button: the mouse makes `slot` its active profile.
    void mouseSelects(std::uint8_t slot) {
        ASSERT_TRUE(window->deviceLink().isOpen() || window->deviceLink().open_device());
        ASSERT_EQ(select_profile(window->deviceLink(), slot), DeviceStatus::kSuccess);
    }

    SingleInstance instance{QStringLiteral("varneqz-shell-test-%1").arg(::getpid())};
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
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 1u);
    EXPECT_EQ(host.applied.size(), 1u);

    // The first report counts even when it names the current profile.
    mouseSelects(1);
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
        {"the query fails", [this] { mouse.refuseSends(HidError::kDeviceNotConnected, 1); }},
    };
    for (const Case& c : cases) {
        ShellServices& services = startShell();
        mouseSelects(2);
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
    window->applyAll();
    clock.waitForSleeper();
    services.followMouseProfile();
    EXPECT_EQ(window->session().currentIndex(), 0u);
    clock.release();
    ASSERT_TRUE(finished.wait(5000));
}

TEST_F(ShellServicesTest, ShutdownSavesTheMacroLibraryAndEndsTheLoop) {
    ShellServices& services = startShell();
    QTimer::singleShot(0, [&] { services.shutdown(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(std::filesystem::exists(config.path() / "Haldor" / "VARNE QZ" / "Macros" /
                                        "macroList.dat"));
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace varneqz::test
