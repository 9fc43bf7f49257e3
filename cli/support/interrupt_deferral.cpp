// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/interrupt_deferral.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace varneqz::cli {

namespace {

// The pipe's writing end for the handler; -1 while nothing is armed.
std::atomic<int> handlerPipe{-1};
// Written by disarm: not a signal number, it ends the watch.
constexpr unsigned char kStopWatch = 0;

extern "C" void onDeferredSignal(int number) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // Nothing to do about a full or closed pipe inside a handler.
    [[maybe_unused]] const ssize_t written = ::write(handlerPipe.load(), &byte, 1);
    errno = savedErrno;
}

sigset_t deferredSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

InterruptDeferral::InterruptDeferral(std::function<void(const std::string&)> say,
                                     std::string notice, std::string warning)
    : say_(std::move(say)), notice_(std::move(notice)), warning_(std::move(warning)) {}

void InterruptDeferral::arm() {
    if (armed() || ::pipe2(pipe_, O_CLOEXEC) != 0) {
        return;
    }
    handlerPipe.store(pipe_[1]);
    struct sigaction action = {};
    action.sa_handler = onDeferredSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInterrupt_);
    ::sigaction(SIGTERM, &action, &previousTerminate_);
    const sigset_t signals = deferredSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    watcher_ = std::thread([this] { watch(); });
}

void InterruptDeferral::disarm() {
    if (!armed()) {
        return;
    }
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    ::sigaction(SIGTERM, &previousTerminate_, nullptr);
    [[maybe_unused]] const ssize_t written = ::write(pipe_[1], &kStopWatch, 1);
    watcher_.join();
    handlerPipe.store(-1);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    pipe_[0] = pipe_[1] = -1;
    // A signal that came after the watcher ended takes its usual effect here.
    const sigset_t signals = deferredSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

void InterruptDeferral::watch() {
    // The one thread both signals reach.
    const sigset_t signals = deferredSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    int received = 0;
    for (;;) {
        unsigned char number = kStopWatch;
        const ssize_t got = ::read(pipe_[0], &number, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1 || number == kStopWatch) {
            return;
        }
        if (++received == 1) {
            say_(notice_);
            continue;
        }
        say_(warning_);
        std::_Exit(128 + number);
    }
}

}  // namespace varneqz::cli
