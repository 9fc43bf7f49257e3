// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "base/geometry.h"

namespace varneqz {

// Where a text of the given size starts in its box. Centring uses integer division, so a
// text wider than its box starts left of the box.
Point skinTextOrigin(const Rect& box, Size text, bool centreHorizontally, bool centreVertically);

// A drop-down button's picture shows its arrow in the last 18 pixels, behind a separator line.
// The caption is written from 9 pixels in and ends 3 pixels before that line; a longer caption
// is shortened to fit.
inline constexpr int kDropDownArrowZone = 18;
inline constexpr int kComboCaptionIndent = 9;
inline constexpr int kComboCaptionArrowGap = 3;
Rect comboCaptionBox(Size button);

}  // namespace varneqz
