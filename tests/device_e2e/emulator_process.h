// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/packet_socket.h"
#include "tests/support/spawned_process.h"

namespace varneqz {

// varneqz-emu running as its own process with XDG_RUNTIME_DIR set to `runtime`, so runs of
// different tests never meet. Its output goes to runtime/emu.log.
class EmulatorProcess {
public:
    EmulatorProcess(const std::filesystem::path& program, const std::filesystem::path& runtime,
                    const std::vector<std::string>& arguments)
        : runtime_(runtime),
          process_(commandLine(program, arguments), {{"XDG_RUNTIME_DIR", runtime.string()}},
                   runtime / "emu.log") {}

    // True once the vendor collection's socket takes connections.
    bool waitUntilServing(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto socket = runtime_ / "varneqz" / "virtual" / "3E5A-2C41-FF01-0002.sock";
        const auto end = std::chrono::steady_clock::now() + limit;
        while (process_.running() && std::chrono::steady_clock::now() < end) {
            std::string error;
            if (PacketSocket::Connect(socket, error)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Sends SIGTERM and returns the exit code, or -1 when it did not exit normally.
    int stop() { return process_.stop(); }
    pid_t pid() const { return process_.pid(); }
    // The mouse's own profile button.
    void pressProfileButton() { ::kill(process_.pid(), SIGUSR1); }

private:
    static std::vector<std::string> commandLine(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    }

    std::filesystem::path runtime_;
    SpawnedProcess process_;
};

}  // namespace varneqz
