// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <functional>

#include "base/clock.h"
#include "skin/menu_hook.h"
#include "skin/notify_codes.h"
#include "skin/rlm_combo_button.h"
#include "skin/rlm_menu.h"
#include "skin/skin_menu.h"
#include "skin/text_placement.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_menu.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// Tests the combo buttons with the menus they own. A click opens the menu, choosing an item sends
// its code through notify, and the combo then takes over the item's text and code unless a handler
// has cleared apply. The fixture runs on a virtual clock, because a click soon after the menu was
// last seen open must not open it again. Later tests cover how the caption is drawn and where
// CRLMComboButton differs from CVexComboButton.
constexpr QPoint kInside{20, 10};

class ComboTest : public testing::Test {
protected:
    ComboTest() : clock(100000), combo(&stage, 55, &clock), reports(combo) {
        stage.move(200, 100);
        combo.setGeometry(30, 40, 120, 24);
        combo.SetPictures(Flat(8, 4, kRed), Flat(8, 4, kGreen), Flat(8, 4, kBlue));
        combo.AddItem(1, u"Left click");
        combo.AddItem(2, u"Right click");
        stage.show();
    }
    // A test may end with its menu still open. Hiding it here happens while the combo, the stage
    // and the clock still exist. The null check covers a combo without items, which has no menu.
    ~ComboTest() override {
        if (combo.menu() != nullptr) {
            combo.menu()->HideChain();
        }
    }
    void clickCombo() {
        Click(combo, kInside);
        Settle();
    }
    void chooseItem(int index) {
        SkinMenu* menu = combo.menu();
        // The index is the item's position, not its code: chooseItem(1) picks "Right click", whose
        // code is 2.
        const Rect& r = menu->items()[static_cast<std::size_t>(index)].rect;
        Click(*menu, QPoint(r.x + 20, (r.y + r.bottom()) / 2));
        Settle();
    }

    // The order matters: the combo is given pointers to the clock and the stage, and the reports
    // listen to the combo, so each is built after what it uses and destroyed before it.
    VirtualClock clock;
    Stage stage;
    CVexComboButton combo;
    Notifications reports;
};

TEST_F(ComboTest, MenuIsCreatedWithTheFirstItemAtTheButtonsWidth) {
    ASSERT_NE(combo.menu(), nullptr);
    // Two less than the button's width of 120.
    EXPECT_EQ(combo.menu()->width(), 118);
    EXPECT_FALSE(combo.menu()->isVisible());
    EXPECT_EQ(combo.menu()->objectName(), QStringLiteral("menu"));
}

TEST_F(ComboTest, ClickOpensTheMenuBelowOrAbove) {
    clickCombo();
    ASSERT_TRUE(combo.menu()->isVisible());
    EXPECT_EQ(combo.menu()->pos(), combo.mapToGlobal(QPoint(0, 24)));
    combo.menu()->HideChain();

    combo.setOpenUpward(true);
    // Puts the next click far beyond the 200 ms in which it could be taken for the one that closed
    // the menu.
    clock.advance(1000);
    clickCombo();
    ASSERT_TRUE(combo.menu()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so one more gives the edge that must
    // touch the top of the combo.
    EXPECT_EQ(combo.menu()->geometry().bottom() + 1, combo.mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(ComboTest, AClickThatClosesTheMenuDoesNotReopenIt) {
    clickCombo();
    ASSERT_TRUE(combo.menu()->isVisible());
    // Notes the menu as open at 100000. The release comes at 100150, within 200 ms, and so leaves
    // the menu closed.
    combo.watchMenu();  // timer 1 sees the menu open
    clock.advance(150);
    Move(combo, kInside);
    Press(combo, kInside);
    Settle();  // the hook closes the menu: the press was outside it
    EXPECT_FALSE(combo.menu()->isVisible());
    Release(combo, kInside);
    Settle();
    EXPECT_FALSE(combo.menu()->isVisible());

    // Later than 200 ms after it was last seen open, a click opens it.
    clock.advance(100);
    // The time is now 100250, which is 250 ms after the menu was noted open. Calling this with the
    // menu closed must not renew that time, or the click below would be ignored.
    combo.watchMenu();  // closed: nothing noted
    clickCombo();
    EXPECT_TRUE(combo.menu()->isVisible());
}

TEST_F(ComboTest, AChoiceBecomesTheCaptionAndIsReported) {
    clickCombo();
    // Drops whatever opening the menu reported, so that the list compared below holds only what
    // the choice caused.
    reports.seen.clear();
    chooseItem(1);
    // The order is part of the check: the choice under the combo's id 55 comes before the two
    // visibility reports.
    EXPECT_EQ(reports.seen,
              (Reports{{55, 2}, {MENU_VISIBILITY_CODE, 1}, {MENU_VISIBILITY_CODE, 0}}));
    EXPECT_EQ(combo.caption(), u"Right click");
    EXPECT_EQ(combo.code(), 2);
}

TEST_F(ComboTest, AParentMayKeepTheCaptionByClearingApply) {
    combo.SetSelection(u"Macro", 14, 20);
    // The handler runs while the choice is being reported, before the combo takes it over, so
    // clearing apply there still stops the change. The id test skips the other reports sent
    // through the same signal.
    QObject::connect(&combo, &CVexComboButton::notify, &combo, [this](int id, qintptr) {
        if (id == 55) {
            combo.setApply(false);
        }
    });
    clickCombo();
    chooseItem(0);
    EXPECT_EQ(combo.caption(), u"Macro");
    EXPECT_EQ(combo.code(), 14);
    EXPECT_EQ(combo.parameter(), 20);
    // The flag is set again afterwards, so a refusal holds for one choice and the next is applied
    // as usual.
    EXPECT_TRUE(combo.apply());
}

TEST_F(ComboTest, ItemTextsAndSubItems) {
    // Code 1 is already in use, and the lookup below returns the text that was added first.
    combo.AddItem(1, u"Not this");
    combo.AddSubItem(31, 2, u"Jump");
    EXPECT_EQ(combo.GetItemText(1), u"Left click");
    EXPECT_EQ(combo.GetItemText(31), u"Jump");
    EXPECT_EQ(combo.GetItemText(99), u"");
    CVexComboButton empty(nullptr, 1, &clock);
    // A sub-item does not create a menu by itself. With no item of code 2 to hang it on it is
    // dropped, and its text comes back empty.
    empty.AddSubItem(31, 2, u"Jump");
    EXPECT_EQ(empty.menu(), nullptr);
    EXPECT_EQ(empty.GetItemText(31), u"");
}

TEST_F(ComboTest, CaptionShowsInHoverColourWhileHovered) {
    combo.setCaptionColours(0xFF00FF00, 0xFF0000FF);
    // Black pictures for every state keep the background from adding green or blue pixels of its
    // own.
    combo.SetPictures(Flat(8, 4, Qt::black), Flat(8, 4, Qt::black), Flat(8, 4, Qt::black));
    combo.SetSelection(u"IIIIIIII", 1, -1);
    // Text pixels in (nearly) the colour; the edges of the letters are blended.
    const auto count = [&](QColor colour) {
        const QImage image = combo.grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // Adds up the differences of the three channels. Against 0, 255, 0 a pixel of 0,
                // 210, 0 is 45 away and counts, while black is 255 away and does not.
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
            }
        }
        return n;
    };
    EXPECT_GT(count(kGreen), 0);
    Move(combo, kInside);
    EXPECT_EQ(count(kGreen), 0);
    EXPECT_GT(count(kBlue), 0);
    combo.setShowCaption(false);
    EXPECT_EQ(count(kBlue), 0);
}

TEST_F(ComboTest, AReopenedMenuOpensASubMenuOnTheFirstHover) {
    combo.AddItem(255, u"Default Commands");
    combo.AddSubItem(0, 255, u"Left Click");
    combo.AddSubItem(3, 255, u"Forward");
    SkinMenu* menu = combo.menu();
    // Sub-menus are found by the code of their item, 255, whereas the hover below uses that item's
    // position, 2.
    SkinMenu* defaults = menu->SubMenuOf(255);
    const auto centre = [](const SkinMenu& m, int index) {
        const Rect& r = m.items()[static_cast<std::size_t>(index)].rect;
        return QPoint(r.x + 20, (r.y + r.bottom()) / 2);
    };
    const auto hoverDefaults = [&] { Move(*menu, centre(*menu, 2)); };
    struct Closing {
        const char* name;
        std::function<void()> close;
    };
    // Each way of closing leaves the menus with a different last hovered item, and none of them
    // may affect the next opening.
    const Closing closings[] = {
        {"by choosing a default command", [&] { Click(*defaults, centre(*defaults, 1)); }},
        {"by a click outside the menus",
         [&] {
             Press(stage, {5, 5});
             Release(stage, {5, 5});
         }},
        {"by choosing a plain item after the sub-menu opened",
         [&] {
             Move(*menu, centre(*menu, 0));
             Click(*menu, centre(*menu, 0));
         }},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        clock.advance(1000);
        clickCombo();
        hoverDefaults();
        ASSERT_TRUE(defaults->isVisible());
        closing.close();
        Settle();
        ASSERT_FALSE(menu->isVisible());

        clock.advance(1000);
        clickCombo();
        ASSERT_TRUE(menu->isVisible());
        // An index of 2 left from the last time would equal the item hovered next, so that hover
        // would not look like a change.
        EXPECT_EQ(menu->hoverIndex(), -1);  // nothing lit before the pointer comes
        hoverDefaults();
        EXPECT_TRUE(defaults->isVisible());
        EXPECT_EQ(menu->hoverIndex(), 2);
        // The next row needs a closed menu, or its click would not open one.
        menu->HideChain();
    }
}

// The rightmost column where the caption drew, on black pictures; -1 for none.
int CaptionRight(CVexComboButton& combo) {
    const QImage image = combo.grab().toImage();
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != Qt::black) {
                // Later columns overwrite earlier ones, so the value left at the end is the
                // right-most column with any drawing.
                right = x;
            }
        }
    }
    return right;
}

TEST_F(ComboTest, ALongCaptionIsShortenedBeforeTheArrow) {
    // A function slot, with the face the mouse page gives it.
    combo.resize(182, 25);
    combo.SetFont();
    combo.SetPictures(Flat(8, 4, Qt::black), Flat(8, 4, Qt::black), Flat(8, 4, Qt::black));
    const int arrowLeft = 182 - kDropDownArrowZone;

    combo.SetSelection(u"A recorded macro with a long name", 14, 40);
    const int shortened = CaptionRight(combo);
    EXPECT_LT(shortened, arrowLeft);
    // The two bounds hold the last drawn column within 20 pixels left of the arrow zone. An empty
    // caption would give -1 and fail here.
    EXPECT_GT(shortened, arrowLeft - 20);  // shortened, not left out
    // Only the drawing is shortened; the stored caption keeps the full text.
    EXPECT_EQ(combo.caption(), u"A recorded macro with a long name");

    combo.SetSelection(u"Scroll Click", 2, 0);
    const int whole =
        QFontMetrics(combo.captionFont()).horizontalAdvance(QStringLiteral("Scroll Click"));
    // A caption that fits ends at the indent plus its measured width. The 2 pixels allow for blank
    // space or blending at the last letter.
    EXPECT_NEAR(CaptionRight(combo), kComboCaptionIndent + whole, 2);
}

// The first CreateWideMenu makes a menu 10 high. The second call keeps that menu's width, adds
// another 10 to the height and puts it back at 0, 0, which the move to 40, 40 in between makes
// visible.
template <typename Combo>
void ExpectWideMenu(int width) {
    VirtualClock clock(5);
    Combo fresh(nullptr, 1, &clock);
    fresh.CreateWideMenu();
    ASSERT_NE(fresh.menu(), nullptr);
    EXPECT_EQ(fresh.menu()->size(), QSize(width, 10));
    fresh.menu()->move(40, 40);
    fresh.CreateWideMenu();
    EXPECT_EQ(fresh.menu()->geometry(), QRect(0, 0, width, 20));
}

TEST(CreateWideMenu, VexIs158AndRlm55Wide) {
    ExpectWideMenu<CVexComboButton>(158);
    ExpectWideMenu<CRLMComboButton>(55);
}

TEST(CRLMComboButton, OpensACRLMMenuWithItsOwnHook) {
    VirtualClock clock(100000);
    Stage stage;
    CRLMComboButton combo(&stage, 9, &clock);
    combo.setGeometry(0, 0, 60, 20);
    combo.AddItem(1, u"1");
    stage.show();
    Click(combo, kInside);
    ASSERT_TRUE(combo.menu()->isVisible());
    // qobject_cast gives null for a menu of another class, so this proves which kind the combo
    // created.
    EXPECT_NE(qobject_cast<CRLMMenu*>(combo.menu()), nullptr);
    EXPECT_TRUE(CRLMMenu::classHook().installed());
    // The hook belongs to the menu class, not to one menu, so a CVexMenu left open by another test
    // could upset this check.
    EXPECT_FALSE(CVexMenu::classHook().installed());
    combo.menu()->HideChain();
}

TEST(ComboFonts, ArialUntilSetThenTheProgramFaceAt14Or13) {
    CVexComboButton vex;
    CRLMComboButton rlm;
    // families() lists the names asked for, not the face the system found, so the test does not
    // need these fonts installed.
    EXPECT_EQ(vex.captionFont().families().front(), QStringLiteral("Arial"));
    EXPECT_EQ(vex.captionFont().pixelSize(), 15);
    vex.SetFont();
    rlm.SetFont();
    EXPECT_EQ(vex.captionFont().families().front(), QStringLiteral("NeoSansStd-Regular"));
    EXPECT_EQ(vex.captionFont().pixelSize(), 14);
    // Both combos ask for the same face through SetFont, but the CRLMComboButton takes it one
    // pixel smaller.
    EXPECT_EQ(rlm.captionFont().pixelSize(), 13);
}

}  // namespace
}  // namespace varneqz
