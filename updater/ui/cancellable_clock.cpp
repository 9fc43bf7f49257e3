// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/ui/cancellable_clock.h"

#include <algorithm>

namespace varneqz {

// Checks the cancel flag before each slice of at most kSliceMs: 120 ms becomes 50, 50 and 20.
void CancellableClock::sleepMs(std::uint32_t ms) {
    while (ms > 0 && !cancelled_) {
        const std::uint32_t slice = std::min(ms, kSliceMs);
        clock_.sleepMs(slice);
        ms -= slice;
    }
}

}  // namespace varneqz
