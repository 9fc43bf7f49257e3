// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include "skin/argb.h"

namespace varneqz {

// A colour as "#RRGGBB", the way screen readers and tooltips give the pickers', swatches' and
// zones' colours.
QString ColourName(ColourRef colour);

}  // namespace varneqz
