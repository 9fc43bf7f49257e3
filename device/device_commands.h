// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device/device_link.h"

namespace varneqz {

// Result of every request to the mouse in normal operation; callers test for kSuccess only.
enum class DeviceStatus : std::uint8_t {
    kSuccess = 1,
    // Profile upload only: the profile's macros hold too many events; nothing was sent.
    kTooManyEvents = 2,
    kFailure = 3,
};

// Each command sends one 64-byte command report, waits its fixed time and polls the reply.
// Out-values are set only on success.
DeviceStatus get_firmware_version(DeviceLink& link, std::uint16_t& version);
// The profile number 0-4 active in the mouse; a reply above 4 is a failure.
DeviceStatus get_active_profile(DeviceLink& link, std::uint8_t& profile);
// Makes profile 0-4 the active one; returns after at least 1500 ms.
DeviceStatus select_profile(DeviceLink& link, std::uint8_t profile);
DeviceStatus start_surface_analysis(DeviceLink& link);
DeviceStatus get_surface_quality(DeviceLink& link, std::uint8_t& value);
// Lets the sensor try a lift-off value (6-31) without keeping it.
DeviceStatus test_lift_off_distance(DeviceLink& link, std::uint8_t value);
// Stores a lift-off value (6-31) in the mouse.
DeviceStatus save_lift_off_distance(DeviceLink& link, std::uint8_t value);

// The firmware version as the programs show it: 122 is "1.22", whatever the locale.
std::string FormatFirmwareVersion(std::uint16_t version);
// What is shown instead when there is no mouse, or it does not tell its version.
inline constexpr std::u16string_view kNoFirmwareVersion = u"-.--";

}  // namespace varneqz
