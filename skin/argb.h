// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace varneqz {

// A drawing colour: alpha in the top byte, then red, green, blue.
using Argb = std::uint32_t;

constexpr Argb MakeArgb(int alpha, int red, int green, int blue) {
    return (static_cast<Argb>(alpha & 0xFF) << 24) | (static_cast<Argb>(red & 0xFF) << 16) |
           (static_cast<Argb>(green & 0xFF) << 8) | static_cast<Argb>(blue & 0xFF);
}
constexpr int AlphaOf(Argb colour) {
    return static_cast<int>(colour >> 24);
}
constexpr int RedOf(Argb colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
constexpr int GreenOf(Argb colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int BlueOf(Argb colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr Argb WithAlpha(Argb colour, int alpha) {
    return MakeArgb(alpha, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// A colour as profiles store it and the colour pickers report it: 0x00BBGGRR, red in the
// low byte.
using ColourRef = std::uint32_t;

constexpr ColourRef MakeColourRef(int red, int green, int blue) {
    return static_cast<ColourRef>(red & 0xFF) | (static_cast<ColourRef>(green & 0xFF) << 8) |
           (static_cast<ColourRef>(blue & 0xFF) << 16);
}
// Opaque: a stored colour is always drawn in full.
constexpr Argb ArgbFromColourRef(ColourRef colour) {
    return MakeArgb(0xFF, static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
}
// The alpha is dropped.
constexpr ColourRef ColourRefFromArgb(Argb colour) {
    return MakeColourRef(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace varneqz
