// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include "skin/color_panel.h"
#include "skin/vex_cbn_color_button.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;

// Tests the colour picker together with the panel it opens. A click or a key on the picker shows
// the panel; a release in a cell, or Return on the lit cell, passes that cell's colour back to the
// picker, which stores it, reports it under its own id and hides the panel. While the panel is
// open a timer checks where the pointer is. The tests call that check directly instead of waiting
// for it.
constexpr int kPickerId = 1034;
// The last cell ends at 100, 80, so this size leaves a one pixel frame on the right and at the
// bottom.
constexpr QSize kPanelSize{102, 82};

// A picker on a stage, drawn red, with a blue panel picture.
class ColourPickerTest : public testing::Test {
protected:
    ColourPickerTest() : picker(&stage, kPickerId) {
        picker.setGeometry(30, 40, 17, 16);
        picker.SetPictures(Flat(17, 16, kRed), Flat(17, 16, kGreen), Flat(17, 16, kYellow),
                           QImage());
        picker.setPanelPicture(Flat(kPanelSize.width(), kPanelSize.height(), kBlue));
        stage.show();
    }
    CColorPanel& panel() { return *picker.panel(); }
    void clickPicker() { Click(picker, {5, 5}); }

    // The stage must be declared before the picker, its child widget. The picker is then destroyed
    // first and takes itself off the stage; the other way round the stage would delete a member.
    Stage stage;
    CVexCbnColorButton picker;
};

TEST_F(ColourPickerTest, AReleaseOpensThePanelBelowThePickerAndTheNextClosesIt) {
    ASSERT_NE(picker.panel(), nullptr);
    EXPECT_FALSE(panel().isVisible());
    clickPicker();
    ASSERT_TRUE(panel().isVisible());
    // The picker is 16 high, so the panel's top left corner meets the picker's bottom left one.
    EXPECT_EQ(panel().pos(), picker.mapToGlobal(QPoint(0, 16)));
    EXPECT_EQ(panel().size(), kPanelSize);
    EXPECT_TRUE(panel().leaveTimerActive());
    EXPECT_EQ(Probe(panel(), {0, 0}), kBlue);
    // The picker shows its own pictures, never a colour.
    EXPECT_EQ(picker.state(), 0) << picker.tracking() << picker.pressed();
    EXPECT_EQ(stage.probe(picker, {3, 3}), kRed);
    clickPicker();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().leaveTimerActive());
}

TEST_F(ColourPickerTest, AReleaseInACellReportsItsColourThroughThePickerAndHides) {
    Notifications heard(picker);
    clickPicker();
    // No press is sent to the panel: the release alone chooses.
    Release(panel(), {45, 45});  // row 3, column 3: 20, 100, 255
    ASSERT_EQ(heard.seen.size(), 1u);
    // The parameter is the stored form of the colour: 255 is 0xFF in the high byte, 100 is 0x64
    // and 20 is 0x14 in the low byte.
    EXPECT_EQ(heard.seen[0], std::make_pair(kPickerId, qintptr{0x00FF6414}));
    EXPECT_EQ(picker.colour(), 0x00FF6414u);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().leaveTimerActive());
}

TEST_F(ColourPickerTest, TheKeysOpenThePanelMoveThroughItsCellsAndChooseAsAClickDoes) {
    stage.activateWindow();
    // A widget has the keyboard focus only in an active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stage));
    picker.setFocus(Qt::TabFocusReason);
    Notifications heard(picker);
    // Keys go to the picker even while the panel is open; the result is the index of the panel's
    // lit cell after the key.
    const auto press = [&](int key) {
        QTest::keyClick(&picker, static_cast<Qt::Key>(key));
        return panel().litCell();
    };
    press(Qt::Key_Space);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().litCell(), 0);
    // Kept to the panel's edges; five cells a row.
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(press(Qt::Key_Right), 1);
    EXPECT_EQ(press(Qt::Key_Right), 2);
    // Down adds a row of five: 2 becomes 7, then 12. Index 12 is 2 * 5 + 2, the third cell of the
    // third row.
    EXPECT_EQ(press(Qt::Key_Down), 7);
    EXPECT_EQ(press(Qt::Key_Down), 12);
    // Worked from the keys, the panel stays where the pointer is not.
    QCursor::setPos(0, 0);
    panel().leaveCheckTick();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(heard.seen.empty());
    press(Qt::Key_Return);  // row 3, column 3: 20, 100, 255
    ASSERT_EQ(heard.seen.size(), 1u);
    EXPECT_EQ(heard.seen[0], std::make_pair(kPickerId, qintptr{0x00FF6414}));
    EXPECT_EQ(picker.colour(), 0x00FF6414u);
    EXPECT_FALSE(panel().isVisible());

    // Escape closes the panel and chooses nothing.
    press(Qt::Key_Return);
    // Return opens a closed panel and chooses in an open one, so this second Return reports
    // nothing.
    ASSERT_TRUE(panel().isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(heard.seen.size(), 1u);
}

TEST_F(ColourPickerTest, AReleaseInAGapOrWithAnotherButtonChoosesNothing) {
    Notifications heard(picker);
    clickPicker();
    for (const QPoint at : {QPoint(21, 5), QPoint(5, 21), QPoint(0, 0), QPoint(101, 81)}) {
        Release(panel(), at);
        EXPECT_TRUE(panel().isVisible()) << at.x() << "," << at.y();
    }
    // The point lies inside the first cell, so only the mouse button can be the reason that
    // nothing is chosen.
    Release(panel(), {5, 5}, Qt::RightButton);
    EXPECT_TRUE(heard.seen.empty());
    EXPECT_EQ(picker.colour(), 0u);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(ColourPickerTest, TheTimerHidesThePanelOnlyWhenThePointerIsOnNeither) {
    clickPicker();
    struct Case {
        const char* where;
        QPoint at;
        bool staysOpen;
    };
    // The row that hides the panel has to stay last, since nothing opens the panel again between
    // rows.
    const Case cases[] = {
        {"on the panel", panel().mapToGlobal(QPoint(50, 40)), true},
        {"on the picker", picker.mapToGlobal(QPoint(8, 8)), true},
        {"elsewhere", picker.mapToGlobal(QPoint(200, 8)), false},
    };
    for (const Case& c : cases) {
        QCursor::setPos(c.at);
        // Some platforms ignore setPos, and the check below would then judge the wrong place.
        ASSERT_EQ(QCursor::pos(), c.at) << "the platform cannot place the pointer";
        panel().leaveCheckTick();
        EXPECT_EQ(panel().isVisible(), c.staysOpen) << c.where;
        EXPECT_EQ(panel().leaveTimerActive(), c.staysOpen) << c.where;
    }
}

// Once the picker is gone or disabled, a colour chosen on its panel would reach a zone it no
// longer works for.
TEST_F(ColourPickerTest, ThePanelHidesWithThePickerAndWhenThePickerIsDisabled) {
    const struct {
        const char* way;
        // A plain function pointer takes only lambdas without captures, so the stage and the
        // picker come in as arguments.
        void (*end)(QWidget& stage, CVexCbnColorButton& picker);
    } ways[] = {
        {"picker hidden", [](QWidget&, CVexCbnColorButton& p) { p.hide(); }},
        {"window hidden", [](QWidget& s, CVexCbnColorButton&) { s.hide(); }},
        {"picker disabled", [](QWidget&, CVexCbnColorButton& p) { p.setEnabled(false); }},
    };
    for (const auto& w : ways) {
        // These three calls undo whatever the previous row did, so that the click can open the
        // panel again.
        picker.setEnabled(true);
        picker.show();
        stage.show();
        clickPicker();
        ASSERT_TRUE(panel().isVisible()) << w.way;
        w.end(stage, picker);
        EXPECT_FALSE(panel().isVisible()) << w.way;
        EXPECT_FALSE(panel().leaveTimerActive()) << w.way;
    }
}

TEST_F(ColourPickerTest, ShowsTheColourItIsGivenOrChoosesInItsMiddle) {
    const QPoint middle = picker.colourRect().center();
    picker.setColour(0x00FF6414);
    EXPECT_EQ(stage.probe(picker, middle), QColor(20, 100, 255));
    // This point is outside colourRect, so the normal picture still shows around the colour.
    EXPECT_EQ(stage.probe(picker, {1, 1}), kRed);
    clickPicker();
    Release(panel(), {1, 1});  // row 1, column 1: 255, 0, 0
    EXPECT_EQ(stage.probe(picker, middle), QColor(255, 0, 0));
}

}  // namespace
}  // namespace varneqz
