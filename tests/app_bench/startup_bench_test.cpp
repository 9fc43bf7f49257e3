// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz and varne40-updater as a user starts them, on an X display of their own against
// varneqz-emu: the time from a start to the first mapped window, measured against a bare Qt
// window of 60 widgets in the same run; the memory 2 s after the window maps and the
// processor time taken in the 10 s after that, while nobody touches it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "tests/device_e2e/emulator_process.h"
#include "tests/support/spawned_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/updater_program_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRuns = 11;
constexpr std::size_t kUpdaterImageSize = 40 * 1024 - 100;
constexpr std::uint16_t kUpdaterImageVersion = 123;

// Watches the display for top-level windows being mapped.
class MapWatch {
public:
    explicit MapWatch(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatch() { xcb_disconnect(connection_); }

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // Waits for the next top-level window to be mapped; false after `limit`.
    bool waitForMap(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped) {
                    return true;
                }
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, 5);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
};

struct ProcessTimes {
    long rssKb = 0;
    double cpuMs = 0;
};

ProcessTimes readProcess(pid_t pid) {
    ProcessTimes times;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            times.rssKb = std::stol(line.substr(6));
        }
    }
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the command: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            user = std::stoull(field);
        } else if (index == 15) {
            system = std::stoull(field);
        }
    }
    times.cpuMs =
        static_cast<double>(user + system) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return times;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class StartupBenchmark : public testing::Test {
protected:
    StartupBenchmark() : display_(files_.path()) {
        ::chmod(runtime_.path().c_str(), 0700);
        std::filesystem::create_directories(files_.path() / "config");
    }

    std::map<std::string, std::string> environment() const {
        return {{"DISPLAY", display_.name()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"XDG_RUNTIME_DIR", runtime_.path().string()},
                {"XDG_CONFIG_HOME", (files_.path() / "config").string()}};
    }

    // Milliseconds from the start of `program` to its first mapped window; the process is
    // left running in `process`.
    double timeToWindow(const std::string& program, std::unique_ptr<SpawnedProcess>& process) {
        MapWatch watch(display_.name());
        EXPECT_TRUE(watch.connected());
        const auto start = Clock::now();
        process = std::make_unique<SpawnedProcess>(std::vector<std::string>{program}, environment(),
                                                   files_.path() / "program.log");
        EXPECT_TRUE(watch.waitForMap(30s)) << program;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    struct IdleFigures {
        double rssMb = 0;
        double cpuMs = 0;
    };

    // Memory 2 s after the program's window maps, and its processor time in the 10 s after.
    IdleFigures settle(const std::string& program) {
        std::unique_ptr<SpawnedProcess> process;
        timeToWindow(program, process);
        std::this_thread::sleep_for(2s);
        const ProcessTimes settled = readProcess(process->pid());
        std::this_thread::sleep_for(10s);
        const ProcessTimes idle = readProcess(process->pid());
        process->stop();
        return {static_cast<double>(settled.rssKb) / 1024.0, idle.cpuMs - settled.cpuMs};
    }

    TempFolder files_;
    TempFolder runtime_;
    VirtualDisplay display_;
};

TEST_F(StartupBenchmark, WindowTimeMemoryAndIdleProcessorAgainstABareQtWindow) {
    ASSERT_TRUE(display_.started());
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(), {});
    ASSERT_TRUE(emu.waitUntilServing());
    // The updater beside an image newer than the virtual mouse's firmware: it offers the
    // update on its first screen.
    TempFolder updaterFolder;
    test::prepareUpdaterFolder(updaterFolder.path(), VARNEQZ_UPDATER, VARNEQZ_UPDATER_SKINS,
                               kUpdaterImageSize, kUpdaterImageVersion);
    const std::string updater = (updaterFolder.path() / "varne40-updater").string();

    std::vector<double> bare;
    std::vector<double> program;
    std::vector<double> updaterStart;
    std::unique_ptr<SpawnedProcess> process;
    for (int run = 0; run < kRuns; ++run) {
        bare.push_back(timeToWindow(VARNEQZ_BARE_WINDOW, process));
        process->stop();
        program.push_back(timeToWindow(VARNEQZ_PROGRAM, process));
        process->stop();
        updaterStart.push_back(timeToWindow(updater, process));
        process->stop();
    }
    const IdleFigures programIdle = settle(VARNEQZ_PROGRAM);
    const IdleFigures updaterIdle = settle(updater);

    const double bareMs = median(bare);
    std::printf("bare Qt window of 60 widgets: %.0f ms to its window (median of %d)\n", bareMs,
                kRuns);
    for (const auto& [name, startMs, idle] :
         {std::tuple{"varneqz", median(program), programIdle},
          std::tuple{"varne40-updater", median(updaterStart), updaterIdle}}) {
        std::printf(
            "%s: start to first window %.0f ms, ratio %.2f to the bare window (goal 1.2); "
            "memory 2 s after the window %.1f MB (goal 40); processor time in the 10 s after, "
            "untouched, %.0f ms (goal 50)\n",
            name, startMs, startMs / bareMs, idle.rssMb, idle.cpuMs);
        EXPECT_GT(idle.rssMb, 0) << name;
    }
}

}  // namespace
}  // namespace varneqz
