// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_menu.h"

#include "skin/menu_hook.h"

namespace varneqz {

// Supplies what SkinMenu asks of this kind of menu: one hook shared by all its menus, sub-menus of
// the same class, and the rule that an empty sub-menu does not open.
CVexMenu::CVexMenu(QWidget* owner, int menuId, QSize size, CVexMenu* parentMenu)
    : SkinMenu(owner, menuId, size, parentMenu) {}

MenuHook& CVexMenu::classHook() {
    static MenuHook hook;
    return hook;
}

bool CVexMenu::opensSubMenu(const MenuItem& item) const {
    if (!item.hasSubMenu) {
        return false;
    }
    const SkinMenu* sub = findSubMenu(item.id);
    return sub != nullptr && !sub->items().empty();
}

SkinMenu* CVexMenu::makeSubMenu(int itemId) {
    // The sub-menu gets no owner, only this menu as its parent menu.
    return new CVexMenu(nullptr, itemId, QSize(kSubMenuWidth, 10), this);
}

}  // namespace varneqz
