#include "skin/scroll_geometry.h"

namespace varneqz {

ScrollLayout LayoutScrollBar(SkinSize client, SkinSize firstButton, SkinSize secondButton,
                             SkinSize thumb) {
    const int c = client.width;
    const int h = client.height;
    ScrollLayout layout;
    layout.horizontal = h < c;
    if (layout.horizontal) {
        layout.firstButton = {0, 0, firstButton.width, h};
        layout.secondButton = {c - secondButton.width, 0, c, h};
        layout.track = {firstButton.width, 0, c - secondButton.width, h};
        layout.thumb = {firstButton.width, 0, firstButton.width + thumb.width, h};
    } else {
        layout.firstButton = {0, 0, c, firstButton.height};
        layout.secondButton = {0, h - secondButton.height, c, h};
        layout.track = {0, firstButton.height, c, h - secondButton.height};
        layout.thumb = {0, firstButton.height, c, firstButton.height + thumb.height};
    }
    return layout;
}

SkinRect ScrollThumbFor(const ScrollLayout& layout, int value, ValueRange range) {
    SkinRect thumb = layout.thumb;
    if (layout.horizontal) {
        const int lead =
            TrackThumbLead(layout.track.left, layout.track.right, thumb.width(), value, range);
        return {lead, thumb.top, lead + thumb.width(), thumb.bottom};
    }
    const int lead =
        TrackThumbLead(layout.track.top, layout.track.bottom, thumb.height(), value, range);
    return {thumb.left, lead, thumb.right, lead + thumb.height()};
}

int ScrollValueAt(const ScrollLayout& layout, SkinPoint pointer, ValueRange range) {
    if (layout.horizontal) {
        return TrackValueAt(pointer.x, layout.track.left, layout.track.right, layout.thumb.width(),
                            range);
    }
    return TrackValueAt(pointer.y, layout.track.top, layout.track.bottom, layout.thumb.height(),
                        range);
}

}  // namespace varneqz
