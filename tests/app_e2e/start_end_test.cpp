// SPDX-License-Identifier: GPL-2.0-or-later
// Starting and ending as the desktop expects: without a display, hidden in the tray at login,
// and a stop signal while a message box of the start is open.
#include <csignal>

#include "tests/app_e2e/program_fixture.h"

namespace varneqz {
namespace {

class StartEndToEnd : public ProgramEndToEnd {
protected:
    std::unique_ptr<SpawnedProcess> startHidden(const std::string& name) {
        return std::make_unique<SpawnedProcess>(
            std::vector<std::string>{VARNEQZ_PROGRAM, "--hidden"}, environment(), log(name));
    }
    // The program's visible windows, whatever they are named: its tray icon, a message box.
    std::string anyVisibleWindow(const std::string& program) {
        return onDisplay("xdotool search --onlyvisible --classname '^" + program + "$'").out;
    }
    // A window's WM_NAME as xprop prints it: the title that desktops and tools without the
    // newer _NET_WM_NAME show.
    std::string wmName(const std::string& window) {
        return onDisplay("xprop -id " + window + " WM_NAME").out;
    }
    static std::string wmNameOf(const std::string& title) {
        return "WM_NAME(STRING) = \"" + title + "\"\n";
    }
    // The main window, mapped or not.
    std::string mainWindow() {
        return onDisplay("xdotool search --name '^VARNE QZ Software$'").out;
    }
};

// A display number nothing serves.
std::string unservedDisplay() {
    for (int number = 90;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

TEST_F(StartEndToEnd, WithoutADisplayBothProgramsSayOneLineAndExitWithOne) {
    struct Program {
        const char* path;
        const char* name;
    };
    struct Display {
        const char* how;
        std::string variables;
        std::string line;
    };
    const Display displays[] = {
        {"none set", "", "no display: set DISPLAY or WAYLAND_DISPLAY to a running desktop session"},
        {"refused", "DISPLAY=" + unservedDisplay(),
         "no display: the desktop session at DISPLAY=" + unservedDisplay() +
             " refused the connection or is not running"},
    };
    for (const Program& program :
         {Program{VARNEQZ_PROGRAM, "varneqz"}, Program{VARNEQZ_UPDATER, "varne40-updater"}}) {
        for (const Display& display : displays) {
            SCOPED_TRACE(std::string(program.name) + ", display " + display.how);
            const ProgramResult result = runProgram(
                "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR='" +
                    runtime_.path().string() + "' XDG_CONFIG_HOME='" + config().string() + "' " +
                    display.variables + " " + program.path,
                files_.path());
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, std::string(program.name) + ": " + display.line + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

TEST_F(StartEndToEnd, AHiddenStartShowsOnlyTheTrayIconWhichBringsTheWindowBack) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startTray()) << readWholeFile(files_.path() / "trayer.log");
    auto program = startHidden("program");
    // The tray icon is the program's only visible window; it comes after the main window is
    // made, which a start that showed it would have shown by then.
    const std::string icon = firstWindow([&] { return anyVisibleWindow("varneqz"); });
    ASSERT_FALSE(icon.empty()) << readWholeFile(log("program"));
    EXPECT_FALSE(waitForWindows(1, 1s));
    EXPECT_EQ(anyVisibleWindow("varneqz"), icon + "\n");
    EXPECT_FALSE(program->waitForExit(0ms).has_value());
    shoot("tray", trayWindow_);

    const std::map<std::string, int> place =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + icon).out);
    clickAt(icon, {place.at("WIDTH") / 2, place.at("HEIGHT") / 2});
    EXPECT_TRUE(waitForWindows(1));
    EXPECT_EQ(program->stop(), 0);
}

TEST_F(StartEndToEnd, AHiddenStartWhileACopyRunsEndsAndLeavesItsWindowPutAway) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startTray()) << readWholeFile(files_.path() / "trayer.log");
    auto first = startHidden("first");
    ASSERT_FALSE(firstWindow([&] { return anyVisibleWindow("varneqz"); }).empty())
        << readWholeFile(log("first"));
    auto second = startHidden("second");
    EXPECT_EQ(second->waitForExit(5s), 0);
    EXPECT_FALSE(waitForWindows(1, 1s));
    EXPECT_FALSE(first->waitForExit(0ms).has_value());
}

TEST_F(StartEndToEnd, AHiddenStartWithoutATrayShowsTheWindowMinimised) {
    ASSERT_TRUE(display_.started());
    auto program = startHidden("program");
    const std::string window = firstWindow([&] { return mainWindow(); });
    ASSERT_FALSE(window.empty()) << readWholeFile(log("program"));
    EXPECT_TRUE(waitUntil([&] {
        return onDisplay("xprop -id " + window + " _NET_WM_STATE")
                   .out.find("_NET_WM_STATE_HIDDEN") != std::string::npos;
    }));
    EXPECT_EQ(program->stop(), 0);
}

TEST_F(StartEndToEnd, AMessageBoxIsTitledAndAStopSignalEndsTheProgramWhileItIsOpen) {
    ASSERT_TRUE(display_.started());
    auto program = startProgramWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(log("program"));
    std::filesystem::remove(macroFolder() / "macroList.dat");
    // Without a mouse Apply says "VARNE QZ mouse not found".
    const std::string box = popupOpenedBy([&] { clickMain(main_window::kApply); });
    ASSERT_FALSE(box.empty()) << readWholeFile(log("program"));
    EXPECT_EQ(wmName(box), wmNameOf("VARNE QZ"));
    EXPECT_EQ(program->stop(), 0);
    EXPECT_TRUE(std::filesystem::exists(macroFolder() / "macroList.dat"));
}

TEST_F(StartEndToEnd, AStopSignalEndsAProgramWhileItsSkinFailureBoxIsOpen) {
    ASSERT_TRUE(display_.started());
    struct Program {
        const char* path;
        const char* name;
        const char* title;
        // How the program ends at a stop signal at any other time: varneqz saves and exits
        // with 0, the updater takes the signal's default action.
        int exitCode;
    };
    const Program programs[] = {
        {VARNEQZ_PROGRAM, "varneqz", "VARNE QZ", 0},
        {VARNEQZ_UPDATER, "varne40-updater", "VARNE40 Updater", -1},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        // A copy with no skins beside it fails to load its pictures.
        const std::filesystem::path lone = files_.path() / "lone" / program.name;
        std::filesystem::create_directories(lone.parent_path());
        std::filesystem::copy_file(program.path, lone,
                                   std::filesystem::copy_options::overwrite_existing);
        SpawnedProcess started({lone.string()}, environment(), log(program.name));
        const std::string box = firstWindow([&] { return anyVisibleWindow(program.name); });
        ASSERT_FALSE(box.empty()) << readWholeFile(log(program.name));
        EXPECT_EQ(wmName(box), wmNameOf(program.title));
        shoot("box", box);
        ASSERT_EQ(::kill(started.pid(), SIGTERM), 0);
        EXPECT_EQ(started.waitForExit(10s), program.exitCode) << readWholeFile(log(program.name));
    }
}

}  // namespace
}  // namespace varneqz
