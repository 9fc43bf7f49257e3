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

}  // namespace varneqz
