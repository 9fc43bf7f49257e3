// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

#include "base/clock.h"

namespace varneqz {

// A clock whose waits can be cut short: once cancel() was called, every wait in progress ends
// within one slice and later waits return at once. The updater window cancels when the user
// leaves while its worker still waits (the six seconds of screen 07), so the window closes
// without waiting for the worker to sleep them off.
class CancellableClock final : public Clock {
public:
    // The longest a cancelled wait goes on.
    static constexpr std::uint32_t kSliceMs = 50;

    explicit CancellableClock(Clock& clock) : clock_(clock) {}

    std::uint32_t tickMs() override { return clock_.tickMs(); }
    void sleepMs(std::uint32_t ms) override;

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    Clock& clock_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace varneqz
