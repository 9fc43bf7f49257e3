#include "skin/menu_layout.h"

namespace varneqz {

MenuLayout layoutMenu(int itemCount, int textHeight, int rightLimit) {
    MenuLayout layout;
    layout.height = itemCount * textHeight + 8;
    for (int i = 0; i < itemCount; ++i) {
        layout.items.push_back(
            Rect::fromEdges(1, 4 + i * textHeight, rightLimit, 4 + (i + 1) * textHeight));
    }
    return layout;
}

Point menuOrigin(MenuPlacement placement, Point at, Size size) {
    switch (placement) {
        case MenuPlacement::BottomLeft:
            return {at.x, at.y - size.height};
        case MenuPlacement::BottomRight:
            return {at.x - size.width, at.y - size.height};
        case MenuPlacement::TopLeft:
            break;
    }
    return at;
}

Point subMenuOrigin(const Rect& menuWindow, const Rect& item) {
    return {menuWindow.right() - kSubMenuOverlap, menuWindow.y + item.y - kSubMenuOverlap};
}

MenuArrow menuArrowFor(const Rect& item) {
    const Rect shifted = item.translated(kMenuTextIndent, 0);
    return {{shifted.right(), shifted.y + 5},
            {shifted.right(), shifted.bottom() - 5},
            {shifted.right() + 5, (shifted.y + shifted.bottom()) / 2}};
}

}  // namespace varneqz
