// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/event_menu.h"

#include <algorithm>
#include <array>

#include "macro/macro_model.h"

namespace varneqz {

namespace {

// The button sub-menus: their item, the button's code; each holds Down, Up and Click.
struct ButtonMenu {
    // Id of the sub-menu's row in EventMenuEntries; Down, Up and Click follow it as item + 1, + 2
    // and + 3.
    int item;
    std::int16_t code;
};
// Must match the ids in EventMenuEntries. The items lie four apart, so an id is 1 to 3 past one
// menu at most.
constexpr std::array<ButtonMenu, 5> kButtonMenus{{{7, kMouseLeft},
                                                  {11, kMouseRight},
                                                  {15, kMouseMiddle},
                                                  {19, kMouseForward},
                                                  {23, kMouseBack}}};
// Kept out of kButtonMenus because its two rows, 28 and 29, insert one wheel event each and there
// is no Click.
constexpr int kWheelMenu = 27;

EventMenuAction Only(EventMenuCommand command) {
    EventMenuAction action;
    action.command = command;
    return action;
}

}  // namespace

const std::vector<EventMenuEntry>& EventMenuEntries() {
    // An id changed here must be changed in EventMenuActionFor and the sub-menu constants too.
    static const std::vector<EventMenuEntry> entries{
        {1, 0, u"Start record before event"},
        {2, 0, u"Start record after event"},
        {3, 0, u"Insert mouse event"},
        {4, 0, u"Insert delay"},
        {5, 0, u"Edit delay"},
        {6, 0, u"Delete"},
        {7, 3, u"Left button"},
        {8, 7, u"Down"},
        {9, 7, u"Up"},
        {10, 7, u"Click"},
        {11, 3, u"Right button"},
        {12, 11, u"Down"},
        {13, 11, u"Up"},
        {14, 11, u"Click"},
        {15, 3, u"Middle button"},
        {16, 15, u"Down"},
        {17, 15, u"Up"},
        {18, 15, u"Click"},
        {19, 3, u"Forward button"},
        {20, 19, u"Down"},
        {21, 19, u"Up"},
        {22, 19, u"Click"},
        {23, 3, u"Back button"},
        {24, 23, u"Down"},
        {25, 23, u"Up"},
        {26, 23, u"Click"},
        {27, 3, u"Scroll wheel"},
        {28, 27, u"Down"},
        {29, 27, u"Up"},
    };
    return entries;
}

// Button rows are found by their distance from the sub-menu's item: 17 is 10 past Left, 6 past
// Right and 2 past Middle, so it inserts a middle button release. Rows that only open a sub-menu,
// such as 3 and 11, and unknown ids match nothing and give None.
EventMenuAction EventMenuActionFor(int itemId) {
    switch (itemId) {
        case 1:
            return Only(EventMenuCommand::RecordBeforeEvent);
        case 2:
            return Only(EventMenuCommand::RecordAfterEvent);
        case 4:
        case 5:
            return Only(EventMenuCommand::EditDelay);
        case 6:
            return Only(EventMenuCommand::DeleteEvent);
        case kWheelMenu + 1:
            return {EventMenuCommand::InsertEvents, kEventWheel, kWheelDown, {kFlagPress}};
        case kWheelMenu + 2:
            return {EventMenuCommand::InsertEvents, kEventWheel, kWheelUp, {kFlagPress}};
        default:
            break;
    }
    for (const ButtonMenu& menu : kButtonMenus) {
        switch (itemId - menu.item) {
            case 1:
                return {EventMenuCommand::InsertEvents, kEventMouseButton, menu.code, {kFlagPress}};
            case 2:
                return {
                    EventMenuCommand::InsertEvents, kEventMouseButton, menu.code, {kFlagRelease}};
            case 3:
                return {EventMenuCommand::InsertEvents,
                        kEventMouseButton,
                        menu.code,
                        {kFlagPress, kFlagRelease}};
            default:
                break;
        }
    }
    return Only(EventMenuCommand::None);
}

// The code is compared with the sub-menu items, not with the rows in them: 11 is a choice, 12 is
// not unless it is menuId. The wheel is asked for by itself as it is not in kButtonMenus.
bool IsEventMenuChoice(int code, int menuId) {
    return code == menuId || code == kWheelMenu ||
           std::any_of(kButtonMenus.begin(), kButtonMenus.end(),
                       [code](const ButtonMenu& menu) { return menu.item == code; });
}

}  // namespace varneqz
