#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "macro/macro_model.h"
#include "profile/profile_values.h"

// The rules of the macro list and the event list that do not depend on drawing. The widgets
// keep their rows' rectangles themselves and ask these functions where things go.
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

// Macro list (list box). Where its scroll bar's value `value` puts the rows, or nothing when
// the value lies outside rows-per-page ... row count - 1. The first scrolled value leaves the
// row 8 pixels below the client bottom.
std::optional<ScrollTarget> ListBoxScrollTarget(std::int32_t value, std::size_t rowCount,
                                                std::int32_t clientHeight);

// Macro list: the scroll bar after the rows were laid out again.
struct ListBoxScrollBar {
    bool visible = false;
    // Only when visible: the bar's new maximum and value (its minimum stays rows-per-page).
    std::int32_t maximum = 0;
    std::int32_t value = 0;

    bool operator==(const ListBoxScrollBar&) const = default;
};
ListBoxScrollBar ListBoxLayout(std::size_t rowCount, std::int32_t clientHeight);

// Macro list: where the field for a new name opens. When the rows would not leave room for
// one more row, they first move up by `moveUp` pixels.
struct NewRowPlace {
    std::int32_t moveUp = 0;
    Rect rect;

    bool operator==(const NewRowPlace&) const = default;
};
// `lastRowBottom`: the last row's bottom as currently scrolled, none for an empty list.
NewRowPlace NewRowPlacement(std::optional<std::int32_t> lastRowBottom, std::int32_t clientWidth,
                            std::int32_t clientHeight);

// Macro list: the row selected after row `deleted` was removed, leaving `remaining` rows: the
// row that took its place, else the one before it, else none.
std::optional<std::size_t> ListBoxSelectionAfterDelete(std::size_t deleted, std::size_t remaining);

// Event list: the unscrolled rectangle of event `index`, as wide as the macro's view.
Rect EventRowRect(std::size_t index, const Rect& viewRect);

// Event list. Where its scroll bar's value `value` puts the rows of a macro with `eventCount`
// events, or nothing when they fit a page. The value is limited to rows-per-page ...
// eventCount - 1 (the upper end wins when that range is empty); the first scrolled value
// leaves the row 20 pixels below the view's bottom.
std::optional<ScrollTarget> EventListScrollTarget(std::int32_t value, std::size_t eventCount,
                                                  const Rect& viewRect);

// Event list: the delay field laid over an event's row (x + 120 ... x + 172, y + 2 ... bottom).
Rect DelayFieldRect(const Rect& rowRect);

}  // namespace varneqz
