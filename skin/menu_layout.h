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

// The window's top-left corner for a menu of `size` shown at `at`.
Point menuOrigin(MenuPlacement placement, Point at, Size size);

// A sub-menu opens beside its menu, overlapping it by 5 pixels, level with its item.
inline constexpr int kSubMenuOverlap = 5;
Point subMenuOrigin(const Rect& menuWindow, const Rect& item);

// Items are drawn 10 pixels right of their rectangle; the sub-menu arrow sits at its right.
inline constexpr int kMenuTextIndent = 10;
struct MenuArrow {
    Point top;
    Point bottom;
    Point tip;
};
MenuArrow menuArrowFor(const Rect& item);

}  // namespace varneqz
