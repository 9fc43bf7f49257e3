// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "skin/focus_order.h"
#include "skin/notify_codes.h"
#include "skin/skin_menu.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_list_box.h"
#include "skin/vex_scroll_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// The ring's outer line.
const QColor kRingColour(0xFF, 0xD7, 0x5E);

// A shown, active stage: focus only lands in the active window.
class KeysTest : public testing::Test {
protected:
    // The stage has to be visible and active before any derived fixture sets a focus, because
    // setFocus() in an inactive window does not bring the focus in at once. The wait is checked
    // with EXPECT because ASSERT contains a return statement, which a constructor does not allow.
    KeysTest() {
        stage.move(200, 100);
        stage.show();
        stage.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&stage));
    }

    // A key as the focused control gets it: pressed and released, taken or passed on.
    static bool press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent() delivers before it returns, so the stack events are finished with and the
        // press can be asked for its verdict afterwards. Qt offers an ignored key press to the
        // parent widgets too, so false means that nothing up to the window took it. The release is
        // sent as well, because Space acts on it, but its acceptance is not returned.
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&widget, &up);
        return down.isAccepted();
    }

    // A member of the base class, so it outlives the controls in derived fixtures and the locals
    // of test bodies. A parent destroyed before such children would delete them itself, though
    // they were never made with new.
    Stage stage;
};

class ButtonKeysTest : public KeysTest {
protected:
    ButtonKeysTest() : button(&stage, 7) {
        button.setGeometry(10, 10, 60, 24);
        // One flat colour for each picture lets a single probed pixel tell which one is drawn: the
        // tests below expect red at rest and blue while pressed.
        button.SetPictures(Flat(8, 4, kRed), Flat(8, 4, kGreen), Flat(8, 4, kBlue),
                           Flat(8, 4, kGrey));
        button.show();
        // The count already holds its zero here, since members are initialised before the
        // constructor body runs.
        QObject::connect(&button, &SkinButton::clicked, [this] { ++clicks; });
    }

    CVexButton button;
    int clicks = 0;
};

TEST_F(ButtonKeysTest, SpaceClicksOnItsReleaseShowingTheDownPictureMeanwhile) {
    button.setFocus(Qt::TabFocusReason);
    // The events are sent by hand instead of through press(), since the picture and the count must
    // be looked at between press and release.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&button, &down);
    EXPECT_EQ(stage.probe(button, {30, 12}), kBlue);
    // Held down, the key repeats; the click still comes once, on the release.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    // The last argument of this event marks it as an auto-repeat. The count must still be 0 after
    // both presses, so neither of them may click.
    QApplication::sendEvent(&button, &repeat);
    EXPECT_EQ(clicks, 0);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&button, &up);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stage.probe(button, {30, 12}), kRed);
}

TEST_F(ButtonKeysTest, EnterClicksAndOtherKeysGoOnToTheWindow) {
    button.setFocus(Qt::TabFocusReason);
    // Return is the main key and Enter the one on the keypad. press() also sends each release, so
    // a total of 2 shows that one press and release together make one click.
    EXPECT_TRUE(press(button, Qt::Key_Return));
    EXPECT_TRUE(press(button, Qt::Key_Enter));
    EXPECT_EQ(clicks, 2);
    // False says the press was left unaccepted, which is what lets a window act on Escape. The
    // count staying at 2 shows that the refused keys did not click either.
    EXPECT_FALSE(press(button, Qt::Key_Escape));
    EXPECT_FALSE(press(button, Qt::Key_A));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonKeysTest, TheRingShowsWhenTheKeyboardBroughtTheFocusOrUsedTheControl) {
    // The corner pixel belongs to the ring's outer line and is plain picture without it. The
    // lambda probes afresh on each call, so it follows the focus changes below.
    const auto ringShown = [&] { return stage.probe(button, {0, 0}) == kRingColour; };
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
    EXPECT_FALSE(ringShown());
    // A window coming to the front gives its focus back without a ring.
    button.setFocus(Qt::ActiveWindowFocusReason);
    // Without the focus the missing ring would prove nothing, so the test stops here if the button
    // did not get it.
    ASSERT_TRUE(button.hasFocus());
    EXPECT_FALSE(ringShown());
    // Shift clicks nothing, yet it counts as using the keyboard: the focus was already there, and
    // only this key makes the ring appear.
    press(button, Qt::Key_Shift);
    EXPECT_TRUE(ringShown());
    button.clearFocus();
    EXPECT_FALSE(ringShown());
    // After the focus was cleared, arriving by Backtab shows the ring at once, with no key pressed
    // on the button itself.
    button.setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(ringShown());
    // The ring lies inside the control, over its picture.
    EXPECT_EQ(stage.probe(button, {3, 3}), kRed);
}

TEST_F(KeysTest, ACheckBoxTicksAndUnticksAsAClickDoes) {
    CVexCheckBox box(&stage, 9);
    box.setGeometry(10, 10, 20, 20);
    box.show();
    std::vector<bool> heard;
    // The state is read inside the handler, so the expected true, false, true also demands that
    // the tick has changed before clicked is emitted. Space and Return must both toggle it.
    QObject::connect(&box, &SkinButton::clicked, [&] { heard.push_back(box.checked()); });
    box.setFocus(Qt::TabFocusReason);
    press(box, Qt::Key_Space);
    press(box, Qt::Key_Return);
    press(box, Qt::Key_Space);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

class ComboKeysTest : public KeysTest {
protected:
    // The recorder attaches to the combo button, so combo must be declared before reports: members
    // are built in the order of their declaration. The id 55 comes back as the first half of a
    // reported choice.
    ComboKeysTest() : combo(&stage, 55), reports(combo) {
        combo.setGeometry(30, 40, 120, 24);
        combo.SetPictures(Flat(8, 4, kRed), Flat(8, 4, kGreen), Flat(8, 4, kBlue));
        combo.AddItem(1, u"Left click");
        combo.AddItem(2, u"Right click");
        combo.AddItem(3, u"Middle click");
        combo.show();
        combo.setFocus(Qt::TabFocusReason);
    }
    // Some cases end with the menu open. This body runs before the members are destroyed, so the
    // menu is closed while the combo button still exists.
    ~ComboKeysTest() override { combo.menu()->HideChain(); }
    bool menuOpen() const { return combo.menu()->isVisible(); }
    // Drops the reports that carry the menu visibility code and keeps the rest in their order, so
    // a case that only opens or closes the menu compares equal to an empty list.
    Reports choices() const {
        Reports chosen;
        for (const auto& report : reports.seen) {
            if (report.first != MENU_VISIBILITY_CODE) {
                chosen.push_back(report);
            }
        }
        return chosen;
    }

    CVexComboButton combo;
    Notifications reports;
};

TEST_F(ComboKeysTest, TheKeysOpenTheMenuWithItsFirstItemLitAndChooseAsAClickDoes) {
    // Each row gives the keys and the state they must leave behind. In the choosing row, Space
    // opens with index 0 lit, Down goes on to index 1, and Return takes that item: id 2 is
    // reported as {55, 2}, the caption becomes its text and the menu closes.
    const struct {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        Reports choices;
        std::u16string caption;
        bool open;
    } cases[] = {
        {"space opens", {{Qt::Key_Space, Qt::NoModifier}}, {}, u"", true},
        {"enter opens", {{Qt::Key_Return, Qt::NoModifier}}, {}, u"", true},
        {"alt+down opens", {{Qt::Key_Down, Qt::AltModifier}}, {}, u"", true},
        {"a plain down does not", {{Qt::Key_Down, Qt::NoModifier}}, {}, u"", false},
        {"open, down, enter chooses the second",
         {{Qt::Key_Space, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Return, Qt::NoModifier}},
         {{55, 2}},
         u"Right click",
         false},
        {"escape closes without a choice",
         {{Qt::Key_F4, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Escape, Qt::NoModifier}},
         {},
         u"",
         false},
        {"F4 opens and closes",
         {{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_F4, Qt::NoModifier}},
         {},
         u"",
         false},
        {"alt+up closes",
         {{Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Up, Qt::AltModifier}},
         {},
         u"",
         false},
    };
    for (const auto& c : cases) {
        // All rows share one combo button, so the menu, the selection and the caption are put back
        // first. The reports are cleared last, so that nothing told by this reset counts towards
        // the row.
        combo.menu()->HideChain();
        combo.SetSelection(u"", -1, -1);
        reports.seen.clear();
        for (const auto& [key, modifiers] : c.keys) {
            // The keys go to the combo button even while its menu is open, so the rows also check
            // that the menu obeys keys which the button receives.
            press(combo, key, modifiers);
            Settle();
        }
        EXPECT_EQ(choices(), c.choices) << c.name;
        EXPECT_EQ(combo.caption(), c.caption) << c.name;
        EXPECT_EQ(menuOpen(), c.open) << c.name;
        if (c.open) {
            EXPECT_EQ(combo.menu()->hoverIndex(), 0) << c.name;
        }
    }
}

class SliderKeysTest : public KeysTest {
protected:
    // The range 200 to 1400 in steps of 200 has seven stops. Starting on 600, the third, leaves
    // room to move both ways. Reports are cleared at the end, so a test hears only its own
    // changes.
    SliderKeysTest() : slider(&stage, 11), reports(slider) {
        slider.setGeometry(0, 0, 130, 30);
        slider.SetImages(Flat(10, 10, kGrey), Flat(10, 8, kRed), Flat(10, 8, kGreen),
                         Flat(10, 8, kYellow));
        slider.setMinimum(200);
        slider.setMaximum(1400);
        slider.setStep(200);
        slider.SetValue(600);
        slider.show();
        slider.setFocus(Qt::TabFocusReason);
        reports.seen.clear();
    }

    CVexSliderCtrl slider;
    Notifications reports;
};

TEST_F(SliderKeysTest, ArrowsPagesAndEndsMoveTheThumbAndReportOnceAValueChanges) {
    // Each row starts from the value the row before it left. From 600, Right gives 800 and Up
    // 1000; a page key moves by a single step here, as 200 to 400 shows.
    const struct {
        int key;
        int value;
    } steps[] = {
        {Qt::Key_Right, 800}, {Qt::Key_Up, 1000},    {Qt::Key_Left, 800},
        {Qt::Key_Down, 600},  {Qt::Key_End, 1400},   {Qt::Key_Right, 1400},
        {Qt::Key_Home, 200},  {Qt::Key_PageUp, 400}, {Qt::Key_PageDown, 200},
    };
    Reports expected;
    for (const auto& step : steps) {
        // The key must be taken even where it changes nothing, as Right at 1400, so that it does
        // not travel on to the parent.
        EXPECT_TRUE(press(slider, step.key));
        EXPECT_EQ(slider.value(), step.value);
        // A report is expected only when the value differs from the last one. The nine keys give
        // eight reports, because the second 1400 adds none.
        if (expected.empty() || expected.back().second != step.value) {
            expected.emplace_back(11, step.value);
        }
    }
    EXPECT_EQ(reports.seen, expected);
}

TEST_F(SliderKeysTest, ADisabledSliderTakesNeitherKeysNorTheFocus) {
    // The slider is disabled through its own state, and press() sends straight to it, so the
    // control itself has to refuse the key. Its focus policy must follow the state in both
    // directions.
    slider.setState(SkinTrackControl::kDisabled);
    EXPECT_FALSE(press(slider, Qt::Key_Right));
    EXPECT_EQ(slider.value(), 600);
    EXPECT_TRUE(reports.seen.empty());
    EXPECT_EQ(slider.focusPolicy(), Qt::NoFocus);
    slider.setState(SkinTrackControl::kNormal);
    EXPECT_EQ(slider.focusPolicy(), Qt::TabFocus);
}

TEST_F(SliderKeysTest, TheScrollBarIsNotATabStop) {
    CVexScrollCtrl bar(&stage, 3);
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
}

TEST_F(KeysTest, TabGoesThroughTheThreeThumbsBeforeItLeavesTheSlider) {
    // Qt's default tab order follows the order of creation, so these three declarations put the
    // slider between the two buttons.
    QPushButton before(&stage);
    CVexSliderCtrl3D slider(&stage, 12);
    QPushButton after(&stage);
    Notifications reports(slider);
    slider.setGeometry(0, 40, 200, 30);
    slider.SetImages(Flat(200, 10, kGrey), Flat(10, 8, kRed), Flat(10, 8, kGreen),
                     Flat(10, 8, kBlue));
    slider.setMinimum(100);
    slider.setMaximum(2000);
    slider.setStep(100);
    for (int k = 1; k <= 3; ++k) {
        // The thumbs start at 400, 800 and 1200. With false as the last argument this must stay
        // unreported, since the expected reports begin with the first Right.
        slider.SetThumb(k, 400 * k, false);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{&before, &slider, &after}) {
        widget->show();
    }
    before.setFocus(Qt::TabFocusReason);

    std::vector<std::pair<QWidget*, int>> visits;
    for (int tab = 0; tab < 4; ++tab) {
        // The receiver is looked up anew each time because the focus moves. The first Tab enters
        // at thumb 1, the next two go to thumbs 2 and 3, and the fourth reaches the button after,
        // while keyThumb() stays 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visits.emplace_back(QApplication::focusWidget(), slider.keyThumb());
        if (QApplication::focusWidget() == &slider) {
            // Moves whichever thumb the keys now hold by one step of 100, giving 500, 900 and
            // 1300. The reports thus show that Tab changed the thumb and told nothing itself.
            press(slider, Qt::Key_Right);
        }
    }
    using Visit = std::pair<QWidget*, int>;
    EXPECT_EQ(visits, (std::vector<Visit>{{&slider, 1}, {&slider, 2}, {&slider, 3}, {&after, 3}}));
    EXPECT_EQ(reports.seen, (Reports{{12, CVexSliderCtrl3D::report(1, 500)},
                                     {12, CVexSliderCtrl3D::report(2, 900)},
                                     {12, CVexSliderCtrl3D::report(3, 1300)}}));
    // Shift+Tab comes back in at the last thumb.
    QTest::keyClick(&after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &slider);
    EXPECT_EQ(slider.keyThumb(), 3);
}

TEST_F(KeysTest, UpAndDownChooseTheNeighbouringRowOfTheMacroList) {
    CVexListBox list(&stage, 20);
    Notifications reports(list);
    list.setGeometry(0, 0, 200, 199);
    list.SetupScrollBar({Flat(16, 16, kGrey), Flat(16, 20, kRed), Flat(16, 20, kGreen),
                         Flat(16, 16, kBlue), Flat(16, 16, kYellow), Flat(16, 16, kCyan),
                         Flat(16, 16, Qt::white)});
    for (std::int32_t id = 16; id < 29; ++id) {
        // The letter follows the id, from A for 16 to M for 28, which makes thirteen rows.
        list.AddRow(u"Macro " + std::u16string(1, static_cast<char16_t>(u'A' + id - 16)), id);
    }
    list.show();
    list.setFocus(Qt::TabFocusReason);
    const auto selected = [&] {
        // Zero stands for no selection and cannot be mistaken for a row, as the ids start at 16.
        return list.SelectedRow() != nullptr ? list.SelectedRow()->id : 0;
    };
    // Compares the row's top and bottom with the list's visible height. It reads the selected row
    // without a null check, so it may only be called while one is selected.
    const auto shownWhole = [&] {
        const Rect& row = list.SelectedRow()->rowRect;
        return row.y >= 0 && row.bottom() <= list.height();
    };

    // The row added last is the selected one.
    reports.seen.clear();
    // Already on the last row, so this must report nothing: the expected list starts with the 16
    // from Home.
    press(list, Qt::Key_Down);
    EXPECT_EQ(selected(), 28);
    press(list, Qt::Key_Home);
    EXPECT_EQ(selected(), 16);
    EXPECT_TRUE(shownWhole());
    press(list, Qt::Key_End);
    EXPECT_EQ(selected(), 28);
    EXPECT_TRUE(shownWhole());
    press(list, Qt::Key_Up);
    EXPECT_EQ(selected(), 27);
    press(list, Qt::Key_Home);
    EXPECT_EQ(selected(), 16);
    EXPECT_TRUE(shownWhole());
    press(list, Qt::Key_Up);  // stays on the first, telling nothing new
    // Ten single steps from 16 end on 26, each with its own report, and the list must have
    // scrolled along to keep the row whole.
    for (int row = 1; row <= 10; ++row) {
        press(list, Qt::Key_Down);
    }
    EXPECT_EQ(selected(), 26);
    EXPECT_TRUE(shownWhole());
    // Home, End, Up and Home give these four, and the ten Downs add 17 to 26. Sixteen presses make
    // fourteen reports, as the two at the ends change nothing.
    Reports expected{
        {NOTIFY_SELECT, 16}, {NOTIFY_SELECT, 28}, {NOTIFY_SELECT, 27}, {NOTIFY_SELECT, 16}};
    for (std::int32_t id = 17; id <= 26; ++id) {
        expected.emplace_back(NOTIFY_SELECT, id);
    }
    EXPECT_EQ(reports.seen, expected);
}

// The controls of a small window; which of them can take the focus now varies by case.
TEST_F(KeysTest, TheNextTabStopSkipsWhatCannotTakeTheFocusAndWraps) {
    // Made first, so that it goes last and never deletes a control put into it.
    QWidget outsider(&stage);
    QWidget a(&stage), b(&stage), c(&stage), d(&stage);
    // NextTabStop() is given the stops as this list, and outsider is left out of it on purpose, to
    // serve as a starting point that is not among them.
    const std::vector<QWidget*> order{&a, &b, &c, &d};
    const struct {
        const char* name;
        // Held as a function so that the change is made in the loop, after the reset, and not
        // while the table is being built.
        std::function<void()> arrange;
        const QWidget* from;
        bool next;
        QWidget* expected;
    } cases[] = {
        {"forward", [] {}, &a, true, &b},
        {"backward", [] {}, &b, false, &a},
        {"wraps forward", [] {}, &d, true, &a},
        {"wraps backward", [] {}, &a, false, &d},
        {"from outside forward: the first", [] {}, &outsider, true, &a},
        {"from nothing backward: the last", [] {}, nullptr, false, &d},
        {"skips a hidden one", [&] { b.hide(); }, &a, true, &c},
        {"skips a disabled one", [&] { b.setEnabled(false); }, &a, true, &c},
        {"skips one clicks alone reach", [&] { b.setFocusPolicy(Qt::ClickFocus); }, &a, true, &c},
        {"skips one inside a hidden page", [&] { c.setParent(&outsider); }, &b, true, &d},
    };
    for (const auto& each : cases) {
        for (QWidget* widget : order) {
            // Undoes what the previous case arranged. show() has to follow setParent(), since
            // moving a widget to another parent hides it.
            widget->setParent(&stage);
            widget->setFocusPolicy(Qt::TabFocus);
            widget->setEnabled(true);
            widget->show();
        }
        // Hidden so that a control moved into it cannot be seen, which is what the hidden page
        // case needs.
        outsider.hide();
        each.arrange();
        EXPECT_EQ(NextTabStop(order, each.from, each.next), each.expected) << each.name;
    }
    for (QWidget* widget : order) {
        widget->hide();
    }
    // With no stop left the search must end with null, neither circling for ever nor handing back
    // the start. An empty list gives the same.
    EXPECT_EQ(NextTabStop(order, &a, true), nullptr);
    EXPECT_EQ(NextTabStop({}, nullptr, true), nullptr);
}

}  // namespace
}  // namespace varneqz
