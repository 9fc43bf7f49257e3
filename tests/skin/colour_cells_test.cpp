// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "skin/argb.h"
#include "skin/color_button.h"

namespace varneqz {
namespace {

// Checks the conversion between stored and drawn colours, and the lookup from a point on the
// colour panel to the cell under it. A stored colour keeps red in its lowest byte and a drawn one
// keeps blue there, so converting swaps the two.
TEST(ColourRef, ConvertsToAndFromTheDrawingLayout) {
    struct Case {
        ColourRef stored;
        Argb drawn;
    };
    // In the last pair 0x00643C14 holds red 0x14, green 0x3C and blue 0x64, which is drawn as
    // 0xFF143C64. Every pair is checked in both directions.
    const Case cases[] = {
        {0x00000000, 0xFF000000}, {0x000000FF, 0xFFFF0000}, {0x0000FF00, 0xFF00FF00},
        {0x00FF0000, 0xFF0000FF}, {0x00FFFF00, 0xFF00FFFF}, {0x00643C14, 0xFF143C64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArgbFromColourRef(c.stored), c.drawn) << std::hex << c.stored;
        EXPECT_EQ(ColourRefFromArgb(c.drawn), c.stored) << std::hex << c.drawn;
    }
    // The drawing alpha never reaches the stored colour; a stored top byte is not an alpha.
    EXPECT_EQ(ColourRefFromArgb(0x1E143C64), 0x00643C14u);
    EXPECT_EQ(ArgbFromColourRef(0x7F643C14), 0xFF143C64u);
}

TEST(ColourPanelCells, ThePointPicksTheCellItLiesInAndGapsPickNothing) {
    const auto cells = ColourPanelCells();
    struct Case {
        const char* name;
        Point at;
        bool picks;
        ColourRef colour;
    };
    const Case cases[] = {
        {"row 1, column 1: 255, 0, 0", {1, 1}, true, 0x000000FF},
        {"the last pixel of row 1, column 1", {20, 20}, true, 0x000000FF},
        {"the gap right of row 1, column 1 (its right edge is outside)", {21, 5}, false, 0},
        {"the gap below row 1, column 1", {5, 21}, false, 0},
        {"row 1, column 2: 255, 20, 0", {22, 1}, true, 0x000014FF},
        {"the gap between columns 2 and 3", {41, 30}, false, 0},
        {"row 3, column 3: 20, 100, 255", {45, 45}, true, 0x00FF6414},
        {"row 4, column 5: 255, 10, 10", {100, 80}, true, 0x000A0AFF},
        {"right of the last column", {101, 80}, false, 0},
        {"below the last row", {100, 81}, false, 0},
        {"the frame", {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CColorButton* cell = ColourCellAt(cells, c.at);
        // A point outside the cells gives a null pointer. The assertion ends the test on a
        // mismatch, so the colour below is never read through null.
        ASSERT_EQ(cell != nullptr, c.picks) << c.at.x << "," << c.at.y;
        if (c.picks) {
            EXPECT_EQ(cell->colour, c.colour) << c.at.x << "," << c.at.y;
        }
    }
}

}  // namespace
}  // namespace varneqz
