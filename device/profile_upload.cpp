// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/profile_upload.h"

#include <algorithm>

#include "device/profile_image.h"

namespace varneqz {

namespace {

// Builds a profile's image, cuts it into blocks and sends them to the mouse as feature reports.
// The next block goes out only after a wait and a poll that ends as done. A failed profile does
// not stop those after it, and the slot is selected whatever the uploads gave.
constexpr std::uint32_t kBlockWaitMs = 60;

ProfileBlockReport blockReport(const ProfileImage& image, std::size_t block) {
    ProfileBlockReport report{};
    report[0] = kProfileBlockReportId;
    report[kCommandByte] = kCommandProfileBlock;
    // Image byte 0 is the slot index, so both blocks name the slot they belong to.
    report[kArgumentByte] = image[0];
    report[kProfileBlockNumberByte] = static_cast<std::uint8_t>(block);
    const auto first = image.begin() + static_cast<std::ptrdiff_t>(block * kProfileBlockSize);
    std::copy(first, first + kProfileBlockSize, report.begin() + kProfileBlockDataOffset);
    return report;
}

}  // namespace

DeviceStatus write_profile_image(DeviceLink& link, const ProfileRecord& record) {
    const ProfileImageResult built = BuildProfileImage(record);
    if (!built.built) {
        return DeviceStatus::kTooManyEvents;
    }
    for (std::size_t block = 0; block < kProfileBlockCount; ++block) {
        const bool sent =
            link.set_feature_with_retry(blockReport(built.image, block)) == HidError::kOk;
        // The wait also follows a failed send, before the failure is returned.
        link.clock().sleepMs(kBlockWaitMs);
        if (!sent) {
            return DeviceStatus::kFailure;
        }
        CommandReport reply{};
        reply[0] = kCommandReportId;
        if (link.poll_reply(reply) != PollResult::kDone) {
            return DeviceStatus::kFailure;
        }
    }
    return DeviceStatus::kSuccess;
}

ApplyResult ApplyProfiles(DeviceLink& link, std::span<const ProfileRecord> profiles,
                          std::uint8_t currentSlot, const UploadReport& report) {
    ApplyResult result;
    if (!link.discoverIfAbsent()) {
        return result;
    }
    result.mouseFound = true;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        result.uploads.push_back(write_profile_image(link, profiles[i]));
        // The callback is optional, and calling an empty std::function would throw.
        if (report) {
            report(i, result.uploads.back());
        }
    }
    result.selection = select_profile(link, currentSlot);
    return result;
}

}  // namespace varneqz
