// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "base/geometry.h"
#include "skin/slider_scale.h"

namespace varneqz {

// The parts of a scroll bar, from the client size and the sizes of its pictures. The bar is
// horizontal when it is wider than tall.
struct ScrollLayout {
    bool horizontal = false;
    Rect firstButton;
    Rect secondButton;
    Rect track;
    Rect thumb;
};

ScrollLayout layoutScrollBar(Size client, Size firstButton, Size secondButton, Size thumb);

// The values a bar with `range` offers. An owner may set the maximum below the minimum (the
// event list does for a macro shorter than a page): such a bar offers its minimum alone and
// keeps its thumb at the start.
ValueRange offeredScrollRange(ValueRange range);

// The thumb moved along the track so that it shows `value`, keeping its length.
Rect scrollThumbFor(const ScrollLayout& layout, int value, ValueRange range);

// The value under the pointer: its coordinate along the bar on the track.
int scrollValueAt(const ScrollLayout& layout, Point pointer, ValueRange range);

}  // namespace varneqz
