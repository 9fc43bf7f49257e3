// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/list_box_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace varneqz {
namespace {

TEST(ListBoxRules, DelayFieldOverTheRow) {
    EXPECT_EQ(DelayFieldRect(Rect::fromEdges(4, 5, 198, 23)), Rect::fromEdges(124, 7, 176, 23));
    EXPECT_EQ(DelayFieldRect(Rect::fromEdges(4, -13, 198, 5)), Rect::fromEdges(124, -11, 176, 5));
}

TEST(ListBoxRules, ListBoxScrollBarAndScrolling) {
    // 199 pixels high: 11 rows per page.
    EXPECT_EQ(ListBoxLayout(0, 199), ListBoxScrollBar{});
    EXPECT_EQ(ListBoxLayout(10, 199), ListBoxScrollBar{});
    // The value is the maximum, which shows the last row.
    EXPECT_EQ(ListBoxLayout(11, 199), (ListBoxScrollBar{true, 11, 11}));
    EXPECT_EQ(ListBoxLayout(13, 199), (ListBoxScrollBar{true, 13, 13}));
    EXPECT_EQ(ListBoxLayout(11, 203), ListBoxScrollBar{});

    struct Case {
        std::int32_t value;
        std::size_t rows;
        std::optional<ScrollTarget> expected;
    };
    // The minimum puts row 0 back at its unscrolled place (bottom 23), whole; a value p above
    // it puts row p - 1 on the bottom.
    const Case cases[] = {
        {11, 11, ScrollTarget{0, 23}},  // the bar's only value: nothing scrolls
        {10, 13, std::nullopt},          {11, 13, ScrollTarget{0, 23}},
        {12, 13, ScrollTarget{11, 199}}, {13, 13, ScrollTarget{12, 199}},
        {14, 13, ScrollTarget{12, 199}},  // past the maximum: still the last row
        {11, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListBoxScrollTarget(c.value, c.rows, 199), c.expected)
            << c.value << " of " << c.rows;
    }
}

TEST(ListBoxRules, EventRowTextsKeepToTheirOwnParts) {
    // Rows 4 ... 198 wide, showing up to 176 (the scroll bar's strip).
    const Rect row = Rect::fromEdges(4, 5, 198, 23);
    struct Case {
        const char* name;
        Rect row;
        std::int32_t visibleRight;
        std::int32_t delayWidth;
        bool hasEventText;
        EventRowTextPlaces expected;
    };
    const Case cases[] = {
        {"a short delay leaves the event text room",
         row,
         176,
         30,
         true,
         {Rect::fromEdges(21, 5, 144, 23), Rect::fromEdges(146, 5, 176, 23)}},
        {"a long delay is whole, the event text gives way",
         row,
         176,
         80,
         true,
         {Rect::fromEdges(21, 5, 94, 23), Rect::fromEdges(96, 5, 176, 23)}},
        {"a scrolled row keeps its parts",
         row.translated(0, -40),
         176,
         30,
         true,
         {Rect::fromEdges(21, -35, 144, -17), Rect::fromEdges(146, -35, 176, -17)}},
        {"a delay wider than the row leaves the event text nothing",
         row,
         176,
         170,
         true,
         {Rect::fromEdges(21, 5, 21, 23), Rect::fromEdges(6, 5, 176, 23)}},
        {"no event text: the delay at the left",
         row,
         176,
         80,
         false,
         {Rect{}, Rect::fromEdges(6, 5, 86, 23)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventRowTexts(c.row, c.visibleRight, c.delayWidth, c.hasEventText), c.expected)
            << c.name;
    }
}

TEST(ListBoxRules, NewRowPlacement) {
    EXPECT_EQ(NewRowPlacement(std::nullopt, 200, 199),
              (NewRowPlace{0, Rect::fromEdges(3, 0, 198, 18)}));
    EXPECT_EQ(NewRowPlacement(100, 200, 199), (NewRowPlace{0, Rect::fromEdges(3, 100, 198, 118)}));
    EXPECT_EQ(NewRowPlacement(181, 200, 199), (NewRowPlace{0, Rect::fromEdges(3, 181, 198, 199)}));
    EXPECT_EQ(NewRowPlacement(0, 150, 199), (NewRowPlace{0, Rect::fromEdges(3, 0, 148, 18)}));
    // A full list: the rows move up and the field opens 20 pixels above the bottom.
    EXPECT_EQ(NewRowPlacement(185, 200, 199), (NewRowPlace{6, Rect::fromEdges(3, 179, 198, 197)}));
}

TEST(ListBoxRules, ListBoxSelectionAfterDelete) {
    EXPECT_EQ(ListBoxSelectionAfterDelete(0, 2), 0u);
    EXPECT_EQ(ListBoxSelectionAfterDelete(1, 2), 1u);
    EXPECT_EQ(ListBoxSelectionAfterDelete(2, 2), 1u);  // the last of three: the second
    EXPECT_EQ(ListBoxSelectionAfterDelete(0, 0), std::nullopt);
}

// However the 13 rows of a 199-pixel list are scrolled, the value the keys ask for shows the
// row whole, and a row that is whole asks for none.
TEST(ListBoxRules, ListBoxValueShowingBringsTheRowWhole) {
    constexpr std::size_t kRows = 13;
    constexpr std::int32_t kHeight = 199;
    const auto rowsAt = [](std::int32_t value) {
        std::vector<Rect> rows;
        for (std::size_t i = 0; i < kRows; ++i) {
            rows.push_back(UnscrolledRowRect(i, 200));
        }
        if (const std::optional<ScrollTarget> target = ListBoxScrollTarget(value, kRows, kHeight)) {
            const std::int32_t dy = target->bottom - rows[target->row].bottom();
            for (Rect& row : rows) {
                row = row.translated(0, dy);
            }
        }
        return rows;
    };
    const auto whole = [](const Rect& row) { return row.y >= 0 && row.bottom() <= kHeight; };
    for (std::int32_t from = 11; from <= 13; ++from) {
        const std::vector<Rect> before = rowsAt(from);
        for (std::size_t row = 0; row < kRows; ++row) {
            const std::optional<std::int32_t> value =
                ListBoxValueShowing(row, before[row], kHeight);
            SCOPED_TRACE(testing::Message() << "from " << from << ", row " << row);
            if (whole(before[row])) {
                EXPECT_EQ(value, std::nullopt);
            } else {
                ASSERT_TRUE(value.has_value());
                EXPECT_TRUE(whole(rowsAt(*value)[row]));
            }
        }
    }
}

}  // namespace
}  // namespace varneqz
