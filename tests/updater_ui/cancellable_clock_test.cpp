// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/ui/cancellable_clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace varneqz {
namespace {

// Virtual time that runs a hook after every wait.
class HookedClock final : public Clock {
public:
    std::uint32_t tickMs() override { return clock.tickMs(); }
    void sleepMs(std::uint32_t ms) override {
        clock.sleepMs(ms);
        ++sleeps;
        // Tests without a hook leave this empty, and calling an empty std::function throws.
        if (afterSleep) {
            afterSleep();
        }
    }

    VirtualClock clock;
    int sleeps = 0;
    std::function<void()> afterSleep;
};

TEST(CancellableClock, WaitsInFullUntilCancelled) {
    HookedClock inner;
    CancellableClock clock(inner);
    // However the clock slices a wait, the slices have to add up: 6000 + 20 = 6020.
    clock.sleepMs(6000);
    clock.sleepMs(20);
    EXPECT_EQ(inner.clock.sleptMs(), 6020u);
    EXPECT_EQ(clock.tickMs(), 6020u);
}

TEST(CancellableClock, ACancelEndsTheWaitInProgressAfterItsSliceAndEveryLaterOne) {
    HookedClock inner;
    CancellableClock clock(inner);
    // Cancels from inside the wait, right after its third slice, without needing a second thread.
    inner.afterSleep = [&] {
        if (inner.sleeps == 3) {
            clock.cancel();
        }
    };
    clock.sleepMs(6000);
    EXPECT_EQ(inner.clock.sleptMs(), 3u * CancellableClock::kSliceMs);
    // Once cancelled, the clock stays so: this wait adds nothing to the time slept.
    clock.sleepMs(1000);
    EXPECT_EQ(inner.clock.sleptMs(), 3u * CancellableClock::kSliceMs);
    EXPECT_TRUE(clock.cancelled());
}

}  // namespace
}  // namespace varneqz
