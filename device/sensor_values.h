// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace varneqz {

// The lift-off value the mouse accepts: any requested value limited to 6-31.
std::uint8_t LiftOffDeviceValue(int requested);

// What the programs say when the mouse refuses a lift-off distance on trial or to keep.
inline constexpr char16_t kTestLiftOffFailedText[] = u"Test_LOD failed.";
inline constexpr char16_t kSaveLiftOffFailedText[] = u"Save_LOD failed.";

// The level 0-10 that a raw surface-quality value stands for.
int SurfaceQualityLevel(std::uint8_t raw);

}  // namespace varneqz
