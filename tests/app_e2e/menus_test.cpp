// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz's menus as a desktop sees them, under a window manager with a panel at the bottom of
// the screen: pop-up menus outside the window list, wholly inside the screen's free area.
#include <cstdio>

#include "tests/app_e2e/program_fixture.h"

namespace varneqz {
namespace {

constexpr int kPanelHeight = 32;

class MenusEndToEnd : public ProgramEndToEnd {
protected:
    // A window manager and a tray panel along the bottom that keeps its strip free of windows,
    // as a desktop has; false when either does not come up.
    bool startDesktop() {
        windowManager_ = std::make_unique<SpawnedProcess>(
            std::vector<std::string>{"/usr/bin/openbox"}, environment(), log("openbox"));
        if (!waitUntil([&] { return !workArea().empty(); })) {
            return false;
        }
        tray_ = std::make_unique<SpawnedProcess>(
            std::vector<std::string>{"/usr/bin/trayer", "--edge", "bottom", "--align", "right",
                                     "--widthtype", "request", "--height",
                                     std::to_string(kPanelHeight), "--SetDockType", "true",
                                     "--SetPartialStrut", "true"},
            environment(), log("trayer"));
        trayWindow_ = firstWindow(
            [this] { return onDisplay("xdotool search --onlyvisible --class trayer").out; });
        return !trayWindow_.empty() && waitUntil([&] { return workArea().height < 768; });
    }

    // The free area of the screen the window manager announces; empty before it runs.
    Rect workArea() {
        const std::string property = onDisplay("xprop -root _NET_WORKAREA").out;
        Rect area;
        std::sscanf(property.c_str(), "_NET_WORKAREA(CARDINAL) = %d, %d, %d, %d", &area.x, &area.y,
                    &area.width, &area.height);
        return area;
    }

    // The window types a window announces, most wanted first.
    std::string windowTypes(const std::string& window) {
        return onDisplay("xprop -id " + window + " _NET_WM_WINDOW_TYPE").out;
    }

    // Whether the window manager lists the window (task bars and window lists show those).
    bool listed(const std::string& window) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", std::stoul(window));
        return onDisplay("xprop -root _NET_CLIENT_LIST").out.find(id) != std::string::npos;
    }

    // Whether a window is a pop-up menu outside the window list, wholly inside the free area.
    testing::AssertionResult isPopupMenuInside(const std::string& window, const Rect& area) {
        const std::string types = windowTypes(window);
        if (types.find("= _NET_WM_WINDOW_TYPE_POPUP_MENU") == std::string::npos &&
            types.find("= _NET_WM_WINDOW_TYPE_DROPDOWN_MENU") == std::string::npos) {
            return testing::AssertionFailure() << window << " is typed " << types;
        }
        if (listed(window)) {
            return testing::AssertionFailure() << window << " is in the window list";
        }
        std::map<std::string, int> placed =
            geometryOf(onDisplay("xdotool getwindowgeometry --shell " + window).out);
        if (placed["X"] < area.x || placed["Y"] < area.y ||
            placed["X"] + placed["WIDTH"] > area.right() ||
            placed["Y"] + placed["HEIGHT"] > area.bottom()) {
            return testing::AssertionFailure()
                   << window << " at " << placed["X"] << "," << placed["Y"] << " "
                   << placed["WIDTH"] << "x" << placed["HEIGHT"] << " leaves the free area";
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<SpawnedProcess> windowManager_;
};

TEST_F(MenusEndToEnd, TheTrayMenuOverABottomPanelIsWhollyVisibleAndWorksFromTheKeyboard) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startDesktop()) << readWholeFile(log("openbox")) << readWholeFile(log("trayer"));
    const Rect area = workArea();
    EXPECT_EQ(area.bottom(), 768 - kPanelHeight);
    auto program = startProgram("program");
    ASSERT_TRUE(waitForWindows(1));
    // The program's icon is the only one in the tray; give the tray time to take it in.
    std::this_thread::sleep_for(1s);
    std::map<std::string, int> trayPlace =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + trayWindow_).out);
    const int pointerX = trayPlace["X"] + trayPlace["WIDTH"] / 2;
    const int pointerY = trayPlace["Y"] + trayPlace["HEIGHT"] / 2;
    ASSERT_GT(pointerY, area.bottom());
    onDisplay("xdotool mousemove " + std::to_string(pointerX) + " " + std::to_string(pointerY) +
              " click 3");
    const std::string menu = firstWindow([this] { return openMenu(); }, 5s);
    ASSERT_FALSE(menu.empty()) << readWholeFile(log("program"));
    shoot("tray-menu", "root");
    EXPECT_TRUE(isPopupMenuInside(menu, area));
    // Still at the pointer's left, moved up only as far as the panel asks.
    std::map<std::string, int> placed =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + menu).out);
    EXPECT_EQ(placed["X"] + placed["WIDTH"], pointerX);
    EXPECT_EQ(placed["Y"] + placed["HEIGHT"], area.bottom());

    // The menu holds the keyboard while it is up: Up lights its last item, "Exit".
    onDisplay("xdotool key Up Return");
    EXPECT_EQ(program->waitForExit(5s), 0);
}

TEST_F(MenusEndToEnd, TheWindowsMenusAndColourPanelArePopupMenusInsideTheFreeArea) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startDesktop()) << readWholeFile(log("openbox")) << readWholeFile(log("trayer"));
    const Rect area = workArea();
    auto mouse = startMouse();
    ASSERT_TRUE(mouse);
    auto program = startProgramWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(log("program"));

    // The lowest slot's menu, and the sub-menu of its first item.
    std::string menu;
    ASSERT_TRUE(clickUntil([&] { clickControl(MouseSettingsLayout(), mouse_page::kFunction9); },
                           [&] { return !(menu = openMenu()).empty(); }));
    EXPECT_TRUE(isPopupMenuInside(menu, area));
    clickMenuItem(menu, 1, 9);
    std::string subMenu;
    ASSERT_TRUE(waitUntil([&] { return (subMenu = openMenu()) != menu && !subMenu.empty(); }));
    shoot("slot-menu", "root");
    EXPECT_TRUE(isPopupMenuInside(subMenu, area));
    clickMain(main_window::kMouseSettingsTab);
    ASSERT_TRUE(waitUntil([&] { return openMenu().empty(); }));

    // The colour page's wheel picker, which works once the zones are chosen one by one, drops
    // its colour panel down.
    std::string panel;
    const bool panelOpened = clickUntil(
        [&] {
            clickMain(main_window::kColourSettingsTab);
            clickControl(ColourSettingsLayout(), colour_page::kChooseZones);
            clickControl(ColourSettingsLayout(), colour_page::kWheelColourPicker);
        },
        [&] { return !(panel = openMenu()).empty(); });
    shoot("colour-panel", "root");
    ASSERT_TRUE(panelOpened);
    EXPECT_TRUE(isPopupMenuInside(panel, area));
    EXPECT_EQ(program->stop(), 0);
}

}  // namespace
}  // namespace varneqz
