// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <algorithm>

#include "skin/notify_codes.h"
#include "skin/vex_edit.h"
#include "skin/vex_list_box.h"
#include "skin/vex_scroll_ctrl.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// A list 200 x 199: 11 rows to a page. Its scroll bar is 16 wide.
class ListBoxTest : public testing::Test {
protected:
    // Declaration order matters: list takes a pointer to stage and reports is built on list, so
    // stage must be built first and goes last.
    ListBoxTest() : list(&stage, 1078), reports(list) {
        place(list);
        stage.show();
    }
    static void place(CVexListBox& box) {
        box.setGeometry(10, 10, 200, 199);
        box.SetupScrollBar({Flat(16, 16, kGrey), Flat(16, 20, kRed), Flat(16, 20, kGreen),
                            Flat(16, 16, kBlue), Flat(16, 16, kYellow), Flat(16, 16, kCyan),
                            Flat(16, 16, Qt::white)});
    }
    // Names run Rowa, Rowb and so on, with identifiers from 16 up, and the last row added ends up
    // selected. A second call starts again at Rowa and 16, so it suits tests of positions and
    // pixels, not of identifiers.
    void addRows(int count) {
        for (int i = 0; i < count; ++i) {
            list.AddRow(u"Row" + std::u16string(1, static_cast<char16_t>(u'a' + i)), 16 + i);
        }
    }
    void typeName(const QString& name) {
        list.BeginNewName();
        QTest::keyClicks(list.nameField(), name);
        ASSERT_TRUE(list.FinishNewName());
    }
    std::vector<std::u16string> names() const {
        std::vector<std::u16string> result;
        for (const CBoxItem& row : list.Rows()) {
            result.push_back(row.name);
        }
        return result;
    }
    // Row rectangles move when the list scrolls or a row goes, so ask again after either.
    // Unscrolled, row 0 gives (101, 14).
    QPoint rowCentre(std::size_t i) const {
        const Rect& r = list.Rows()[i].rowRect;
        return {(r.x + r.right()) / 2, (r.y + r.bottom()) / 2};
    }

    Stage stage;
    CVexListBox list;
    Notifications reports;
};

TEST_F(ListBoxTest, ScrollBarAppearsWithTheEleventhRowAndStaysAtItsOnlyValue) {
    // Rows are 18 high from y = 5, so ten end at 5 + 180 = 185, inside the height of 199; the
    // eleventh ends at 203 and calls for the bar.
    addRows(10);
    EXPECT_FALSE(list.scrollBar()->isVisible());
    addRows(1);
    EXPECT_TRUE(list.scrollBar()->isVisible());
    EXPECT_EQ(list.scrollBar()->value(), 11);
    EXPECT_EQ(list.Rows()[10].rowRect, Rect::fromEdges(4, 185, 198, 203));  // nothing scrolled
}

TEST_F(ListBoxTest, ThirteenRowsScrollTheLastOntoTheBottom) {
    addRows(13);
    // The value counts the rows down to the one on the bottom. Unscrolled, the thirteenth row
    // would end at 5 + 13 * 18 = 239, so the rows move up by 40; at value 12 the shift is 221 -
    // 199 = 22, and at 11 there is none, although that row ends at 203.
    EXPECT_EQ(list.scrollBar()->value(), 13);
    EXPECT_EQ(list.Rows()[12].rowRect.bottom(), 199);
    list.scrollBar()->SetValue(12);
    EXPECT_EQ(list.Rows()[11].rowRect.bottom(), 199);
    list.scrollBar()->SetValue(11);  // the top: nothing scrolled
    EXPECT_EQ(list.Rows()[0].rowRect, Rect::fromEdges(4, 5, 198, 23));
}

// Down with the bar's second end button and back up with its first: the first row is drawn
// whole, as before the list ever scrolled.
TEST_F(ListBoxTest, TheBarsFirstButtonShowsTheFirstRowWhole) {
    // The 5-pixel margin and the first row, without the 16 columns the bar takes later, so that
    // the bar's appearance cannot make the two pictures differ.
    const QRect firstRowBand(0, 0, 200 - 16, 23);
    addRows(2);
    const QImage unscrolled = list.grab(firstRowBand).toImage();
    ASSERT_NE(unscrolled.copy(4, 5, 40, 18), unscrolled.copy(44, 5, 40, 18)) << "no text drawn";
    addRows(11);
    CVexScrollCtrl& bar = *list.scrollBar();
    const QPoint firstButton(8, 8);
    const QPoint secondButton(8, 199 - 8);
    Click(bar, firstButton);
    Click(bar, secondButton);
    EXPECT_EQ(list.Rows()[12].rowRect.bottom(), 199);
    // One click has to go from value 13 to 11: at 12 the rows would still stand 22 pixels too
    // high.
    Click(bar, firstButton);
    EXPECT_EQ(list.grab(firstRowBand).toImage(), unscrolled);
}

TEST_F(ListBoxTest, ANewNameInAFullListOpensTwentyAboveTheBottom) {
    addRows(13);
    list.BeginNewName();
    ASSERT_TRUE(list.nameField()->isVisible());
    // A QRect built from two points includes both corners, so the field is 18 high. The last row
    // moves from 199 up to 179 to make room.
    EXPECT_EQ(list.nameField()->geometry(), QRect(QPoint(3, 179), QPoint(200 - 2 - 16 - 1, 196)));
    EXPECT_EQ(list.Rows()[12].rowRect.bottom(), 179);
    // At most the 16-pixel face, and a whole line (descenders included) inside the frame.
    EXPECT_LE(list.nameField()->font().pixelSize(), 16);
    EXPECT_LE(QFontMetrics(list.nameField()->font()).height(), list.nameField()->height() - 2);
}

// A name too long for its row ends in an ellipsis before the list's edge or its scroll bar,
// which would otherwise cut it off mid-letter.
TEST_F(ListBoxTest, ALongNameEndsBeforeTheEdgeOrTheScrollBar) {
    CVexListBox plain(&stage, 1079);
    place(plain);
    const QImage nothing = plain.grab().toImage();
    for (const int rows : {1, 12}) {
        CVexListBox box(&stage, 1080);
        place(box);
        // Without this the bar's isVisible() would be false even for 12 rows, because a Qt child
        // is not visible while its parent is hidden, and visibleRight would be wrong.
        box.show();
        // The list shows its last row, where the long name goes.
        for (int i = 1; i < rows; ++i) {
            box.AddRow(u"Row", 16 + i);
        }
        box.AddRow(std::u16string(60, u'W'), 16);
        const Rect first = box.Rows().back().rowRect;
        const QImage drawn = box.grab().toImage();
        const int visibleRight = box.scrollBar()->isVisible() ? box.scrollBar()->x() : box.width();
        const auto inkIn = [&](int left, int right) {
            int ink = 0;
            for (int y = std::max(first.y, 0); y <= std::min(first.bottom(), box.height() - 1);
                 ++y) {
                for (int x = left; x <= right; ++x) {
                    ink += drawn.pixel(x, y) != nothing.pixel(x, y) ? 1 : 0;
                }
            }
            return ink;
        };
        // Ink at the left shows that the name was drawn at all; otherwise the empty columns at the
        // right would prove nothing.
        EXPECT_GT(inkIn(first.x, first.x + 20), 0) << rows;
        EXPECT_EQ(inkIn(visibleRight - 2, visibleRight - 1), 0) << rows;
    }
}

TEST_F(ListBoxTest, NewNamesAreMadeUniqueWithNewIdentifiers) {
    typeName(QStringLiteral("Macro"));
    typeName(QStringLiteral("Macro"));
    typeName(QStringLiteral("Macro(1)"));
    // A taken name gets a number in brackets. The typed Macro(1) is itself taken by then and
    // becomes Macro(2), not Macro(1)(1).
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Macro", u"Macro(1)", u"Macro(2)"}));
    EXPECT_EQ(reports.seen,
              (Reports{{NOTIFY_SELECT, 16}, {NOTIFY_SELECT, 17}, {NOTIFY_SELECT, 18}}));
    ASSERT_NE(list.SelectedRow(), nullptr);
    EXPECT_EQ(list.SelectedRow()->id, 18);
    // An empty name adds nothing but still closes the field.
    list.BeginNewName();
    EXPECT_TRUE(list.FinishNewName());
    EXPECT_FALSE(list.nameField()->isVisible());
    EXPECT_EQ(list.Rows().size(), 3u);
    // The result tells whether a field was open, not whether a row was added: true for the empty
    // name, false now.
    EXPECT_FALSE(list.FinishNewName());
}

TEST_F(ListBoxTest, DeletingSelectsTheNextOrThePreviousRow) {
    addRows(3);
    reports.seen.clear();
    list.DeleteSelectedRow();  // the last row, 18
    // The deletion is reported before the new selection. With no row after 18, the selection falls
    // back to 17.
    EXPECT_EQ(reports.seen, (Reports{{NOTIFY_DELETED, 18}, {NOTIFY_SELECT, 17}}));
    Click(list, rowCentre(0));
    reports.seen.clear();
    list.DeleteSelectedRow();
    EXPECT_EQ(reports.seen, (Reports{{NOTIFY_DELETED, 16}, {NOTIFY_SELECT, 17}}));
    EXPECT_EQ(list.Rows()[0].rowRect.y, 5);
    reports.seen.clear();
    list.DeleteSelectedRow();
    EXPECT_EQ(reports.seen, (Reports{{NOTIFY_DELETED, 17}, {NOTIFY_SELECT, 0}}));
    reports.seen.clear();
    list.DeleteSelectedRow();
    EXPECT_TRUE(reports.seen.empty());
}

TEST_F(ListBoxTest, PressSelectsQuietlyReleaseTellsTheParent) {
    addRows(3);
    reports.seen.clear();
    Press(list, rowCentre(1));
    EXPECT_EQ(list.SelectedRow()->id, 17);
    EXPECT_TRUE(reports.seen.empty());
    Release(list, rowCentre(1));
    EXPECT_EQ(reports.seen, (Reports{{NOTIFY_SELECT, 17}}));
    Click(list, {100, 150});  // below the rows
    EXPECT_EQ(list.SelectedRow()->id, 17);
}

TEST_F(ListBoxTest, APressWhileTheFieldIsOpenOnlyFinishesIt) {
    addRows(2);
    list.BeginNewName();
    QTest::keyClicks(list.nameField(), QStringLiteral("Jump"));
    Press(list, rowCentre(0));
    EXPECT_FALSE(list.nameField()->isVisible());
    // Finishing adds and selects the new row; had the press gone on to row 0, Rowa would be
    // selected instead.
    EXPECT_EQ(list.SelectedRow()->name, u"Jump");
}

TEST_F(ListBoxTest, TheSelectedRowIsDrawnInTheSelectedColour) {
    addRows(2);
    const auto countNear = [&](std::size_t row, QColor colour) {
        const QImage image = list.grab().toImage();
        const Rect& r = list.Rows()[row].rowRect;
        int n = 0;
        for (int x = r.x; x < r.right(); ++x) {
            for (int y = r.y; y < r.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // The comparison binds after the sums, so a pixel adds 1 when its three channel
                // differences total less than 40. The two colours below are 153 + 113 + 33 = 299
                // apart, so no pixel can count for both.
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     40;
            }
        }
        return n;
    };
    const QColor selected(37, 77, 157);
    const QColor normal(190, 190, 190);
    EXPECT_GT(countNear(1, selected), 0);
    EXPECT_EQ(countNear(1, normal), 0);
    EXPECT_GT(countNear(0, normal), 0);
    EXPECT_EQ(countNear(0, selected), 0);
}

}  // namespace
}  // namespace varneqz
