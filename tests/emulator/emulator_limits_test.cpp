// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/packet_socket.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// The processor time a process has used so far (user and system).
milliseconds cpuTime(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': state is field 3,
    // utime 14 and stime 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stol(field);
        }
    }
    return milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

// varneqz-emu allowed 64 descriptors, with more idle clients than it can take: it waits for a
// free descriptor instead of spinning on the connections it cannot take, a command line asking
// it meanwhile gets an error within seconds, and once the idle clients go it serves again.
TEST(EmulatorLimits, OutOfDescriptorsItWaitsAndClientsGiveUpInSeconds) {
    TempFolder runtime;
    TempFolder scratch;
    ::chmod(runtime.path().c_str(), 0700);
    EmulatorProcess emu(VARNEQZ_PRLIMIT, runtime.path(), {"--nofile=64", VARNEQZ_EMU});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime.path() / "emu.log");

    const auto socket = runtime.path() / "varneqz" / "virtual" / "3E5A-2C41-FF01-0002.sock";
    std::vector<PacketSocket> idle;
    for (int i = 0; i < 66; ++i) {
        std::string error;
        if (auto client = PacketSocket::Connect(socket, error)) {
            idle.push_back(std::move(*client));
        }
    }
    std::this_thread::sleep_for(milliseconds(300));
    const milliseconds before = cpuTime(emu.pid());
    std::this_thread::sleep_for(seconds(1));
    EXPECT_LT(cpuTime(emu.pid()) - before, milliseconds(300));

    const std::string cli =
        "XDG_RUNTIME_DIR='" + runtime.path().string() + "' " + VARNEQZ_CLI + " info";
    const auto start = steady_clock::now();
    ProgramResult result = runProgram(cli, scratch.path());
    EXPECT_LT(steady_clock::now() - start, seconds(15));
    EXPECT_NE(result.exitCode, 0) << result.out;
    EXPECT_NE(result.err.find("No VARNE QZ found"), std::string::npos) << result.err;

    idle.clear();
    result = runProgram(cli, scratch.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Firmware version: 1.22\nActive profile: 1\n");
}

}  // namespace
}  // namespace varneqz
