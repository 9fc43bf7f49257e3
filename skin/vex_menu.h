// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/skin_menu.h"

namespace varneqz {

// The menu of the combo buttons, the tray and the event list. Its items leave 15 pixels at
// the right; an item's sub-menu shows its arrow and opens only while it has items.
class CVexMenu : public SkinMenu {
    Q_OBJECT

public:
    CVexMenu(QWidget* owner, int menuId, QSize size, CVexMenu* parentMenu = nullptr);

    // The hook all menus of this class share.
    static MenuHook& classHook();

protected:
    int itemRightLimit() const override { return width() - 15; }
    bool opensSubMenu(const MenuItem& item) const override;
    MenuHook& hook() const override { return classHook(); }
    SkinMenu* makeSubMenu(int itemId) override;
};

}  // namespace varneqz
