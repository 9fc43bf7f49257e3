// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/profile_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace varneqz {
namespace {

// Every value from `low` to `high` that `allowed` lets through.
std::vector<std::int64_t> allowedBetween(AllowedValues allowed, std::int64_t low,
                                         std::int64_t high) {
    // Both ends are tried, and the values come out in ascending order, so an expected list has to
    // be sorted too. high must stay below the int64 maximum, or ++value overflows before the loop
    // can end.
    std::vector<std::int64_t> values;
    for (std::int64_t value = low; value <= high; ++value) {
        if (allowed.allows(value)) {
            values.push_back(value);
        }
    }
    return values;
}

// Sweeps a window of numbers through each set and compares the whole list, so a value let through
// by mistake fails the test just as a missing one does.
TEST(ProfileValues, CodesAndBitsMakeExactlyTheValuesTheControlsOffer) {
    const struct {
        const char* name;
        AllowedValues allowed;
        // The window reaches past the offered values on both sides; a wrong value outside it would
        // go unnoticed. In the case with minimum 5, maximum 40 and step 10, the steps give 5, 15,
        // 25 and 35; 45 is past the maximum, and 40 itself is refused because it is not a whole
        // number of steps from 5.
        std::int64_t low, high;
        std::vector<std::int64_t> expected;
    } cases[] = {
        {"report rates 1000, 500, 250, 125", kReportRateCodes, -1, 20, {1, 2, 4, 8}},
        {"lighting all, none, select with wheel and logo",
         kLightModes,
         -1,
         0x40,
         {0, 15, 0x10, 0x11, 0x18, 0x19}},
        {"effects 1-4, with colour shift",
         kLightEffects,
         -1,
         0x40,
         {1, 2, 3, 4, 0x11, 0x12, 0x13, 0x14}},
        {"functions but 7",
         kOfferedFunctions,
         -1,
         20,
         {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"event kinds key, mouse button, wheel", kEventKinds, -1, 300, {1, 16, 17}},
        {"double-click in steps of 200",
         kDoubleClickValues,
         0,
         1600,
         {200, 400, 600, 800, 1000, 1200, 1400}},
        {"a step counts from the minimum", ValueRange{5, 40, 10}, 0, 50, {5, 15, 25, 35}},
        {"empty macro copy or a library macro", kProfileMacroIds, -1, 17, {0, 16, 17}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allowedBetween(c.allowed, c.low, c.high), c.expected) << c.name;
    }
}

TEST(ProfileValues, EdgesOfTheRangesAreInsideAndTheirNeighboursOutside) {
    const struct {
        const char* name;
        ValueRange range;
        int lowest, highest;
    } cases[] = {
        {"resolution", kResolutions, 50, 7000},     {"wheel lines", kWheelLines, 1, 6},
        {"pointer speed", kPointerSpeeds, 1, 10},   {"lift-off", kLiftOffDistances, 1, 32},
        {"angle value", kAngleValues, -30, 30},     {"macro identifier", kMacroIds, 16, 32767},
        {"event delay", kEventDelays, 0, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.range.contains(c.lowest)) << c.name;
        EXPECT_TRUE(c.range.contains(c.highest)) << c.name;
        // The neighbour is a whole step away, so it fits the range's steps and only the bound can
        // refuse it. One unit away, a coarser step could refuse it first and hide a wrong bound.
        EXPECT_FALSE(c.range.contains(c.lowest - c.range.step)) << c.name;
        EXPECT_FALSE(c.range.contains(c.highest + c.range.step)) << c.name;
        // The most extreme int values must come back as the nearest end of the range.
        EXPECT_EQ(c.range.limit(std::numeric_limits<int>::min()), c.lowest) << c.name;
        EXPECT_EQ(c.range.limit(std::numeric_limits<int>::max()), c.highest) << c.name;
    }
}

// A default AllowedValues holds no ranges, and that means no restriction rather than nothing
// allowed.
TEST(ProfileValues, NoAllowedValuesLetEveryValueThrough) {
    const AllowedValues any;
    EXPECT_TRUE(any.ranges().empty());
    EXPECT_TRUE(any.allows(std::numeric_limits<std::int64_t>::min()));
    EXPECT_TRUE(any.allows(std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace
}  // namespace varneqz
