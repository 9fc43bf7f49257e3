// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <span>

#include "base/geometry.h"
#include "skin/argb.h"
#include "skin/layouts/swatch_colours.h"

namespace varneqz {

// One cell of a colour panel: where it lies in the panel and the colour it picks.
struct CColorButton {
    Rect rect;
    ColourRef colour = 0;
};

inline constexpr std::size_t kColourPanelCellCount = kSwatchRows * kSwatchColumns;

// The panel's cells row by row, in the swatch colours.
std::array<CColorButton, kColourPanelCellCount> ColourPanelCells();
// The first cell that holds the point; null in the gaps between the cells and outside them.
const CColorButton* ColourCellAt(std::span<const CColorButton> cells, Point at);

}  // namespace varneqz
