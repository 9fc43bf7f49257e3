// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace varneqz::cli {

// While armed, SIGINT and SIGTERM no longer end the program: the first one says `notice`, a
// second says `warning` and ends the program at once with 128 + its number. Disarmed, both
// have their usual effect again. The handler only writes the signal's number into a pipe; a
// watching thread does the rest, and the arming thread keeps both signals blocked so that they
// never break off its device reads. One per program.
class InterruptDeferral {
public:
    InterruptDeferral(std::function<void(const std::string&)> say, std::string notice,
                      std::string warning);
    ~InterruptDeferral() { disarm(); }
    InterruptDeferral(const InterruptDeferral&) = delete;
    InterruptDeferral& operator=(const InterruptDeferral&) = delete;

    void arm();
    void disarm();
    bool armed() const { return watcher_.joinable(); }

private:
    void watch();

    std::function<void(const std::string&)> say_;
    std::string notice_;
    std::string warning_;
    int pipe_[2] = {-1, -1};
    struct sigaction previousInterrupt_ = {};
    struct sigaction previousTerminate_ = {};
    std::thread watcher_;
};

}  // namespace varneqz::cli
