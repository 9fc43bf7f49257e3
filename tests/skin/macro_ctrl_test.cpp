// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QTest>

#include "macro/list_rules.h"
#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"
#include "skin/vex_edit.h"
#include "skin/vex_macro_ctrl.h"
#include "skin/vex_menu.h"
#include "skin/vex_scroll_ctrl.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// The colour of arrows, lines and text in rows that are not selected. Tests compare pixels with it
// exactly, so a row expected to show it must not be the selected one.
const QColor kLine(190, 190, 190);

// An event list 200 x 199 (11 rows to a page) showing macro 16.
class MacroCtrlTest : public testing::Test {
protected:
    // The background is plain black, so tests can take a pixel of a row that is not black as
    // drawn. library is declared before list, so it outlives the list that shows it.
    MacroCtrlTest() : list(&stage, 1080), reports(list) {
        list.setGeometry(0, 0, 200, 199);
        list.setBackgroundPicture(Flat(4, 4, Qt::black));
        list.SetupScrollBar({Flat(16, 16, kGrey), Flat(16, 20, kRed), Flat(16, 20, kGreen),
                             Flat(16, 16, kBlue), Flat(16, 16, kYellow), Flat(16, 16, kCyan),
                             Flat(16, 16, Qt::white)});
        list.BuildEventMenu();
        list.showLibrary(library);
        list.library().SelectMacro(16, u"Macro");
        stage.show();
    }
    // A test may end with the menu open, as the right-click one does, so the chain is closed here
    // while list and its menu still exist.
    ~MacroCtrlTest() override { list.menu()->HideChain(); }

    // The event goes in after the selected one and becomes the selected one itself, so repeated
    // calls append in order. For keys, flag 0 is down and 1 is up.
    void append(std::uint8_t kind, std::int16_t code, std::uint8_t flag, std::int32_t delay = 0) {
        list.library().InsertEvent(kind, code, flag, delay, false);
    }
    const std::vector<CEventItem>& events() { return list.library().currentMacro()->events; }
    // Row rectangles move as the list scrolls, so the point is worked out at each call.
    // Unscrolled, event 0 gives (64, 14), clear of the arrow at the left.
    QPoint rowPoint(std::size_t i, int dx = 60) {
        const Rect& r = events()[i].rowRect;
        return {r.x + dx, (r.y + r.bottom()) / 2};
    }
    int selectedIndex() {
        for (std::size_t i = 0; i < events().size(); ++i) {
            if (events()[i].selected == 1) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // item is a position in the menu, not an identifier. The point lies 15 pixels in from the
    // item's left and at mid-height, in the menu's own coordinates.
    static QPoint centreOf(const SkinMenu& menu, int item) {
        const Rect& r = menu.items()[static_cast<std::size_t>(item)].rect;
        return {r.x + 15, (r.y + r.bottom()) / 2};
    }

    Stage stage;
    MacroLibrary library;
    CVexMacroCtrl list;
    Notifications reports;
};

TEST_F(MacroCtrlTest, ThirteenEventsScrollTheLastOntoTheBottom) {
    for (int i = 0; i < 13; ++i) {
        append(1, 0x41, 0);
    }
    EXPECT_TRUE(list.scrollBar()->isVisible());
    // Here the value is the index of the event on the bottom, so 13 events end at 12, where the
    // list box gives 13. Unscrolled, event 12 would end at 239, so the rows have moved up by 40.
    EXPECT_EQ(list.scrollBar()->value(), 12);
    EXPECT_EQ(events()[12].rowRect.bottom(), 199);
    list.scrollBar()->SetValue(11);
    EXPECT_EQ(events()[11].rowRect.bottom(), 219);  // the first scrolled value: 20 lower
}

TEST_F(MacroCtrlTest, APressClosesTheDelayFieldAndTheReleaseSelects) {
    for (int i = 0; i < 3; ++i) {
        append(1, 0x41, 0, 10);
    }
    Click(list, rowPoint(0));
    list.OpenDelayField();
    ASSERT_TRUE(list.delayField()->isVisible());
    const Rect& row = events()[0].rowRect;
    EXPECT_EQ(list.delayField()->geometry(),
              QRect(QPoint(row.x + 120, row.y + 2), QPoint(row.x + 171, row.bottom() - 1)));
    // The letter is dropped and the typed digits replace the delay of 10, so the event gets 250.
    QTest::keyClicks(list.delayField(), QStringLiteral("2x50"));
    Press(list, rowPoint(2));
    EXPECT_FALSE(list.delayField()->isVisible());
    EXPECT_EQ(events()[0].delay, 250);
    // The press stores the delay in the event the field was opened for and leaves the selection
    // there; only the release moves it.
    EXPECT_EQ(selectedIndex(), 0);
    Release(list, rowPoint(2));
    EXPECT_EQ(selectedIndex(), 2);
    EXPECT_FALSE(list.FinishDelay());
}

TEST_F(MacroCtrlTest, RightClickOpensTheMenuAtThePointerUnlessRecording) {
    append(1, 0x41, 0);
    list.setRecording(true);
    Press(list, rowPoint(0), Qt::RightButton);
    EXPECT_FALSE(list.menu()->isVisible());
    list.setRecording(false);
    Press(list, rowPoint(0), Qt::RightButton);
    ASSERT_TRUE(list.menu()->isVisible());
    EXPECT_EQ(list.menu()->pos(), list.mapToGlobal(rowPoint(0)));
    EXPECT_GE(list.menu()->width(), 170);  // wider when its longest text needs it
    // Opening is not reported; the owner hears only of hiding, as 1 and then 0, which is why the
    // second press below brings exactly one such pair.
    EXPECT_EQ(reports.seen, Reports{});
    Press(list, rowPoint(0) + QPoint(10, 0), Qt::RightButton);  // closes and reopens
    EXPECT_EQ(reports.seen, (Reports{{MENU_VISIBILITY_CODE, 1}, {MENU_VISIBILITY_CODE, 0}}));
    EXPECT_EQ(list.menu()->pos(), list.mapToGlobal(rowPoint(0) + QPoint(10, 0)));
}

TEST_F(MacroCtrlTest, InsertingAClickThroughTheMenus) {
    append(1, 0x41, 0);
    append(1, 0x41, 1);
    Click(list, rowPoint(0));
    Press(list, rowPoint(0), Qt::RightButton);
    SkinMenu* top = list.menu();
    // Moving onto an item opens its sub-menu, with no click needed. centreOf takes positions while
    // SubMenuOf takes identifiers: the item at 2 has identifier 3, and the one at 1 in the next
    // menu has 11.
    Move(*top, centreOf(*top, 2));  // "Insert mouse event"
    SkinMenu* mouse = top->SubMenuOf(3);
    ASSERT_TRUE(mouse->isVisible());
    EXPECT_GE(mouse->width(), 120);
    Move(*mouse, centreOf(*mouse, 1));  // "Right button"
    SkinMenu* right = mouse->SubMenuOf(11);
    ASSERT_TRUE(right->isVisible());
    Click(*right, centreOf(*right, 2));  // "Click"
    // A click is stored as two events, down and up, placed after the selected event 0. The old "A"
    // up moves from index 1 to 3, and the new up event at 2 is left selected.
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[1].kind, 16);
    EXPECT_EQ(events()[1].code, 2);
    EXPECT_EQ(events()[1].flag, 0);
    EXPECT_EQ(events()[2].code, 2);
    EXPECT_EQ(events()[2].flag, 1);
    EXPECT_EQ(selectedIndex(), 2);
    EXPECT_FALSE(top->isVisible());
}

TEST_F(MacroCtrlTest, StartRecordBeforeAnEventAsksTheParent) {
    append(1, 0x41, 0);
    append(1, 0x42, 0);
    Press(list, rowPoint(0), Qt::RightButton);
    reports.seen.clear();
    Click(*list.menu(), centreOf(*list.menu(), 0));
    // Recording before event 1 is turned into recording after event 0: the selection steps back by
    // one and new events are to go in after it. The right press on row 0 had left the last event
    // selected.
    EXPECT_TRUE(list.library().insertAfterSelection());
    EXPECT_EQ(selectedIndex(), 0);  // the previous of the selected last event
    EXPECT_EQ(reports.seen.front(), (std::pair<int, qintptr>{NOTIFY_START_RECORDING, 0}));
}

TEST_F(MacroCtrlTest, RowsShowArrowsLinesAndDelays) {
    append(1, 0x41, 0);    // "A" down: a down arrow
    append(1, 0x41, 1);    // "A" up: an up arrow
    append(1, 166, 0);     // the back key, shown as the mouse's back button: a line
    append(1, 0, 0, 500);  // no name: only the delay, at the left
    const QImage image = list.grab().toImage();
    const auto at = [&](std::size_t i, int dx, int dy) {
        const Rect& r = events()[i].rowRect;
        return image.pixelColor(r.x + dx, r.y + dy);
    };
    // Offsets are from the row's top-left corner. Down has pixels at height 6 in column 2 and at
    // 12 in column 7; up has the two heights swapped, so the same columns tell them apart. A plain
    // line is probed at height 9.
    EXPECT_EQ(at(0, 2, 6), kLine);
    EXPECT_EQ(at(0, 7, 12), kLine);
    EXPECT_EQ(at(1, 2, 12), kLine);
    EXPECT_EQ(at(1, 7, 6), kLine);
    EXPECT_EQ(at(2, 7, 9), kLine);
    EXPECT_NE(at(3, 7, 9), kLine);
    const auto inked = [&](std::size_t i, int from, int to) {
        const Rect& r = events()[i].rowRect;
        int n = 0;
        for (int x = r.x + from; x < r.x + to; ++x) {
            for (int y = r.y; y < r.bottom(); ++y) {
                n += image.pixelColor(x, y) != Qt::black;
            }
        }
        return n;
    };
    // A named event keeps its delay in the right part, columns 122 to 173, even when it is 0;
    // without a name the delay moves to the left and the right part stays black.
    EXPECT_GT(inked(3, 2, 54), 0);
    EXPECT_EQ(inked(3, 60, 170), 0);
    EXPECT_GT(inked(0, 122, 174), 0);
}

// A macro written without rows or view (all zero): each event shows in a row of its own.
TEST_F(MacroCtrlTest, AMacroWithoutRowsShowsOneEventARow) {
    library.SelectMacro(17, u"Written");
    CMacro& written = *library.currentMacro();
    written.viewRect = {};
    for (const std::uint8_t flag : {0, 1, 0}) {
        CEventItem event;
        event.kind = kEventKey;
        event.code = 0x41;
        event.flag = flag;
        written.events.push_back(event);
    }
    // The events were pushed in directly, without InsertEvent, so no rows were worked out for
    // them. Leaving the macro and coming back makes the list take them up.
    library.SelectMacro(16, u"Macro");
    library.SelectMacro(17, u"Written");
    const QImage image = list.grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const int top = 5 + 18 * i;
        const int arrowStart = written.events[static_cast<std::size_t>(i)].flag == 0 ? 6 : 12;
        EXPECT_EQ(image.pixelColor(4 + 2, top + arrowStart), kLine) << "row " << i;
    }
}

// The scroll bar's thumb (red, 20 high) at the top of its track, just below the first end
// button (16 high); the bar lies along the list's right edge, 16 wide.
bool ThumbAtTheTop(CVexMacroCtrl& list) {
    const QImage image = list.grab().toImage();
    const int x = list.width() - 8;
    return image.pixelColor(x, 16) == kRed && image.pixelColor(x, 35) == kRed &&
           image.pixelColor(x, 36) != kRed;
}

TEST_F(MacroCtrlTest, EmptyAndShortMacrosShowTheThumbAtTheTop) {
    EXPECT_TRUE(ThumbAtTheTop(list)) << "empty, new";
    // These counts stay within a page of 11 rows. The macros get identifiers 40, 43 and 50, so
    // each is a new one, and switching away and back checks the thumb as a switch sets it.
    for (const int count : {0, 3, 10}) {
        library.SelectMacro(40 + count, u"Other");
        for (int i = 0; i < count; ++i) {
            append(1, 0x41, 0);
        }
        library.SelectMacro(16, u"Macro");
        library.SelectMacro(40 + count, u"Other");
        EXPECT_TRUE(ThumbAtTheTop(list)) << count << " events";
    }
}

TEST_F(MacroCtrlTest, DeletingUntilTheEventsFitShowsTheFirstRowWholeAgain) {
    for (int i = 0; i < 13; ++i) {
        append(1, 0x41, 0);
    }
    ASSERT_EQ(events()[12].rowRect.bottom(), 199);  // scrolled to the end
    Click(list, rowPoint(3));
    // Each deletion passes the selection on to another event, so three in a row work. The ten
    // events left end at 185, inside the list, so the shift of 40 has to be given up.
    for (int i = 0; i < 3; ++i) {
        list.library().DeleteSelectedEvent();
    }
    ASSERT_EQ(events().size(), 10u);
    EXPECT_EQ(events()[0].rowRect, Rect::fromEdges(4, 5, 198, 23));
    const QImage image = list.grab().toImage();
    EXPECT_EQ(image.pixelColor(4 + 2, 5 + 6), kLine);  // its down arrow, from its top
    EXPECT_TRUE(ThumbAtTheTop(list));
}

// `text` as an event row draws it alone: on black, in the rows' font and `colour`, centred in
// a row-high box, from its first inked column to its last.
QImage TextAlone(const QString& text, QColor colour) {
    QPixmap canvas(300, kRowHeight);
    canvas.fill(Qt::black);
    {
        // The painter lives in its own block because it must have finished before the pixmap is
        // turned into an image.
        QPainter painter(&canvas);
        painter.setFont(SkinFont(QString::fromLatin1(kDefaultFace), 13));
        DrawSkinText(painter, text.toStdU16String(),
                     0xFF000000u | static_cast<Argb>(colour.rgb() & 0xFFFFFF), nullptr, false, true,
                     Rect{0, 0, 300, kRowHeight});
    }
    const QImage image = canvas.toImage();
    // Columns run left to right, so last ends at the rightmost inked one. The text has to leave
    // some ink, or the width copied below would be negative.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != Qt::black) {
                first = std::min(first, x);
                last = x;
            }
        }
    }
    return image.copy(first, 0, last - first + 1, image.height());
}

// Where `text` shows whole and alone (black all around in its columns) in `row` of the
// list's picture, left of `visibleRight`: its first inked column, or -1.
int FindWhole(const QImage& picture, const Rect& row, int visibleRight, const QImage& text) {
    const int mid = row.y + kRowHeight / 2;
    for (int x = row.x; x + text.width() <= visibleRight; ++x) {
        const int after = x + text.width();
        // The match must be exact over the full row height. The neighbouring columns are probed at
        // mid-height only, to turn down a piece of longer text; at visibleRight the next pixel
        // belongs to something else and is not asked for.
        if (picture.copy(x, row.y, text.width(), text.height()) == text &&
            picture.pixelColor(x - 1, mid) == Qt::black &&
            (after == visibleRight || picture.pixelColor(after, mid) == Qt::black)) {
            return x;
        }
    }
    return -1;
}

TEST_F(MacroCtrlTest, EventTextAndDelayKeepToTheirOwnPartsOfTheRow) {
    const struct {
        std::uint8_t kind;
        std::int16_t code;
        std::int32_t delay;
        const char* eventText;
        const char* delayText;
    } rows[] = {
        {16, kMouseForward, 0, "Forward button Down", "0 ms"},
        {16, kMouseRight, 0, "Right button Down", "0 ms"},
        {1, 0x41, 12345, "A", "12345 ms"},
        {16, kMouseForward, kLongestDelay, nullptr, "16777215 ms"},  // shortened
    };
    for (const auto& row : rows) {
        append(row.kind, row.code, 0, row.delay);
    }
    append(1, 0, 0);  // the selected one, so the rows above are drawn in the plain colour
    // Both sides of the comparison go to RGB32, so that a difference in format or alpha cannot
    // make equal pictures unequal.
    const QImage picture = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Right of this the scroll bar covers the list.
    const int visibleRight = 200 - 24;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Rect& r = events()[i].rowRect;
        SCOPED_TRACE(rows[i].delayText);
        // The delay is found first because its start is the limit for the event's text.
        const int delayAt = FindWhole(picture, r, visibleRight,
                                      TextAlone(QString::fromLatin1(rows[i].delayText), kLine)
                                          .convertToFormat(QImage::Format_RGB32));
        ASSERT_GE(delayAt, 0) << "the delay is not drawn whole";
        if (rows[i].eventText != nullptr) {
            const int eventAt = FindWhole(picture, r, delayAt,
                                          TextAlone(QString::fromLatin1(rows[i].eventText), kLine)
                                              .convertToFormat(QImage::Format_RGB32));
            EXPECT_GE(eventAt, r.x + 17) << "the event text is not drawn whole before the delay";
        } else {
            int inked = 0;
            for (int x = r.x + 17; x < delayAt - 1; ++x) {
                for (int y = r.y; y < r.bottom(); ++y) {
                    inked += picture.pixelColor(x, y) != Qt::black;
                }
            }
            EXPECT_GT(inked, 0) << "no event text before the delay";
        }
    }
}

// The delay field stands for the delay it edits: a long delay, which starts left of the field,
// shows none of its digits beside it.
TEST_F(MacroCtrlTest, TheOpenDelayFieldHidesTheDelayItEdits) {
    append(1, 0x41, 0, kLongestDelay);
    const Rect& row = events()[0].rowRect;
    const auto inkBeforeTheField = [&] {
        const QImage image = list.grab().toImage();
        int inked = 0;
        // Columns 40 to 119 lie right of the short name "A" and left of the field, which starts at
        // 120, so ink here comes from the delay.
        for (int x = row.x + 40; x < row.x + 120; ++x) {
            for (int y = row.y; y < row.bottom(); ++y) {
                inked += image.pixelColor(x, y) != Qt::black;
            }
        }
        return inked;
    };
    ASSERT_GT(inkBeforeTheField(), 0) << "the delay starts left of the field";
    list.OpenDelayField();
    ASSERT_TRUE(list.delayField()->isVisible());
    EXPECT_EQ(inkBeforeTheField(), 0);
    EXPECT_TRUE(list.FinishDelay());
    EXPECT_GT(inkBeforeTheField(), 0);
}

}  // namespace
}  // namespace varneqz
