// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/list_rules.h"

#include <algorithm>

namespace varneqz {

namespace {

constexpr std::int32_t kRowLeft = 4;
constexpr std::int32_t kRowTopMargin = 5;
constexpr std::int32_t kRowRightMargin = 2;
// How far below the view's bottom the first scrolled value leaves its event row.
constexpr std::int32_t kEventListFirstScrollDrop = 20;
// Digits of a counted-up name beyond which the number is taken as 0, so counting up never
// overflows.
constexpr std::size_t kMaxCountDigits = 18;

std::int32_t rowTop(std::size_t index) {
    return static_cast<std::int32_t>(index) * kRowHeight + kRowTopMargin;
}

// The number in "name(n)": the text between the first "(" and the last character.
std::uint64_t countInParentheses(const std::u16string& candidate, std::size_t open) {
    // Nothing follows the "(", as in "Macro(": the length worked out below would wrap.
    if (open + 2 > candidate.size()) {
        return 0;
    }
    // "Macro(12)" has its "(" at 5 and 9 characters in all, so 9 - 5 - 2 = 2 of them are taken:
    // "12".
    const std::u16string_view digits =
        std::u16string_view(candidate).substr(open + 1, candidate.size() - open - 2);
    if (digits.empty() || digits.size() > kMaxCountDigits) {
        return 0;
    }
    std::uint64_t count = 0;
    for (const char16_t digit : digits) {
        // One character that is no digit makes the whole number 0, so a clashing "Jump (fast)"
        // becomes "Jump (1)".
        if (digit < u'0' || digit > u'9') {
            return 0;
        }
        count = count * 10 + static_cast<std::uint64_t>(digit - u'0');
    }
    return count;
}

}  // namespace

Rect UnscrolledRowRect(std::size_t index, std::int32_t listWidth) {
    const std::int32_t top = rowTop(index);
    return Rect::fromEdges(kRowLeft, top, listWidth - kRowRightMargin, top + kRowHeight);
}

std::int32_t RowsPerPage(std::int32_t clientHeight) {
    return clientHeight / kRowHeight;
}

std::int32_t NextIdentifier(const std::vector<std::int32_t>& ids, std::uint32_t minimum,
                            std::uint32_t maximum) {
    // A minimum of 0 wraps this to 0xFFFFFFFF, which leads straight to the search for a gap.
    std::uint32_t largest = minimum - 1;
    for (const std::int32_t id : ids) {
        largest = std::max(largest, static_cast<std::uint32_t>(id));
    }
    if (largest < maximum) {
        return static_cast<std::int32_t>(largest + 1);
    }
    std::vector<std::uint32_t> used;
    for (const std::int32_t id : ids) {
        used.push_back(static_cast<std::uint32_t>(id));
    }
    // Once sorted, one pass finds the gap: numbers below free (repeats, or below the minimum) are
    // passed over, an equal one moves it on, and a larger one ends the search. With minimum 1 and
    // ids 1, 2, 2, 5, free goes 1, 2, 3 and stays 3.
    std::sort(used.begin(), used.end());
    std::uint32_t free = minimum;
    for (const std::uint32_t id : used) {
        if (id == free) {
            ++free;
        } else if (id > free) {
            break;
        }
    }
    return static_cast<std::int32_t>(free);
}

std::int32_t NewRowId(const std::vector<std::int32_t>& rowIds) {
    return NextIdentifier(rowIds, kFirstMacroId, kLastMacroId);
}

std::u16string MakeUniqueName(std::u16string candidate, const std::vector<std::u16string>& names) {
    // Each new name is checked again: with "Macro(1)" and "Macro(2)" taken, "Macro(1)" ends as
    // "Macro(3)".
    while (std::find(names.begin(), names.end(), candidate) != names.end()) {
        std::uint64_t count = 0;
        const std::size_t open = candidate.find(u'(');
        if (open != std::u16string::npos) {
            count = countInParentheses(candidate, open);
            candidate.erase(open);
        }
        const std::string number = std::to_string(count + 1);
        candidate += u'(';
        candidate.append(number.begin(), number.end());
        candidate += u')';
    }
    return candidate;
}

Rect EventRowRect(std::size_t index, const Rect& viewRect) {
    return UnscrolledRowRect(index, viewRect.right());
}

bool EventsFitView(std::size_t eventCount, const Rect& viewRect) {
    // Strictly less, as the rows start below a margin: a view from 0 to 90 has 5 rows to a page,
    // but the fifth row ends at 5 + 5 * 18 = 95.
    return static_cast<std::int64_t>(eventCount) < RowsPerPage(viewRect.height);
}

bool EventRowsFormList(const std::vector<CEventItem>& events, const Rect& viewRect) {
    if (events.empty()) {
        return true;
    }
    // Taken in 64 bits, as a row read from a file can hold any y and the difference might not fit
    // 32.
    const auto scrolled = static_cast<std::int32_t>(std::int64_t{events.front().rowRect.y} -
                                                    EventRowRect(0, viewRect).y);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].rowRect != EventRowRect(i, viewRect).translated(0, scrolled)) {
            return false;
        }
    }
    return true;
}

std::optional<ScrollTarget> EventListScrollTarget(std::int32_t value, std::size_t eventCount,
                                                  const Rect& viewRect) {
    if (eventCount == 0) {
        return std::nullopt;
    }
    if (EventsFitView(eventCount, viewRect)) {
        return ScrollTarget{0, EventRowRect(0, viewRect).bottom()};
    }
    const std::int32_t perPage = RowsPerPage(viewRect.height);
    const auto last = static_cast<std::int64_t>(eventCount) - 1;
    // The range is empty when the events just fill a page: with 5 rows and 5 events, max gives at
    // least 5 and min then 4.
    const std::int64_t row = std::min<std::int64_t>(std::max(value, perPage), last);
    // In a view from 0 to 90, row 5 goes to bottom 110 instead of its unscrolled 113, so the first
    // scrolled value moves the rows by just 3 pixels.
    const std::int32_t drop = row == perPage ? kEventListFirstScrollDrop : 0;
    return ScrollTarget{static_cast<std::size_t>(row), viewRect.bottom() + drop};
}

std::optional<std::int32_t> EventListValueShowing(std::size_t row, std::size_t eventCount,
                                                  const Rect& viewRect, bool below) {
    if (row >= eventCount || EventsFitView(eventCount, viewRect)) {
        return std::nullopt;
    }
    const auto last = static_cast<std::int32_t>(eventCount) - 1;
    std::optional<std::int32_t> found;
    // The scroll target keeps the value to rows-per-page ... last, the last winning.
    for (std::int32_t value = std::min(RowsPerPage(viewRect.height), last); value <= last;
         ++value) {
        const std::optional<ScrollTarget> target =
            EventListScrollTarget(value, eventCount, viewRect);
        // Negative when the wanted row lies below the target row. With row 5 at bottom 110, row 3
        // ends at 110 - 2 * 18 = 74.
        const std::int64_t rowsAbove = static_cast<std::int64_t>(target->row) - row;
        const std::int64_t bottom = target->bottom - rowsAbove * kRowHeight;
        if (bottom - kRowHeight >= viewRect.y && bottom <= viewRect.bottom()) {
            found = value;
            // Larger values move the rows up, so the first hit shows the row lowest in the view
            // and the last one highest.
            if (below) {
                break;
            }
        }
    }
    return found;
}

}  // namespace varneqz
