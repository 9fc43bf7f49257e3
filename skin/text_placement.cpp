#include "skin/text_placement.h"

namespace varneqz {

SkinPoint SkinTextOrigin(const SkinRect& box, SkinSize text, bool centreHorizontally,
                         bool centreVertically) {
    SkinPoint origin{box.left, box.top};
    if (centreHorizontally) {
        origin.x += (box.right - text.width - origin.x) / 2;
    }
    if (centreVertically) {
        origin.y += (box.bottom - text.height - origin.y) / 2;
    }
    return origin;
}

}  // namespace varneqz
