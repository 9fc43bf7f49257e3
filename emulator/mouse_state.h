// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/little_endian.h"
#include "device/device_protocol.h"
#include "device/bootloader_reports.h"

namespace varneqz {

// The generation an older mouse reports: anything but 2 makes the host use the legacy
// reports.
inline constexpr std::uint8_t kLegacyProtocolGeneration = 1;

// What the virtual mouse keeps across restarts of its firmware: its memory, plus the
// surface its sensor would measure. Every personality works on the same state.
struct MouseState {
    // Firmware version times 100: 122 is 1.22.
    std::uint16_t firmwareVersion = 122;
    // The protocol generation the firmware reports (2, or legacy).
    std::uint8_t protocolGeneration = kV2ProtocolGeneration;
    // The firmware the bootloader last stored, in whole blocks; empty until a flash.
    std::vector<std::uint8_t> firmware;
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

// Our firmware's convention: its version (times 100) is in data bytes 0-1 of its image.
inline std::uint16_t firmwareVersionOf(std::span<const std::uint8_t> firmware) {
    return readLe<std::uint16_t>(firmware, 0).value_or(0);
}

}  // namespace varneqz
