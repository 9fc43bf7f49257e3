// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/event_menu.h"

#include <gtest/gtest.h>

#include <set>

namespace varneqz {
namespace {

// The values follow the member order of EventMenuAction: command, kind, code, flags. Reordering
// those members would silently change what the table below means.
EventMenuAction Insert(std::uint8_t kind, std::int16_t code, std::vector<std::uint8_t> flags) {
    return {EventMenuCommand::InsertEvents, kind, code, std::move(flags)};
}
// Leaves the other members at their defaults, so comparing with it also proves that a plain
// command carries no leftover event data.
EventMenuAction Just(EventMenuCommand command) {
    EventMenuAction action;
    action.command = command;
    return action;
}

TEST(EventMenuActionFor, EveryItem) {
    // Items that only open a sub-menu, such as 7 and 11, give None, as do the numbers 0 and 30.
    // Item 10 carries the flags of items 8 and 9 together, in that order.
    const struct {
        int item;
        EventMenuAction action;
    } cases[] = {
        {1, Just(EventMenuCommand::RecordBeforeEvent)},
        {2, Just(EventMenuCommand::RecordAfterEvent)},
        {3, Just(EventMenuCommand::None)},
        {4, Just(EventMenuCommand::EditDelay)},
        {5, Just(EventMenuCommand::EditDelay)},
        {6, Just(EventMenuCommand::DeleteEvent)},
        {7, Just(EventMenuCommand::None)},
        {8, Insert(16, 1, {0})},
        {9, Insert(16, 1, {1})},
        {10, Insert(16, 1, {0, 1})},
        {11, Just(EventMenuCommand::None)},
        {13, Insert(16, 2, {1})},
        {16, Insert(16, 4, {0})},
        {22, Insert(16, 167, {0, 1})},
        {24, Insert(16, 166, {0})},
        {26, Insert(16, 166, {0, 1})},
        {27, Just(EventMenuCommand::None)},
        {28, Insert(17, 152, {0})},
        {29, Insert(17, 151, {0})},
        {30, Just(EventMenuCommand::None)},
        {0, Just(EventMenuCommand::None)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventMenuActionFor(c.item), c.action) << "item " << c.item;
    }
}

TEST(EventMenuEntries, EachParentComesBeforeItsItems) {
    std::set<int> seen;
    for (const EventMenuEntry& entry : EventMenuEntries()) {
        // A parent of 0 marks the top level. Otherwise the parent must have been seen already, so
        // a menu can be built in one pass.
        EXPECT_TRUE(entry.parentId == 0 || seen.count(entry.parentId) == 1) << entry.id;
        // insert() reports false for a number already in the set, which catches duplicates.
        EXPECT_TRUE(seen.insert(entry.id).second) << entry.id;
    }
    EXPECT_EQ(seen.size(), 29u);
}

TEST(IsEventMenuChoice, TheMenuItselfAndTheButtonSubMenus) {
    // The second argument is the menu's own number, 1000 here; the others are sub-menus.
    for (int code : {1000, 7, 11, 15, 19, 23, 27}) {
        EXPECT_TRUE(IsEventMenuChoice(code, 1000)) << code;
    }
    // Item numbers are not enough: 3 and 8 are both refused.
    for (int code : {3, 8, 2234, 999}) {
        EXPECT_FALSE(IsEventMenuChoice(code, 1000)) << code;
    }
}

}  // namespace
}  // namespace varneqz
