#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/packet_socket.h"

extern char** environ;

namespace varneqz {

// varneqz-emu running as its own process with XDG_RUNTIME_DIR set to `runtime`, so runs of
// different tests never meet. Its output goes to runtime/emu.log.
class EmulatorProcess {
public:
    EmulatorProcess(const std::filesystem::path& program, const std::filesystem::path& runtime,
                    const std::vector<std::string>& arguments)
        : runtime_(runtime) {
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtime.string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "XDG_RUNTIME_DIR=", 16) != 0) {
                environment.emplace_back(*variable);
            }
        }
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (runtime / "emu.log").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                        pointers(environment).data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~EmulatorProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // True once the vendor collection's socket takes connections.
    bool waitUntilServing(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto socket = runtime_ / "varneqz" / "virtual" / "3E5A-2C41-FF01-0002.sock";
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            std::string error;
            if (PacketSocket::Connect(socket, error)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Sends SIGTERM and returns the exit code, or -1 when it did not exit normally.
    int stop() {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) {
            result.push_back(s.data());
        }
        result.push_back(nullptr);
        return result;
    }

    std::filesystem::path runtime_;
    pid_t pid_ = -1;
};

}  // namespace varneqz
