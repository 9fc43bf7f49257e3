// SPDX-License-Identifier: GPL-2.0-or-later
// The angle value field's text: what the profile keeps of it and how it is tidied.
#include "pages/angle_value_text.h"

#include <gtest/gtest.h>

namespace varneqz::test {
namespace {

// Checks with two tables how typed angle text becomes a number and how it is tidied for display:
// the first reads up to the first character that does not fit and wraps to a signed byte, so 300
// gives 300 - 256 = 44, and the second limits the text to 30 either way.
TEST(AngleValueText, ReadsLikeAtoiIntoASignedByte) {
    struct Case {
        std::u16string_view text;
        int value;
    };
    constexpr Case kCases[] = {
        {u"", 0},       {u"-", 0},      {u"7", 7},    {u"-30", -30},  {u"5-3", 5},
        {u"-12a", -12}, {u" 12", 12},   {u"+9", 9},   {u"abc", 0},    {u"-99", -99},
        {u"127", 127},  {u"128", -128}, {u"300", 44}, {u"-129", 127}, {u"00", 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(AngleValueOf(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(AngleValueText, CutsDropsALeadingZeroAndLimitsToThirty) {
    struct Case {
        std::u16string_view typed;
        std::u16string_view shown;
    };
    // The cut comes before the zero is dropped: 0-5 is cut to 0-, then loses its zero and leaves a
    // bare minus.
    constexpr Case kCases[] = {
        {u"-45", u"-30"},  {u"45", u"30"}, {u"07", u"7"},    {u"123", u"12"}, {u"", u""},
        {u"-", u"-"},      {u"0", u"0"},   {u"00", u"0"},    {u"-0", u"-0"},  {u"-30", u"-30"},
        {u"30", u"30"},    {u"31", u"30"}, {u"-31", u"-30"}, {u"-7", u"-7"},  {u"0-5", u"-"},
        {u"-123", u"-12"}, {u"29", u"29"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(NormalizedAngleText(c.typed), c.shown)
            << std::string(c.typed.begin(), c.typed.end());
    }
}

}  // namespace
}  // namespace varneqz::test
