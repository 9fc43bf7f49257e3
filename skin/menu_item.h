// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "base/geometry.h"

namespace varneqz {

// One entry of a skinned menu. Both menu classes use the same item layout.
struct MenuItem {
    int id = 0;
    // In the menu's client coordinates, set when the menu is shown.
    Rect rect;
    std::u16string text;
    int userValue = 0;
    bool enabled = true;
    // Set when the first sub-item is added; never cleared.
    bool hasSubMenu = false;
};
using LaMenuItem = MenuItem;

}  // namespace varneqz
