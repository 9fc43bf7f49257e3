// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/menu_layout.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// The height is a four-pixel margin above and below the rows: 4 + 3 * 18 + 4 = 62, and just the
// two margins, 8, when there are no rows. Each row starts where the previous one ends, as right
// and bottom edges are exclusive, and the left edge of 1 keeps the rows off the border column.
TEST(LayoutMenu, RowsOfTheTextHeightBelowAFourPixelMargin) {
    const MenuLayout layout = layoutMenu(3, 18, 85);
    EXPECT_EQ(layout.height, 62);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0], Rect::fromEdges(1, 4, 85, 22));
    EXPECT_EQ(layout.items[1], Rect::fromEdges(1, 22, 85, 40));
    EXPECT_EQ(layout.items[2], Rect::fromEdges(1, 40, 85, 58));
    EXPECT_EQ(layoutMenu(0, 18, 85).height, 8);
}

// A 1280x800 screen with a 32-pixel panel at the bottom.
constexpr Rect kArea{0, 0, 1280, 768};

// The mode names the corner of the menu that lies at the point. With a size of 100 x 62,
// BottomLeft subtracts only the height (400 - 62 = 338), while BottomRight subtracts the width as
// well (300 - 100 = 200).
TEST(MenuOrigin, PlacementModesWhereTheMenuFits) {
    const Size size{100, 62};
    EXPECT_EQ(menuOrigin(MenuPlacement::TopLeft, {300, 400}, size, kArea), (Point{300, 400}));
    EXPECT_EQ(menuOrigin(MenuPlacement::BottomLeft, {300, 400}, size, kArea), (Point{300, 338}));
    EXPECT_EQ(menuOrigin(MenuPlacement::BottomRight, {300, 400}, size, kArea), (Point{200, 338}));
}

TEST(MenuOrigin, KeepsTheMenuInsideTheAvailableArea) {
    struct Case {
        const char* name;
        MenuPlacement placement;
        Point at;
        Size size;
        Rect area;
        Point expected;
    };
    // Vertically the menu first flips to the other side of the point, and is pushed against an
    // edge only when neither side has room. The corner case shows the difference: y becomes 750 -
    // 62 = 688, the flip, not 768 - 62 = 706. A height of 740 fits neither below 50 nor above it,
    // so it ends at the bottom, 768 - 740 = 28. Horizontally there is no flip, only a move inward:
    // 1280 - 100 = 1180.
    const Case cases[] = {
        {"just fitting at the bottom",
         MenuPlacement::TopLeft,
         {300, 706},
         {100, 62},
         kArea,
         {300, 706}},
        {"one pixel over the bottom opens above",
         MenuPlacement::TopLeft,
         {300, 707},
         {100, 62},
         kArea,
         {300, 645}},
        {"past the right edge moves left",
         MenuPlacement::TopLeft,
         {1250, 100},
         {100, 62},
         kArea,
         {1180, 100}},
        {"past the bottom right corner",
         MenuPlacement::TopLeft,
         {1250, 750},
         {100, 62},
         kArea,
         {1180, 688}},
        {"no room above either moves up to fit",
         MenuPlacement::TopLeft,
         {300, 50},
         {100, 740},
         kArea,
         {300, 28}},
        {"taller than the area starts at its top",
         MenuPlacement::TopLeft,
         {300, 50},
         {100, 900},
         kArea,
         {300, 0}},
        {"opening upward past the top opens below",
         MenuPlacement::BottomLeft,
         {300, 40},
         {100, 62},
         kArea,
         {300, 40}},
        // The tray menu at a pointer on the bottom panel: its bottom-right corner at the pointer
        // would put "Exit" under the panel.
        {"tray menu over a bottom panel moves up",
         MenuPlacement::BottomRight,
         {1268, 784},
         {112, 42},
         kArea,
         {1156, 726}},
        {"tray menu at a top panel starts below the panel",
         MenuPlacement::BottomRight,
         {1268, 10},
         {112, 42},
         {0, 32, 1280, 768},
         {1156, 32}},
        {"tray menu at the left edge moves right",
         MenuPlacement::BottomRight,
         {50, 400},
         {112, 42},
         kArea,
         {0, 358}},
        {"an area that does not start at 0",
         MenuPlacement::TopLeft,
         {2500, 1000},
         {100, 62},
         {1280, 0, 1920, 1080},
         {2500, 1000}},
        {"past the right of a second screen",
         MenuPlacement::TopLeft,
         {3150, 1000},
         {100, 62},
         {1280, 0, 1920, 1080},
         {3100, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(menuOrigin(c.placement, c.at, c.size, c.area), c.expected);
    }
}

TEST(SubMenuOrigin, BesideTheMenuOverlappingByFive) {
    struct Case {
        const char* name;
        // In screen coordinates, whereas the item's rectangle is relative to the menu.
        Rect menu;
        Rect item;
        Size size;
        Point expected;
    };
    // On the right, x is the menu's right edge less 5 and y is the item's top on the screen less
    // 5: 258 - 5 = 253 and 200 + 22 - 5 = 217. A menu ending at 1185 leaves exactly 100 pixels up
    // to 1280; one pixel more and the sub-menu goes left, to 1000 + 5 - 100 = 905. If the left
    // side would start below 0 too, the right side wins and is moved in to 1180.
    const Case cases[] = {
        {"on the right",
         Rect::fromEdges(100, 200, 258, 262),
         Rect::fromEdges(1, 22, 143, 40),
         {100, 62},
         {253, 217}},
        {"just fitting on the right",
         Rect::fromEdges(1000, 200, 1185, 262),
         Rect::fromEdges(1, 22, 143, 40),
         {100, 62},
         {1180, 217}},
        {"no room on the right opens on the left",
         Rect::fromEdges(1000, 200, 1186, 262),
         Rect::fromEdges(1, 22, 143, 40),
         {100, 62},
         {905, 217}},
        {"past the bottom moves up",
         Rect::fromEdges(100, 600, 258, 760),
         Rect::fromEdges(1, 130, 143, 148),
         {100, 127},
         {253, 641}},
        {"no room on either side stays on the right, moved in",
         Rect::fromEdges(50, 200, 1230, 262),
         Rect::fromEdges(1, 22, 143, 40),
         {100, 62},
         {1180, 217}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(subMenuOrigin(c.menu, c.item, c.size, kArea), c.expected);
    }
}

// The triangle is centred on the row, (4 + 22) / 2 = 13, and reaches 4 pixels up and down from
// there.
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
    // A row without an arrow needs 11 + text + 8 + 1, so 100 gives 120. With an arrow it needs 11
    // + 100 + 8 + 6 + 6 + 1 = 132. The given width is a minimum: the result is never narrower,
    // even if the rows need less.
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

// Ties the two functions together: the width computed for a row must leave its arrow exactly where
// the text's gap ends. Here the width is 11 + 77 + 8 + 6 + 6 + 1 = 109, the arrow starts at 96 and
// its tip is at 101. Changing a margin in only one of the functions breaks this.
TEST(MenuWidthFor, TheArrowOfAWidenedRowKeepsTheGapAfterItsText) {
    const int width = menuWidthFor(50, {{77, true}});
    const MenuArrow arrow = menuArrowFor(Rect::fromEdges(1, 4, width - 15, 21), width);
    EXPECT_EQ(arrow.top.x, kMenuBorderWidth + kMenuTextIndent + 77 + kMenuTextEndGap);
    EXPECT_EQ(arrow.tip.x, width - 2 - kMenuArrowMargin);
}

}  // namespace
}  // namespace varneqz
