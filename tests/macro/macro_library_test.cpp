// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>

#include "macro/list_rules.h"
#include "tests/macro/macro_test_support.h"
#include "tests/macro/recording_owner.h"

namespace varneqz {
namespace {

// "1 2 [3] 4": key events with these codes, the one in brackets selected.
std::vector<CEventItem> eventsOf(const std::string& text) {
    // More than one word may be in brackets. Some cases use that to start from two selected events
    // and check that an edit leaves one.
    std::vector<CEventItem> events;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const bool selected = word.front() == '[';
        // Drops both brackets: "[12]" has 4 characters, so substr(1, 2) gives "12".
        const std::string digits = selected ? word.substr(1, word.size() - 2) : word;
        CEventItem e = event(kEventKey, static_cast<std::int16_t>(std::stoi(digits)), 0);
        e.selected = selected ? 1 : 0;
        // The size is read before the event is added, so identifiers run from 1 while rows are
        // counted from 0.
        e.id = static_cast<std::int32_t>(events.size()) + 1;
        e.rowRect = EventRowRect(events.size(), {0, 0, 200, 199});
        events.push_back(e);
    }
    return events;
}

// The reverse of eventsOf(), so a case can state its result in the same notation. It shows codes
// and selection only; kinds, flags, delays and rows need checks of their own.
std::string describe(const std::vector<CEventItem>& events) {
    std::string text;
    for (const CEventItem& e : events) {
        const std::string code = std::to_string(e.code);
        text += (text.empty() ? "" : " ") + (e.selected ? "[" + code + "]" : code);
    }
    return text;
}

class MacroLibraryTest : public ::testing::Test {
protected:
    // Makes macro 16 current, holding `events`.
    CMacro& current(const std::string& events) {
        // Creates macro 16 on the first call in a test and just makes it current on later ones, so
        // a table of cases reuses one macro.
        library_.SelectMacro(16, u"Macro");
        // The events are put in directly, not through InsertEvent(), which would choose the
        // selection and identifiers itself. What the owner recorded so far is then dropped, so a
        // test sees only the calls its own edits cause.
        library_.currentMacro()->events = eventsOf(events);
        owner_.calls.clear();
        owner_.repaints = 0;
        return *library_.currentMacro();
    }

    // Must stay ahead of library_, which is given its address: members are built in this order and
    // destroyed in reverse.
    RecordingOwner owner_;
    MacroLibrary library_{&owner_};
};

// Each case runs its edits in order on a fresh list and compares the outcome as text. An edit that
// needs a selection does nothing without one, except that SelectEventBy() picks the first event
// and inserting after the selection goes to the top.
TEST_F(MacroLibraryTest, EditingTheCurrentMacro) {
    using Edit = std::function<void(MacroLibrary&)>;
    // The arguments are captured by value because the returned edit is run long after this call
    // has ended.
    const auto insert = [](std::int16_t code, bool after) {
        return [=](MacroLibrary& l) { l.InsertEvent(kEventKey, code, 0, 0, after); };
    };
    const Edit remove = [](MacroLibrary& l) { l.DeleteSelectedEvent(); };
    // Differs from SelectEventBy(-1) at the first event: this one clears the selection, while the
    // step by -1 stays there. With nothing selected the next insertion goes to the top, which is
    // how recording in front of the first event works.
    const Edit previous = [](MacroLibrary& l) { l.SelectPreviousEvent(); };
    const auto by = [](std::int32_t step) {
        return [=](MacroLibrary& l) { l.SelectEventBy(step); };
    };
    struct Case {
        const char* what;
        std::string before;
        std::vector<Edit> edits;
        std::string after;
    };
    // An inserted event takes the selection, so repeated insertions keep their order: from "1 2
    // [3] 4 5", adding 8 gives "1 2 3 [8] 4 5" and then 9 lands behind the 8. After a deletion the
    // event that moves into the gap is selected, or the first one if the last was deleted. Steps
    // of 2^30 check that the target is held within the list.
    const Case cases[] = {
        {"append clears the old selection", "1 2 [3] 4 5", {insert(9, false)}, "1 2 3 4 5 [9]"},
        {"after the third of five, then again",
         "1 2 [3] 4 5",
         {insert(8, true), insert(9, true)},
         "1 2 3 8 [9] 4 5"},
        {"after the last", "1 2 [3]", {insert(9, true)}, "1 2 3 [9]"},
        {"nothing selected: at the top", "1 2 3", {insert(9, true)}, "[9] 1 2 3"},
        {"into an empty macro", "", {insert(9, true)}, "[9]"},
        {"a click after the second of three",
         "1 [2] 3",
         {insert(7, true), insert(8, true)},
         "1 2 7 [8] 3"},
        {"delete the middle", "1 [2] 3", {remove}, "1 [3]"},
        {"delete the last of three", "1 2 [3]", {remove}, "[1] 2"},
        {"delete the only one", "[1]", {remove}, ""},
        {"delete without selection", "1 2 3", {remove}, "1 2 3"},
        {"delete keeps one selection", "1 [2] [3] 4", {remove}, "1 [3] 4"},
        {"previous", "1 2 [3]", {previous}, "1 [2] 3"},
        {"previous of the first", "[1] 2 3", {previous}, "1 2 3"},
        {"previous without selection", "1 2 3", {previous}, "1 2 3"},
        {"a key down", "1 [2] 3", {by(1)}, "1 2 [3]"},
        {"a key up, twice", "1 2 [3]", {by(-1), by(-1)}, "[1] 2 3"},
        {"down from the last stays", "1 2 [3]", {by(1)}, "1 2 [3]"},
        {"up from the first stays", "[1] 2 3", {by(-1)}, "[1] 2 3"},
        {"a key without selection: the first", "1 2 3", {by(1)}, "[1] 2 3"},
        {"to the end and back", "1 [2] 3 4", {by(1 << 30), by(-(1 << 30))}, "[1] 2 3 4"},
        {"a key keeps one selection", "1 [2] [3] 4", {by(1)}, "1 2 [3] 4"},
        {"a key in an empty macro", "", {by(1)}, ""},
        {"record before the first event",
         "[1] 2",
         {previous, insert(9, true), insert(8, true)},
         "9 [8] 1 2"},
    };
    for (const Case& c : cases) {
        current(c.before);
        for (const Edit& edit : c.edits) {
            edit(library_);
        }
        EXPECT_EQ(describe(library_.currentMacro()->events), c.after) << c.what;
    }
}

TEST_F(MacroLibraryTest, AKeyScrollsOnlyToARowThatIsNotWholeInView) {
    // 13 events in a 199-pixel view: rows 0-9 whole, row 10 ends 4 pixels below.
    current("1 2 3 4 5 6 7 8 9 [10] 11 12 13");
    // Moves from row 9 to row 8, both whole in view, so the owner hears of no scrolling. Each of
    // the three steps still asks for a repaint.
    library_.SelectEventBy(-1);
    EXPECT_TRUE(owner_.calls.empty());
    library_.SelectEventBy(1);
    library_.SelectEventBy(1);
    // Row 10 shows whole from value 12 on; 11, the first page, leaves its last 2 pixels cut.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"scroll 12"});
    EXPECT_EQ(owner_.repaints, 3);

    // Scrolled to the end, rows 2-12 show whole; row 1 comes in at the top with the first page.
    library_.ScrollEvents(12);
    // Goes from row 10 to row 3. At value 12 the rows sit 40 pixels up, so row 2 starts at 5 + 36
    // - 40 = 1 and is whole, while row 1 starts at -17 and needs the scroll.
    library_.SelectEventBy(-7);
    owner_.calls.clear();
    library_.SelectEventBy(-1);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{});
    library_.SelectEventBy(-1);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"scroll 11"});
}

// A new identifier is one above the highest in use, not the count plus one: with 7, 2 and 3
// present it is 8. Insertion also lays out the rows anew, which the zeroed rectangle of row 1
// checks.
TEST_F(MacroLibraryTest, InsertedEventsGetFreshIdentifiersAndTheirRowsAreLaidOut) {
    CMacro& macro = current("1 [2] 3");
    macro.events[0].id = 7;
    macro.events[1].rowRect = {0, 0, 0, 0};
    library_.InsertEvent(kEventMouseButton, kMouseRight, kFlagRelease, 25, true);

    const CEventItem& added = macro.events[2];
    EXPECT_EQ(added.id, 8);
    EXPECT_EQ(added.kind, kEventMouseButton);
    EXPECT_EQ(added.code, kMouseRight);
    EXPECT_EQ(added.flag, kFlagRelease);
    EXPECT_EQ(added.delay, 25);
    for (std::size_t i = 0; i < macro.events.size(); ++i) {
        EXPECT_EQ(macro.events[i].rowRect, EventRowRect(i, macro.viewRect)) << i;
    }
    // The owner is given a position counted from 0, not the event's identifier.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"selected 2"});
    EXPECT_GE(owner_.repaints, 1);
}

TEST_F(MacroLibraryTest, RowsBeyondTheViewAreReportedBeforeTheSelection) {
    current("1 2 3 4 5 6 7 8 9 10 [11]");  // 11 rows end at 203, below the 199 view
    library_.InsertEvent(kEventKey, 12, 0, 0, false);
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"overflow 11", "selected 11"}));

    // Going from 10 events to 11 crosses the limit: 10 rows end at 5 + 10 * 18 = 185 and 11 at
    // 203. The number in the overflow call is one less than the new count of events.
    current("1 2 3 4 5 6 7 8 9 [10]");
    library_.InsertEvent(kEventKey, 11, 0, 0, true);
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"overflow 10", "selected 10"}));

    // Ten rows still fit the 199-pixel view, so only the selection is reported.
    current("1 2 3 4 5 6 7 8 [9]");
    library_.InsertEvent(kEventKey, 10, 0, 0, true);
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"selected 9"}));
}

TEST_F(MacroLibraryTest, DeletingMovesTheFollowingRowsUpOneRow) {
    CMacro& macro = current("1 [2] 3 4");
    // Copied before the deletion, because afterwards the same positions hold other events.
    const Rect third = macro.events[2].rowRect;
    const Rect fourth = macro.events[3].rowRect;
    library_.DeleteSelectedEvent();
    EXPECT_EQ(macro.events[1].rowRect, third.translated(0, -kRowHeight));
    EXPECT_EQ(macro.events[2].rowRect, fourth.translated(0, -kRowHeight));
    // When a following event takes over the selection its position is unchanged, so the owner is
    // told nothing. Deleting the last event moves the selection to the first one, and that is
    // reported.
    EXPECT_TRUE(owner_.calls.empty());

    current("1 2 [3]");
    library_.DeleteSelectedEvent();
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"selected 0"});  // back to the first position
}

// Rows scrolled when the events stopped fitting the view: the view is asked to scroll to the
// selection, which brings the first row back whole.
TEST_F(MacroLibraryTest, DeletingUntilTheEventsFitScrollsBackToTheTop) {
    CMacro& macro = current("1 2 3 4 5 6 7 8 9 [10] 11");
    library_.ScrollEvents(11);
    // Makes sure that the rows really were scrolled away; otherwise the final check would pass
    // without proving anything.
    ASSERT_NE(macro.events[0].rowRect, EventRowRect(0, macro.viewRect));
    owner_.calls.clear();
    library_.DeleteSelectedEvent();
    // A deletion in the middle is reported here although the position stays 9, because the ten
    // remaining events now fit the view and it has to scroll back.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"selected 9"});
    library_.ScrollEvents(11);  // what the view's scroll bar reports
    for (std::size_t i = 0; i < macro.events.size(); ++i) {
        EXPECT_EQ(macro.events[i].rowRect, EventRowRect(i, macro.viewRect)) << i;
    }
}

TEST_F(MacroLibraryTest, ScrollingMovesEveryRowByTheSameAmount) {
    CMacro& macro = current("1 2 3 4 5 6 7 8 9 10 11 12 [13]");
    library_.ScrollEvents(12);
    // Row 12 is laid out to end at 5 + 13 * 18 = 239. Value 12 brings that end to the view's
    // bottom at 199, so all rows move up by 40.
    EXPECT_EQ(macro.events[12].rowRect.bottom(), 199);
    EXPECT_EQ(macro.events[0].rowRect, EventRowRect(0, macro.viewRect).translated(0, 199 - 239));
    library_.ScrollEvents(0);
    // Row 11 is laid out to end at 221, so even the lowest value leaves the rows 2 pixels above
    // their plain layout.
    EXPECT_EQ(macro.events[11].rowRect.bottom(), 219);
    EXPECT_EQ(owner_.repaints, 2);

    // Events that fit the view do not move, whatever value arrives.
    CMacro& fits = current("1 2 3");
    const std::vector<CEventItem> before = fits.events;
    library_.ScrollEvents(11);
    EXPECT_EQ(fits.events, before);
}

TEST_F(MacroLibraryTest, ClickSelectsTheRowUnderThePointer) {
    CMacro& macro = current("1 [2] 3");
    // Row 2 covers 41 up to, but not including, 59: its top edge belongs to it, and 5 + 3 * 18 =
    // 59 is already below the last row. Rows end at 198 on the right, so 199 misses as well. A
    // miss leaves the selection as it was.
    EXPECT_TRUE(library_.SelectEventAt(10, 5 + 2 * 18));
    EXPECT_EQ(describe(macro.events), "1 2 [3]");
    EXPECT_FALSE(library_.SelectEventAt(10, 5 + 3 * 18));
    EXPECT_FALSE(library_.SelectEventAt(199, 10));
    EXPECT_EQ(describe(macro.events), "1 2 [3]");
}

TEST_F(MacroLibraryTest, SetSelectedDelay) {
    CMacro& macro = current("1 [2] 3");
    library_.SetSelectedDelay(750);
    EXPECT_EQ(macro.events[1].delay, 750);
    // With nothing selected the delay goes nowhere; it must not fall back to the first event.
    current("1 2");
    library_.SetSelectedDelay(5);
    EXPECT_EQ(library_.currentMacro()->events[0].delay, 0);
    EXPECT_EQ(library_.currentMacro()->events[1].delay, 0);
}

TEST_F(MacroLibraryTest, DelaysAreLimitedToWhatTheMouseCanPlay) {
    // The mouse plays three bytes of a delay: 20,000,000 ms would play as 3,222,784.
    struct Case {
        std::int32_t given;
        std::int32_t kept;
    };
    // Three bytes hold at most 2^24 - 1 = 16,777,215. Larger values are cut to that limit, not
    // wrapped, and negative ones become 0. Both ways of setting a delay, on a selected event and
    // on insertion, have to apply this.
    const Case cases[] = {
        {0, 0},
        {16'777'215, 16'777'215},
        {16'777'216, 16'777'215},
        {20'000'000, 16'777'215},
        {std::numeric_limits<std::int32_t>::max(), 16'777'215},
        {-1, 0},
    };
    for (const Case& c : cases) {
        CMacro& macro = current("[1]");
        library_.SetSelectedDelay(c.given);
        EXPECT_EQ(macro.events[0].delay, c.kept) << c.given;
        library_.InsertEvent(kEventKey, 0x41, 0, c.given, true);
        EXPECT_EQ(macro.events[1].delay, c.kept) << c.given;
    }
}

// A hold macro has at least one event that is not blank and no release. Blank means kind, code and
// flag are all 0; a set release flag counts even when the kind is 0.
TEST(MacroLibrary, HoldMacros) {
    struct Case {
        const char* what;
        std::vector<CEventItem> events;
        bool hold;
    };
    const Case cases[] = {
        {"no events", {}, false},
        {"presses only", {event(1, 0x41, 0, 5), event(1, 0x42, 0)}, true},
        {"a release", {event(1, 0x41, 0), event(1, 0x41, 1, 30)}, false},
        {"a wheel step", {event(17, 152, 0)}, true},
        {"blank events do not count", {event(0, 0, 0), event(0, 0, 0)}, false},
        {"blank and a press", {event(0, 0, 0), event(16, 1, 0)}, true},
        {"a release with kind 0 counts", {event(1, 0x41, 0), event(0, 0, 1)}, false},
    };
    for (const Case& c : cases) {
        CMacro macro;
        macro.events = c.events;
        EXPECT_EQ(IsHoldMacro(macro), c.hold) << c.what;
    }
}

TEST_F(MacroLibraryTest, SelectMacroCreatesItOnceAndReportsTheCurrentMacro) {
    library_.SelectMacro(16, u"First");
    EXPECT_EQ(owner_.calls, (std::vector<std::string>{"created", "current 0"}));
    ASSERT_EQ(library_.macros().size(), 1u);
    // The reference is used again after a second macro is added, so the test also requires that a
    // macro keeps its address as the list grows.
    const CMacro& first = *library_.macros()[0];
    EXPECT_EQ(first.name, u"First");
    EXPECT_EQ(first.viewRect, owner_.client);
    EXPECT_EQ(library_.currentMacro(), &first);

    library_.InsertEvent(kEventKey, 0x41, 0, 0, false);
    library_.SelectMacro(17, u"Second");
    owner_.calls.clear();
    library_.SelectMacro(16, u"ignored");
    // The number matches the events of the macro that became current, 0 when it was new and 1 now,
    // and not its place in the list, which is 0 both times.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"current 1"});
    EXPECT_EQ(library_.currentMacro(), &first);
    EXPECT_EQ(first.name, u"First");
    EXPECT_EQ(library_.macros().size(), 2u);
    EXPECT_GE(owner_.repaints, 1);
}

// A macro becoming current keeps the rows its file gave when they form the list, however far
// scrolled. Rows a file gave otherwise (all zero, as a .macro written without them) are laid
// out by their order, and a macro whose file gave no view takes the list's.
TEST_F(MacroLibraryTest, AMacroWhoseRowsDoNotFormTheListGetsThemByTheirOrder) {
    const Rect view = owner_.client;
    const Rect wide{0, 0, 300, 400};
    const auto list = [](const Rect& viewRect, int scrolled) {
        std::vector<Rect> rows;
        for (std::size_t i = 0; i < 3; ++i) {
            rows.push_back(EventRowRect(i, viewRect).translated(0, scrolled));
        }
        return rows;
    };
    // Default rectangles, all zero, stand for rows that the file did not give.
    const std::vector<Rect> zero(3);
    const std::vector<Rect> laidOut = list(view, 0);
    const std::vector<Rect> swapped{laidOut[1], laidOut[0], laidOut[2]};
    // These rows have the right edges and the right step of 18 pixels but are 20 high, so they
    // overlap. A check that looked only at where rows start would wrongly accept them.
    const std::vector<Rect> tall{Rect::fromEdges(4, 5, 198, 25), Rect::fromEdges(4, 23, 198, 43),
                                 Rect::fromEdges(4, 41, 198, 61)};
    struct Case {
        const char* what;
        Rect viewRect;
        std::vector<Rect> rows;
        Rect expectedView;
        std::vector<Rect> expectedRows;
    };
    // The view and the rows are judged apart: an empty view is replaced even when the rows are
    // good, and bad rows are laid out to the macro's own view if it has one.
    const Case cases[] = {
        {"all zero, no view", {}, zero, view, laidOut},
        {"all zero, a view of its own", wide, zero, wide, list(wide, 0)},
        {"the list scrolled up", view, list(view, -40), view, list(view, -40)},
        {"the list scrolled down", wide, list(wide, 18), wide, list(wide, 18)},
        {"the list, no view", {}, laidOut, view, laidOut},
        {"two rows swapped", view, swapped, view, laidOut},
        {"rows too tall", view, tall, view, laidOut},
    };
    for (const Case& c : cases) {
        CMacro& macro = current("1 2 [3]");
        macro.viewRect = c.viewRect;
        for (std::size_t i = 0; i < macro.events.size(); ++i) {
            macro.events[i].rowRect = c.rows[i];
        }
        // Macro 16 is already current, so another macro is selected first to make it become
        // current again, which is when the rows are checked.
        library_.SelectMacro(17, u"Other");
        library_.SelectMacro(16, u"Macro");
        EXPECT_EQ(macro.viewRect, c.expectedView) << c.what;
        for (std::size_t i = 0; i < macro.events.size(); ++i) {
            EXPECT_EQ(macro.events[i].rowRect, c.expectedRows[i]) << c.what << ", row " << i;
        }
        // Laying out the rows must not touch the order of the events or the selection.
        EXPECT_EQ(describe(macro.events), "1 2 [3]") << c.what;
    }
}

TEST_F(MacroLibraryTest, RemoveMacroAndProfileCopies) {
    library_.SelectMacro(16, u"A");
    library_.InsertEvent(kEventKey, 0x41, 0, 40, false);
    library_.InsertEvent(kEventKey, 0x41, 1, 60, false);
    library_.SelectMacro(17, u"B");
    // Makes 16 current again, so that removing 17 below takes away a macro that is not on show.
    library_.SelectMacro(16, u"A");

    const std::optional<ProfileMacro> copy = library_.MakeProfileMacro(16);
    ASSERT_TRUE(copy);
    // The copy keeps kind, code, flag and delay of each event and leaves out rows, selection and
    // identifiers, which only the list needs.
    EXPECT_EQ(*copy, (ProfileMacro{u"A", 16, {{1, 0x41, 0, 40}, {1, 0x41, 1, 60}}}));
    EXPECT_EQ(library_.MakeProfileMacro(99), std::nullopt);

    owner_.repaints = 0;
    library_.RemoveMacro(17);
    EXPECT_NE(library_.currentMacro(), nullptr);
    EXPECT_EQ(owner_.repaints, 0);  // the view shows macro 16 still
    // Removing the current macro leaves none current, even if others were to remain to choose
    // from, and the view is repainted once.
    library_.RemoveMacro(16);
    EXPECT_EQ(library_.currentMacro(), nullptr);
    EXPECT_EQ(owner_.repaints, 1);
    EXPECT_TRUE(library_.macros().empty());
    EXPECT_EQ(library_.MakeProfileMacro(16), std::nullopt);
}

// Only SelectMacro() creates macros: an edit without a current one is dropped silently, with no
// macro made for it and no call to the owner.
TEST(MacroLibrary, WithoutACurrentMacroEditingDoesNothing) {
    RecordingOwner owner;
    MacroLibrary library(&owner);
    library.InsertEvent(kEventKey, 0x41, 0, 0, true);
    library.DeleteSelectedEvent();
    library.SelectPreviousEvent();
    library.SetSelectedDelay(3);
    library.ClearEvents();
    library.ScrollEvents(12);
    EXPECT_FALSE(library.SelectEventAt(10, 10));
    EXPECT_FALSE(library.IsHoldMacro());
    EXPECT_TRUE(library.macros().empty());
    EXPECT_TRUE(owner.calls.empty());
}

}  // namespace
}  // namespace varneqz
