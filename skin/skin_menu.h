// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "skin/argb.h"
#include "skin/menu_item.h"
#include "skin/menu_layout.h"

namespace varneqz {

class MenuHook;

// Makes a window a pop-up the desktop knows by its `netWmType` (one of the
// Qt::WA_X11NetWmWindowType…Menu attributes): frameless, out of the task bar and window list,
// never taking the focus or the activation, titled "VARNE QZ menu".
void MakePopupMenuWindow(QWidget& window, Qt::WidgetAttribute netWmType);

// The available area (the screen less its panels) of the screen holding a point, or else of
// the window's screen.
Rect AvailableAreaAt(QPoint at, const QWidget& window);

// A skinned pop-up menu: a frameless window that never takes the focus, with items that may
// open sub-menus. Choices and the visibility codes reach the owner through notify: (menu id,
// item id) when an item without a sub-menu is clicked, (MENU_VISIBILITY_CODE, 1) before a
// menu of the chain hides and (MENU_VISIBILITY_CODE, 0) after. Sub-menus forward their reports
// through their parent menu, so the owner connects to the root menu only.
// CVexMenu and CRLMMenu differ in the item width, the sub-menu arrow and their hook.
class SkinMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr Argb kNormalTextColour = 0xFFAAAAAA;
    static constexpr Argb kHoverTextColour = 0xFF254D9D;
    static constexpr Argb kBackgroundColour = 0xFF000000;
    static constexpr Argb kBorderColour = 0xFF254D9D;
    static constexpr int kSubMenuWidth = 50;

    // `owner` holds the root menu (a sub-menu is held by its parent menu). Created hidden,
    // `size` large.
    SkinMenu(QWidget* owner, int menuId, QSize size, SkinMenu* parentMenu);

    int menuId() const { return menuId_; }
    SkinMenu* parentMenu() const { return parentMenu_; }
    const std::vector<MenuItem>& items() const { return items_; }
    int hoverIndex() const { return hoverIndex_; }
    bool pressed() const { return pressed_; }

    // Adds an item; an id the menu already holds is ignored (its text stays).
    void AddItem(int id, const std::u16string& text);
    // Adds an item to the sub-menu of every item with `parentId`, marking those items.
    void AddSubItem(int id, int parentId, const std::u16string& text);
    // The sub-menu of an item, made empty when it does not exist yet.
    SkinMenu* SubMenuOf(int itemId);
    // Removes this menu's items; the sub-menu marks of the parent's items stay.
    void Clear();
    // This menu's items, then each sub-menu's, depth first.
    const MenuItem* FindItem(int id) const;
    // The menu (this one or a sub-menu, depth first) that holds the item; null when none.
    SkinMenu* MenuHolding(int id);
    // The widest item text of this menu (when `id` is its own) or of the item's sub-menu.
    int WidestText(int id);

    // Lays the items out and shows the menu at a point of the screen, keeping its width unless
    // a text or an arrow needs more, and inside the available area of the screen holding the
    // point; a menu without items stays hidden.
    void ShowAt(MenuPlacement placement, QPoint at);
    // Hides this menu, its parents and their open sub-menus.
    void HideChain();
    // Hides the open sub-menus of this menu (and theirs).
    void HideSubMenus();

    // Works the chain from the keyboard while its owner keeps the focus; call it on the root
    // menu. It acts on the deepest open menu: Up and Down move the lit item (wrapping), Right,
    // Enter or Return on an item with a sub-menu open it with its first item lit, Left closes
    // that menu when it is a sub-menu, Enter or Return on any other item chooses it as a click
    // does, and Escape hides the chain as a click outside does. Returns whether the key did
    // any of that.
    bool handleKey(int key);
    // Lights the first item, for a menu opened from the keyboard.
    void lightFirstItem();

signals:
    void notify(int code, qintptr value);

protected:
    // The right edge of the item rectangles.
    virtual int itemRightLimit() const = 0;
    // Whether the item shows the sub-menu arrow and opens its sub-menu on hover.
    virtual bool opensSubMenu(const MenuItem& item) const = 0;
    virtual MenuHook& hook() const = 0;
    virtual SkinMenu* makeSubMenu(int itemId) = 0;

    SkinMenu* findSubMenu(int itemId) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A menu receives keys only while it holds the keyboard; they work its chain.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where a menu of a size goes inside an available area.
    using Placer = std::function<Point(Size, const Rect&)>;

    int textWidth(const MenuItem& item) const;
    void showPlaced(QPoint anchor, const Placer& place);
    void layoutItems();
    int itemAt(QPoint pos) const;
    bool chainContains(QPoint globalPos) const;
    SkinMenu* rootMenu();
    SkinMenu* deepestOpenMenu();
    // Closes any open sub-menu and opens the item's own when it has one that opens.
    void openSubMenuOf(const MenuItem& item);
    // What releasing the button on an item does: an item with a sub-menu does nothing, any
    // other reports its choice (when enabled) and hides the chain.
    void choose(int index);
    void moveHover(int step);
    void reportVisibility(int value);

    int menuId_;
    int hoverIndex_ = -1;
    bool pressed_ = false;
    const QFont font_;
    SkinMenu* parentMenu_;
    std::vector<MenuItem> items_;
    std::vector<SkinMenu*> subMenus_;
};

}  // namespace varneqz
