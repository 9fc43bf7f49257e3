// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace varneqz::art_palette {

// The one palette of both programs, as 0xRRGGBB: dark and quiet, one blue accent. skingen
// draws the skin pictures in it, and the message boxes take it when they show.
inline constexpr std::uint32_t kWindowTop = 0x1c1f25;
inline constexpr std::uint32_t kWindowBottom = 0x0f1114;
inline constexpr std::uint32_t kPanel = 0x16191e;
inline constexpr std::uint32_t kPanelBorder = 0x2b3039;
inline constexpr std::uint32_t kHeader = 0x131519;
inline constexpr std::uint32_t kText = 0xc6cbd3;
inline constexpr std::uint32_t kTextDim = 0x868d98;
inline constexpr std::uint32_t kTextBright = 0xf2f4f7;
inline constexpr std::uint32_t kAccent = 0x4d82c3;
inline constexpr std::uint32_t kAccentBorder = 0x254d9d;
inline constexpr std::uint32_t kControl = 0x22262e;
inline constexpr std::uint32_t kControlBorder = 0x3b414c;
inline constexpr std::uint32_t kOver = 0x2d333e;
inline constexpr std::uint32_t kDown = 0x1b3354;
inline constexpr std::uint32_t kDownBottom = 0x152843;
inline constexpr std::uint32_t kDisabled = 0x191b1f;
inline constexpr std::uint32_t kDisabledBorder = 0x2a2c31;
inline constexpr std::uint32_t kDisabledText = 0x5a5f68;
inline constexpr std::uint32_t kField = 0x0d0f12;
inline constexpr std::uint32_t kFieldBorder = 0x343a44;

}  // namespace varneqz::art_palette
