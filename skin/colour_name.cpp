// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/colour_name.h"

namespace varneqz {

// Splits the colour into red, green and blue and pads each to two hex digits, so 10 becomes 0A.
QString ColourName(ColourRef colour) {
    const Argb argb = ArgbFromColourRef(colour);
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(argb), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(argb), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(argb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace varneqz
