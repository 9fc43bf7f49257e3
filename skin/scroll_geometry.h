#pragma once

#include "skin/skin_rect.h"
#include "skin/slider_scale.h"

namespace varneqz {

// The parts of a scroll bar, from the client size and the sizes of its pictures. The bar is
// horizontal when it is wider than tall.
struct ScrollLayout {
    bool horizontal = false;
    SkinRect firstButton;
    SkinRect secondButton;
    SkinRect track;
    SkinRect thumb;
};

ScrollLayout LayoutScrollBar(SkinSize client, SkinSize firstButton, SkinSize secondButton,
                             SkinSize thumb);

// The thumb moved along the track so that it shows `value`, keeping its length.
SkinRect ScrollThumbFor(const ScrollLayout& layout, int value, ValueRange range);

// The value under the pointer: its coordinate along the bar on the track.
int ScrollValueAt(const ScrollLayout& layout, SkinPoint pointer, ValueRange range);

}  // namespace varneqz
