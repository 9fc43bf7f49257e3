#include "skin/menu_layout.h"

namespace varneqz {

MenuLayout LayoutMenu(int itemCount, int textHeight, int rightLimit) {
    MenuLayout layout;
    layout.height = itemCount * textHeight + 8;
    for (int i = 0; i < itemCount; ++i) {
        layout.items.push_back({1, 4 + i * textHeight, rightLimit, 4 + (i + 1) * textHeight});
    }
    return layout;
}

SkinPoint MenuOrigin(MenuPlacement placement, SkinPoint at, SkinSize size) {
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

SkinPoint SubMenuOrigin(const SkinRect& menuWindow, const SkinRect& item) {
    return {menuWindow.right - kSubMenuOverlap, menuWindow.top + item.top - kSubMenuOverlap};
}

MenuArrow MenuArrowFor(const SkinRect& item) {
    const SkinRect shifted = item.translated(kMenuTextIndent, 0);
    return {{shifted.right, shifted.top + 5},
            {shifted.right, shifted.bottom - 5},
            {shifted.right + 5, (shifted.top + shifted.bottom) / 2}};
}

}  // namespace varneqz
