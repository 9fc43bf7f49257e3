// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varneqz {

// The event list's right-click menu: its items and what choosing each one does.

struct EventMenuEntry {
    int id;
    // 0 for the top level, else the item whose sub-menu holds this one.
    int parentId;
    std::u16string_view text;
};
const std::vector<EventMenuEntry>& EventMenuEntries();

inline constexpr int kEventMenuWidth = 170;
inline constexpr int kInsertMouseEventItem = 3;
inline constexpr int kInsertMouseEventMenuWidth = 120;

enum class EventMenuCommand {
    None,
    RecordBeforeEvent,  // start recording in front of the selected event
    RecordAfterEvent,   // start recording after the selected event
    EditDelay,          // open the delay field on the selected event
    DeleteEvent,
    InsertEvents,  // insert one event per flag, after the selected event
};

struct EventMenuAction {
    EventMenuCommand command = EventMenuCommand::None;
    std::uint8_t kind = 0;
    std::int16_t code = 0;
    // 0 press, 1 release: a click inserts both, in that order.
    std::vector<std::uint8_t> flags;

    bool operator==(const EventMenuAction&) const = default;
};
EventMenuAction EventMenuActionFor(int itemId);

// Whether a menu report with this code is a choice for the event list: the menu's own id, or
// one of the button sub-menus under "Insert mouse event".
bool IsEventMenuChoice(int code, int menuId);

}  // namespace varneqz
