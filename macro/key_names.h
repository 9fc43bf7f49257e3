// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace varneqz {

// The text shown for a virtual-key code; empty for codes without a name (0, codes above 0xFF
// and every code the table does not list). "UP ARROW " and "Volume Up " end in a blank.
std::u16string KeyName(std::uint32_t virtualKey);

// The text an event row shows for a mouse event, chosen by its code alone (whatever its kind):
// "Left button Down", "Scroll wheel Up", ... Empty when the code is no mouse code, or when a
// button code has a flag other than 0 (press) or 1 (release).
std::u16string MouseEventText(std::int16_t code, std::uint8_t flag);

}  // namespace varneqz
