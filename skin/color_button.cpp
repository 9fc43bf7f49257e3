// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/color_button.h"

#include "skin/layouts/skin_pictures.h"

namespace varneqz {

// Builds the panel's cells from the swatch table and finds the one under a point. Cells are stored
// row by row, so index = row * kSwatchColumns + column, and CColorPanel's arrow keys rely on that
// order to step between rows.
std::array<CColorButton, kColourPanelCellCount> ColourPanelCells() {
    std::array<CColorButton, kColourPanelCellCount> cells;
    std::size_t next = 0;
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            const SwatchColour& swatch = kSwatchColours[row][column];
            cells[next++] = {colourPanelCell(row, column),
                             MakeColourRef(swatch.red, swatch.green, swatch.blue)};
        }
    }
    return cells;
}

const CColorButton* ColourCellAt(std::span<const CColorButton> cells, Point at) {
    for (const CColorButton& cell : cells) {
        if (cell.rect.contains(at.x, at.y)) {
            return &cell;
        }
    }
    return nullptr;
}

}  // namespace varneqz
