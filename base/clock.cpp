// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/clock.h"

#include <chrono>
#include <thread>

namespace varneqz {

// Takes time stamps and waits from the standard library's monotonic clock and thread sleep.
std::uint32_t SteadyClock::tickMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits: 4294967297 ms becomes 1.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::sleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace varneqz
