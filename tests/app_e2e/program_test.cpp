// varneqz as a user runs it: the real program on an X display of its own, against varneqz-emu
// through its sockets, watched with xdotool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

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
};

TEST_F(ProgramEndToEnd, ASecondStartShowsTheFirstWindowAndEndsAtOnce) {
    ASSERT_TRUE(display_.started());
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

}  // namespace
}  // namespace varneqz
