// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/host_pointer_values.h"

#include "profile/profile_values.h"

namespace varneqz {

namespace {

constexpr int kDoubleClickBase = 1600;

}  // namespace

HostPointerValues hostPointerValues(const ProfileRecord& record) {
    HostPointerValues values;
    // A larger stored value means a shorter interval: 700, if within the limits, gives 1600 - 700
    // = 900 ms.
    values.doubleClickMs = kDoubleClickBase - kDoubleClickValues.limit(record.doubleClickValue);
    values.mouseSpeed = 2 * kPointerSpeeds.limit(record.pointerSpeed);
    // Line scrolling wins when both flags are set; with neither, wheelLines stays empty.
    if (record.lineScrollOn != 0) {
        values.wheelLines = static_cast<std::uint32_t>(kWheelLines.limit(record.wheelLines));
    } else if (record.pageScrollOn != 0) {
        values.wheelLines = kWheelScrollPage;
    }
    values.accelerationLevel =
        record.accelerationOn == 0 ? 0 : kAccelerationLevels.limit(record.accelerationLevel);
    return values;
}

}  // namespace varneqz
