// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace varneqz {

// The two code bytes of a button entry in the profile image.
struct ButtonCodes {
    std::uint8_t classCode = 0;
    std::uint8_t valueCode = 0;
};

inline constexpr std::uint8_t kMacroClassCode = 0x03;

// The mouse's codes for a button function. A single key (13) carries the key's keyboard
// usage; a macro (14) carries `holdMacro` as 0xFE.
ButtonCodes ButtonCodesForFunction(std::uint8_t function, std::int16_t parameter, bool holdMacro);

// A Windows virtual-key code as a USB HID keyboard usage; codes without one pass unchanged.
std::uint16_t KeyboardUsageForVirtualKey(std::int16_t virtualKey);

}  // namespace varneqz
