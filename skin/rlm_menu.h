// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/skin_menu.h"

namespace varneqz {

// The angle-snap drop-down's menu: items span the full width, and an item marked as having
// a sub-menu keeps its arrow even when the sub-menu is empty. It has a hook of its own.
class CRLMMenu : public SkinMenu {
    Q_OBJECT

public:
    CRLMMenu(QWidget* owner, int menuId, QSize size, CRLMMenu* parentMenu = nullptr);

    static MenuHook& classHook();

protected:
    int itemRightLimit() const override { return width(); }
    bool opensSubMenu(const MenuItem& item) const override { return item.hasSubMenu; }
    MenuHook& hook() const override { return classHook(); }
    SkinMenu* makeSubMenu(int itemId) override;
};

}  // namespace varneqz
