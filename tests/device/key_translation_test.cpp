// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/key_translation.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Runs one table of virtual-key codes through KeyboardUsageForVirtualKey and compares the usage
// that comes back. For runs of keys the rows hold the two ends, such as 0x41 to 4 and 0x5A to 29,
// and keys outside a run have rows of their own. Zero sits behind nine: 0x39 gives 38 and 0x30
// gives 39. Two codes may share a usage, as 19 and 3 both give 72.
TEST(KeyboardUsageForVirtualKey, Table) {
    struct Case {
        // Signed, while the usage is unsigned: the row with -1 expects its 16-bit pattern, 0xFFFF.
        std::int16_t virtualKey;
        std::uint16_t usage;
    };
    for (const Case& c :
         {Case{0x41, 4}, Case{0x5A, 29}, Case{0x31, 30}, Case{0x39, 38}, Case{0x30, 39},
          Case{13, 40}, Case{27, 41}, Case{8, 42}, Case{9, 43}, Case{32, 44}, Case{189, 45},
          Case{187, 46}, Case{219, 47}, Case{221, 48}, Case{220, 49}, Case{186, 51}, Case{222, 52},
          Case{192, 53}, Case{188, 54}, Case{190, 55}, Case{191, 56}, Case{20, 57}, Case{0x70, 58},
          Case{0x7B, 69}, Case{44, 70}, Case{145, 71}, Case{19, 72}, Case{3, 72}, Case{45, 73},
          Case{36, 74}, Case{33, 75}, Case{46, 76}, Case{35, 77}, Case{34, 78}, Case{39, 79},
          Case{37, 80}, Case{40, 81}, Case{38, 82}, Case{144, 83}, Case{111, 84}, Case{106, 85},
          Case{109, 86}, Case{107, 87}, Case{0x61, 89}, Case{0x69, 97}, Case{96, 98}, Case{110, 99},
          Case{93, 101}, Case{175, 128}, Case{174, 129}, Case{162, 224}, Case{160, 225},
          Case{164, 226}, Case{91, 227}, Case{163, 228}, Case{161, 229}, Case{165, 230},
          Case{92, 231},
          // Not in the table: passed on unchanged.
          Case{0x40, 0x40}, Case{0x7C, 0x7C}, Case{16, 16}, Case{0x6C, 0x6C}, Case{300, 300},
          Case{-1, 0xFFFF}}) {
        EXPECT_EQ(KeyboardUsageForVirtualKey(c.virtualKey), c.usage) << c.virtualKey;
    }
}

}  // namespace
}  // namespace varneqz
