// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/list_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace varneqz {
namespace {

// With rows 18 pixels high, 199 pixels make a page of 11 rows with one pixel over. The scrolling
// tests below depend on this height.
constexpr Rect kView{0, 0, 200, 199};

// Row n starts at 5 + 18n, so row 10 spans 185 to 203, and its right edge is 2 short of the width.
// EventRowRect takes the view's right edge instead: a view from 10 to 150 gives 148, while left
// and top ignore the view's origin. RowsPerPage divides the whole height by 18 and does not
// subtract the 5-pixel top margin.
TEST(ListRules, RowGeometry) {
    EXPECT_EQ(UnscrolledRowRect(0, 200), Rect::fromEdges(4, 5, 198, 23));
    EXPECT_EQ(UnscrolledRowRect(10, 200), Rect::fromEdges(4, 185, 198, 203));
    EXPECT_EQ(EventRowRect(0, kView), Rect::fromEdges(4, 5, 198, 23));
    EXPECT_EQ(EventRowRect(3, Rect::fromEdges(10, 10, 150, 100)), Rect::fromEdges(4, 59, 148, 77));
    EXPECT_EQ(RowsPerPage(199), 11);
    EXPECT_EQ(RowsPerPage(18), 1);
    EXPECT_EQ(RowsPerPage(17), 0);
    EXPECT_EQ(Rect::fromEdges(4, 5, 198, 23).translated(0, -18), Rect::fromEdges(4, -13, 198, 5));
}

// Right and bottom edges are outside. Row 0 ends at 23 where row 1 begins, so a point on that line
// belongs to row 1 alone.
TEST(ListRules, ContainsTakesLeftAndTopEdgesOnly) {
    const Rect row = Rect::fromEdges(4, 5, 198, 23);
    EXPECT_TRUE(row.contains(4, 5));
    EXPECT_TRUE(row.contains(197, 22));
    EXPECT_FALSE(row.contains(198, 10));
    EXPECT_FALSE(row.contains(10, 23));
    EXPECT_FALSE(row.contains(3, 10));
    EXPECT_FALSE(row.contains(10, 4));
}

// The order of the ids does not matter. Ids below 16 count for nothing: {3, 5} would give 6, which
// is raised to 16. Once the largest plus one passes 32767, the search for a gap starts at 16, so
// {-1, 16, 17, 19} gives 18.
TEST(ListRules, NewRowIdIsOneAboveTheLargestFrom16To32767) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> ids;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"no rows", {}, 16},
        {"one row", {16}, 17},
        {"only ids below 16", {3, 5}, 16},
        {"ids out of order", {16, 40, 17}, 41},
        {"one below the last id allowed", {32766}, 32767},
        // A profile keeps 16 signed bits of a button's macro: beyond 32767 the lowest free
        // identifier is taken. Compared unsigned, a negative one counts as very large.
        {"the last id allowed taken", {32767}, 16},
        {"the last id allowed beside low ones", {16, 17, 32767}, 18},
        {"a negative id", {-5, 20}, 16},
        {"the largest int", {std::numeric_limits<std::int32_t>::max()}, 16},
        {"minus one alone", {-1}, 16},
        {"minus one beside a gap", {-1, 16, 17, 19}, 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewRowId(c.ids), c.expected) << c.name << ": " << ::testing::PrintToString(c.ids);
    }
}

// Unlike row ids, event ids start at 1 and are compared signed, so {-1, 1} gives 2. Gaps are not
// filled: {5, 2} gives 6, not 1.
TEST(ListRules, NewEventIdIsOneAboveTheLargest) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{}, 1}, {{0}, 1}, {{1, 2}, 3}, {{5, 2}, 6}, {{-1}, 1}, {{-1, 1}, 2},
    };
    for (const Case& c : cases) {
        std::vector<CEventItem> events;
        for (const std::int32_t id : c.ids) {
            CEventItem event;
            event.id = id;
            events.push_back(event);
        }
        EXPECT_EQ(NewEventId(events), c.expected) << ::testing::PrintToString(c.ids);
    }
}

// A free name comes back unchanged. For a taken one, the text between the first "(" and the last
// character is read as a number and raised until the name is free, so "Jump(9)" becomes
// "Jump(10)". In "X(2)(3)" that text is "2)(3", not a number, so the count restarts after "X" and
// gives "X(1)".
TEST(ListRules, UniqueNames) {
    struct Case {
        const char* name;
        std::u16string candidate;
        std::vector<std::u16string> names;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a free name", u"Macro", {}, u"Macro"},
        {"a taken name", u"Macro", {u"Macro"}, u"Macro(1)"},
        {"the first number taken too", u"Macro", {u"Macro", u"Macro(1)"}, u"Macro(2)"},
        {"a numbered name taken", u"Macro(1)", {u"Macro", u"Macro(1)"}, u"Macro(2)"},
        {"three taken", u"M", {u"M", u"M(1)", u"M(2)"}, u"M(3)"},
        {"another case is another name", u"macro", {u"Macro"}, u"macro"},
        {"the number gains a digit", u"Jump(9)", {u"Jump(9)"}, u"Jump(10)"},
        {"only a number", u"(7)", {u"(7)"}, u"(8)"},
        // Not a number between the first "(" and the last character: counted from 0.
        {"letters in brackets", u"A(b)", {u"A(b)"}, u"A(1)"},
        {"no closing bracket", u"A(5", {u"A(5"}, u"A(1)"},
        {"an opening bracket last", u"A(", {u"A("}, u"A(1)"},
        {"two numbers", u"X(2)(3)", {u"X(2)(3)"}, u"X(1)"},
        {"a number past an int",
         u"Big(99999999999999999999)",
         {u"Big(99999999999999999999)"},
         u"Big(1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeUniqueName(c.candidate, c.names), c.expected) << c.name;
    }
}

// The value is limited to the range from the rows per page to the last event's index, and the
// target says where that row's bottom goes. With 13 events the range is 11 to 12. At 12 the last
// row ends at the view's bottom, 199. At 11 the row ends 20 pixels lower, at 219, which puts row 0
// at 3 to 21 and so whole; without the 20 pixels its bottom would be at 1.
TEST(ListRules, EventListScrolling) {
    struct Case {
        const char* name;
        std::int32_t value;
        std::size_t events;
        Rect view;
        std::optional<ScrollTarget> expected;
    };
    const Case cases[] = {
        {"no events", 5, 0, kView, std::nullopt},
        // Rows left scrolled by deleted events come back to the top.
        {"fewer events than a page", 11, 10, kView, ScrollTarget{0, 23}},
        {"fewer events than a page, any value", 40, 1, kView, ScrollTarget{0, 23}},
        // Limited to 11 ... 10: the last event's bottom goes to the view's bottom.
        {"one event more than a page", 11, 11, kView, ScrollTarget{10, 199}},
        {"below the minimum: 20 pixels lower", 0, 13, kView, ScrollTarget{11, 219}},
        {"the minimum", 11, 13, kView, ScrollTarget{11, 219}},
        {"the maximum", 12, 13, kView, ScrollTarget{12, 199}},
        {"past the maximum", 40, 13, kView, ScrollTarget{12, 199}},
        {"a shorter view", 0, 8, Rect::fromEdges(0, 50, 200, 199), ScrollTarget{7, 199}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventListScrollTarget(c.value, c.events, c.view), c.expected)
            << c.name << ": " << c.value << " of " << c.events;
    }
}

// Wherever the rows stand, the value the keys ask for brings a row that is not whole into view
// whole.
TEST(ListRules, EventListValueShowingBringsTheRowWhole) {
    const Rect views[] = {kView, Rect::fromEdges(0, 50, 200, 199)};
    for (const Rect& view : views) {
        // In the 199-pixel view 11 events stand from 1 to 199, all whole, so that count exercises
        // only the shorter view.
        for (const std::size_t events : {std::size_t{11}, std::size_t{13}, std::size_t{40}}) {
            // Works out every row's bottom from the single row the target places. For 13 events
            // and target {11, 219}, row 12 ends at 237 and row 0 at 21. The target may be
            // dereferenced because no count here is zero.
            const auto bottomsAfter = [&](std::int32_t value) {
                const ScrollTarget target = *EventListScrollTarget(value, events, view);
                std::vector<std::int32_t> bottoms(events);
                for (std::size_t i = 0; i < events; ++i) {
                    // Both indexes are made signed before subtracting, since rows below the target
                    // row need a negative distance.
                    const auto rowsAbove =
                        static_cast<std::int32_t>(target.row) - static_cast<std::int32_t>(i);
                    bottoms[i] = target.bottom - rowsAbove * kRowHeight;
                }
                return bottoms;
            };
            const auto whole = [&](std::int32_t bottom) {
                return bottom - kRowHeight >= view.y && bottom <= view.bottom();
            };
            // Starting values below the minimum are included on purpose; they are limited like any
            // other value.
            for (std::int32_t from = 0; from < static_cast<std::int32_t>(events); ++from) {
                const std::vector<std::int32_t> before = bottomsAfter(from);
                for (std::size_t row = 0; row < events; ++row) {
                    if (whole(before[row])) {
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << "view top " << view.y << ", " << events
                                                    << " events, from " << from << ", row " << row);
                    // The last argument tells which side the row is cut off on: true when its
                    // bottom is below the view, false when it is above or cut by the top edge.
                    const std::optional<std::int32_t> value =
                        EventListValueShowing(row, events, view, before[row] > view.bottom());
                    // An ASSERT, so that the next line never dereferences an empty value.
                    ASSERT_TRUE(value.has_value());
                    EXPECT_TRUE(whole(bottomsAfter(*value)[row]));
                }
            }
        }
    }
    // Events that fit never scroll; a row past the end has no value.
    EXPECT_EQ(EventListValueShowing(3, 10, kView, true), std::nullopt);
    EXPECT_EQ(EventListValueShowing(13, 13, kView, true), std::nullopt);
}

}  // namespace
}  // namespace varneqz
