// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/sensor_values.h"

#include <algorithm>

namespace varneqz {

namespace {

constexpr int kLowestLiftOff = 6;
constexpr int kHighestLiftOff = 31;

}  // namespace

std::uint8_t LiftOffDeviceValue(int requested) {
    return static_cast<std::uint8_t>(std::clamp(requested, kLowestLiftOff, kHighestLiftOff));
}

int SurfaceQualityLevel(std::uint8_t raw) {
    // 0-1 is level 0 and 2-10 level 1; from 11 on every five values make one level,
    // up to 10 from 51.
    if (raw <= 1) {
        return 0;
    }
    if (raw <= 10) {
        return 1;
    }
    return std::min(10, 2 + (raw - 11) / 5);
}

}  // namespace varneqz
