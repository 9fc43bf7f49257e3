// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/text_placement.h"

namespace varneqz {

// Works out where text goes, either centred in a box or inside a combo button clear of its arrow.
Point skinTextOrigin(const Rect& box, Size text, bool centreHorizontally, bool centreVertically) {
    Point origin{box.x, box.y};
    if (centreHorizontally) {
        // With box edges 10 and 110 and a text 30 wide, the start moves by 35 to 45.
        origin.x += (box.right() - text.width - origin.x) / 2;
    }
    if (centreVertically) {
        origin.y += (box.bottom() - text.height - origin.y) / 2;
    }
    return origin;
}

Rect comboCaptionBox(Size button) {
    return Rect::fromEdges(kComboCaptionIndent, 0,
                           button.width - kDropDownArrowZone - kComboCaptionArrowGap,
                           button.height);
}

}  // namespace varneqz
