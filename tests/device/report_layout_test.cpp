// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/report_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varneqz {
namespace {

// The check refuses each way a table can go wrong, at compile time as the headers use it.
constexpr ReportField kSideBySide[]{{"a", 0, 2}, {"b", 2, 2}, {"c", 4, 4}};
static_assert(layoutHolds(kSideBySide, 8));
constexpr ReportField kOverlapping[]{{"a", 0, 2}, {"b", 4, 4}, {"c", 1, 2}};
// c shares byte 1 with a, although b stands between them in the table: comparing neighbours alone
// would miss it.
static_assert(!layoutHolds(kOverlapping, 8));
constexpr ReportField kInside[]{{"whole", 0, 8}, {"part", 3, 1}};
// The inner field touches neither end of the outer one, so comparing only first and last bytes is
// not enough.
static_assert(!layoutHolds(kInside, 8));
constexpr ReportField kPastTheEnd[]{{"a", 0, 2}, {"b", 6, 3}};
// b covers bytes 6 to 8, and 8 is already outside a report of 8 bytes.
static_assert(!layoutHolds(kPastTheEnd, 8));
constexpr ReportField kEmptyField[]{{"a", 0, 2}, {"b", 2, 0}};
static_assert(!layoutHolds(kEmptyField, 8));

TEST(ReportLayout, ATableHoldsOnlyWhenItsFieldsFitSideBySide) {
    struct Case {
        const char* what;
        std::vector<ReportField> fields;
        std::size_t length;
        bool holds;
    };
    // The largest size_t. With offset 2 the sum wraps around to 1, which a plain check of offset
    // plus size against 8 would accept.
    const std::size_t huge = static_cast<std::size_t>(-1);
    for (const Case& c : {
             Case{"side by side, filling the report", {{"a", 0, 2}, {"b", 2, 2}}, 4, true},
             Case{"in any order, with gaps", {{"b", 5, 1}, {"a", 1, 2}}, 8, true},
             Case{"no fields", {}, 0, true},
             Case{"the first byte shared", {{"a", 0, 2}, {"b", 0, 1}}, 8, false},
             Case{"the last byte shared", {{"a", 0, 3}, {"b", 2, 2}}, 8, false},
             Case{"one byte past the end", {{"a", 0, 2}, {"b", 2, 3}}, 4, false},
             Case{"starting past the end", {{"a", 9, 1}}, 8, false},
             Case{"a size that wraps around", {{"a", 2, huge}}, 8, false},
             Case{"an empty field", {{"a", 3, 0}}, 8, false},
         }) {
        // The same function as in the static_asserts, here called at run time with a vector.
        EXPECT_EQ(layoutHolds(c.fields, c.length), c.holds) << c.what;
    }
}

TEST(ReportLayout, AReportIsKnownByItsIdAndLength) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> report;
        bool is;
    };
    // Id and length must both fit. The row without bytes also requires that the id is not read
    // from an empty report.
    for (const Case& c :
         {Case{"its id and length", {0x80, 0, 0, 0}, true},
          Case{"another id", {0x81, 0, 0, 0}, false}, Case{"one byte short", {0x80, 0, 0}, false},
          Case{"one byte long", {0x80, 0, 0, 0, 0}, false}, Case{"no bytes", {}, false}}) {
        EXPECT_EQ(isReport(c.report, 0x80, 4), c.is) << c.what;
    }
}

}  // namespace
}  // namespace varneqz
