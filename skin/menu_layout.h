// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "base/geometry.h"

namespace varneqz {

struct MenuLayout {
    int height = 0;
    std::vector<Rect> items;
};

// Item rows textHeight tall below a 4-pixel margin, from x 1 to rightLimit; the window is
// 8 pixels taller than the rows.
MenuLayout layoutMenu(int itemCount, int textHeight, int rightLimit);

// Where a menu is put relative to the point it is shown at.
enum class MenuPlacement {
    TopLeft = 0,      // its top-left corner at the point
    BottomLeft = 2,   // its left edge at x and its bottom at y: opening upward
    BottomRight = 3,  // its bottom-right corner at the point
};

// Menus stay inside the screen's available area (the screen less its panels). On each axis a
// menu takes its preferred position when it fits there, else its alternative when that fits,
// else the preferred position moved inside the area (to the area's start when the menu is
// longer than the area).

// The window's top-left corner for a menu of `size` shown at `at`: placed as asked, opening
// the other way up when it would pass the bottom (or, opening upward, the top), and moved left
// when it would pass the right edge.
Point menuOrigin(MenuPlacement placement, Point at, Size size, const Rect& area);

// A sub-menu opens beside its menu, overlapping it by 5 pixels, level with its item: on the
// right, or on the left when there is no room on the right; moved up when it would pass the
// bottom.
inline constexpr int kSubMenuOverlap = 5;
Point subMenuOrigin(const Rect& menuWindow, const Rect& item, Size size, const Rect& area);

// Texts are drawn 10 pixels right of their item and end at least 8 pixels before the sub-menu
// arrow or the border; the arrow, 5 pixels wide, ends 6 pixels before the border, so that the
// open sub-menu, which overlaps the border, leaves it clear. A menu too narrow for that is
// widened, so no text or arrow runs under the border.
inline constexpr int kMenuBorderWidth = 1;
inline constexpr int kMenuTextIndent = 10;
inline constexpr int kMenuTextEndGap = 8;
inline constexpr int kMenuArrowWidth = 5;
inline constexpr int kMenuArrowMargin = kSubMenuOverlap + 1;

// What one item shows: the width of its text and whether it has the sub-menu arrow.
struct MenuRowContent {
    int textWidth = 0;
    bool arrow = false;
};
// The menu's width: `width`, or wider when a row would not fit inside the border.
int menuWidthFor(int width, const std::vector<MenuRowContent>& rows);

struct MenuArrow {
    Point top;
    Point bottom;
    Point tip;
};
// The arrow of an item, pointing right at the right of a menu `menuWidth` wide.
MenuArrow menuArrowFor(const Rect& item, int menuWidth);

}  // namespace varneqz
