// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "macro/list_rules.h"

// Where the macro list (list box) and the event list put things on screen, apart from the
// rows themselves (macro/list_rules.h). The widgets keep their rows' rectangles and ask these
// functions where to move them.
namespace varneqz {

// Macro list. Where its scroll bar's value `value` puts the rows, or nothing below
// rows-per-page, the bar's minimum. The minimum shows the rows unscrolled, the first one
// whole; a value p above it shows the rows up to row p - 1 with that row's bottom on the
// client bottom, so the bar's maximum, the row count, shows the last row (a larger value too).
std::optional<ScrollTarget> ListBoxScrollTarget(std::int32_t value, std::size_t rowCount,
                                                std::int32_t clientHeight);

// Macro list: the scroll bar after the rows were laid out again.
struct ListBoxScrollBar {
    bool visible = false;
    // Only when visible: the bar's new maximum and value (its minimum stays rows-per-page); the
    // value is the maximum, which shows the last row.
    std::int32_t maximum = 0;
    std::int32_t value = 0;

    bool operator==(const ListBoxScrollBar&) const = default;
};
ListBoxScrollBar ListBoxLayout(std::size_t rowCount, std::int32_t clientHeight);

// Macro list: the scroll bar's value that brings row `row`, now at `rowRect`, whole into view
// (last on the page when it lies below, first when above); none when it shows whole already.
std::optional<std::int32_t> ListBoxValueShowing(std::size_t row, const Rect& rowRect,
                                                std::int32_t clientHeight);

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

// Event list: the delay field laid over an event's row (x + 120 ... x + 172, y + 2 ... bottom).
Rect DelayFieldRect(const Rect& rowRect);

// Event list: where a row's event text and its delay text go, each in a part of its own. The
// delay, `delayWidth` pixels wide, is never cut: it ends at `visibleRight`, where the row
// stops showing (its end, or the strip under the scroll bar). The event text starts at
// x + 17 and ends 2 pixels before the delay; a longer text is shortened to that. A row
// without event text shows its delay at its left, x + 2, and leaves `event` empty.
struct EventRowTextPlaces {
    Rect event;
    Rect delay;

    bool operator==(const EventRowTextPlaces&) const = default;
};
EventRowTextPlaces EventRowTexts(const Rect& rowRect, std::int32_t visibleRight,
                                 std::int32_t delayWidth, bool hasEventText);

}  // namespace varneqz
