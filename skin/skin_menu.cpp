// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_menu.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "skin/menu_hook.h"
#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"

namespace varneqz {

// Runs a chain of pop-up menus: a root menu and sub-menus made when first asked for, each in a
// window of its own. Items are laid out just before a menu shows, and hoverIndex_ is the lit item
// for both pointer and keyboard. Moving over items opens and closes sub-menus, releasing the
// button or pressing a key chooses, and choices travel up to the root through notify. The hook is
// installed on each menu as it shows, and its events let a press outside the chain close it.
void MakePopupMenuWindow(QWidget& window, Qt::WidgetAttribute netWmType) {
    // The window manager does not manage a window that bypasses it, so the menu stays out of
    // the task bar and window list, is never given the focus and is stacked as placed; the
    // window type tells the desktop what the window is.
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFocusPolicy(Qt::NoFocus);
    window.setWindowTitle(QStringLiteral("VARNE QZ menu"));
    // Qt's xcb platform writes the window type only onto a window that exists; set before, it
    // is lost and the window is typed a utility window.
    window.winId();
    window.setAttribute(netWmType);
}

// With a parentMenu the owner is not used: the parent menu becomes the Qt parent, which deletes
// its sub-menus with itself. The pointers in subMenus_ therefore need no deleting.
SkinMenu::SkinMenu(QWidget* owner, int menuId, QSize size, SkinMenu* parentMenu)
    : QWidget(parentMenu != nullptr ? static_cast<QWidget*>(parentMenu) : owner),
      menuId_(menuId),
      font_(DefaultSkinFont()),
      parentMenu_(parentMenu) {
    MakePopupMenuWindow(*this, Qt::WA_X11NetWmWindowTypePopupMenu);
    // Without tracking, Qt sends moves only while a button is down, and hovering would neither
    // light an item nor open a sub-menu.
    setMouseTracking(true);
    setObjectName(QStringLiteral("menu"));
    resize(size);
}

// Only this menu's own items are compared, so the same id may also stand in a sub-menu. The item
// gets its rectangle at the next layoutItems.
void SkinMenu::AddItem(int id, const std::u16string& text) {
    if (std::any_of(items_.begin(), items_.end(),
                    [id](const MenuItem& item) { return item.id == id; })) {
        return;
    }
    MenuItem item;
    item.id = id;
    item.text = text;
    items_.push_back(item);
}

// Looks only among this menu's own items; a parentId held deeper in the chain, or by no menu, adds
// nothing. MenuHolding finds the menu to call this on.
void SkinMenu::AddSubItem(int id, int parentId, const std::u16string& text) {
    for (MenuItem& item : items_) {
        if (item.id == parentId) {
            item.hasSubMenu = true;
            SubMenuOf(parentId)->AddItem(id, text);
        }
    }
}

SkinMenu* SkinMenu::findSubMenu(int itemId) const {
    for (SkinMenu* sub : subMenus_) {
        if (sub->menuId() == itemId) {
            return sub;
        }
    }
    return nullptr;
}

// Does not check that itemId belongs to an item: asking is enough to create the sub-menu, and
// later calls return the same one.
SkinMenu* SkinMenu::SubMenuOf(int itemId) {
    if (SkinMenu* existing = findSubMenu(itemId)) {
        return existing;
    }
    SkinMenu* sub = makeSubMenu(itemId);
    // Signal to signal, so a report from a deeper menu climbs one level at a time until the root
    // emits it.
    connect(sub, &SkinMenu::notify, this, &SkinMenu::notify);
    subMenus_.push_back(sub);
    return sub;
}

// The hover index must go with the items, because handleKey uses it to index them. Sub-menus are
// kept with their items, so FindItem can still return one of theirs.
void SkinMenu::Clear() {
    items_.clear();
    hoverIndex_ = -1;
    update();
}

// The result points into a menu's item vector and is no longer valid once items are added to that
// menu or it is cleared.
const MenuItem* SkinMenu::FindItem(int id) const {
    for (const MenuItem& item : items_) {
        if (item.id == id) {
            return &item;
        }
    }
    for (const SkinMenu* sub : subMenus_) {
        if (const MenuItem* found = sub->FindItem(id)) {
            return found;
        }
    }
    return nullptr;
}

SkinMenu* SkinMenu::MenuHolding(int id) {
    if (std::any_of(items_.begin(), items_.end(),
                    [id](const MenuItem& item) { return item.id == id; })) {
        return this;
    }
    for (SkinMenu* sub : subMenus_) {
        if (SkinMenu* found = sub->MenuHolding(id)) {
            return found;
        }
    }
    return nullptr;
}

// Not const because SubMenuOf may create the sub-menu; one that is new or empty gives 0.
int SkinMenu::WidestText(int id) {
    const SkinMenu* menu = menuId_ == id ? this : SubMenuOf(id);
    int widest = 0;
    for (const MenuItem& item : menu->items_) {
        widest = std::max(widest, menu->textWidth(item));
    }
    return widest;
}

int SkinMenu::textWidth(const MenuItem& item) const {
    return QFontMetrics(font_).horizontalAdvance(toQString(item.text));
}

// Settles the width first, then places the items, and sets the height last because it comes out of
// the layout.
void SkinMenu::layoutItems() {
    std::vector<MenuRowContent> rows;
    for (const MenuItem& item : items_) {
        rows.push_back({textWidth(item), opensSubMenu(item)});
    }
    resize(menuWidthFor(width(), rows), height());
    const int textHeight = items_.empty() ? 0 : QFontMetrics(font_).height();
    const MenuLayout layout =
        layoutMenu(static_cast<int>(items_.size()), textHeight, itemRightLimit());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].rect = layout.items[i];
    }
    resize(width(), layout.height);
}

// The position is passed on as a function because it depends on the menu's size, known only after
// showPlaced has laid the items out.
void SkinMenu::ShowAt(MenuPlacement placement, QPoint at) {
    showPlaced(at, [placement, at](Size size, const Rect& area) {
        return menuOrigin(placement, {at.x(), at.y()}, size, area);
    });
}

Rect AvailableAreaAt(QPoint at, const QWidget& window) {
    const QScreen* holder = QGuiApplication::screenAt(at);
    if (holder == nullptr) {
        holder = window.screen();
    }
    // The halved origin keeps the far edge within int: -1073741824 + 2147483647 is 1073741823.
    if (holder == nullptr) {
        // No screen to keep to: any place is allowed.
        return {INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
    }
    const QRect area = holder->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

void SkinMenu::showPlaced(QPoint anchor, const Placer& place) {
    if (items_.empty()) {
        hide();
        return;
    }
    // A menu opens with nothing lit: an item it was closed on would otherwise stay lit and not
    // open its sub-menu until the pointer left it and came back.
    hoverIndex_ = -1;
    // Must come before place, which works from the final width and height.
    layoutItems();
    const Point origin = place({width(), height()}, AvailableAreaAt(anchor, *this));
    move(origin.x, origin.y);
    layoutItems();
    show();
    raise();
    hook().install(this);
}

void SkinMenu::reportVisibility(int value) {
    emit notify(MENU_VISIBILITY_CODE, value);
}

// Reports are sent by the menu above the one that hides, and they nest: with two open levels below
// this menu the owner hears 1, 1, 0, 0. Deeper menus hide before the one that opened them. The
// hook is then pointed back at this menu, even when nothing was open.
void SkinMenu::HideSubMenus() {
    for (SkinMenu* sub : subMenus_) {
        if (sub->isVisible()) {
            reportVisibility(1);
            sub->HideSubMenus();
            sub->hide();
            reportVisibility(0);
        }
    }
    hook().pointAt(this);
}

void SkinMenu::HideChain() {
    // Ends the recursion, and keeps a second call on a hidden menu from sending reports again.
    if (!isVisible()) {
        return;
    }
    reportVisibility(1);
    hide();
    // This menu is already hidden here, so the parent's HideSubMenus passes over it and does not
    // report it twice.
    if (parentMenu_ != nullptr) {
        parentMenu_->HideChain();
    }
    HideSubMenus();
    reportVisibility(0);
    if (parentMenu_ == nullptr) {
        hook().remove();
    }
}

// Uses the rectangles of the last layout; -1 means the point is on no item, such as on the border
// or below the last row.
int SkinMenu::itemAt(QPoint pos) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].rect.contains(pos.x(), pos.y())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Walks up through the parents only, so it must be asked on the deepest open menu to cover the
// whole chain.
bool SkinMenu::chainContains(QPoint globalPos) const {
    for (const SkinMenu* menu = this; menu != nullptr; menu = menu->parentMenu_) {
        if (menu->frameGeometry().contains(globalPos)) {
            return true;
        }
    }
    return false;
}

// Hook events are used up here whether or not they close anything. A left press in another program
// closes the chain wherever it lands; one in this program does so only outside the chain's
// windows.
bool SkinMenu::event(QEvent* event) {
    if (event->type() == HookEvent::hookType()) {
        const auto* hookEvent = static_cast<HookEvent*>(event);
        if (hookEvent->isLeftPress() && isVisible() &&
            (hookEvent->otherProgram() || !chainContains(hookEvent->globalPos()))) {
            HideChain();
        }
        return true;
    }
    return QWidget::event(event);
}

void SkinMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), opaqueQColor(kBackgroundColour));
    painter.setPen(opaqueQColor(kBorderColour));
    // A one-pixel outline is drawn one pixel beyond the rectangle's size, so for a width of 100
    // the right line must be at x 99 to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const MenuItem& item = items_[i];
        if (opensSubMenu(item)) {
            const MenuArrow arrow = menuArrowFor(item.rect, width());
            const QPolygon triangle({QPoint(arrow.top.x, arrow.top.y),
                                     QPoint(arrow.bottom.x, arrow.bottom.y),
                                     QPoint(arrow.tip.x, arrow.tip.y)});
            painter.setPen(QPen(opaqueQColor(kNormalTextColour), 1.0));
            painter.setBrush(opaqueQColor(kNormalTextColour));
            painter.drawPolygon(triangle);
            painter.setBrush(Qt::NoBrush);
        }
        const Argb colour =
            static_cast<int>(i) == hoverIndex_ ? kHoverTextColour : kNormalTextColour;
        DrawSkinText(painter, item.text, colour, &font_, false, true,
                     item.rect.translated(kMenuTextIndent, 0));
    }
}

// A press only lights the item; the choice waits for the release. A press inside the menu but on
// no item closes the chain.
void SkinMenu::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int hit = itemAt(event->position().toPoint());
    if (hit < 0) {
        HideChain();
    } else {
        hoverIndex_ = hit;
    }
    pressed_ = true;
    update();
}

void SkinMenu::mouseMoveEvent(QMouseEvent* event) {
    const int hit = itemAt(event->position().toPoint());
    // Between items the lit item and its open sub-menu stay as they are.
    if (hit < 0) {
        return;
    }
    const MenuItem& item = items_[static_cast<std::size_t>(hit)];
    if (item.hasSubMenu && item.enabled) {
        // Opens only on reaching a new item; otherwise every small move over it would close the
        // sub-menu and show it again.
        if (hit != hoverIndex_) {
            openSubMenuOf(item);
        }
    } else {
        HideSubMenus();
    }
    if (hit != hoverIndex_) {
        hoverIndex_ = hit;
        update();
    }
}

// The item under the pointer at release counts, not the one pressed, so sliding to another item
// before letting go chooses that one.
void SkinMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = false;
    hoverIndex_ = -1;
    update();
    const int hit = itemAt(event->position().toPoint());
    if (hit >= 0) {
        choose(hit);
    }
}

void SkinMenu::openSubMenuOf(const MenuItem& item) {
    HideSubMenus();
    if (opensSubMenu(item)) {
        const Rect window{x(), y(), width(), height()};
        // The item's top right corner on the screen only selects which screen's available area
        // applies; subMenuOrigin works out the position from the window and item rectangles.
        const QPoint anchor = mapToGlobal(QPoint(item.rect.right(), item.rect.y));
        SubMenuOf(item.id)->showPlaced(anchor,
                                       [window, itemRect = item.rect](Size size, const Rect& area) {
                                           return subMenuOrigin(window, itemRect, size, area);
                                       });
    }
}

void SkinMenu::choose(int index) {
    // A copy: the owner may change the menu's items when it hears of the choice.
    const MenuItem item = items_[static_cast<std::size_t>(index)];
    if (item.hasSubMenu) {
        return;
    }
    // The choice is reported while the menu is still visible, ahead of the visibility codes. A
    // disabled item closes the chain without a choice.
    if (item.enabled) {
        emit notify(menuId_, item.id);
    }
    HideChain();
}

void SkinMenu::lightFirstItem() {
    hoverIndex_ = items_.empty() ? -1 : 0;
    update();
}

SkinMenu* SkinMenu::rootMenu() {
    SkinMenu* menu = this;
    while (menu->parentMenu_ != nullptr) {
        menu = menu->parentMenu_;
    }
    return menu;
}

// Follows the visible sub-menu at each level; null means this menu itself is hidden.
SkinMenu* SkinMenu::deepestOpenMenu() {
    if (!isVisible()) {
        return nullptr;
    }
    for (SkinMenu* sub : subMenus_) {
        if (sub->isVisible()) {
            return sub->deepestOpenMenu();
        }
    }
    return this;
}

// Expects a menu with items, which handleKey checks. With nothing lit, Down starts at the first
// item and Up at the last. Adding count keeps the remainder from going negative: in a menu of 5,
// Up from 0 gives (0 - 1 + 5) % 5 = 4.
void SkinMenu::moveHover(int step) {
    const int count = static_cast<int>(items_.size());
    if (hoverIndex_ < 0) {
        hoverIndex_ = step > 0 ? 0 : count - 1;
    } else {
        hoverIndex_ = (hoverIndex_ + step + count) % count;
    }
    update();
}

bool SkinMenu::handleKey(int key) {
    SkinMenu* menu = deepestOpenMenu();
    if (menu == nullptr || menu->items_.empty()) {
        return false;
    }
    const int lit = menu->hoverIndex_;
    const MenuItem* item = lit >= 0 ? &menu->items_[static_cast<std::size_t>(lit)] : nullptr;
    const bool opensItsSubMenu =
        item != nullptr && item->hasSubMenu && item->enabled && menu->opensSubMenu(*item);
    switch (key) {
        case Qt::Key_Up:
            menu->moveHover(-1);
            return true;
        case Qt::Key_Down:
            menu->moveHover(1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (opensItsSubMenu) {
                menu->openSubMenuOf(*item);
                SkinMenu* sub = menu->SubMenuOf(item->id);
                // A sub-menu without items is not shown by showPlaced, so the key counts as
                // unused.
                if (!sub->isVisible()) {
                    return false;
                }
                sub->lightFirstItem();
                return true;
            }
            // Right only opens sub-menus and never chooses. An item marked with a sub-menu that
            // cannot open is refused here too.
            if (key == Qt::Key_Right || item == nullptr || item->hasSubMenu) {
                return false;
            }
            menu->choose(lit);
            return true;
        case Qt::Key_Left:
            if (menu->parentMenu_ == nullptr) {
                return false;
            }
            // Closing through the parent also points the hook back at it and leaves its item lit,
            // so Right opens the same sub-menu again.
            menu->parentMenu_->HideSubMenus();
            return true;
        case Qt::Key_Escape:
            // Starting from the deepest menu, HideChain climbs through the parents up to the root,
            // so Escape closes all levels at once.
            menu->HideChain();
            return true;
        default:
            return false;
    }
}

void SkinMenu::keyPressEvent(QKeyEvent* event) {
    // Handled from the root whichever menu of the chain received the key; keys the chain does not
    // use go on to Qt's default handling.
    if (!rootMenu()->handleKey(event->key())) {
        QWidget::keyPressEvent(event);
    }
}

}  // namespace varneqz
