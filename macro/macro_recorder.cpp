// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_recorder.h"

#include <algorithm>
#include <limits>

namespace varneqz {

void MacroRecorder::StartRecording() {
    recording_ = true;
    lastTick_ = clock_.tickMs();
}

void MacroRecorder::StopRecording() {
    recording_ = false;
}

int MacroRecorder::OnHookEvent(std::uint32_t virtualKey, std::uint32_t release) {
    if (!recording_) {
        return 1;
    }
    const std::uint32_t now = clock_.tickMs();
    // Unsigned, so a tick count that wrapped around still gives the time in between.
    std::uint32_t elapsed = now - lastTick_;
    lastTick_ = now;
    if (!recordDelay_) {
        elapsed = 0;
    }
    const HookMessage message{virtualKey, release};
    if (message == lastMessage_) {
        return 0;
    }
    lastMessage_ = message;
    const bool isRelease = release != 0;
    if (!(isRelease && recordHold_)) {
        // A delay beyond the signed range (over 24 days) is kept as the largest one.
        const auto delay = static_cast<std::int32_t>(
            std::min<std::uint32_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
        library_.InsertEvent(kEventKey, static_cast<std::int16_t>(virtualKey),
                             isRelease ? kFlagRelease : kFlagPress, delay,
                             library_.insertAfterSelection());
    }
    return 1;
}

}  // namespace varneqz
