#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "device/device_protocol.h"

namespace varneqz {

// What the virtual mouse keeps across restarts of its firmware: its memory, plus the
// surface its sensor would measure. Every personality works on the same state.
struct MouseState {
    // Firmware version times 100: 122 is 1.22.
    std::uint16_t firmwareVersion = 122;
    // Slot 0-4 of the active profile.
    std::uint8_t activeProfile = 0;
    // The last complete image received for each slot.
    std::array<std::optional<ProfileImage>, kMouseProfileCount> profiles;
    // The last lift-off value saved, if any.
    std::optional<std::uint8_t> liftOffSaved;
    // The raw value a surface analysis measures.
    std::uint8_t surfaceQuality = 0;

    bool operator==(const MouseState&) const = default;
};

}  // namespace varneqz
