// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/scroll_geometry.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

TEST(LayoutScrollBar, VerticalWhenTallerThanWide) {
    const ScrollLayout layout = layoutScrollBar({16, 199}, {16, 15}, {16, 17}, {16, 20});
    EXPECT_FALSE(layout.horizontal);
    EXPECT_EQ(layout.firstButton, Rect::fromEdges(0, 0, 16, 15));
    EXPECT_EQ(layout.secondButton, Rect::fromEdges(0, 182, 16, 199));
    EXPECT_EQ(layout.track, Rect::fromEdges(0, 15, 16, 182));
    EXPECT_EQ(layout.thumb, Rect::fromEdges(0, 15, 16, 35));
}

TEST(LayoutScrollBar, HorizontalWhenWiderThanTall) {
    const ScrollLayout layout = layoutScrollBar({200, 10}, {12, 10}, {14, 10}, {20, 10});
    EXPECT_TRUE(layout.horizontal);
    EXPECT_EQ(layout.firstButton, Rect::fromEdges(0, 0, 12, 10));
    EXPECT_EQ(layout.secondButton, Rect::fromEdges(186, 0, 200, 10));
    EXPECT_EQ(layout.track, Rect::fromEdges(12, 0, 186, 10));
    EXPECT_EQ(layout.thumb, Rect::fromEdges(12, 0, 32, 10));
}

TEST(ScrollThumbFor, MovesTheThumbAlongTheTrack) {
    // Track 15-182 with a 20-pixel thumb: 147 pixels of travel.
    const ScrollLayout layout = layoutScrollBar({16, 199}, {16, 15}, {16, 17}, {16, 20});
    EXPECT_EQ(scrollThumbFor(layout, 0, {0, 10}), Rect::fromEdges(0, 15, 16, 35));
    EXPECT_EQ(scrollThumbFor(layout, 10, {0, 10}), Rect::fromEdges(0, 162, 16, 182));
    EXPECT_EQ(scrollThumbFor(layout, 5, {0, 10}), Rect::fromEdges(0, 88, 16, 108));  // 73.5
    EXPECT_EQ(scrollThumbFor(layout, 11, {11, 11}), Rect::fromEdges(0, 15, 16, 35));
}

// The event list sets a maximum below the minimum for a macro shorter than a page: the bar
// offers its minimum alone, with the thumb at the track's start.
TEST(ScrollThumbFor, AMaximumBelowTheMinimumKeepsTheThumbAtTheStart) {
    const ScrollLayout layout = layoutScrollBar({16, 199}, {16, 15}, {16, 17}, {16, 20});
    EXPECT_EQ(offeredScrollRange({11, 3}).maximum, 11);
    EXPECT_EQ(offeredScrollRange({11, 12}).maximum, 12);
    for (const int value : {0, 3, 11, 40}) {
        EXPECT_EQ(scrollThumbFor(layout, value, {11, 0}), Rect::fromEdges(0, 15, 16, 35)) << value;
    }
    EXPECT_EQ(scrollValueAt(layout, {8, 170}, {11, 3}), 11);
}

TEST(ScrollValueAt, ThumbCentreUnderThePointerRoundedHalvesUp) {
    // Track 10-160 with a 50-pixel thumb: 100 pixels of travel, half a value per pixel.
    const ScrollLayout layout = layoutScrollBar({300, 10}, {10, 10}, {140, 10}, {50, 10});
    const ValueRange range{0, 50};
    const struct {
        int x;
        int expected;
    } cases[] = {{35, 0}, {36, 1}, {37, 1}, {38, 2}, {135, 50}, {0, 0}, {299, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(scrollValueAt(layout, {c.x, 5}, range), c.expected) << c.x;
    }
}

TEST(ScrollValueAt, VerticalUsesTheYCoordinate) {
    const ScrollLayout layout = layoutScrollBar({10, 300}, {10, 10}, {10, 140}, {10, 50});
    EXPECT_EQ(scrollValueAt(layout, {0, 36}, {0, 50}), 1);
    EXPECT_EQ(scrollValueAt(layout, {500, 35}, {0, 50}), 0);
}

}  // namespace
}  // namespace varneqz
