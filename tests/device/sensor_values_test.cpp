// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/sensor_values.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks two small conversions at their borders: the requested lift-off distance, limited at both
// ends, and the raw surface reading, turned into a level.
TEST(LiftOffDeviceValue, LimitedTo6Through31) {
    for (const auto& [requested, sent] :
         {std::pair{1, 6}, {5, 6}, {6, 6}, {12, 12}, {31, 31}, {32, 31}, {-4, 6}, {400, 31}}) {
        EXPECT_EQ(LiftOffDeviceValue(requested), sent) << requested;
    }
}

TEST(SurfaceQualityLevel, Table) {
    // Rows come in pairs, a level's lowest and highest raw value: 11 and 15 give 2.
    const int levels[][2] = {{0, 0},  {1, 0},  {2, 1},   {10, 1},  {11, 2}, {15, 2},
                             {16, 3}, {20, 3}, {21, 4},  {25, 4},  {26, 5}, {30, 5},
                             {31, 6}, {35, 6}, {36, 7},  {40, 7},  {41, 8}, {45, 8},
                             {46, 9}, {50, 9}, {51, 10}, {255, 10}};
    for (const auto& [raw, level] : levels) {
        EXPECT_EQ(SurfaceQualityLevel(static_cast<std::uint8_t>(raw)), level) << raw;
    }
}

}  // namespace
}  // namespace varneqz
