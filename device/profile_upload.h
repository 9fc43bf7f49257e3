// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "device/device_commands.h"
#include "device/device_link.h"
#include "profile/profile_record.h"

namespace varneqz {

// Sends the profile's image as two block reports, each followed by a 60 ms wait and a poll.
// kTooManyEvents sends nothing; block 1 is never sent after a failed block 0.
DeviceStatus write_profile_image(DeviceLink& link, const ProfileRecord& record);

struct ApplyResult {
    // False when there was no mouse to write to; nothing was sent then.
    bool mouseFound = false;
    // One status per profile, in the order given.
    std::vector<DeviceStatus> uploads;
    DeviceStatus selection = DeviceStatus::kFailure;
};

// Called after each profile upload with its index among the profiles and its status.
using UploadReport = std::function<void(std::size_t index, DeviceStatus status)>;

// What Apply sends: discovery when the mouse is not known to be present, every profile's
// image in order, then the selection of `currentSlot` (0-4) as the active profile.
ApplyResult ApplyProfiles(DeviceLink& link, std::span<const ProfileRecord> profiles,
                          std::uint8_t currentSlot, const UploadReport& report = {});

}  // namespace varneqz
