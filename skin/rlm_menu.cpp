// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/rlm_menu.h"

#include "skin/menu_hook.h"

namespace varneqz {

// Builds a menu whose sub-menus are of the same class, with one hook for them all, made at its
// first use.
CRLMMenu::CRLMMenu(QWidget* owner, int menuId, QSize size, CRLMMenu* parentMenu)
    : SkinMenu(owner, menuId, size, parentMenu) {}

MenuHook& CRLMMenu::classHook() {
    static MenuHook hook;
    return hook;
}

SkinMenu* CRLMMenu::makeSubMenu(int itemId) {
    return new CRLMMenu(nullptr, itemId, QSize(kSubMenuWidth, 10), this);
}

}  // namespace varneqz
