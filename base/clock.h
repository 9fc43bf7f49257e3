// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

namespace varneqz {

// Every fixed wait of the device protocols and every time stamp goes through a Clock, so
// tests can run seconds of protocol in virtual time.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some start, wrapping at 2^32 like the platform's tick count.
    virtual std::uint32_t tickMs() = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
};

// The real clock: a monotonic tick count and a real sleep.
class SteadyClock final : public Clock {
public:
    std::uint32_t tickMs() override;
    void sleepMs(std::uint32_t ms) override;
};

// Virtual time: sleeping advances the tick count at once. Safe to share between threads.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint32_t startMs = 0) : now_(startMs) {}
    std::uint32_t tickMs() override { return now_.load(); }
    void sleepMs(std::uint32_t ms) override {
        now_ += ms;
        slept_ += ms;
    }
    void advance(std::uint32_t ms) { now_ += ms; }
    // Total virtual time spent in sleepMs.
    std::uint64_t sleptMs() const { return slept_.load(); }

private:
    std::atomic<std::uint32_t> now_;
    std::atomic<std::uint64_t> slept_{0};
};

}  // namespace varneqz
