// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace varneqz {

class CColorPanel;
class CVexListBox;
class CVexMacroCtrl;
class SkinMenu;

// A control whose rows or items are drawn, not widgets of their own. Each item is an
// accessible child, made when a client first asks for it and kept until the control goes;
// the items come before the control's child widgets (its scroll bar, its edit field).
class ItemsAccessible : public QAccessibleWidget {
public:
    ItemsAccessible(QWidget* widget, QAccessible::Role role, QAccessible::Role itemRole);
    ~ItemsAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessible::Role itemRole() const { return itemRole_; }

    // The items as the control has them now.
    virtual int itemCount() const = 0;
    virtual QString itemText(int index) const = 0;
    // In the control's coordinates.
    virtual QRect itemRect(int index) const = 0;
    virtual QAccessible::State itemState(int index) const;
    // What the item opens (a sub-menu); null for none.
    virtual QAccessibleInterface* itemChild(int index) const;
    // A client chose the item: given as the pointer would give it.
    virtual void pressItem(int index);

private:
    QAccessibleInterface* item(int index) const;

    QAccessible::Role itemRole_;
    mutable std::vector<QAccessible::Id> items_;
};

class ListBoxAccessible final : public ItemsAccessible {
public:
    explicit ListBoxAccessible(CVexListBox* list);

    int itemCount() const override;
    QString itemText(int index) const override;
    QRect itemRect(int index) const override;
    QAccessible::State itemState(int index) const override;

private:
    const CVexListBox& list() const;
};

// The macro's events, one row each: what it does and its delay.
class MacroEventsAccessible final : public ItemsAccessible {
public:
    explicit MacroEventsAccessible(CVexMacroCtrl* events);

    int itemCount() const override;
    QString itemText(int index) const override;
    QRect itemRect(int index) const override;
    QAccessible::State itemState(int index) const override;

private:
    CVexMacroCtrl& events() const;
};

class MenuAccessible final : public ItemsAccessible {
public:
    explicit MenuAccessible(SkinMenu* menu);

    QString text(QAccessible::Text t) const override;
    int itemCount() const override;
    QString itemText(int index) const override;
    QRect itemRect(int index) const override;
    QAccessible::State itemState(int index) const override;
    QAccessibleInterface* itemChild(int index) const override;
    void pressItem(int index) override;

private:
    SkinMenu& menu() const;
};

// The colour panel's swatches, each named by its colour.
class ColourPanelAccessible final : public ItemsAccessible {
public:
    explicit ColourPanelAccessible(CColorPanel* panel);

    QString text(QAccessible::Text t) const override;
    int itemCount() const override;
    QString itemText(int index) const override;
    QRect itemRect(int index) const override;
    void pressItem(int index) override;

private:
    CColorPanel& panel() const;
};

}  // namespace varneqz
