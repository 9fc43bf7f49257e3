// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/menu_layout.h"

#include <algorithm>

namespace varneqz {

namespace {

constexpr int kMenuTextLeft = kMenuBorderWidth + kMenuTextIndent;

// The arrow's tip column, clear of the border by the arrow margin.
constexpr int arrowTipX(int menuWidth) {
    return menuWidth - kMenuBorderWidth - 1 - kMenuArrowMargin;
}

// One axis of a menu of `length` in the area [areaStart, areaEnd).
int placeOnAxis(int preferred, int alternative, int length, int areaStart, int areaEnd) {
    // The end of the area is exclusive, so a menu may end exactly on it.
    const auto fits = [&](int start) { return start >= areaStart && start + length <= areaEnd; };
    if (fits(preferred)) {
        return preferred;
    }
    if (fits(alternative)) {
        return alternative;
    }
    // In an area from 0 to 1000, a menu 300 long with both positions at 900 is moved to 700. One
    // 1200 long would land at -200, and the outer max puts it at 0 so that its start stays
    // visible.
    return std::max(areaStart, std::min(preferred, areaEnd - length));
}

Point placeInside(Point preferred, Point alternative, Size size, const Rect& area) {
    // Each axis is decided on its own, so a menu can open the other way up and still keep its
    // preferred x.
    return {placeOnAxis(preferred.x, alternative.x, size.width, area.x, area.right()),
            placeOnAxis(preferred.y, alternative.y, size.height, area.y, area.bottom())};
}

}  // namespace

MenuLayout layoutMenu(int itemCount, int textHeight, int rightLimit) {
    MenuLayout layout;
    // Three rows of 20 give a height of 68: the rows start at 4, 24 and 44, and the last ends at
    // 64, which leaves 4 pixels below it too.
    layout.height = itemCount * textHeight + 8;
    for (int i = 0; i < itemCount; ++i) {
        layout.items.push_back(Rect::fromEdges(kMenuBorderWidth, 4 + i * textHeight, rightLimit,
                                               4 + (i + 1) * textHeight));
    }
    return layout;
}

Point menuOrigin(MenuPlacement placement, Point at, Size size, const Rect& area) {
    switch (placement) {
        case MenuPlacement::BottomLeft:
            return placeInside({at.x, at.y - size.height}, {at.x, at.y}, size, area);
        case MenuPlacement::BottomRight:
            return placeInside({at.x - size.width, at.y - size.height}, {at.x - size.width, at.y},
                               size, area);
        case MenuPlacement::TopLeft:
            break;
    }
    // Both positions share the same x, so passing the right edge can only shift the menu left,
    // while the y alternative flips it above the point.
    return placeInside(at, {at.x, at.y - size.height}, size, area);
}

Point subMenuOrigin(const Rect& menuWindow, const Rect& item, Size size, const Rect& area) {
    // The item is in the menu's client coordinates, so the window's y is added. As rows begin 4
    // pixels below a menu's top, going up by 5 leaves the sub-menu's first row one pixel above the
    // item.
    const int top = menuWindow.y + item.y - kSubMenuOverlap;
    return placeInside({menuWindow.right() - kSubMenuOverlap, top},
                       {menuWindow.x + kSubMenuOverlap - size.width, top}, size, area);
}

int menuWidthFor(int width, const std::vector<MenuRowContent>& rows) {
    for (const MenuRowContent& row : rows) {
        // A text 60 wide ends at 79 with its gap, so a row with an arrow needs 92 and one without
        // needs 80. At width 92, arrowTipX gives 84 and the arrow's base falls on 79. Changing
        // either formula means changing the other.
        const int textEnd = kMenuTextLeft + row.textWidth + kMenuTextEndGap;
        // The arrow's base must lie at textEnd or right of it.
        const int needed = row.arrow
                               ? textEnd + kMenuArrowWidth + kMenuArrowMargin + 1 + kMenuBorderWidth
                               : textEnd + kMenuBorderWidth;
        width = std::max(width, needed);
    }
    return width;
}

MenuArrow menuArrowFor(const Rect& item, int menuWidth) {
    const int tip = arrowTipX(menuWidth);
    // For a 20-pixel row at y 4 the base runs from 9 to 19 and the tip is at 14, halfway down the
    // row.
    return {{tip - kMenuArrowWidth, item.y + 5},
            {tip - kMenuArrowWidth, item.bottom() - 5},
            {tip, (item.y + item.bottom()) / 2}};
}

}  // namespace varneqz
