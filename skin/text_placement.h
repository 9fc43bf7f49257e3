#pragma once

#include "skin/skin_rect.h"

namespace varneqz {

// Where a text of the given size starts in its box. Centring uses integer division, so a
// text wider than its box starts left of the box.
SkinPoint SkinTextOrigin(const SkinRect& box, SkinSize text, bool centreHorizontally,
                         bool centreVertically);

}  // namespace varneqz
