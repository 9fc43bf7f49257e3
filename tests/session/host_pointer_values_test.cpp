// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/host_pointer_values.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks how a profile record becomes the pointer values meant for the host. Each row fills seven
// fields of a default profile and compares the complete result, so a row named for one setting
// also pins the other three.
struct Case {
    const char* name;
    std::int16_t doubleClickValue;
    std::uint8_t pointerSpeed;
    std::int16_t wheelLines;
    std::int32_t lineScrollOn;
    std::int32_t pageScrollOn;
    std::int32_t accelerationOn;
    std::int16_t accelerationLevel;
    HostPointerValues expected;
};

TEST(HostPointerValues, FollowTheProfileWithinTheRangesOfItsControls) {
    // The expected double-click value is 1600 minus the stored one, once that is held to
    // 200..1400: 3000 becomes 1400 and gives 200. Speed is held to 1..10 and doubled, so 200 gives
    // 20. Wheel lines stay within 1..6.
    const Case cases[] = {
        {"defaults", 800, 5, 2, 1, 0, 0, 1, {800, 10, 2u, 0}},
        {"fastest double-click", 1400, 10, 3, 1, 0, 1, 3, {200, 20, 3u, 3}},
        {"slowest double-click", 200, 1, 1, 1, 0, 1, 1, {1400, 2, 1u, 1}},
        {"page scroll", 800, 5, 2, 0, 1, 0, 1, {800, 10, kWheelScrollPage, 0}},
        {"line scroll wins over page scroll", 800, 5, 4, 1, 1, 0, 1, {800, 10, 4u, 0}},
        {"wheel untouched", 800, 5, 2, 0, 0, 0, 1, {800, 10, std::nullopt, 0}},
        {"values below the ranges", -5, 0, 0, 1, 0, 1, 0, {1400, 2, 1u, 1}},
        {"values above the ranges", 3000, 200, 500, 1, 0, 1, 9, {200, 20, 6u, 3}},
        {"wheel lines beyond the scroll slider", 800, 5, 50, 1, 0, 0, 1, {800, 10, 6u, 0}},
        {"acceleration off ignores its level", 800, 5, 2, 1, 0, 0, 3, {800, 10, 2u, 0}},
    };
    for (const Case& c : cases) {
        // A new record for each row keeps one row's values out of the next.
        ProfileRecord record = CreateDefaultProfile();
        record.doubleClickValue = c.doubleClickValue;
        record.pointerSpeed = c.pointerSpeed;
        record.wheelLines = c.wheelLines;
        record.lineScrollOn = c.lineScrollOn;
        record.pageScrollOn = c.pageScrollOn;
        record.accelerationOn = c.accelerationOn;
        record.accelerationLevel = c.accelerationLevel;
        EXPECT_EQ(hostPointerValues(record), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace varneqz
