// SPDX-License-Identifier: GPL-2.0-or-later
// The key-assignment pop-up on X11 (an Xvfb of the test's own): it holds the keyboard while
// it is open, so keys the desktop keeps for itself reach it, and gives it back when it closes.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "pages/assign_key_popup.h"
#include "skin/vex_combo_button.h"
#include "tests/pages/fake_page_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz::test {
namespace {

std::string displayName;

// Whether another program could take the keyboard now; it lets go again at once.
bool anotherClientCanGrab() {
    xcb_connection_t* other = xcb_connect(displayName.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
        xcb_grab_keyboard_reply(other,
                                xcb_grab_keyboard(other, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    xcb_ungrab_keyboard(other, XCB_CURRENT_TIME);
    xcb_disconnect(other);
    return grabbed;
}

// Runs the event loop until `done` holds, for at most two seconds.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 2000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST(AssignKeyPopupOnX11, HoldsTheKeyboardWhileOpen) {
    FakePageHost host;
    CVexComboButton target;
    AssignKeyPopup popup(FakePageHost::pictures(), target, host.messages());
    ASSERT_TRUE(anotherClientCanGrab());
    popup.show();
    popup.activateWindow();
    EXPECT_TRUE(waitFor([] { return !anotherClientCanGrab(); }));
    popup.close();
    EXPECT_TRUE(waitFor(anotherClientCanGrab));
}

}  // namespace
}  // namespace varneqz::test

int main(int argc, char** argv) {
    varneqz::TempFolder logs;
    varneqz::VirtualDisplay display(logs.path());
    if (!display.started()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    varneqz::test::displayName = display.name();
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
