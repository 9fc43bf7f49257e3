// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/menu_layout.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

TEST(LayoutMenu, RowsOfTheTextHeightBelowAFourPixelMargin) {
    const MenuLayout layout = layoutMenu(3, 18, 85);
    EXPECT_EQ(layout.height, 62);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0], Rect::fromEdges(1, 4, 85, 22));
    EXPECT_EQ(layout.items[1], Rect::fromEdges(1, 22, 85, 40));
    EXPECT_EQ(layout.items[2], Rect::fromEdges(1, 40, 85, 58));
    EXPECT_EQ(layoutMenu(0, 18, 85).height, 8);
}

TEST(MenuOrigin, PlacementModes) {
    const Size size{100, 62};
    EXPECT_EQ(menuOrigin(MenuPlacement::TopLeft, {300, 400}, size), (Point{300, 400}));
    EXPECT_EQ(menuOrigin(MenuPlacement::BottomLeft, {300, 400}, size), (Point{300, 338}));
    EXPECT_EQ(menuOrigin(MenuPlacement::BottomRight, {300, 400}, size), (Point{200, 338}));
}

TEST(SubMenuOrigin, BesideTheMenuOverlappingByFive) {
    EXPECT_EQ(subMenuOrigin(Rect::fromEdges(100, 200, 258, 262), Rect::fromEdges(1, 22, 143, 40)),
              (Point{253, 217}));
}

TEST(MenuArrowFor, TriangleClearOfTheRightBorderAndAnOpenSubMenu) {
    const MenuArrow arrow = menuArrowFor(Rect::fromEdges(1, 4, 143, 22), 158);
    EXPECT_EQ(arrow.top, (Point{145, 9}));
    EXPECT_EQ(arrow.bottom, (Point{145, 17}));
    // The sub-menu's border lies on column 153.
    EXPECT_EQ(arrow.tip, (Point{150, 13}));
}

TEST(MenuWidthFor, KeepsTheWidthOrWidensToFitTextsAndArrows) {
    struct Case {
        const char* name;
        int width;
        std::vector<MenuRowContent> rows;
        int expected;
    };
    const Case cases[] = {
        {"no rows", 50, {}, 50},
        {"texts that fit", 170, {{100, false}, {120, true}}, 170},
        // 11 to the text, 8 after it, the border.
        {"a text just fitting", 120, {{100, false}}, 120},
        {"a text one pixel too wide", 120, {{101, false}}, 121},
        // The arrow (5 wide and its tip) and 6 clear pixels before the border.
        {"an arrow just fitting", 132, {{100, true}}, 132},
        {"an arrow after a long text", 105, {{100, true}, {60, false}}, 132},
        {"the widest row decides", 105, {{92, false}, {30, false}}, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(menuWidthFor(c.width, c.rows), c.expected);
    }
}

TEST(MenuWidthFor, TheArrowOfAWidenedRowKeepsTheGapAfterItsText) {
    const int width = menuWidthFor(50, {{77, true}});
    const MenuArrow arrow = menuArrowFor(Rect::fromEdges(1, 4, width - 15, 21), width);
    EXPECT_EQ(arrow.top.x, kMenuBorderWidth + kMenuTextIndent + 77 + kMenuTextEndGap);
    EXPECT_EQ(arrow.tip.x, width - 2 - kMenuArrowMargin);
}

}  // namespace
}  // namespace varneqz
