// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/device_commands.h"

#include <cstdio>

#include "base/little_endian.h"

namespace varneqz {

namespace {

// The fixed bytes of a command and the pause between its send and the first read of its reply. A
// subCommand of 0 marks a command without one, and runCommand tests for it when a send fails.
struct CommandSpec {
    std::uint8_t command;
    std::uint8_t subCommand;
    std::uint32_t waitMs;
};

constexpr CommandSpec kFirmwareVersion{kCommandFirmwareVersion, 0, 50};
constexpr CommandSpec kActiveProfile{kCommandActiveProfile, 0, 10};
constexpr CommandSpec kSelectProfile{kCommandSelectProfile, 0, 1500};
constexpr CommandSpec kSurfaceStart{kCommandSurface, kSubCommandSurfaceStart, 10};
constexpr CommandSpec kSurfaceQuality{kCommandSurface, kSubCommandSurfaceQuality, 10};
constexpr CommandSpec kLiftOffTest{kCommandLiftOff, kSubCommandLiftOffTest, 20};
constexpr CommandSpec kLiftOffSave{kCommandLiftOff, kSubCommandLiftOffSave, 200};

// Send, wait, poll. `reply` holds the finished reply on success.
DeviceStatus runCommand(DeviceLink& link, const CommandSpec& spec, std::uint8_t argument,
                        CommandReport& reply) {
    // Bytes not set below go out as 0.
    CommandReport request{};
    request[0] = kCommandReportId;
    request[kCommandByte] = spec.command;
    request[kSubCommandByte] = spec.subCommand;
    request[kArgumentByte] = argument;
    const bool sent = link.set_feature_with_retry(request) == HidError::kOk;
    // The commands with a sub-command wait their time even when the send failed; the
    // others give up at once.
    if (!sent && spec.subCommand == 0) {
        return DeviceStatus::kFailure;
    }
    link.clock().sleepMs(spec.waitMs);
    if (!sent) {
        return DeviceStatus::kFailure;
    }
    // poll_reply copies this buffer into each report it reads with, so byte 0 must already hold
    // the report id and the rest 0. When the poll fails, the buffer still holds this request and
    // no reply; when the send fails, this point is not reached and `reply` stays as the caller
    // passed it. Callers therefore read it only after kSuccess.
    reply.fill(0);
    reply[0] = kCommandReportId;
    return link.poll_reply(reply) == PollResult::kDone ? DeviceStatus::kSuccess
                                                       : DeviceStatus::kFailure;
}

// For commands whose reply carries nothing the caller needs. The poll still runs, so success means
// that the mouse reported the command done, not just that the send was accepted.
DeviceStatus runCommand(DeviceLink& link, const CommandSpec& spec, std::uint8_t argument = 0) {
    CommandReport reply;
    return runCommand(link, spec, argument, reply);
}

}  // namespace

DeviceStatus get_firmware_version(DeviceLink& link, std::uint16_t& version) {
    CommandReport reply;
    const DeviceStatus status = runCommand(link, kFirmwareVersion, 0, reply);
    if (status == DeviceStatus::kSuccess) {
        // The version is two bytes, low byte first: 7A 00 at offset 16 reads as 122.
        version = readLe<std::uint16_t>(reply, kReplyDataOffset).value_or(0);
    }
    return status;
}

DeviceStatus get_active_profile(DeviceLink& link, std::uint8_t& profile) {
    CommandReport reply;
    const DeviceStatus status = runCommand(link, kActiveProfile, 0, reply);
    if (status != DeviceStatus::kSuccess) {
        return status;
    }
    // Checked before the out-value is written, so a reply of 5 fails and leaves the caller's
    // `profile` as it was.
    if (reply[kReplyDataOffset] >= kMouseProfileCount) {
        return DeviceStatus::kFailure;
    }
    profile = reply[kReplyDataOffset];
    return DeviceStatus::kSuccess;
}

// The number goes into the argument byte unchecked; keeping it within 0-4 is up to the caller.
DeviceStatus select_profile(DeviceLink& link, std::uint8_t profile) {
    return runCommand(link, kSelectProfile, profile);
}

DeviceStatus start_surface_analysis(DeviceLink& link) {
    return runCommand(link, kSurfaceStart);
}

DeviceStatus get_surface_quality(DeviceLink& link, std::uint8_t& value) {
    CommandReport reply;
    const DeviceStatus status = runCommand(link, kSurfaceQuality, 0, reply);
    if (status == DeviceStatus::kSuccess) {
        value = reply[kReplyDataOffset];
    }
    return status;
}

DeviceStatus test_lift_off_distance(DeviceLink& link, std::uint8_t value) {
    return runCommand(link, kLiftOffTest, value);
}

DeviceStatus save_lift_off_distance(DeviceLink& link, std::uint8_t value) {
    // Differs from the test request only in its sub-command, and waits 200 ms instead of 20.
    return runCommand(link, kLiftOffSave, value);
}

std::string FormatFirmwareVersion(std::uint16_t version) {
    char text[16];
    // Two padded digits keep 105 as "1.05" rather than "1.5". The largest value, 65535, gives
    // "655.35", which fits the buffer.
    std::snprintf(text, sizeof text, "%u.%02u", version / 100u, version % 100u);
    return text;
}

}  // namespace varneqz
