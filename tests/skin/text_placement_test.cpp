// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/text_placement.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

TEST(SkinTextOrigin, CentresWithIntegerDivision) {
    const struct {
        Rect box;
        Size text;
        bool centreH;
        bool centreV;
        Point expected;
    } cases[] = {
        {Rect::fromEdges(0, 0, 100, 20), {40, 10}, true, true, {30, 5}},
        {Rect::fromEdges(0, 0, 100, 20), {40, 10}, false, true, {0, 5}},
        {Rect::fromEdges(5, 2, 100, 20), {40, 10}, false, false, {5, 2}},
        {Rect::fromEdges(3, 0, 10, 7), {4, 4}, true, true, {4, 1}},
        // Wider than its box: the text starts left of the box, rounded toward zero.
        {Rect::fromEdges(0, 0, 100, 20), {120, 10}, true, false, {-10, 0}},
        {Rect::fromEdges(0, 0, 100, 20), {121, 10}, true, false, {-10, 0}},
        {Rect::fromEdges(10, 0, 50, 20), {61, 25}, true, true, {0, -2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skinTextOrigin(c.box, c.text, c.centreH, c.centreV), c.expected)
            << c.box.x << "," << c.box.right() << " text " << c.text.width;
    }
}

TEST(ComboCaptionBox, FromNinePixelsInToThreeBeforeTheArrow) {
    // A function slot: its arrow's separator is at 182 - 18.
    EXPECT_EQ(comboCaptionBox({182, 25}), Rect::fromEdges(9, 0, 161, 25));
    EXPECT_EQ(comboCaptionBox({55, 20}), Rect::fromEdges(9, 0, 34, 20));
}

}  // namespace
}  // namespace varneqz
