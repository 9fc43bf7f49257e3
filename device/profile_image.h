// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>

#include "device/device_protocol.h"
#include "profile/profile_record.h"

namespace varneqz {

// The most events one button's macro contributes, and the most a whole image carries.
inline constexpr std::size_t kMaxEventsPerMacro = 128;
inline constexpr std::size_t kMaxEventsPerImage = 164;
// The bytes of the name the mouse shows; a longer name is cut.
inline constexpr std::size_t kProfileNameBytes = 15;

struct ProfileImageResult {
    // False when the macros hold too many events; `image` is then all zero.
    bool built = false;
    ProfileImage image{};
    // Events of all macro buttons, each counted up to kMaxEventsPerMacro.
    std::size_t macroEventTotal = 0;
};

// The 2048-byte image of a profile as the mouse stores it: settings first, the macro
// event streams of the macro buttons from byte 800 on.
ProfileImageResult BuildProfileImage(const ProfileRecord& record);

}  // namespace varneqz
