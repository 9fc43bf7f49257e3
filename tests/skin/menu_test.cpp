// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "skin/event_menu.h"
#include "skin/menu_hook.h"
#include "skin/notify_codes.h"
#include "skin/rlm_menu.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"
#include "skin/vex_menu.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// Both menu classes with what tests need to see of them.
template <typename Menu>
class Probed : public Menu {
public:
    using Menu::Menu;
    using Menu::opensSubMenu;
};

// Gives each test a fresh menu with id 900 and three items, of which only item 2 has a sub-menu.
// The tests run once per menu class, and reach these members through `this->` because the base
// class depends on the template parameter.
template <typename Menu>
class MenuTest : public testing::Test {
protected:
    // The height of 10 is only a placeholder, since showing the menu sets the height from its
    // rows. Adding a sub-item to item 2 is what gives that item its sub-menu.
    MenuTest() : menu(&owner, 900, QSize(150, 10)), reports(menu) {
        owner.resize(10, 10);
        menu.AddItem(1, u"Left click");
        menu.AddItem(2, u"Macro");
        menu.AddItem(3, u"Disable");
        menu.AddSubItem(21, 2, u"Jump");
        menu.AddSubItem(22, 2, u"Run");
    }
    // The hook belongs to the menu class, not to one menu, so a chain left open by a test would
    // leave it installed for the next one.
    ~MenuTest() override { menu.HideChain(); }

    // Taken from the font at run time, so that the expected positions hold whatever font the
    // machine provides.
    int rowHeight() const { return QFontMetrics(DefaultSkinFont()).height(); }
    // The middle of item i of a shown menu, in its own coordinates.
    static QPoint itemCentre(const SkinMenu& m, int i) {
        const Rect& r = m.items()[static_cast<std::size_t>(i)].rect;
        return {(r.x + r.right()) / 2, (r.y + r.bottom()) / 2};
    }
    SkinMenu* sub() { return menu.SubMenuOf(2); }
    void show() { menu.ShowAt(MenuPlacement::TopLeft, QPoint(100, 100)); }

    // The order matters: members are destroyed in reverse, so the reports go before the menu and
    // the menu before its owner.
    QWidget owner;
    Probed<Menu> menu;
    Notifications reports;
};

using MenuClasses = testing::Types<CVexMenu, CRLMMenu>;
TYPED_TEST_SUITE(MenuTest, MenuClasses);

// The classes differ in how far a row reaches: CVexMenu stops 15 pixels before the menu's right
// edge, CRLMMenu goes the whole width. The width stays at 150 because the texts need less.
TYPED_TEST(MenuTest, LaysItemsOutFromTheFirstTextsHeight) {
    this->show();
    const int h = this->rowHeight();
    EXPECT_EQ(this->menu.height(), 3 * h + 8);
    EXPECT_EQ(this->menu.width(), 150);
    const int right = std::is_same_v<TypeParam, CVexMenu> ? 135 : 150;
    EXPECT_EQ(this->menu.items()[1].rect, Rect::fromEdges(1, 4 + h, right, 4 + 2 * h));
}

// QRect's bottom and right are the last pixels inside, one less than the exclusive edge. A menu
// whose lower edge is at 400 therefore reports 399, and a right edge at 300 reports 299.
TYPED_TEST(MenuTest, PlacementModes) {
    this->menu.ShowAt(MenuPlacement::BottomLeft, QPoint(300, 400));
    EXPECT_EQ(this->menu.geometry().bottomLeft(), QPoint(300, 399));
    this->menu.ShowAt(MenuPlacement::BottomRight, QPoint(300, 400));
    EXPECT_EQ(this->menu.geometry().bottomRight(), QPoint(299, 399));
}

// Ten pixels from the corner there is room for neither the menu nor a sub-menu to its right, so
// the first must be moved in and the second must open on the other side.
TYPED_TEST(MenuTest, KeptOnTheScreenWithItsSubMenuOnTheLeftAtTheRightEdge) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    this->menu.ShowAt(MenuPlacement::TopLeft, area.bottomRight() - QPoint(10, 10));
    EXPECT_TRUE(area.contains(this->menu.geometry())) << this->menu.geometry().x();
    Move(this->menu, this->itemCentre(this->menu, 1));
    SkinMenu* sub = this->sub();
    ASSERT_TRUE(sub->isVisible());
    EXPECT_TRUE(area.contains(sub->geometry()));
    // On the left, overlapping the menu by 5 pixels.
    EXPECT_EQ(sub->geometry().right(), this->menu.x() + 5 - 1);
}

TYPED_TEST(MenuTest, AMenuWithoutItemsIsNotShown) {
    this->menu.Clear();
    this->show();
    EXPECT_FALSE(this->menu.isVisible());
}

// The first entry with an id wins, in the menu and in a sub-menu alike. FindItem on the top menu
// also searches the sub-menus, which is how it reaches 21 and 22, and gives null for an unknown
// id.
TYPED_TEST(MenuTest, DuplicateIdsAreIgnored) {
    this->menu.AddItem(1, u"Other text");
    ASSERT_EQ(this->menu.items().size(), 3u);
    EXPECT_EQ(this->menu.items()[0].text, u"Left click");
    this->menu.AddSubItem(21, 2, u"Again");
    EXPECT_EQ(this->sub()->items().size(), 2u);
    EXPECT_EQ(this->menu.FindItem(21)->text, u"Jump");
    EXPECT_EQ(this->menu.FindItem(22)->text, u"Run");
    EXPECT_EQ(this->menu.FindItem(99), nullptr);
}

TYPED_TEST(MenuTest, HoverOpensTheSubMenuOverlappingByFive) {
    this->show();
    Move(this->menu, this->itemCentre(this->menu, 1));
    SkinMenu* sub = this->sub();
    ASSERT_TRUE(sub->isVisible());
    const Rect& item = this->menu.items()[1].rect;
    // The same rule as subMenuOrigin applies when there is room: five pixels into the menu and
    // five above the item's top.
    EXPECT_EQ(sub->pos(),
              QPoint(this->menu.x() + this->menu.width() - 5, this->menu.y() + item.y - 5));
    EXPECT_EQ(this->menu.hoverIndex(), 1);
    // Hovering a plain item closes it again, between the two visibility codes.
    this->reports.seen.clear();
    Move(this->menu, this->itemCentre(this->menu, 2));
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(this->reports.seen, (Reports{{MENU_VISIBILITY_CODE, 1}, {MENU_VISIBILITY_CODE, 0}}));
}

// An item with a sub-menu is not a choice, so no report may carry its id and the chain stays open.
TYPED_TEST(MenuTest, ClickingAnItemWithASubMenuDoesNothing) {
    this->show();
    Click(this->menu, this->itemCentre(this->menu, 1));
    EXPECT_TRUE(this->menu.isVisible());
    for (const auto& [code, value] : this->reports.seen) {
        EXPECT_EQ(code, MENU_VISIBILITY_CODE);  // only the sub-menu opening and closing
    }
}

TYPED_TEST(MenuTest, ChoosingASubItemReportsItAndHidesTheChain) {
    this->show();
    Move(this->menu, this->itemCentre(this->menu, 1));
    SkinMenu* sub = this->sub();
    // Drops what opening the sub-menu reported, leaving only the reports caused by the click.
    this->reports.seen.clear();
    Click(*sub, this->itemCentre(*sub, 1));
    // The choice comes first, as the id of the item that owns the sub-menu and the id of the
    // chosen item: {2, 22}. Then the two menus of the chain are hidden, and their visibility codes
    // come as both 1s before both 0s.
    EXPECT_EQ(this->reports.seen, (Reports{{2, 22},
                                           {MENU_VISIBILITY_CODE, 1},
                                           {MENU_VISIBILITY_CODE, 1},
                                           {MENU_VISIBILITY_CODE, 0},
                                           {MENU_VISIBILITY_CODE, 0}}));
    EXPECT_FALSE(this->menu.isVisible());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(TypeParam::classHook().installed());
}

TYPED_TEST(MenuTest, ChoosingAPlainItemReportsTheMenuId) {
    this->show();
    Click(this->menu, this->itemCentre(this->menu, 2));
    // An item of the top menu has no parent item, so the menu's own id, 900, takes that place.
    // With only one menu open there is a single pair of visibility codes.
    EXPECT_EQ(this->reports.seen,
              (Reports{{900, 3}, {MENU_VISIBILITY_CODE, 1}, {MENU_VISIBILITY_CODE, 0}}));
}

TYPED_TEST(MenuTest, PressingBesideTheItemsHidesTheChain) {
    this->show();
    // This point is inside the menu but in the margin above the first row, which starts at y = 4.
    // The press alone is enough to close the menu.
    Press(this->menu, QPoint(5, 1));
    EXPECT_FALSE(this->menu.isVisible());
}

TYPED_TEST(MenuTest, ALeftClickOutsideTheChainClosesItARightClickDoesNot) {
    Stage elsewhere;
    elsewhere.show();
    this->show();
    Move(this->menu, this->itemCentre(this->menu, 1));
    SkinMenu* sub = this->sub();
    ASSERT_TRUE(TypeParam::classHook().installed());
    // The hook's target is the innermost open menu, so a press in one of its parents has to be
    // recognised as part of the chain.
    EXPECT_EQ(TypeParam::classHook().target(), sub);

    // A right click elsewhere, and a left press in a parent menu of the target, keep it open.
    Press(elsewhere, {5, 5}, Qt::RightButton);
    Release(elsewhere, {5, 5}, Qt::RightButton);
    Settle();
    EXPECT_TRUE(sub->isVisible());
    Press(this->menu, this->itemCentre(this->menu, 0));
    Settle();
    EXPECT_TRUE(sub->isVisible());

    // A left press outside closes every menu of the chain, not only the target, and takes the hook
    // out.
    Press(elsewhere, {5, 5});
    Settle();
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(this->menu.isVisible());
    EXPECT_FALSE(TypeParam::classHook().installed());
}

TYPED_TEST(MenuTest, ClickingInAnotherProgramClosesTheChain) {
    this->show();
    // Emitting the application's own signal stands in for the user switching to another program,
    // which a test cannot do reliably.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Settle();
    EXPECT_FALSE(this->menu.isVisible());
}

// The id selects whose texts are measured: the menu's own id its own items, an item's id the
// sub-menu of that item. An item without sub-items gives 0.
TYPED_TEST(MenuTest, WidestTextOfTheMenuOrASubMenu) {
    const QFontMetrics metrics(DefaultSkinFont());
    EXPECT_EQ(this->menu.WidestText(900), metrics.horizontalAdvance(QStringLiteral("Left click")));
    EXPECT_EQ(this->menu.WidestText(2), metrics.horizontalAdvance(QStringLiteral("Jump")));
    EXPECT_EQ(this->menu.WidestText(3), 0);  // made empty on the way
}

// The flag on the item stays set after its sub-menu is emptied, so for this class the flag alone
// does not decide: opensSubMenu, the arrow and hovering also depend on the sub-menu having items.
TEST(CVexMenu, AnEmptiedSubMenuHasNoArrowAndDoesNotOpen) {
    QWidget owner;
    Probed<CVexMenu> menu(&owner, 1, QSize(150, 10));
    menu.AddItem(2, u"Macro");
    menu.AddSubItem(21, 2, u"Jump");
    menu.ShowAt(MenuPlacement::TopLeft, QPoint(50, 50));
    const Rect item = menu.items()[0].rect;
    const MenuArrow drawn = menuArrowFor(item, menu.width());
    // One column in from the arrow's left side, on the row of its tip, so it lies well within the
    // triangle. The same pixel must turn to background once the arrow is gone.
    const QPoint arrow(drawn.top.x + 1, drawn.tip.y);
    EXPECT_TRUE(menu.opensSubMenu(menu.items()[0]));
    EXPECT_EQ(Probe(menu, arrow), QColor(0xAA, 0xAA, 0xAA));

    menu.SubMenuOf(2)->Clear();
    EXPECT_TRUE(menu.items()[0].hasSubMenu);
    EXPECT_FALSE(menu.opensSubMenu(menu.items()[0]));
    EXPECT_EQ(Probe(menu, arrow), Qt::black);
    Move(menu, {20, (item.y + item.bottom()) / 2});
    EXPECT_FALSE(menu.SubMenuOf(2)->isVisible());
    menu.HideChain();
}

// Unlike CVexMenu, this class goes on counting an item as opening a sub-menu when nothing is left
// in it. The menu is not shown here, so there is no chain to hide.
TEST(CRLMMenu, TheArrowStaysWhenTheSubMenuIsEmptied) {
    QWidget owner;
    Probed<CRLMMenu> menu(&owner, 1, QSize(55, 10));
    menu.AddItem(2, u"Macro");
    menu.AddSubItem(21, 2, u"Jump");
    menu.SubMenuOf(2)->Clear();
    EXPECT_TRUE(menu.opensSubMenu(menu.items()[0]));
}

// A shown menu's picture: its border whole, and background for three pixels inside it all
// round, so no text or arrow touches the border or runs under it.
testing::AssertionResult ClearOfTheBorder(SkinMenu& menu) {
    const QImage image = menu.grab().toImage();
    const QColor border = opaqueQColor(SkinMenu::kBorderColour);
    const QColor background = opaqueQColor(SkinMenu::kBackgroundColour);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The distance to the nearest of the four edges: 0 is the border itself, 1 to 3 the
            // band that must be clear. In a menu 150 wide, x = 149 gives 150 - 1 - 149 = 0.
            const int fromEdge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            const QColor expected = fromEdge == 0 ? border : background;
            if (fromEdge <= 3 && image.pixelColor(x, y) != expected) {
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " of a menu " << image.width() << " wide is "
                       << image.pixelColor(x, y).name().toStdString();
            }
        }
    }
    return testing::AssertionSuccess();
}

// Each arrow an item shows is drawn where it belongs, with background between it and the text.
// `menu` may be a sub-menu the menu made itself, of its own class: asked through the member
// Probed makes public, which needs no Probed object.
template <typename Menu>
testing::AssertionResult ArrowsApartFromTexts(Menu& menu) {
    // Menu coordinates are used directly as pixel positions in this image, which holds only at a
    // device pixel ratio of 1.
    const QImage image = menu.grab().toImage();
    const QColor arrowColour = opaqueQColor(SkinMenu::kNormalTextColour);
    for (const MenuItem& item : menu.items()) {
        if (!(menu.*(&Probed<Menu>::opensSubMenu))(item)) {
            continue;
        }
        const MenuArrow arrow = menuArrowFor(item.rect, menu.width());
        // On the row of the tip the triangle spans its whole width, so checking both ends shows
        // that it is drawn complete and in the right place.
        if (image.pixelColor(arrow.top.x + 1, arrow.tip.y) != arrowColour ||
            image.pixelColor(arrow.tip.x, arrow.tip.y) != arrowColour) {
            return testing::AssertionFailure() << "no arrow drawn at item " << item.id;
        }
        // Checks the three columns left of the arrow over the full height of the row, since a long
        // text could run into them at any height.
        for (int y = item.rect.y; y < item.rect.bottom(); ++y) {
            for (int x = arrow.top.x - 3; x < arrow.top.x; ++x) {
                if (image.pixelColor(x, y) != Qt::black) {
                    return testing::AssertionFailure() << "the text of item " << item.id
                                                       << " reaches its arrow at " << x << "," << y;
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// The program's menus at the sizes their owners make them, with their own texts.
struct OwnedMenu {
    const char* name;
    int width;
    std::vector<EventMenuEntry> entries;
    // The sub-menu the case opens and its width; 0 for none.
    int subMenuItem;
    // Set before the sub-menu is shown, so that showing it can still widen it to fit its texts.
    int subMenuWidth;
};

// Ids count up from firstId in the order of the texts: {"Config Mouse", "Exit"} from 100 become
// 100 and 101. A parentId of 0 puts the entries in the top menu.
std::vector<EventMenuEntry> TextsOf(std::initializer_list<const char16_t*> texts, int parentId,
                                    int firstId) {
    std::vector<EventMenuEntry> entries;
    for (const char16_t* text : texts) {
        entries.push_back({firstId++, parentId, text});
    }
    return entries;
}

// The slot menu's sub-items get the ids 0 to 6 under item 255, and its other top entries 8 to 15.
// Item 255 comes first, because an entry can only be added once its parent is there.
std::vector<OwnedMenu> OwnedMenus() {
    std::vector<EventMenuEntry> slot = {{255, 0, u"Default Commands"}};
    for (const auto& part :
         {TextsOf({u"Left Click", u"Right Click", u"Scroll Click", u"Forward", u"Back", u"Dpi up",
                   u"Dpi down"},
                  255, 0),
          TextsOf(
              {u"Profile switch up", u"Profile switch down", u"Profile switch roll", u"Scroll up",
               u"Scroll down", u"Single key assign...", u"Assign record macro", u"Disable Button"},
              0, 8)}) {
        slot.insert(slot.end(), part.begin(), part.end());
    }
    return {
        {"event menu", kEventMenuWidth, EventMenuEntries(), kInsertMouseEventItem,
         kInsertMouseEventMenuWidth},
        {"tray menu", 105, TextsOf({u"Config Mouse", u"Exit"}, 0, 100), 0, 0},
        {"slot menu", 180, slot, 255, 100},
        {"a sub-menu left at its first width",
         150,
         {{1, 0, u"Macro"}, {20, 1, u"A longer macro name"}},
         1,
         SkinMenu::kSubMenuWidth},
    };
}

template <typename Menu>
void ExpectDrawnInside(const OwnedMenu& owned) {
    SCOPED_TRACE(owned.name);
    QWidget owner;
    Probed<Menu> menu(&owner, 900, QSize(owned.width, 10));
    for (const EventMenuEntry& entry : owned.entries) {
        if (entry.parentId == 0) {
            menu.AddItem(entry.id, std::u16string(entry.text));
        } else if (SkinMenu* holder = menu.MenuHolding(entry.parentId)) {
            holder->AddSubItem(entry.id, entry.parentId, std::u16string(entry.text));
        }
    }
    menu.ShowAt(MenuPlacement::TopLeft, QPoint(20, 20));
    EXPECT_TRUE(ClearOfTheBorder(menu));
    // The class is named because deduction would give Probed<Menu>, and the helper would then wrap
    // that in Probed again.
    EXPECT_TRUE(ArrowsApartFromTexts<Menu>(menu));
    if (owned.subMenuItem != 0) {
        // A sub-menu is made with the class of its menu, but is handed out as a SkinMenu. The cast
        // checks that and gives the type the helper needs.
        auto* sub = dynamic_cast<Menu*>(menu.SubMenuOf(owned.subMenuItem));
        ASSERT_NE(sub, nullptr);
        sub->resize(owned.subMenuWidth, sub->height());
        sub->ShowAt(MenuPlacement::TopLeft, QPoint(300, 20));
        EXPECT_TRUE(ClearOfTheBorder(*sub));
        EXPECT_TRUE(ArrowsApartFromTexts(*sub));
    }
    menu.HideChain();
}

TEST(MenuDrawing, TextsAndArrowsStayInsideTheBorder) {
    for (const OwnedMenu& owned : OwnedMenus()) {
        ExpectDrawnInside<CVexMenu>(owned);
    }
    // The angle-snap menu, 55 wide, with an item that keeps its arrow.
    ExpectDrawnInside<CRLMMenu>(
        {"angle-snap menu", 55, {{10, 0, u"10"}, {15, 0, u"15"}, {40, 15, u"Half"}}, 0, 0});
}

// The counterpart of widening: a menu with room to spare, even with an arrow in one row, must not
// shrink to its texts.
TEST(MenuDrawing, AMenuThatFitsKeepsItsWidth) {
    QWidget owner;
    CVexMenu menu(&owner, 1, QSize(180, 10));
    menu.AddItem(1, u"Disable Button");
    menu.AddItem(2, u"Macro");
    menu.AddSubItem(21, 2, u"Jump");
    menu.ShowAt(MenuPlacement::TopLeft, QPoint(20, 20));
    EXPECT_EQ(menu.width(), 180);
    menu.HideChain();
}

// The hook is kept per class, so showing a CVexMenu must not install the one of CRLMMenu, and
// hiding the chain removes it again.
TEST(MenuHooks, EachClassHasItsOwnHook) {
    QWidget owner;
    CVexMenu vex(&owner, 1, QSize(100, 10));
    vex.AddItem(1, u"a");
    vex.ShowAt(MenuPlacement::TopLeft, QPoint(10, 10));
    EXPECT_TRUE(CVexMenu::classHook().installed());
    EXPECT_FALSE(CRLMMenu::classHook().installed());
    vex.HideChain();
    EXPECT_FALSE(CVexMenu::classHook().installed());
}

}  // namespace
}  // namespace varneqz
