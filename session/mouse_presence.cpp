// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/mouse_presence.h"

#include <utility>

#include "device/device_commands.h"
#include "profile/text.h"
#include "session/configuration_session.h"

namespace varneqz {

std::optional<std::u16string> MousePresence::arrived() {
    if (session_.applyBusy()) {
        // Remembered, not dropped: applyEnded() repeats this call once the link is free.
        waitingForApply_ = true;
        return std::nullopt;
    }
    DeviceLink& link = session_.link();
    if (!link.discoverIfAbsent()) {
        return std::nullopt;
    }
    std::uint16_t version = 0;
    if (get_firmware_version(link, version) != DeviceStatus::kSuccess) {
        return std::u16string(kNoFirmwareVersion);
    }
    return Utf16FromUtf8(FormatFirmwareVersion(version));
}

std::u16string MousePresence::removed() {
    // A waiting arrival is not cancelled here, so applyEnded() still looks for the mouse.
    if (!session_.applyBusy()) {
        session_.link().deviceRemoved();
    }
    return std::u16string(kNoFirmwareVersion);
}

std::optional<std::u16string> MousePresence::applyEnded() {
    // The flag is cleared before arrived() runs, which can then set it again if another Apply has
    // begun.
    if (!std::exchange(waitingForApply_, false)) {
        return std::nullopt;
    }
    return arrived();
}

}  // namespace varneqz
