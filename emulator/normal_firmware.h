// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "device/device_protocol.h"
#include "emulator/personality.h"

namespace varneqz {

// The mouse in normal operation: a keyboard, a mouse and the vendor collection that takes
// the 64-byte command report and the profile block report. It reports the protocol
// generation of the mouse state; a legacy generation also answers the legacy version and
// status reports. The unlock request of its generation restarts it into the bootloader once
// its reply has been read.
class NormalFirmware final : public Personality {
public:
    // Collection indexes, in the order the mouse lists them.
    static constexpr std::size_t kKeyboardCollection = 0;
    static constexpr std::size_t kMouseCollection = 1;
    static constexpr std::size_t kVendorCollection = 2;

    explicit NormalFirmware(PersonalityHost& host);

    std::uint16_t productId() const override { return kMouseProductId; }
    std::span<const CollectionUsage> collections() const override;
    HidError setFeature(std::size_t collection, std::span<const std::uint8_t> report) override;
    HidError getFeature(std::size_t collection, std::span<std::uint8_t> report) override;

    // Reply faults. The next reads answer with these statuses, one each, before the real
    // reply (4 is busy; anything but 1 and 4 reads as "not finished").
    void queueReplyStatuses(std::initializer_list<std::uint8_t> statuses);
    // After every command the first `count` reads answer busy.
    void setBusyReadsPerCommand(std::size_t count) { busyReadsPerCommand_ = count; }

    // The lift-off value being tried out, if any.
    std::optional<std::uint8_t> liftOffOnTrial() const { return liftOffOnTrial_; }

private:
    // A command's outcome: the reply status and the reply data from byte 16 on.
    struct CommandResult {
        std::uint8_t status = kReplyDone;
        std::vector<std::uint8_t> data;
    };
    using CommandHandler = CommandResult (NormalFirmware::*)(std::span<const std::uint8_t>);

    bool legacy() const;
    void takeCommand(std::span<const std::uint8_t> report);
    void takeProfileBlock(std::span<const std::uint8_t> report);
    HidError takeLegacyReport(std::span<const std::uint8_t> report);
    void setReply(const CommandResult& result);
    HidError readLegacyReport(std::span<std::uint8_t> report);
    // After the reply to an unlock request has been read.
    void restartIfUnlocked();

    CommandResult firmwareVersion(std::span<const std::uint8_t> request);
    CommandResult activeProfile(std::span<const std::uint8_t> request);
    CommandResult selectProfile(std::span<const std::uint8_t> request);
    CommandResult surface(std::span<const std::uint8_t> request);
    CommandResult liftOff(std::span<const std::uint8_t> request);
    CommandResult protocolGeneration(std::span<const std::uint8_t> request);
    CommandResult bootloaderRequest(std::span<const std::uint8_t> request);

    PersonalityHost& host_;
    std::map<std::uint8_t, CommandHandler> commands_;
    // The reply to the last command; status 0 until a command arrives.
    CommandReport reply_{};
    std::deque<std::uint8_t> queuedStatuses_;
    std::size_t busyReadsPerCommand_ = 0;
    // Block 0 of an upload, kept until block 1 of the same slot completes the image.
    std::optional<std::uint8_t> firstBlockSlot_;
    ProfileImage upload_{};
    std::optional<std::uint8_t> liftOffOnTrial_;
    bool surfaceAnalysisStarted_ = false;
    // Legacy unlock: the first report arrived; the second one completes it.
    bool legacyUnlockArmed_ = false;
    bool unlocked_ = false;
};

}  // namespace varneqz
