#pragma once

#include <cstdint>

namespace varneqz {

// The lift-off value the mouse accepts: any requested value limited to 6-31.
std::uint8_t LiftOffDeviceValue(int requested);

// The level 0-10 that a raw surface-quality value stands for.
int SurfaceQualityLevel(std::uint8_t raw);

}  // namespace varneqz
