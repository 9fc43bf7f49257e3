// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/key_translation.h"

#include <array>
#include <utility>

#include "profile/profile_record.h"

namespace varneqz {

namespace {

// Function codes 0-15 in order; 13 and 14 are completed from their parameter.
constexpr std::array<ButtonCodes, 16> kFunctionCodes{{
    {0x00, 0x01},             // left click
    {0x00, 0x02},             // right click
    {0x00, 0x04},             // scroll click
    {0x00, 0x10},             // forward
    {0x00, 0x08},             // back
    {0x09, 0xF0},             // dpi up
    {0x09, 0xF2},             // dpi down
    {0x00, 0x00},             // never offered
    {0x08, 0xF1},             // profile switch roll
    {0x08, 0xF0},             // profile switch up
    {0x08, 0xF2},             // profile switch down
    {0x01, 0x01},             // scroll up
    {0x01, 0xFF},             // scroll down
    {0x02, 0x00},             // single key
    {kMacroClassCode, 0x00},  // macro
    {0xFF, 0x00},             // disabled
}};

struct KeyRange {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t firstUsage;
};

// Runs of virtual-key codes whose usages are consecutive too.
constexpr KeyRange kKeyRanges[] = {
    {0x41, 0x5A, 4},   // A-Z
    {0x31, 0x39, 30},  // 1-9
    {0x70, 0x7B, 58},  // F1-F12
    {0x61, 0x69, 89},  // keypad 1-9
};

constexpr std::pair<std::uint16_t, std::uint16_t> kKeys[] = {
    {0x30, 39}, {13, 40},   {27, 41},   {8, 42},    {9, 43},    {32, 44},  {189, 45},  {187, 46},
    {219, 47},  {221, 48},  {220, 49},  {186, 51},  {222, 52},  {192, 53}, {188, 54},  {190, 55},
    {191, 56},  {20, 57},   {44, 70},   {145, 71},  {19, 72},   {3, 72},   {45, 73},   {36, 74},
    {33, 75},   {46, 76},   {35, 77},   {34, 78},   {39, 79},   {37, 80},  {40, 81},   {38, 82},
    {144, 83},  {111, 84},  {106, 85},  {109, 86},  {107, 87},  {96, 98},  {110, 99},  {93, 101},
    {175, 128}, {174, 129}, {162, 224}, {160, 225}, {164, 226}, {91, 227}, {163, 228}, {161, 229},
    {165, 230}, {92, 231},
};

}  // namespace

std::uint16_t KeyboardUsageForVirtualKey(std::int16_t virtualKey) {
    const auto code = static_cast<std::uint16_t>(virtualKey);
    for (const KeyRange& range : kKeyRanges) {
        if (code >= range.first && code <= range.last) {
            return static_cast<std::uint16_t>(range.firstUsage + (code - range.first));
        }
    }
    for (const auto& [key, usage] : kKeys) {
        if (code == key) {
            return usage;
        }
    }
    return code;
}

ButtonCodes ButtonCodesForFunction(std::uint8_t function, std::int16_t parameter, bool holdMacro) {
    if (function >= kFunctionCodes.size()) {
        return {};
    }
    ButtonCodes codes = kFunctionCodes[function];
    if (function == kFunctionSingleKey) {
        codes.valueCode = static_cast<std::uint8_t>(KeyboardUsageForVirtualKey(parameter) & 0xFF);
    } else if (function == kFunctionMacro && holdMacro) {
        codes.valueCode = 0xFE;
    }
    return codes;
}

}  // namespace varneqz
