// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "macro/macro_model.h"
#include "profile/profile_values.h"

// The row geometry both lists share, which the .macro format stores for every event, and
// the identifiers and names of new macros. Where the list widgets put anything else is
// theirs to decide.
namespace varneqz {

// Every row of both lists is this tall.
inline constexpr std::int32_t kRowHeight = 18;

// Row `index` (from 0) of a list `listWidth` wide, before any scrolling:
// left 4, top 18 * index + 5, right listWidth - 2, bottom 18 * index + 23.
Rect UnscrolledRowRect(std::size_t index, std::int32_t listWidth);

// Rows per page of a list `clientHeight` high (whole rows only).
std::int32_t RowsPerPage(std::int32_t clientHeight);

// 1 + the largest of `ids` compared unsigned, taking the largest from `minimum` - 1 upward so
// that the result is at least `minimum`. Should the largest be `maximum` or above, where 1 +
// it would leave the range (or wrap to 0), the lowest identifier from `minimum` up that is
// not in use is taken instead.
std::int32_t NextIdentifier(const std::vector<std::int32_t>& ids, std::uint32_t minimum,
                            std::uint32_t maximum = 0xFFFFFFFF);

// The identifiers a button can refer to (kMacroIds).
inline constexpr std::uint32_t kFirstMacroId = kMacroIds.minimum;
inline constexpr std::uint32_t kLastMacroId = kMacroIds.maximum;
// The identifier of a new macro list row, from kFirstMacroId to kLastMacroId.
std::int32_t NewRowId(const std::vector<std::int32_t>& rowIds);

// `candidate` made different (exactly, with case) from every name in `names`: on a clash, a
// number in parentheses is appended, or the number already there is counted up:
// "Macro" -> "Macro(1)" -> "Macro(2)"; "Macro(1)" clashing gives "Macro(2)".
std::u16string MakeUniqueName(std::u16string candidate, const std::vector<std::u16string>& names);

// "Move every row vertically so that row `row`'s bottom lies at `bottom`."
struct ScrollTarget {
    std::size_t row = 0;
    std::int32_t bottom = 0;

    bool operator==(const ScrollTarget&) const = default;
};

// Event list: the unscrolled rectangle of event `index`, as wide as the macro's view.
Rect EventRowRect(std::size_t index, const Rect& viewRect);

// Event list: whether the events' rows are the list's own, every row i at EventRowRect(i,
// viewRect) moved by one common vertical distance (however far it was scrolled). Rows that a
// file gives otherwise, such as all zero, were never laid out by a list.
bool EventRowsFormList(const std::vector<CEventItem>& events, const Rect& viewRect);

// Event list: whether `eventCount` events fit one page of the view, so that it never scrolls.
bool EventsFitView(std::size_t eventCount, const Rect& viewRect);

// Event list. Where its scroll bar's value `value` puts the rows of a macro with `eventCount`
// events, or nothing when there are none. Events that fit a page go back to their unscrolled
// rows, whatever the value, so the first of them always shows whole. Otherwise the value is
// limited to rows-per-page ... eventCount - 1 (the upper end wins when that range is empty);
// the first scrolled value leaves the row 20 pixels below the view's bottom.
std::optional<ScrollTarget> EventListScrollTarget(std::int32_t value, std::size_t eventCount,
                                                  const Rect& viewRect);

// Event list: the scroll bar value that shows row `row` whole, scrolling as little as it can:
// a row below the view comes in at the bottom (`below`), one above it at the top. None when
// the events fit the view or no value shows the row whole.
std::optional<std::int32_t> EventListValueShowing(std::size_t row, std::size_t eventCount,
                                                  const Rect& viewRect, bool below);

}  // namespace varneqz
