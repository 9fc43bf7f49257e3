// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <utility>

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
    // The probes take the left edge, the bottom right corner and a point well inside, so frame and
    // filling are told apart.
    EXPECT_EQ(Probe(edit, {0, 10}), QColor(150, 150, 150));
    EXPECT_EQ(Probe(edit, {59, 19}), QColor(150, 150, 150));
    EXPECT_EQ(Probe(edit, {40, 15}), Qt::black);
    // The picture replaces the frame as well as the black box: the edge that was grey turns green.
    // At 4 x 4 it has to be stretched to reach the second probe.
    edit.setBackgroundPicture(Flat(4, 4, kGreen));
    EXPECT_EQ(Probe(edit, {0, 10}), kGreen);
    EXPECT_EQ(Probe(edit, {40, 15}), kGreen);
}

TEST(CVexEdit, EveryChangeIsNotified) {
    CVexEdit edit(nullptr, 1077);
    Notifications notes(edit);
    // A text set by the program is reported just like a typed one, so a handler that sets the text
    // itself will be called again.
    edit.setText(QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_5);
    // Two changes, two reports: one for the whole of "12", not one for each character, and one for
    // the key.
    EXPECT_EQ(notes.seen, (Reports{{1077, NOTIFY_EDIT_CHANGED}, {1077, NOTIFY_EDIT_CHANGED}}));
    edit.SetFontHeight(16);
    EXPECT_EQ(edit.font().pixelSize(), 16);
}

// The rows where a picture is not black: first and last, or {-1, -1}.
std::pair<int, int> InkRows(const QImage& image) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Qt::black) {
                // The first inked row is kept once found, while the last is overwritten by each
                // later one. With ink in rows 4 to 9 the pair goes from {4, 4} to {4, 9}.
                rows = {rows.first < 0 ? y : rows.first, y};
                break;
            }
        }
    }
    return rows;
}

// The rows a text covers when nothing cuts it.
int InkHeight(const QString& text, const QFont& font) {
    // The baseline at 50 leaves 50 rows above and 30 below, ample for the small fonts measured
    // here, so the picture's edge cuts nothing.
    QImage image(300, 80, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(10, 50, text);
    painter.end();
    const auto [first, last] = InkRows(image);
    return last - first + 1;
}

TEST(CVexEdit, AFittedFieldShowsDescendersWholeInsideItsFrame) {
    const struct {
        const char* name;
        QSize size;
        int fontHeight;
    } fields[] = {
        {"the rename dialog's name", {199, 15}, 14},
        {"a field that fits its font", {199, 20}, 14},
    };
    const QString text = QStringLiteral("gjpqy");
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        CVexEdit edit;
        edit.resize(field.size);
        edit.SetFontHeight(field.fontHeight);
        // A black picture takes the place of the grey frame, which InkRows would otherwise count
        // as ink in the first and last rows.
        edit.setBackgroundPicture(Flat(4, 4, Qt::black));
        edit.setText(text);
        // Called last, once size, font and text are set, because the fit depends on the field's
        // height and the font it has at that moment.
        edit.FitFontToField();
        const auto [first, last] = InkRows(edit.grab().toImage());
        // The outermost rows belong to the frame. In a field 15 high the letters may use rows 1 to
        // 13.
        EXPECT_GE(first, 1);
        EXPECT_LE(last, field.size.height() - 2);
        // Measured with the font the fit left behind, not the one asked for: a smaller font is
        // fine as long as none of its rows is missing.
        EXPECT_EQ(last - first + 1, InkHeight(text, edit.font())) << "a letter is cut";
    }
}

TEST(CVexEdit, FittingKeepsAFontThatFits) {
    CVexEdit edit;
    edit.resize(199, 20);
    edit.FitFontToField();
    EXPECT_EQ(edit.font().pixelSize(), 14);
    edit.resize(199, 15);
    edit.FitFontToField();
    EXPECT_LT(edit.font().pixelSize(), 14);
    // A height of 15 less one frame pixel at the top and one at the bottom leaves 13 for the font.
    EXPECT_LE(QFontMetrics(edit.font()).height(), 13);
}

class NumEditTest : public testing::Test {
protected:
    NumEditTest() { edit.resize(40, 20); }
    CRLMNUMEdit edit;
};

TEST_F(NumEditTest, TakesDigitsMinusAndBackspaceOnly) {
    // The letters and the space are dropped one by one, and the minus is taken even after a digit:
    // the filter looks at characters, not at whether the text is a number.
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
    // Three characters are the limit. The 7 would make "-725", so the text goes back to "-25" and
    // the caret to 1, not to the end.
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.text(), QStringLiteral("-25"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    // Typing over a selection keeps the length; the selection stays as it was when undone.
    edit.setSelection(1, 2);
    // The selected "25" is replaced by the 3, giving two characters, so a full field still takes a
    // key when the result is short enough.
    QTest::keyClick(&edit, Qt::Key_3);
    EXPECT_EQ(edit.text(), QStringLiteral("-3"));
    edit.setText(QStringLiteral("123"));
    edit.setSelection(0, 1);
    QTest::keyClick(&edit, Qt::Key_Left);  // caret keys are not characters
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
}

TEST_F(NumEditTest, ProgramFaceAt14ThenAt13) {
    EXPECT_EQ(edit.font().pixelSize(), 14);
    // This reads the family requested, not the one found, so it holds on a machine without the
    // face.
    EXPECT_EQ(edit.font().families().front(), QStringLiteral("NeoSansStd-Regular"));
    edit.SetFont();
    EXPECT_EQ(edit.font().pixelSize(), 13);
    EXPECT_EQ(edit.textColour(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace varneqz
