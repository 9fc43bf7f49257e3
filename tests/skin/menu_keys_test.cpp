// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "skin/menu_hook.h"
#include "skin/notify_codes.h"
#include "skin/rlm_menu.h"
#include "skin/vex_menu.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// The owner hears 1 when a menu starts to hide and 0 once it is hidden. When a chain of two
// closes, both 1s come before both 0s.
constexpr std::pair<int, qintptr> kHiding{MENU_VISIBILITY_CODE, 1};
constexpr std::pair<int, qintptr> kHidden{MENU_VISIBILITY_CODE, 0};

// A shown menu of three items whose second opens a sub-menu of two.
template <typename Menu>
class KeyedMenu {
public:
    // The AddSubItem calls hang Jump and Run under item 2. A choice is reported with the menu's
    // identifier, 900, or for a sub-menu with that of the item it hangs from, so "Left click"
    // gives {900, 1} and "Jump" gives {2, 21}.
    KeyedMenu() : menu(&owner, 900, QSize(150, 10)), reports(menu) {
        menu.AddItem(1, u"Left click");
        menu.AddItem(2, u"Macro");
        menu.AddItem(3, u"Disable");
        menu.AddSubItem(21, 2, u"Jump");
        menu.AddSubItem(22, 2, u"Run");
    }
    // The hook is one per menu class, not per menu, so a chain left open here could reach into the
    // next case.
    ~KeyedMenu() { menu.HideChain(); }

    SkinMenu* sub() { return menu.SubMenuOf(2); }
    // Clears what was reported up to here, so that an expected list starts with the first key.
    void show() {
        menu.ShowAt(MenuPlacement::TopLeft, QPoint(100, 100));
        reports.seen.clear();
    }

    QWidget owner;
    Menu menu;
    Notifications reports;
};

// The menu part is a base that depends on the template parameter, so the tests below must reach
// its members through this->.
template <typename Menu>
class MenuKeysTest : public testing::Test, public KeyedMenu<Menu> {};

using MenuClasses = testing::Types<CVexMenu, CRLMMenu>;
TYPED_TEST_SUITE(MenuKeysTest, MenuClasses);

// Keys pressed on a freshly shown menu (nothing lit): whether each was used, what the owner
// heard, and where the chain ends up.
struct KeyCase {
    const char* name;
    std::vector<int> keys;
    // One entry per key, in the order pressed.
    std::vector<bool> used;
    Reports reports;
    bool menuVisible;
    bool subVisible;
    // A hover of -1 means that nothing is lit. A closed menu keeps its last hover, which is why
    // subHover can be 0 or 1 in cases that end with the sub-menu hidden.
    int menuHover;
    int subHover;
};

// To read a case, follow the lit index. Down, Down lights item 2 at index 1; Right opens its
// sub-menu with index 0 lit; Up wraps among the two items there to index 1; Return then chooses
// "Run", reported as {2, 22}. The menu's own hover stays at 1 meanwhile, and both menus hide.
const KeyCase kKeyCases[] = {
    {"Down lights the first item", {Qt::Key_Down}, {true}, {}, true, false, 0, -1},
    {"Up lights the last item", {Qt::Key_Up}, {true}, {}, true, false, 2, -1},
    {"Down wraps to the first item",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
     {true, true, true, true},
     {},
     true,
     false,
     0,
     -1},
    {"Up wraps to the last item", {Qt::Key_Down, Qt::Key_Up}, {true, true}, {}, true, false, 2, -1},
    {"Return chooses the lit item as a click does",
     {Qt::Key_Down, Qt::Key_Return},
     {true, true},
     {{900, 1}, kHiding, kHidden},
     false,
     false,
     0,
     -1},
    {"Enter chooses like Return",
     {Qt::Key_Up, Qt::Key_Enter},
     {true, true},
     {{900, 3}, kHiding, kHidden},
     false,
     false,
     2,
     -1},
    {"Right opens the sub-menu with its first item lit",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right},
     {true, true, true},
     {},
     true,
     true,
     1,
     0},
    {"Return opens the sub-menu too",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
     {true, true, true},
     {},
     true,
     true,
     1,
     0},
    {"Return in the sub-menu chooses its item and hides the chain",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
     {true, true, true, true},
     {{2, 21}, kHiding, kHiding, kHidden, kHidden},
     false,
     false,
     1,
     0},
    {"Up and Down move in the deepest menu only",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return},
     {true, true, true, true, true},
     {{2, 22}, kHiding, kHiding, kHidden, kHidden},
     false,
     false,
     1,
     1},
    {"Left closes the sub-menu and keeps its item lit",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left},
     {true, true, true, true},
     {kHiding, kHidden},
     true,
     false,
     1,
     0},
    {"after Left the keys work the menu again",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Return},
     {true, true, true, true, true, true},
     {kHiding, kHidden, {900, 3}, kHiding, kHidden},
     false,
     false,
     2,
     0},
    {"Escape hides the menu", {Qt::Key_Escape}, {true}, {kHiding, kHidden}, false, false, -1, -1},
    {"Escape in the sub-menu hides the chain as a click outside does",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Escape},
     {true, true, true, true},
     {kHiding, kHiding, kHidden, kHidden},
     false,
     false,
     1,
     0},
    {"Left in the menu itself is not used", {Qt::Key_Left}, {false}, {}, true, false, -1, -1},
    {"Right on an item without sub-menu is not used",
     {Qt::Key_Down, Qt::Key_Right},
     {true, false},
     {},
     true,
     false,
     0,
     -1},
    {"Return with nothing lit is not used", {Qt::Key_Return}, {false}, {}, true, false, -1, -1},
    {"other keys are not used",
     {Qt::Key_A, Qt::Key_Tab, Qt::Key_Space},
     {false, false, false},
     {},
     true,
     false,
     -1,
     -1},
    {"a hidden menu uses no key",
     {Qt::Key_Escape, Qt::Key_Down, Qt::Key_Escape},
     {true, false, false},
     {kHiding, kHidden},
     false,
     false,
     -1,
     -1},
};

TYPED_TEST(MenuKeysTest, KeySequences) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        KeyedMenu<TypeParam> chain;
        chain.show();
        std::vector<bool> used;
        for (int key : c.keys) {
            // The top menu gets the keys even while its sub-menu is open, and the deepest open
            // menu acts on them.
            used.push_back(chain.menu.handleKey(key));
        }
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(chain.reports.seen, c.reports);
        EXPECT_EQ(chain.menu.isVisible(), c.menuVisible);
        EXPECT_EQ(chain.sub()->isVisible(), c.subVisible);
        EXPECT_EQ(chain.menu.hoverIndex(), c.menuHover);
        EXPECT_EQ(chain.sub()->hoverIndex(), c.subHover);
        // The hook must be gone once the top menu is hidden, but still be there when only the
        // sub-menu was closed.
        EXPECT_EQ(TypeParam::classHook().installed(), c.menuVisible);
    }
}

TYPED_TEST(MenuKeysTest, TheHookFollowsTheMenusTheKeysOpenAndClose) {
    this->show();
    // From nothing lit, Up goes to index 2 and then to 1, the item with the sub-menu.
    this->menu.handleKey(Qt::Key_Up);
    this->menu.handleKey(Qt::Key_Up);
    this->menu.handleKey(Qt::Key_Right);
    // The hook points at the deepest open menu and goes back to the parent when that one closes.
    EXPECT_EQ(TypeParam::classHook().target(), this->sub());
    this->menu.handleKey(Qt::Key_Left);
    EXPECT_EQ(TypeParam::classHook().target(), &this->menu);
}

TYPED_TEST(MenuKeysTest, AMenuOpenedFromTheKeyboardLightsItsFirstItem) {
    this->show();
    // Without this a freshly shown menu has nothing lit and would not use Return.
    this->menu.lightFirstItem();
    EXPECT_EQ(this->menu.hoverIndex(), 0);
    EXPECT_TRUE(this->menu.handleKey(Qt::Key_Return));
    EXPECT_EQ(this->reports.seen, (Reports{{900, 1}, kHiding, kHidden}));
}

TYPED_TEST(MenuKeysTest, AKeyPressOnAnyMenuOfTheChainWorksTheChain) {
    this->show();
    this->menu.handleKey(Qt::Key_Down);
    this->menu.handleKey(Qt::Key_Down);
    this->menu.handleKey(Qt::Key_Right);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down goes to the sub-menu and moves it from index 0 to 1; Return goes to the top menu and
    // still chooses in the sub-menu. So it does not matter which menu of the chain receives the
    // key.
    QApplication::sendEvent(this->sub(), &down);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&this->menu, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(this->reports.seen, (Reports{{2, 22}, kHiding, kHiding, kHidden, kHidden}));
}

TYPED_TEST(MenuKeysTest, AnItemWhoseSubMenuWasEmptiedOpensNothing) {
    // Only the items go; the sub-menu itself stays, so sub() can still be asked afterwards. Item 2
    // can still be lit, but with nothing to open, both Right and Return leave the menu as it is
    // and count as not used.
    this->sub()->Clear();
    this->show();
    this->menu.handleKey(Qt::Key_Down);
    this->menu.handleKey(Qt::Key_Down);
    EXPECT_FALSE(this->menu.handleKey(Qt::Key_Right));
    EXPECT_FALSE(this->menu.handleKey(Qt::Key_Return));
    EXPECT_TRUE(this->menu.isVisible());
    EXPECT_FALSE(this->sub()->isVisible());
    EXPECT_TRUE(this->reports.seen.empty());
}

}  // namespace
}  // namespace varneqz
