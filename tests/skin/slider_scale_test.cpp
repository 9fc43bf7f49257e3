// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/slider_scale.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// A 130-pixel track with a 10-pixel thumb leaves 120 pixels of travel.
constexpr int kTrack = 130;
constexpr int kThumb = 10;

TEST(SliderThumbCentre, ScalesTheValueOverTheTravel) {
    const ValueRange range{0, 100};
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 0, range), 5);
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 50, range), 65);
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 100, range), 125);
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 33, range), 44);  // 39.6 truncated + 5
    // Outside the range the thumb stays at the nearer end of the track.
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, -50, range), 5);
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 150, range), 125);
    EXPECT_EQ(sliderThumbCentre(kTrack, kThumb, 0, {1, 10}), 5);
}

TEST(SliderValueAt, RoundsLimitsThenSnapsToTheStep) {
    const struct {
        int x;
        ValueRange range;
        int step;
        int expected;
    } cases[] = {
        // 200-1400 in steps of 200: only multiples of 200 come out.
        {5, {200, 1400}, 200, 200},
        {0, {200, 1400}, 200, 200},
        {125, {200, 1400}, 200, 1400},
        {400, {200, 1400}, 200, 1400},
        // Exactly between 600 and 800: ties go down.
        {55, {200, 1400}, 200, 600},
        {54, {200, 1400}, 200, 600},
        {56, {200, 1400}, 200, 800},
        // Halves round up before snapping: (x - 5) / 2 on 0-60.
        {6, {0, 60}, 1, 1},
        {8, {0, 60}, 1, 2},
        {7, {0, 60}, 1, 1},
        // Snapping is relative to 0, not to the minimum, and comes after limiting.
        {5, {5, 125}, 10, 0},
        {15, {5, 125}, 10, 10},
        {16, {5, 125}, 10, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sliderValueAt(c.x, kTrack, kThumb, c.range, c.step), c.expected)
            << "x " << c.x << " range " << c.range.minimum << "-" << c.range.maximum;
    }
}

TEST(SliderValueAt, NoTravelGivesTheMinimum) {
    EXPECT_EQ(sliderValueAt(50, 10, 10, {3, 9}, 1), 3);
    EXPECT_EQ(sliderValueAt(50, 8, 10, {3, 9}, 1), 3);
}

TEST(SliderThumbRect, CentredLoweredAndKeptInside) {
    const struct {
        int centre;
        Size thumb;
        Rect expected;
    } cases[] = {
        {50, {10, 8}, Rect::fromEdges(45, 2, 55, 10)},
        {50, {12, 12}, Rect::fromEdges(44, 0, 56, 12)},
        {2, {10, 8}, Rect::fromEdges(0, 2, 10, 10)},
        {98, {10, 8}, Rect::fromEdges(90, 2, 100, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sliderThumbRect(c.centre, c.thumb, 12, 100), c.expected) << c.centre;
    }
}

TEST(LevelFillRect, LeftPartOrBottomRows) {
    const struct {
        Size client;
        int value;
        bool vertical;
        Rect expected;
    } cases[] = {
        {{100, 20}, 50, false, Rect::fromEdges(0, 0, 50, 20)},
        {{100, 20}, 0, false, Rect::fromEdges(0, 0, 0, 20)},
        {{100, 20}, 100, false, Rect::fromEdges(0, 0, 100, 20)},
        {{30, 100}, 25, true, Rect::fromEdges(0, 75, 30, 100)},
        {{30, 99}, 50, true, Rect::fromEdges(0, 50, 30, 99)},
        {{30, 100}, 150, true, Rect::fromEdges(0, 0, 30, 100)},
        {{100, 20}, -10, false, Rect::fromEdges(0, 0, 0, 20)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(levelFillRect(c.client, c.value, {0, 100}, c.vertical), c.expected)
            << c.value << (c.vertical ? " vertical" : " horizontal");
    }
}

TEST(SliderValueAfter, KeysMoveByStepsAndPagesInsideTheRange) {
    using enum SliderMove;
    const struct {
        SliderMove move;
        int value;
        ValueRange range;
        int expected;
    } cases[] = {
        {kStepUp, 800, {200, 1400, 200}, 1000},
        {kStepDown, 800, {200, 1400, 200}, 600},
        // Kept to the range at both ends.
        {kStepUp, 1400, {200, 1400, 200}, 1400},
        {kStepDown, 200, {200, 1400, 200}, 200},
        // A value between steps goes to the next step the way it moves, not a whole step on.
        {kStepUp, 750, {200, 1400, 200}, 800},
        {kStepDown, 750, {200, 1400, 200}, 600},
        // A value outside the range moves from the nearer end, as its thumb shows.
        {kStepDown, 5000, {200, 1400, 200}, 1200},
        {kStepUp, -50, {200, 1400, 200}, 400},
        // A page is a tenth of the range, at least one step.
        {kPageUp, 0, {0, 100, 1}, 10},
        {kPageDown, 55, {0, 100, 1}, 45},
        {kPageUp, 1, {0, 4, 1}, 2},
        {kPageUp, 200, {200, 16000, 100}, 1700},
        {kStart, 700, {200, 1400, 200}, 200},
        {kEnd, 700, {200, 1400, 200}, 1400},
        // Steps count from 0, as a drag snaps them; negative values too.
        {kStepUp, -7, {-20, 20, 5}, -5},
        {kStepDown, -7, {-20, 20, 5}, -10},
        // No step at all moves by one.
        {kStepUp, 3, {0, 10, 0}, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sliderValueAfter(c.move, c.value, c.range), c.expected)
            << static_cast<int>(c.move) << " from " << c.value;
    }
}

}  // namespace
}  // namespace varneqz
