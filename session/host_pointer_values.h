// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "profile/profile_record.h"

namespace varneqz {

// The desktop-wide pointer settings a profile sets when it is applied, in the order they
// are set.
struct HostPointerValues {
    // Milliseconds between the clicks of a double-click.
    int doubleClickMs = 800;
    // The pointer speed, 2-20.
    int mouseSpeed = 10;
    // Lines per wheel step, kWheelScrollPage for a page per step; none leaves the desktop's
    // own setting alone.
    std::optional<std::uint32_t> wheelLines;
    // 0 for no acceleration, else 1-3 (increasingly strong).
    int accelerationLevel = 0;

    bool operator==(const HostPointerValues&) const = default;
};

// A wheel step scrolls a whole page.
inline constexpr std::uint32_t kWheelScrollPage = 0xFFFFFFFF;

// The values of `record`, each first limited to the range its control offers: profiles come
// from files anyone may have written, and these settings reach the whole desktop.
HostPointerValues hostPointerValues(const ProfileRecord& record);

enum class HostSettingResult { kApplied, kNotSupported, kFailed };

struct HostPointerReport {
    HostSettingResult doubleClick = HostSettingResult::kNotSupported;
    HostSettingResult speed = HostSettingResult::kNotSupported;
    HostSettingResult wheelLines = HostSettingResult::kNotSupported;
    HostSettingResult acceleration = HostSettingResult::kNotSupported;
};

// Where the desktop keeps its pointer settings. Nothing is shown to the user when a setting
// cannot be applied.
class HostPointerSettings {
public:
    virtual ~HostPointerSettings() = default;
    virtual HostPointerReport apply(const HostPointerValues& values) = 0;
};

}  // namespace varneqz
