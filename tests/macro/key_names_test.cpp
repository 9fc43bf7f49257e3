// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/key_names.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks the first and last codes of named runs and the unnamed codes beside them, such as 0x39
// and 0x3A, where a wrong bound would show. Names are compared exactly, including the trailing
// space in "UP ARROW " and "Volume Up ". They are not unique: 0x30 and 0x60 both give "0". Codes
// above 0xFF must give an empty name; 0x141 would come out as "A" if only its low byte were used.
TEST(KeyNames, TableRangesAndGaps) {
    struct Case {
        std::uint32_t code;
        std::u16string name;
    };
    const Case cases[] = {
        {0x00, u""},
        {0x01, u"Left Button"},
        {0x03, u""},
        {0x08, u"BACK"},
        {0x0D, u"ENTER"},
        {0x1B, u"ESC"},
        {0x26, u"UP ARROW "},
        {0x28, u"DOWN ARROW"},
        {0x2F, u"HELP"},
        {0x30, u"0"},
        {0x39, u"9"},
        {0x3A, u""},
        {0x40, u""},
        {0x41, u"A"},
        {0x5A, u"Z"},
        {0x5B, u"Left Window"},
        {0x5D, u"Application"},
        {0x5E, u""},
        {0x5F, u"Sleep"},
        {0x60, u"0"},
        {0x69, u"9"},
        {0x6A, u"*"},
        {0x6C, u""},
        {0x6F, u"/"},
        {0x70, u"F1"},
        {0x79, u"F10"},
        {0x87, u"F24"},
        {0x88, u""},
        {0x90, u"NUM LOCK"},
        {0xA0, u"Left SHIFT"},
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
        {0xB8, u""},
        {0xBA, u";"},
        {0xBB, u"+"},
        {0xC0, u"`"},
        {0xDB, u"["},
        {0xDC, u"\\"},
        {0xDE, u"'"},
        {0xDF, u""},
        {0xFE, u""},
        {0xFF, u"Fn"},
        {0x100, u""},
        {0x141, u""},
        {0xFFFFFFFF, u""},
    };
    for (const Case& c : cases) {
        // Hex output makes a failing code match the way the table writes it.
        EXPECT_EQ(KeyName(c.code), c.name) << std::hex << c.code;
    }
}

// For the buttons flag 0 means down and 1 means up, and any other flag tested gives empty text, so
// the flag is compared whole and not as a bit. The wheel codes 151 and 152 name a direction by
// themselves: 151 gives the same text for flags 0, 1 and 7. Code 0x41, a letter to KeyName, has no
// mouse text.
TEST(KeyNames, MouseTextIsChosenByCodeAndFlag) {
    struct Case {
        std::int16_t code;
        std::uint8_t flag;
        std::u16string text;
    };
    const Case cases[] = {
        {1, 0, u"Left button Down"},
        {1, 1, u"Left button Up"},
        {2, 0, u"Right button Down"},
        {2, 1, u"Right button Up"},
        {4, 0, u"Middle button Down"},
        {4, 1, u"Middle button Up"},
        {166, 0, u"Back button Down"},
        {166, 1, u"Back button Up"},
        {167, 0, u"Forward button Down"},
        {167, 1, u"Forward button Up"},
        {151, 0, u"Scroll wheel Up"},
        {151, 1, u"Scroll wheel Up"},
        {151, 7, u"Scroll wheel Up"},
        {152, 0, u"Scroll wheel Down"},
        {1, 2, u""},
        {166, 0x80, u""},
        {3, 0, u""},
        {0x41, 0, u""},
        {-1, 0, u""},
    };
    for (const Case& c : cases) {
        // The flag is widened to int because a stream prints a std::uint8_t as a character.
        EXPECT_EQ(MouseEventText(c.code, c.flag), c.text) << c.code << "/" << int{c.flag};
    }
}

}  // namespace
}  // namespace varneqz
