// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/list_box_rules.h"

#include <algorithm>

namespace varneqz {

namespace {

// A new row is placed this far above the bottom when the list is full.
constexpr std::int32_t kNewRowBottomGap = 2;
constexpr std::int32_t kNewRowLeft = 3;
constexpr std::int32_t kDelayFieldLeft = 120;
constexpr std::int32_t kDelayFieldRight = 172;
constexpr std::int32_t kDelayFieldTopMargin = 2;
// Past the arrow or line that marks a press, a release or a mouse event.
constexpr std::int32_t kEventTextLeft = 17;
constexpr std::int32_t kDelayAloneLeft = 2;
// With the sides the glyphs leave, about a space of the rows' font.
constexpr std::int32_t kEventTextToDelayGap = 2;

}  // namespace

std::optional<ScrollTarget> ListBoxScrollTarget(std::int32_t value, std::size_t rowCount,
                                                std::int32_t clientHeight) {
    const std::int32_t perPage = RowsPerPage(clientHeight);
    // An empty list has no row to aim at, so it gives no target even for a value inside the range.
    if (rowCount == 0 || value < perPage) {
        return std::nullopt;
    }
    // Rows that fit on one page are put back unscrolled whatever the value, by naming row 0 and
    // the bottom it has when nothing is scrolled.
    if (value == perPage || rowCount <= static_cast<std::size_t>(perPage)) {
        return ScrollTarget{0, UnscrolledRowRect(0, clientHeight).bottom()};
    }
    // The value counts rows while the target is an index, hence the minus one. With 8 rows and 5
    // per page, value 6 puts row 5 on the client bottom, and value 12 is capped to 8 and gives row
    // 7.
    const std::size_t shown = std::min(static_cast<std::size_t>(value), rowCount);
    return ScrollTarget{shown - 1, clientHeight};
}

ListBoxScrollBar ListBoxLayout(std::size_t rowCount, std::int32_t clientHeight) {
    // The empty list must be ruled out first, because rowCount - 1 would wrap around for an
    // unsigned zero. Only the bottom edge of the last row matters here; a row ending exactly on
    // the client bottom still needs no bar.
    if (rowCount == 0 || UnscrolledRowRect(rowCount - 1, 0).bottom() <= clientHeight) {
        return {};
    }
    const auto count = static_cast<std::int32_t>(rowCount);
    return {true, count, count};
}

std::optional<std::int32_t> ListBoxValueShowing(std::size_t row, const Rect& rowRect,
                                                std::int32_t clientHeight) {
    const auto index = static_cast<std::int32_t>(row);
    const std::int32_t perPage = RowsPerPage(clientHeight);
    // The bottom is tested first, so a row cut at both ends is brought up from below. With 5 rows
    // per page, row 7 gives value 8, which ListBoxScrollTarget turns back into row 7; a cut row 4
    // gives 6 rather than 5.
    if (rowRect.bottom() > clientHeight) {
        // The bar's minimum shows the rows unscrolled, where the row is cut.
        return std::max(index + 1, perPage + 1);
    }
    if (rowRect.y < 0) {
        // Puts the row first on the page: with 5 per page, row 2 gives 7, which shows rows 2 to 6.
        // Row 0 gives the bar's minimum.
        return index + perPage;
    }
    return std::nullopt;
}

NewRowPlace NewRowPlacement(std::optional<std::int32_t> lastRowBottom, std::int32_t clientWidth,
                            std::int32_t clientHeight) {
    std::int32_t top = lastRowBottom.value_or(0);
    std::int32_t moveUp = 0;
    // Both results keep the new row joined to the list: lastRowBottom - moveUp equals the new top.
    // If the last row ends on the client bottom, the rows move up by one row height plus 2, and
    // the new row leaves those 2 pixels free below it.
    if (top + kRowHeight > clientHeight) {
        moveUp = top + kRowHeight - clientHeight + kNewRowBottomGap;
        top = clientHeight - kRowHeight - kNewRowBottomGap;
    }
    // As wide to the right as every row.
    const std::int32_t right = UnscrolledRowRect(0, clientWidth).right();
    return {moveUp, Rect::fromEdges(kNewRowLeft, top, right, top + kRowHeight)};
}

std::optional<std::size_t> ListBoxSelectionAfterDelete(std::size_t deleted, std::size_t remaining) {
    // `deleted` is the index from before the removal. Of 5 rows, deleting row 1 selects the new
    // row 1, while deleting row 4 leaves 4 rows and selects row 3.
    if (deleted < remaining) {
        return deleted;
    }
    if (remaining > 0) {
        return remaining - 1;
    }
    return std::nullopt;
}

Rect DelayFieldRect(const Rect& rowRect) {
    return Rect::fromEdges(rowRect.x + kDelayFieldLeft, rowRect.y + kDelayFieldTopMargin,
                           rowRect.x + kDelayFieldRight, rowRect.bottom());
}

EventRowTextPlaces EventRowTexts(const Rect& rowRect, std::int32_t visibleRight,
                                 std::int32_t delayWidth, bool hasEventText) {
    const std::int32_t top = rowRect.y;
    const std::int32_t bottom = rowRect.bottom();
    if (!hasEventText) {
        const std::int32_t left = rowRect.x + kDelayAloneLeft;
        return {{}, Rect::fromEdges(left, top, left + delayWidth, bottom)};
    }
    const std::int32_t delayLeft = visibleRight - delayWidth;
    const std::int32_t eventLeft = rowRect.x + kEventTextLeft;
    // Keeps the event rectangle from turning inside out when the delay takes nearly all the room.
    // For a row at x 0 and a delay 40 wide, visibleRight 150 gives an event text from 17 to 108,
    // while visibleRight 50 gives one of zero width at 17.
    const std::int32_t eventRight = std::max(eventLeft, delayLeft - kEventTextToDelayGap);
    return {Rect::fromEdges(eventLeft, top, eventRight, bottom),
            Rect::fromEdges(delayLeft, top, visibleRight, bottom)};
}

}  // namespace varneqz
