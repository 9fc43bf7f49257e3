// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/scroll_geometry.h"

namespace varneqz {

// Splits a scroll bar into buttons, track and thumb, and converts between values and thumb
// positions. The layout holds the thumb at the start of the track; scrollThumbFor returns a moved
// copy, and scrollValueAt goes the other way from a pointer. Both first pass the range through
// offeredScrollRange, so they agree on a reversed one.
ScrollLayout layoutScrollBar(Size client, Size firstButton, Size secondButton, Size thumb) {
    const int c = client.width;
    const int h = client.height;
    ScrollLayout layout;
    layout.horizontal = h < c;
    if (layout.horizontal) {
        layout.firstButton = {0, 0, firstButton.width, h};
        layout.secondButton = {c - secondButton.width, 0, secondButton.width, h};
        // These are edges, not sizes: a client 200 wide with 17-pixel buttons has its track from
        // 17 to 183.
        layout.track = Rect::fromEdges(firstButton.width, 0, c - secondButton.width, h);
        layout.thumb = {firstButton.width, 0, thumb.width, h};
    } else {
        layout.firstButton = {0, 0, c, firstButton.height};
        layout.secondButton = {0, h - secondButton.height, c, secondButton.height};
        layout.track = Rect::fromEdges(0, firstButton.height, c, h - secondButton.height);
        layout.thumb = {0, firstButton.height, c, thumb.height};
    }
    return layout;
}

ValueRange offeredScrollRange(ValueRange range) {
    // A range from 5 to 2 becomes the single value 5.
    return range.maximum < range.minimum ? ValueRange::single(range.minimum) : range;
}

Rect scrollThumbFor(const ScrollLayout& layout, int value, ValueRange range) {
    range = offeredScrollRange(range);
    Rect thumb = layout.thumb;
    if (layout.horizontal) {
        thumb.x = trackThumbLead(layout.track.x, layout.track.right(), thumb.width, value, range);
    } else {
        thumb.y = trackThumbLead(layout.track.y, layout.track.bottom(), thumb.height, value, range);
    }
    return thumb;
}

int scrollValueAt(const ScrollLayout& layout, Point pointer, ValueRange range) {
    range = offeredScrollRange(range);
    if (layout.horizontal) {
        // Only the thumb's length is used, so the layout's unmoved thumb will do.
        return trackValueAt(pointer.x, layout.track.x, layout.track.right(), layout.thumb.width,
                            range);
    }
    return trackValueAt(pointer.y, layout.track.y, layout.track.bottom(), layout.thumb.height,
                        range);
}

}  // namespace varneqz
