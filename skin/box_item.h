// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "macro/macro_model.h"
#include "skin/argb.h"

namespace varneqz {

// Row colours of both skinned lists.
inline constexpr Argb kRowTextColour = 0xFFBEBEBE;
inline constexpr Argb kRowSelectedTextColour = 0xFF254D9D;

// One row of the macro list.
struct CBoxItem {
    Rect rowRect;
    std::u16string name;
    std::int32_t selected = 0;
    // The macro identifier.
    std::int32_t id = 0;
    Argb textColour = kRowTextColour;
    Argb selectedTextColour = kRowSelectedTextColour;
};

}  // namespace varneqz
