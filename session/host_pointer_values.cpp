#include "session/host_pointer_values.h"

#include <algorithm>

namespace varneqz {

namespace {

constexpr int kDoubleClickBase = 1600;

}  // namespace

HostPointerValues hostPointerValues(const ProfileRecord& record) {
    HostPointerValues values;
    values.doubleClickMs = kDoubleClickBase - std::clamp<int>(record.doubleClickValue, 200, 1400);
    values.mouseSpeed = 2 * std::clamp<int>(record.pointerSpeed, 1, 10);
    if (record.lineScrollOn != 0) {
        values.wheelLines = static_cast<std::uint32_t>(std::clamp<int>(record.wheelLines, 1, 100));
    } else if (record.pageScrollOn != 0) {
        values.wheelLines = kWheelScrollPage;
    }
    values.accelerationLevel =
        record.accelerationOn == 0 ? 0 : std::clamp<int>(record.accelerationLevel, 1, 3);
    return values;
}

}  // namespace varneqz
