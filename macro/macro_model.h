// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "profile/profile_values.h"

namespace varneqz {

enum MouseCode : std::int16_t {
    kMouseLeft = 1,
    kMouseRight = 2,
    kMouseMiddle = 4,
    kWheelUp = 151,
    kWheelDown = 152,
    kMouseBack = 166,
    kMouseForward = 167,
};

// One event of a library macro, with its row in the event list.
struct CEventItem {
    // In the list's client coordinates.
    Rect rowRect;
    // 1 for the selected row; at most one event is selected after any editing operation.
    std::int32_t selected = 0;
    // 1 + the largest identifier among the macro's events when it was made (compared unsigned).
    std::int32_t id = 0;
    std::uint8_t kind = 0;
    std::int16_t code = 0;
    std::uint8_t flag = 0;
    // Milliseconds to wait before the event is played.
    std::int32_t delay = 0;

    bool operator==(const CEventItem&) const = default;
};

// One library macro. The event list that shows it is told about changes by the library, so
// the macro itself does not know its owner.
struct CMacro {
    // The event list's client rectangle when the macro was made; rows use its right and bottom.
    Rect viewRect;
    // 16 or more when made by the macro list; a file may hold anything.
    std::int32_t id = 0;
    std::u16string name;
    std::vector<CEventItem> events;

    bool operator==(const CMacro&) const = default;
};

// A macro with at least one event that counts and no release among them; events whose kind,
// code, flag and delay are all 0 do not count. Such a macro holds its keys while the button
// is down.
bool IsHoldMacro(const CMacro& macro);

// The identifier of a new event: 1 + the largest of the macro's event identifiers.
std::int32_t NewEventId(const std::vector<CEventItem>& events);

}  // namespace varneqz
