// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

namespace varneqz {

struct SwatchColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colour page's twenty swatches and the colour panel's twenty cells, by row and
// column. Swatch (row r, column c), counting from 0, has the control id 1038 + 6r + c.
inline constexpr int kSwatchRows = 4;
inline constexpr int kSwatchColumns = 5;
inline constexpr std::array<std::array<SwatchColour, kSwatchColumns>, kSwatchRows> kSwatchColours{{
    {{{255, 0, 0}, {255, 20, 0}, {255, 60, 0}, {255, 150, 0}, {255, 255, 0}}},
    {{{180, 255, 0}, {0, 255, 0}, {60, 255, 10}, {60, 255, 70}, {60, 255, 100}}},
    {{{0, 255, 255}, {60, 100, 255}, {20, 100, 255}, {0, 0, 255}, {80, 0, 255}}},
    {{{180, 0, 200}, {200, 0, 160}, {255, 0, 100}, {255, 0, 30}, {255, 10, 10}}},
}};

constexpr int SwatchId(int row, int column) {
    return 1038 + 6 * row + column;
}

}  // namespace varneqz
