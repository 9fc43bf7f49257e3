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

TEST(MenuArrowFor, TriangleAtTheRightOfTheShiftedItem) {
    const MenuArrow arrow = menuArrowFor(Rect::fromEdges(1, 4, 143, 22));
    EXPECT_EQ(arrow.top, (Point{153, 9}));
    EXPECT_EQ(arrow.bottom, (Point{153, 17}));
    EXPECT_EQ(arrow.tip, (Point{158, 13}));
}

}  // namespace
}  // namespace varneqz
