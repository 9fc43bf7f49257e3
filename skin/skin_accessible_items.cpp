// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessible_items.h"

#include <QCoreApplication>
#include <QTimer>

#include "macro/key_names.h"
#include "macro/macro_library.h"
#include "skin/color_panel.h"
#include "skin/colour_name.h"
#include "skin/skin_accessible_press.h"
#include "skin/skin_menu.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"

namespace varneqz {

namespace {

QRect ToQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// Items have no widget of their own: they answer from their control, by their index.
class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The owner is held as a plain pointer and deletes its items in its destructor, so an item
    // never outlives it. The index is a position and not an identity: when the rows change, the
    // same object answers for whatever now stands there.
    ItemAccessible(ItemsAccessible* owner, int index) : owner_(owner), index_(index) {}

    // An item object stays registered after the control loses rows, so validity is worked out on
    // each call. If five rows shrink to three, items 3 and 4 turn invalid, and valid again should
    // the rows return. The other methods pass the index on unchecked, so they need a valid item.
    bool isValid() const override { return owner_->isValid() && index_ < owner_->itemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return owner_; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? owner_->itemChild(index_) : nullptr;
    }
    int childCount() const override { return owner_->itemChild(index_) != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == owner_->itemChild(index_) ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? owner_->itemText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect local = owner_->itemRect(index_);
        // The item's own object() is null, so the widget that maps the rectangle to the screen has
        // to come from the owner.
        const QWidget* control = static_cast<QWidget*>(owner_->object());
        return QRect(control->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return owner_->itemRole(); }
    QAccessible::State state() const override { return owner_->itemState(index_); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part lies at another address than the
        // object itself, and a void pointer made from plain `this` would be read as the wrong
        // interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            owner_->pressItem(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ItemsAccessible* owner_;
    int index_;
};

// Waits for the event loop, as a button's press does, and only while the control shows.
void PressLater(QWidget& control, QRect itemRect) {
    // An empty rectangle has no point to press, so such a request is dropped.
    if (!control.isVisible() || itemRect.isEmpty()) {
        return;
    }
    QWidget* target = &control;
    const QPoint centre = itemRect.center();
    // The control is the timer's context object, so the press is dropped if the control is
    // destroyed first. The point is fixed when the client asks: an item at 10, 20 sized 100 by 30
    // is pressed at 59, 34, even if the items have moved by then.
    QTimer::singleShot(0, target, [target, centre] { PressAt(*target, centre); });
}

QString EventRowText(const CEventItem& event) {
    // The mouse text is tried first, and an empty one means the code is read as a key. With a key
    // named A, the release flag and a delay of 50, the row reads "A released, wait 50 ms"; any
    // other flag on a key reads as pressed.
    QString what = QString::fromStdU16String(MouseEventText(event.code, event.flag));
    if (what.isEmpty()) {
        const QString key =
            QString::fromStdU16String(KeyName(static_cast<std::uint16_t>(event.code))).trimmed();
        what = event.flag == kFlagRelease
                   ? QCoreApplication::translate("SkinAccessibility", "%1 released").arg(key)
                   : QCoreApplication::translate("SkinAccessibility", "%1 pressed").arg(key);
    }
    return QCoreApplication::translate("SkinAccessibility", "%1, wait %2 ms")
        .arg(what)
        .arg(event.delay);
}

}  // namespace

ItemsAccessible::ItemsAccessible(QWidget* widget, QAccessible::Role role,
                                 QAccessible::Role itemRole)
    : QAccessibleWidget(widget, role), itemRole_(itemRole) {}

ItemsAccessible::~ItemsAccessible() {
    // The items point back at this object, so they are deleted here, before it goes. An id of 0
    // marks a place whose item no client has asked for.
    for (const QAccessible::Id id : items_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QAccessibleInterface* ItemsAccessible::item(int index) const {
    // Callers pass only indexes from 0 up, as a negative one would turn into a huge size here. The
    // list grows as far as the index asked for: a first request for item 4 makes five places and
    // leaves 0 to 3 at 0.
    const auto at = static_cast<std::size_t>(index);
    if (at >= items_.size()) {
        items_.resize(at + 1, 0);
    }
    if (items_[at] == 0) {
        auto* made = new ItemAccessible(const_cast<ItemsAccessible*>(this), index);
        // Registering hands the object to Qt's accessibility cache. Keeping the id instead of the
        // pointer lets the same object be found again on later calls, so a client sees one stable
        // interface for each index.
        items_[at] = QAccessible::registerAccessibleInterface(made);
    }
    return QAccessible::accessibleInterface(items_[at]);
}

int ItemsAccessible::childCount() const {
    return itemCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* ItemsAccessible::child(int index) const {
    const int items = itemCount();
    if (index < 0) {
        return nullptr;
    }
    // Indexes past the items go on to the child widgets: with three items, index 4 is the
    // control's own child 1. indexOfChild does the reverse sum, and the two must stay in step.
    return index < items ? item(index) : QAccessibleWidget::child(index - items);
}

int ItemsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t at = 0; at < items_.size(); ++at) {
        if (items_[at] != 0 && QAccessible::accessibleInterface(items_[at]) == child) {
            const int index = static_cast<int>(at);
            // The list of ids can be longer than the present item count, since it isn't cut when
            // rows go. An item left over from such a row is reported as no child.
            return index < itemCount() ? index : -1;
        }
    }
    const int own = QAccessibleWidget::indexOfChild(child);
    // A -1 is passed on as it is; with three items, adding the count would turn "not found" into
    // index 2, a real item.
    return own < 0 ? own : own + itemCount();
}

QAccessibleInterface* ItemsAccessible::childAt(int x, int y) const {
    // The client gives screen coordinates, while itemRect answers in the control's. Items are
    // tried before child widgets, so where the two overlap the item is found, and among
    // overlapping items the one with the lowest index.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < itemCount(); ++index) {
        if (itemRect(index).contains(local)) {
            return item(index);
        }
    }
    return QAccessibleWidget::childAt(x, y);
}

// Gives what an item shares with its control. The overriding classes start from this state and add
// their own flags.
QAccessible::State ItemsAccessible::itemState(int) const {
    QAccessible::State state;
    state.invisible = !widget()->isVisible();
    state.disabled = !widget()->isEnabled();
    return state;
}

QAccessibleInterface* ItemsAccessible::itemChild(int) const {
    // With null here, the item reports no children; MenuAccessible overrides this for sub-menus.
    return nullptr;
}

// By default a press on an item has no effect; the menu and the colour panel override this.
void ItemsAccessible::pressItem(int) {}

ListBoxAccessible::ListBoxAccessible(CVexListBox* list)
    : ItemsAccessible(list, QAccessible::List, QAccessible::ListItem) {}

const CVexListBox& ListBoxAccessible::list() const {
    return *static_cast<const CVexListBox*>(widget());
}

int ListBoxAccessible::itemCount() const {
    return static_cast<int>(list().Rows().size());
}

QString ListBoxAccessible::itemText(int index) const {
    return QString::fromStdU16String(list().Rows()[static_cast<std::size_t>(index)].name);
}

QRect ListBoxAccessible::itemRect(int index) const {
    return ToQRect(list().Rows()[static_cast<std::size_t>(index)].rowRect);
}

QAccessible::State ListBoxAccessible::itemState(int index) const {
    QAccessible::State state = ItemsAccessible::itemState(index);
    state.selectable = true;
    state.selected = list().Rows()[static_cast<std::size_t>(index)].selected != 0;
    return state;
}

MacroEventsAccessible::MacroEventsAccessible(CVexMacroCtrl* events)
    : ItemsAccessible(events, QAccessible::List, QAccessible::ListItem) {}

// The macro page shows its library on the list as it makes it, before anything can ask.
CVexMacroCtrl& MacroEventsAccessible::events() const {
    return *static_cast<CVexMacroCtrl*>(widget());
}

int MacroEventsAccessible::itemCount() const {
    const CMacro* macro = events().library().currentMacro();
    // Without a current macro the count is 0, which makes each item invalid. The item methods
    // below rely on that, as they use the current macro without testing it for null.
    return macro != nullptr ? static_cast<int>(macro->events.size()) : 0;
}

QString MacroEventsAccessible::itemText(int index) const {
    return EventRowText(events().library().currentMacro()->events[static_cast<std::size_t>(index)]);
}

QRect MacroEventsAccessible::itemRect(int index) const {
    return ToQRect(
        events().library().currentMacro()->events[static_cast<std::size_t>(index)].rowRect);
}

QAccessible::State MacroEventsAccessible::itemState(int index) const {
    QAccessible::State state = ItemsAccessible::itemState(index);
    const QRect row = itemRect(index);
    state.selectable = true;
    // Only the value 1 counts as selected here, whereas the list box takes any value but 0.
    state.selected =
        events().library().currentMacro()->events[static_cast<std::size_t>(index)].selected == 1;
    // Events outside the control's visible area remain items, so a client can read the whole
    // macro; this flag tells it which rows can't be seen.
    state.offscreen = !widget()->rect().intersects(row);
    return state;
}

MenuAccessible::MenuAccessible(SkinMenu* menu)
    : ItemsAccessible(menu, QAccessible::PopupMenu, QAccessible::MenuItem) {}

SkinMenu& MenuAccessible::menu() const {
    return *static_cast<SkinMenu*>(widget());
}

// A sub-menu is named by the item that opens it, a root menu by the control that owns it.
QString MenuAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return ItemsAccessible::text(t);
    }
    // A name set on the menu itself wins over the item that opens it and over the owner's name.
    if (!widget()->accessibleName().isEmpty()) {
        return widget()->accessibleName();
    }
    if (SkinMenu* parent = menu().parentMenu()) {
        for (const MenuItem& item : parent->items()) {
            // The item is recognised by the menu it opens, not by its text, so two items with the
            // same text can't be confused.
            if (item.hasSubMenu && parent->SubMenuOf(item.id) == &menu()) {
                return QString::fromStdU16String(item.text);
            }
        }
    }
    // Reached by a root menu, and also by a sub-menu that no item of its parent leads to.
    const QWidget* owner = widget()->parentWidget();
    const QString ownerName = owner != nullptr ? owner->accessibleName() : QString();
    return ownerName.isEmpty() ? QCoreApplication::translate("SkinAccessibility", "Menu")
                               : ownerName;
}

int MenuAccessible::itemCount() const {
    return static_cast<int>(menu().items().size());
}

QString MenuAccessible::itemText(int index) const {
    return QString::fromStdU16String(menu().items()[static_cast<std::size_t>(index)].text);
}

QRect MenuAccessible::itemRect(int index) const {
    return ToQRect(menu().items()[static_cast<std::size_t>(index)].rect);
}

QAccessible::State MenuAccessible::itemState(int index) const {
    QAccessible::State state = ItemsAccessible::itemState(index);
    const MenuItem& item = menu().items()[static_cast<std::size_t>(index)];
    // Either cause is enough: an enabled item in a disabled menu is still reported as disabled.
    state.disabled = state.disabled || !item.enabled;
    state.hasPopup = item.hasSubMenu;
    state.hotTracked = menu().hoverIndex() == index;
    // A menu has no selection apart from the item under hover, so that one is reported as selected
    // too.
    state.selected = state.hotTracked;
    return state;
}

QAccessibleInterface* MenuAccessible::itemChild(int index) const {
    const MenuItem& item = menu().items()[static_cast<std::size_t>(index)];
    return item.hasSubMenu ? QAccessible::queryAccessibleInterface(menu().SubMenuOf(item.id))
                           : nullptr;
}

void MenuAccessible::pressItem(int index) {
    // A disabled item is left alone. This is tested when the client asks, not again when the
    // delayed press arrives.
    if (menu().items()[static_cast<std::size_t>(index)].enabled) {
        PressLater(menu(), itemRect(index));
    }
}

ColourPanelAccessible::ColourPanelAccessible(CColorPanel* panel)
    : ItemsAccessible(panel, QAccessible::List, QAccessible::ListItem) {}

CColorPanel& ColourPanelAccessible::panel() const {
    return *static_cast<CColorPanel*>(widget());
}

QString ColourPanelAccessible::text(QAccessible::Text t) const {
    // The general name is given only while the panel has none of its own; other kinds of text go
    // to the base class.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return QCoreApplication::translate("SkinAccessibility", "Colours");
    }
    return ItemsAccessible::text(t);
}

int ColourPanelAccessible::itemCount() const {
    return static_cast<int>(panel().cells().size());
}

QString ColourPanelAccessible::itemText(int index) const {
    return ColourName(panel().cells()[static_cast<std::size_t>(index)].colour);
}

QRect ColourPanelAccessible::itemRect(int index) const {
    return ToQRect(panel().cells()[static_cast<std::size_t>(index)].rect);
}

void ColourPanelAccessible::pressItem(int index) {
    PressLater(panel(), itemRect(index));
}

}  // namespace varneqz
