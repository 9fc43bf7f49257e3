#pragma once

#include "base/geometry.h"

namespace varneqz {

// Where a text of the given size starts in its box. Centring uses integer division, so a
// text wider than its box starts left of the box.
Point skinTextOrigin(const Rect& box, Size text, bool centreHorizontally, bool centreVertically);

}  // namespace varneqz
