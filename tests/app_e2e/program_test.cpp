// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz as a user runs it: starting twice, ending, the tray menu and the mouse coming and
// going.
#include "tests/app_e2e/program_fixture.h"

namespace varneqz {
namespace {

TEST_F(ProgramEndToEnd, ASecondStartShowsTheFirstWindowAndEndsAtOnce) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startTray()) << readWholeFile(files_.path() / "trayer.log");
    const auto mouse = startMouse();
    ASSERT_TRUE(mouse);
    auto first = startProgramWindow("first");
    ASSERT_FALSE(window_.empty()) << readWholeFile(log("first"));

    // OK applies and hides the window; the program stays.
    clickMain(main_window::kOk);
    ASSERT_TRUE(waitForWindows(0));
    EXPECT_TRUE(waitUntil([&] { return profileImage(4).size() == 2048; }));
    EXPECT_FALSE(first->waitForExit(0ms).has_value());

    const auto started = SteadyTime::now();
    auto second = startProgram("second");
    EXPECT_EQ(second->waitForExit(5s), 0);
    const auto took = SteadyTime::now() - started;
    EXPECT_LT(took, 1s);
    EXPECT_TRUE(waitForWindows(1));
    EXPECT_FALSE(first->waitForExit(0ms).has_value());
}

TEST_F(ProgramEndToEnd, TwoQuickStartsLeaveOneProgram) {
    ASSERT_TRUE(display_.started());
    auto one = startProgram("one");
    auto two = startProgram("two");
    ASSERT_TRUE(waitForWindows(1));
    const std::optional<int> oneEnded = one->waitForExit(2s);
    const std::optional<int> twoEnded = two->waitForExit(oneEnded ? 2s : 0ms);
    ASSERT_NE(oneEnded.has_value(), twoEnded.has_value());
    EXPECT_EQ(oneEnded.value_or(twoEnded.value_or(-1)), 0);
    EXPECT_EQ(visibleWindows().size(), 1u);
}

TEST_F(ProgramEndToEnd, StopSignalSavesTheMacroLibraryAndExitsNormally) {
    ASSERT_TRUE(display_.started());
    auto program = startProgram("program");
    ASSERT_TRUE(waitForWindows(1));
    EXPECT_EQ(program->stop(), 0);
    EXPECT_TRUE(std::filesystem::exists(macroFolder() / "macroList.dat"));
}

TEST_F(ProgramEndToEnd, TheTrayMenuOpensAtThePointerAndExitEndsTheProgram) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startTray()) << readWholeFile(files_.path() / "trayer.log");
    auto program = startProgram("program");
    ASSERT_TRUE(waitForWindows(1));
    // The program's icon is the only one in the tray; give the tray time to take it in.
    std::this_thread::sleep_for(1s);
    std::map<std::string, int> trayPlace =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + trayWindow_).out);
    const int pointerX = trayPlace["X"] + trayPlace["WIDTH"] / 2;
    const int pointerY = trayPlace["Y"] + trayPlace["HEIGHT"] / 2;
    onDisplay("xdotool mousemove " + std::to_string(pointerX) + " " + std::to_string(pointerY) +
              " click 3");
    const std::string menu = firstWindow([this] { return openMenu(); }, 5s);
    ASSERT_FALSE(menu.empty()) << readWholeFile(files_.path() / "program.log");
    std::map<std::string, int> placed =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + menu).out);
    EXPECT_EQ(placed["X"] + placed["WIDTH"], pointerX);
    EXPECT_EQ(placed["Y"] + placed["HEIGHT"], pointerY);
    // 105 pixels, or wider where "Config Mouse" would reach the border in the program's font.
    EXPECT_GE(placed["WIDTH"], 105);

    const std::filesystem::path library = macroFolder() / "macroList.dat";
    std::filesystem::remove(library);
    // "Exit" is the lower of the menu's two items.
    clickMenuItem(menu, 2, 2);
    EXPECT_EQ(program->waitForExit(5s), 0);
    EXPECT_TRUE(std::filesystem::exists(library));
}

TEST_F(ProgramEndToEnd, TheSupportPageFollowsTheMouseBeingPluggedInAndOut) {
    ASSERT_TRUE(display_.started());
    auto emu = startMouse();
    ASSERT_TRUE(emu);
    auto program = startProgramWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(log("program"));
    clickMain(main_window::kSupportTab);
    // The firmware version's label, where the support page puts it in the window.
    const Rect label = SupportLayout().find(support_page::kFirmwareVersion)->rect;
    const auto labelShot = [&] {
        return shoot("support").copy(kPageRect.x + label.x, kPageRect.y + label.y, label.width,
                                     label.height);
    };
    // Waits until the label shows something other than `before`; what it shows then.
    const auto labelChangedFrom = [&](const QImage& before) {
        const auto end = SteadyTime::now() + 10s;
        QImage now = labelShot();
        while (now == before && SteadyTime::now() < end) {
            std::this_thread::sleep_for(200ms);
            now = labelShot();
        }
        return now;
    };
    std::this_thread::sleep_for(1s);
    const QImage version122 = labelShot();

    EXPECT_EQ(emu->stop(), 0);
    const QImage unplugged = labelChangedFrom(version122);
    EXPECT_NE(unplugged, version122);

    // Apply without the mouse says so in a message box; the files are still written.
    std::string message;
    ASSERT_TRUE(clickUntil([&] { clickMain(main_window::kApply); },
                           [&] { return !(message = popup(0ms)).empty(); }));
    EXPECT_EQ(titleOf(message), "VARNE QZ");
    shoot("not-found", message);
    EXPECT_TRUE(std::filesystem::exists(profileFile(1)));
    ASSERT_TRUE(closeMessage(message));

    emu = startMouse({"--firmware-version", "105"});
    ASSERT_TRUE(emu);
    const QImage version105 = labelChangedFrom(unplugged);
    EXPECT_NE(version105, unplugged);
    EXPECT_NE(version105, version122);
    EXPECT_EQ(program->stop(), 0);
}

}  // namespace
}  // namespace varneqz
