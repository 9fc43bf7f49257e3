// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "base/clock.h"
#include "macro/macro_library.h"

namespace varneqz {

// Turns key presses and releases into events of the library's current macro. The macro page
// owns it; the keyboard capture hook delivers the keys (WM_HOOK_EVENT) to OnHookEvent.
class MacroRecorder {
public:
    MacroRecorder(MacroLibrary& library, Clock& clock) : library_(library), clock_(clock) {}

    // Recording starts now: the first event's delay counts from here.
    void StartRecording();
    void StopRecording();
    bool recording() const { return recording_; }

    // "Record Delay": keep the time between keys (else every delay is 0).
    void setRecordDelay(bool on) { recordDelay_ = on; }
    // "Record Hold": keep presses only.
    void setRecordHold(bool on) { recordHold_ = on; }

    // One key event: `virtualKey` and `release` (0 for a press, non-zero for a release).
    // Returns 0 when the event repeats the last one handled (the automatic repeat of a held
    // key) and is dropped, 1 otherwise. Events go into the current macro, after the selected
    // event when the library's insertAfterSelection is set; without a current macro nothing
    // is stored.
    int OnHookEvent(std::uint32_t virtualKey, std::uint32_t release);

private:
    struct HookMessage {
        std::uint32_t virtualKey = 0;
        std::uint32_t release = 0;

        bool operator==(const HookMessage&) const = default;
    };

    MacroLibrary& library_;
    Clock& clock_;
    bool recording_ = false;
    bool recordDelay_ = false;
    bool recordHold_ = false;
    // Tick of the last key event handled (dropped ones included), or of the start.
    std::uint32_t lastTick_ = 0;
    // Kept from one recording to the next: a key still held when a recording stopped has its
    // next press dropped.
    HookMessage lastMessage_;
};

}  // namespace varneqz
