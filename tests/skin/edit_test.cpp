#include <gtest/gtest.h>

#include <QTest>

#include "skin/notify_codes.h"
#include "skin/rlm_num_edit.h"
#include "skin/vex_edit.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

TEST(CVexEdit, BlackBoxWithGreyFrameOrThePicture) {
    CVexEdit edit(nullptr, 0);
    edit.resize(60, 20);
    EXPECT_EQ(Probe(edit, {0, 10}), QColor(150, 150, 150));
    EXPECT_EQ(Probe(edit, {59, 19}), QColor(150, 150, 150));
    EXPECT_EQ(Probe(edit, {40, 15}), Qt::black);
    edit.setBackgroundPicture(Flat(4, 4, kGreen));
    EXPECT_EQ(Probe(edit, {0, 10}), kGreen);
    EXPECT_EQ(Probe(edit, {40, 15}), kGreen);
}

TEST(CVexEdit, EveryChangeIsNotified) {
    CVexEdit edit(nullptr, 1077);
    Notifications notes(edit);
    edit.setText(QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(notes.seen, (Reports{{1077, NOTIFY_EDIT_CHANGED}, {1077, NOTIFY_EDIT_CHANGED}}));
    edit.SetFontHeight(16);
    EXPECT_EQ(edit.font().pixelSize(), 16);
}

class NumEditTest : public testing::Test {
protected:
    NumEditTest() { edit.resize(40, 20); }
    CRLMNUMEdit edit;
};

TEST_F(NumEditTest, TakesDigitsMinusAndBackspaceOnly) {
    QTest::keyClicks(&edit, QStringLiteral("a1 x-"));
    EXPECT_EQ(edit.text(), QStringLiteral("1-"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), QStringLiteral("-1"));
}

TEST_F(NumEditTest, AFourthCharacterIsUndoneWithTheCaretWhereItWas) {
    QTest::keyClicks(&edit, QStringLiteral("-25"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.text(), QStringLiteral("-25"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    // Typing over a selection keeps the length; the selection stays as it was when undone.
    edit.setSelection(1, 2);
    QTest::keyClick(&edit, Qt::Key_3);
    EXPECT_EQ(edit.text(), QStringLiteral("-3"));
    edit.setText(QStringLiteral("123"));
    edit.setSelection(0, 1);
    QTest::keyClick(&edit, Qt::Key_Left);  // caret keys are not characters
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
}

TEST_F(NumEditTest, ProgramFaceAt14ThenAt13) {
    EXPECT_EQ(edit.font().pixelSize(), 14);
    EXPECT_EQ(edit.font().families().front(), QStringLiteral("NeoSansStd-Regular"));
    edit.SetFont();
    EXPECT_EQ(edit.font().pixelSize(), 13);
    EXPECT_EQ(edit.textColour(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace varneqz
