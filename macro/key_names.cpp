// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/key_names.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "macro/macro_model.h"

namespace varneqz {

namespace {

// The name views a string literal, which lives as long as the program. A code fits one byte, so a
// larger virtual key matches no entry.
struct NamedKey {
    std::uint8_t code;
    std::u16string_view name;
};

// Sorted by code.
constexpr NamedKey kNamedKeys[] = {
    {0x01, u"Left Button"},
    {0x02, u"Right Button"},
    {0x04, u"Middle Button"},
    {0x08, u"BACK"},
    {0x09, u"TAB"},
    {0x0C, u"CLEAR"},
    {0x0D, u"ENTER"},
    {0x13, u"PAUSE"},
    {0x14, u"CAPS LOCK"},
    {0x1B, u"ESC"},
    {0x20, u"SPACE"},
    {0x21, u"PAGE UP"},
    {0x22, u"PAGE DOWN"},
    {0x23, u"END"},
    {0x24, u"HOME"},
    {0x25, u"LEFT ARROW"},
    {0x26, u"UP ARROW "},
    {0x27, u"RIGHT ARROW"},
    {0x28, u"DOWN ARROW"},
    {0x29, u"SELECT"},
    {0x2A, u"PRINT"},
    {0x2B, u"EXECUTE"},
    {0x2C, u"PRINT SCREEN"},
    {0x2D, u"INS"},
    {0x2E, u"DEL"},
    {0x2F, u"HELP"},
    {0x5B, u"Left Window"},
    {0x5C, u"Right Window"},
    {0x5D, u"Application"},
    {0x5F, u"Sleep"},
    {0x6A, u"*"},
    {0x6B, u"+"},
    {0x6D, u"-"},
    {0x6E, u"."},
    {0x6F, u"/"},
    {0x90, u"NUM LOCK"},
    {0x91, u"SCROLL LOCK"},
    {0xA0, u"Left SHIFT"},
    {0xA1, u"Right SHIFT"},
    {0xA2, u"Left CONTROL"},
    {0xA3, u"Right CONTROL"},
    {0xA4, u"Left ALT"},
    {0xA5, u"Right ALT"},
    {0xA6, u"Browser Back"},
    {0xA7, u"Browser Forward"},
    {0xA8, u"Browser Refresh"},
    {0xA9, u"Browser Stop"},
    {0xAA, u"Browser Search"},
    {0xAB, u"Browser Favorites"},
    {0xAC, u"Browser Home"},
    {0xAD, u"Volume Mute"},
    {0xAE, u"Volume Down"},
    {0xAF, u"Volume Up "},
    {0xB0, u"Media Next Track"},
    {0xB1, u"Media Prev Track"},
    {0xB2, u"Media Stop"},
    {0xB3, u"Media Play/Pause"},
    {0xB4, u"Launch Mail"},
    {0xB5, u"Media Select"},
    {0xB6, u"Launch App 1"},
    {0xB7, u"Launch App 2"},
    {0xBA, u";"},
    {0xBB, u"+"},
    {0xBC, u","},
    {0xBD, u"-"},
    {0xBE, u"."},
    {0xBF, u"/"},
    {0xC0, u"`"},
    {0xDB, u"["},
    {0xDC, u"\\"},
    {0xDD, u"]"},
    {0xDE, u"'"},
    {0xFF, u"Fn"},
};
// KeyName's binary search needs this order, so an entry out of place stops the build. Equal codes
// would pass the check, and the search would then find the first of them.
static_assert(std::is_sorted(std::begin(kNamedKeys), std::end(kNamedKeys),
                             [](const NamedKey& a, const NamedKey& b) { return a.code < b.code; }));

// The prefix, then the code's place in its range counted from firstNumber: 0x7B with first 0x70,
// prefix "F" and firstNumber 1 gives 123 - 112 + 1 = 12, so "F12". The code must not be below
// first, or the unsigned subtraction wraps.
std::u16string inRange(std::uint32_t code, std::uint32_t first, std::u16string_view prefix,
                       std::uint32_t firstNumber) {
    std::u16string name(prefix);
    for (const char c : std::to_string(code - first + firstNumber)) {
        name += static_cast<char16_t>(c);
    }
    return name;
}

}  // namespace

// Digits, letters and function keys are worked out from the code; the table holds the rest. No
// table entry lies inside these ranges, so the order of the checks does not change a result.
std::u16string KeyName(std::uint32_t virtualKey) {
    if (virtualKey >= 0x30 && virtualKey <= 0x39) {
        return inRange(virtualKey, 0x30, u"", 0);
    }
    // Gives the same texts as 0x30 to 0x39 (0x35 and 0x65 are both "5"), so a name cannot be
    // turned back into one code.
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        return inRange(virtualKey, 0x60, u"", 0);
    }
    if (virtualKey >= 0x41 && virtualKey <= 0x5A) {
        return std::u16string(1, static_cast<char16_t>(u'A' + (virtualKey - 0x41)));
    }
    // F1 to F24: 0x87 - 0x70 + 1 = 24.
    if (virtualKey >= 0x70 && virtualKey <= 0x87) {
        return inRange(virtualKey, 0x70, u"F", 1);
    }
    const auto found =
        std::lower_bound(std::begin(kNamedKeys), std::end(kNamedKeys), virtualKey,
                         [](const NamedKey& key, std::uint32_t code) { return key.code < code; });
    // lower_bound stops at the first code not below the wanted one: 0x07 lands on 0x08, and 0x100
    // on the end, so both checks are needed.
    if (found != std::end(kNamedKeys) && found->code == virtualKey) {
        return std::u16string(found->name);
    }
    return {};
}

std::u16string MouseEventText(std::int16_t code, std::uint8_t flag) {
    const auto button = [flag](std::u16string_view name) -> std::u16string {
        // With larger flags refused here, whatever is not a press below is a release.
        if (flag > kFlagRelease) {
            return {};
        }
        return std::u16string(name) + (flag == kFlagPress ? u" Down" : u" Up");
    };
    switch (code) {
        case kMouseLeft:
            return button(u"Left button");
        case kMouseRight:
            return button(u"Right button");
        case kMouseMiddle:
            return button(u"Middle button");
        case kMouseBack:
            return button(u"Back button");
        case kMouseForward:
            return button(u"Forward button");
        // A wheel step has no press or release, so the flag is ignored.
        case kWheelUp:
            return u"Scroll wheel Up";
        case kWheelDown:
            return u"Scroll wheel Down";
        default:
            return {};
    }
}

}  // namespace varneqz
