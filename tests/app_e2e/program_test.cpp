// varneqz as a user runs it: the real program on an X display of its own, against varneqz-emu
// through its sockets, watched with xdotool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

// The window a search finds first; empty when none shows within `limit`.
std::string firstWindow(const std::function<std::string()>& search,
                        std::chrono::seconds limit = 20s) {
    const auto end = SteadyTime::now() + limit;
    while (SteadyTime::now() < end) {
        const std::string found = search();
        if (!found.empty()) {
            return found.substr(0, found.find('\n'));
        }
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// x, y, width and height of a window, from xdotool's shell output.
std::map<std::string, int> geometryOf(const std::string& shellOutput) {
    std::map<std::string, int> values;
    std::istringstream lines(shellOutput);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
    }
    return values;
}

class ProgramEndToEnd : public testing::Test {
protected:
    ProgramEndToEnd() : display_(files_.path()) {
        ::chmod(runtime_.path().c_str(), 0700);
        std::filesystem::create_directories(config());
    }

    std::filesystem::path config() const { return files_.path() / "config"; }

    std::map<std::string, std::string> environment() const {
        return {{"DISPLAY", display_.name()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"XDG_RUNTIME_DIR", runtime_.path().string()},
                {"XDG_CONFIG_HOME", config().string()}};
    }

    std::unique_ptr<SpawnedProcess> startProgram(const std::string& name) {
        return std::make_unique<SpawnedProcess>(std::vector<std::string>{VARNEQZ_PROGRAM},
                                                environment(), files_.path() / (name + ".log"));
    }

    // An XEmbed tray on the display, so that OK and Cancel hide the window (without a tray
    // they minimise it); false when it does not show.
    bool startTray() {
        tray_ = std::make_unique<SpawnedProcess>(
            std::vector<std::string>{"/usr/bin/trayer", "--edge", "bottom", "--align", "right",
                                     "--widthtype", "request", "--height", "32"},
            environment(), files_.path() / "trayer.log");
        trayWindow_ = firstWindow(
            [this] { return onDisplay("xdotool search --onlyvisible --class trayer").out; });
        return !trayWindow_.empty();
    }

    ProgramResult onDisplay(const std::string& command) {
        return runProgram("DISPLAY=" + display_.name() + " " + command, files_.path());
    }

    // The ids of the program's visible windows.
    std::vector<std::string> visibleWindows() {
        std::istringstream lines(
            onDisplay("xdotool search --onlyvisible --name '^VARNE QZ Software$'").out);
        std::vector<std::string> ids;
        for (std::string id; std::getline(lines, id);) {
            ids.push_back(id);
        }
        return ids;
    }

    bool waitForWindows(std::size_t count, std::chrono::seconds limit = 20s) {
        const auto end = SteadyTime::now() + limit;
        while (SteadyTime::now() < end) {
            if (visibleWindows().size() == count) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    TempFolder files_;
    TempFolder runtime_;
    VirtualDisplay display_;
    std::unique_ptr<SpawnedProcess> tray_;
    std::string trayWindow_;
};

TEST_F(ProgramEndToEnd, ASecondStartShowsTheFirstWindowAndEndsAtOnce) {
    ASSERT_TRUE(display_.started());
    ASSERT_TRUE(startTray()) << readWholeFile(files_.path() / "trayer.log");
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), {});
    ASSERT_TRUE(emu.waitUntilServing());
    auto first = startProgram("first");
    ASSERT_TRUE(waitForWindows(1));
    const std::string window = visibleWindows()[0];

    // Cancel hides the window; the program stays.
    onDisplay("xdotool mousemove --window " + window + " 705 575 click 1");
    ASSERT_TRUE(waitForWindows(0));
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
    EXPECT_TRUE(
        std::filesystem::exists(config() / "Haldor" / "VARNE QZ" / "Macros" / "macroList.dat"));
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
    const std::string menu = firstWindow(
        [this] { return onDisplay("xdotool search --onlyvisible --name '^menu$'").out; }, 5s);
    ASSERT_FALSE(menu.empty()) << readWholeFile(files_.path() / "program.log");
    std::map<std::string, int> placed =
        geometryOf(onDisplay("xdotool getwindowgeometry --shell " + menu).out);
    EXPECT_EQ(placed["X"] + placed["WIDTH"], pointerX);
    EXPECT_EQ(placed["Y"] + placed["HEIGHT"], pointerY);
    EXPECT_EQ(placed["WIDTH"], 105);

    // Two items under a 4-pixel margin: "Exit" is the lower one.
    const std::filesystem::path library =
        config() / "Haldor" / "VARNE QZ" / "Macros" / "macroList.dat";
    std::filesystem::remove(library);
    const int itemHeight = (placed["HEIGHT"] - 8) / 2;
    onDisplay("xdotool mousemove --window " + menu + " 50 " +
              std::to_string(4 + itemHeight + itemHeight / 2) + " click 1");
    EXPECT_EQ(program->waitForExit(5s), 0);
    EXPECT_TRUE(std::filesystem::exists(library));
}

TEST_F(ProgramEndToEnd, TheSupportPageFollowsTheMouseBeingPluggedInAndOut) {
    ASSERT_TRUE(display_.started());
    auto emu =
        std::make_unique<EmulatorProcess>(VARNEQZ_EMU, runtime_.path(), std::vector<std::string>{});
    ASSERT_TRUE(emu->waitUntilServing());
    auto program = startProgram("program");
    ASSERT_TRUE(waitForWindows(1));
    const std::string window = visibleWindows()[0];
    onDisplay("xdotool mousemove --window " + window + " 703 167 click 1");
    // The firmware version's label, where the support page puts it in the window.
    const Rect label = SupportLayout().find(support_page::kFirmwareVersion)->rect;
    const auto labelShot = [&] {
        const std::filesystem::path file = files_.path() / "label.png";
        onDisplay("import -window " + window + " '" + file.string() + "'");
        return QImage(QString::fromStdString(file.string()))
            .copy(kPageRect.x + label.x, kPageRect.y + label.y, label.width, label.height);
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

    emu = std::make_unique<EmulatorProcess>(VARNEQZ_EMU, runtime_.path(),
                                            std::vector<std::string>{"--firmware-version", "105"});
    ASSERT_TRUE(emu->waitUntilServing());
    const QImage version105 = labelChangedFrom(unplugged);
    EXPECT_NE(version105, unplugged);
    EXPECT_NE(version105, version122);
    EXPECT_EQ(program->stop(), 0);
}

}  // namespace
}  // namespace varneqz
