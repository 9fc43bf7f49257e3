// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/normal_firmware.h"

#include <algorithm>

#include "base/little_endian.h"
#include "emulator/bootloader_firmware.h"

namespace varneqz {

namespace {

// Our firmware's answer to a command it cannot carry out; the host reads it as "not
// finished" and gives up after five reads.
constexpr std::uint8_t kReplyRejected = 2;
// Both limits are allowed: 6 and 31 are accepted, 5 and 32 rejected.
constexpr std::uint8_t kLowestLiftOff = 6;
constexpr std::uint8_t kHighestLiftOff = 31;

}  // namespace

// Commands are dispatched through this table from command byte to handler, so a new command needs
// an entry here and a method returning a CommandResult. Profile blocks and the legacy reports have
// their own ids and bypass it. Handlers run as soon as the report is sent; getFeature() later
// hands out the prepared answer.
NormalFirmware::NormalFirmware(PersonalityHost& host)
    : host_(host),
      commands_{
          {kCommandFirmwareVersion, &NormalFirmware::firmwareVersion},
          {kCommandActiveProfile, &NormalFirmware::activeProfile},
          {kCommandSelectProfile, &NormalFirmware::selectProfile},
          {kCommandSurface, &NormalFirmware::surface},
          {kCommandLiftOff, &NormalFirmware::liftOff},
          {kCommandProtocolGeneration, &NormalFirmware::protocolGeneration},
          {kCommandBootloaderRequest, &NormalFirmware::bootloaderRequest},
      } {
    reply_[0] = kCommandReportId;
}

// In HID usage terms a keyboard, a mouse and the vendor collection. The position in this list is
// the collection number callers pass, so the order has to agree with kVendorCollection.
std::span<const CollectionUsage> NormalFirmware::collections() const {
    static constexpr CollectionUsage kCollections[]{
        {0x0001, 0x0006}, {0x0001, 0x0002}, {kVendorUsagePage, kVendorUsage}};
    return kCollections;
}

// Exact lengths are checked before a handler runs, because the handlers read fixed offsets without
// checking again. A command that is refused still returns kOk here; its rejection is in the reply
// status.
HidError NormalFirmware::setFeature(std::size_t collection, std::span<const std::uint8_t> report) {
    if (collection != kVendorCollection || report.empty()) {
        return HidError::kInvalidParameter;
    }
    switch (report[0]) {
        case kCommandReportId:
            if (report.size() != kCommandReportLength) {
                return HidError::kInvalidParameter;
            }
            takeCommand(report);
            return HidError::kOk;
        case kProfileBlockReportId:
            if (report.size() != kProfileBlockReportLength) {
                return HidError::kInvalidParameter;
            }
            takeProfileBlock(report);
            return HidError::kOk;
        default:
            return legacy() ? takeLegacyReport(report) : HidError::kInvalidParameter;
    }
}

HidError NormalFirmware::getFeature(std::size_t collection, std::span<std::uint8_t> report) {
    if (collection != kVendorCollection || report.empty()) {
        return HidError::kInvalidParameter;
    }
    if (report[0] != kCommandReportId) {
        return legacy() ? readLegacyReport(report) : HidError::kInvalidParameter;
    }
    if (report.size() != kCommandReportLength) {
        return HidError::kInvalidParameter;
    }
    std::copy(reply_.begin(), reply_.end(), report.begin());
    // A queued status replaces the reply for one read and leaves reply_ intact. With two busy
    // statuses queued, reads one and two show busy and the third shows the reply.
    if (!queuedStatuses_.empty()) {
        std::fill(report.begin() + 1, report.end(), std::uint8_t{0});
        report[kReplyStatusByte] = queuedStatuses_.front();
        queuedStatuses_.pop_front();
    }
    // Comes after the report is filled, so the host gets an answer before the mouse leaves for its
    // bootloader.
    restartIfUnlocked();
    return HidError::kOk;
}

bool NormalFirmware::legacy() const {
    return host_.mouseState().protocolGeneration != kV2ProtocolGeneration;
}

// Handles the requests of the older generation. Its unlock takes two reports in order: the first
// arms, the second unlocks if armed. Wrong bytes of the right length return kOk but do not unlock.
HidError NormalFirmware::takeLegacyReport(std::span<const std::uint8_t> report) {
    // The four-iterator form of std::equal also compares lengths.
    const auto is = [&](std::span<const std::uint8_t> expected) {
        return std::equal(report.begin(), report.end(), expected.begin(), expected.end());
    };
    switch (report[0]) {
        case kLegacyVersionRequest:
            // The version report always holds the version, so the request needs no effect.
            return report.size() == kLegacyVersionRequestLength ? HidError::kOk
                                                                : HidError::kInvalidParameter;
        case kLegacyUnlockFirst[0]:
            if (report.size() != kLegacyUnlockFirst.size()) {
                return HidError::kInvalidParameter;
            }
            legacyUnlockArmed_ = is(kLegacyUnlockFirst);
            return HidError::kOk;
        case kLegacyUnlockSecond[0]:
            if (report.size() != kLegacyUnlockSecond.size()) {
                return HidError::kInvalidParameter;
            }
            unlocked_ = legacyUnlockArmed_ && is(kLegacyUnlockSecond);
            // Disarms whether or not the second report matched, so another attempt has to begin
            // with the first report again.
            legacyUnlockArmed_ = false;
            return HidError::kOk;
        default:
            return HidError::kInvalidParameter;
    }
}

HidError NormalFirmware::readLegacyReport(std::span<std::uint8_t> report) {
    if (isReport(report, kLegacyStatus, kLegacyStatusLength)) {
        std::fill(report.begin() + 1, report.end(), std::uint8_t{0});
        report[kLegacyReadyOffset] = kLegacyReady;
        // Reading the ready status is what starts the restart after a legacy unlock; reading the
        // version does not.
        restartIfUnlocked();
        return HidError::kOk;
    }
    if (isReport(report, kLegacyVersionReply, kLegacyVersionReplyLength)) {
        std::fill(report.begin() + 1, report.end(), std::uint8_t{0});
        writeLe(report, kLegacyVersionOffset, host_.mouseState().firmwareVersion);
        return HidError::kOk;
    }
    return HidError::kInvalidParameter;
}

// Both generations end here once unlocked_ is set. The flag is cleared first, and restartInto() is
// the last step because it hands the mouse over to another personality.
void NormalFirmware::restartIfUnlocked() {
    if (unlocked_) {
        unlocked_ = false;
        host_.restartInto(std::make_unique<BootloaderFirmware>(host_));
    }
}

// Appends, so these statuses are read in the given order, after those already waiting.
void NormalFirmware::queueReplyStatuses(std::initializer_list<std::uint8_t> statuses) {
    queuedStatuses_.insert(queuedStatuses_.end(), statuses.begin(), statuses.end());
}

void NormalFirmware::takeCommand(std::span<const std::uint8_t> report) {
    const auto handler = commands_.find(report[kCommandByte]);
    if (handler == commands_.end()) {
        setReply({kReplyRejected, {}});
        return;
    }
    setReply((this->*handler->second)(report));
}

// Collects a profile in upload_ and stores it only when complete. Block 0 opens an upload for its
// slot, and the following block must name the same slot: block 0 for slot 3 followed by block 1
// for slot 2 is rejected, and slot 3 must start over. The profile stored earlier stays unchanged
// until then.
void NormalFirmware::takeProfileBlock(std::span<const std::uint8_t> report) {
    const std::uint8_t slot = report[kArgumentByte];
    const std::uint8_t block = report[kProfileBlockNumberByte];
    const auto data = report.subspan(kProfileBlockDataOffset, kProfileBlockSize);
    const bool valid = report[kCommandByte] == kCommandProfileBlock && slot < kMouseProfileCount &&
                       block < kProfileBlockCount && (block == 0 || firstBlockSlot_ == slot);
    if (!valid) {
        firstBlockSlot_.reset();
        setReply({kReplyRejected, {}});
        return;
    }
    std::copy(data.begin(), data.end(), upload_.begin() + block * kProfileBlockSize);
    if (block == 0) {
        firstBlockSlot_ = slot;
    } else {
        // Closes the upload, so repeating the last block without a new block 0 is rejected.
        firstBlockSlot_.reset();
        host_.mouseState().profiles[slot] = upload_;
        host_.stateChanged();
    }
    setReply({});
}

void NormalFirmware::setReply(const CommandResult& result) {
    reply_.fill(0);
    reply_[0] = kCommandReportId;
    reply_[kReplyStatusByte] = result.status;
    std::copy(result.data.begin(), result.data.end(), reply_.begin() + kReplyDataOffset);
    // Busy statuses go in front of anything queued, so they are the first thing the host reads
    // after the command.
    queuedStatuses_.insert(queuedStatuses_.begin(), busyReadsPerCommand_, kReplyBusy);
}

NormalFirmware::CommandResult NormalFirmware::firmwareVersion(std::span<const std::uint8_t>) {
    // Low byte first: version 122 goes out as 0x7A 0x00.
    const auto version = leBytes(host_.mouseState().firmwareVersion);
    return {kReplyDone, {version.begin(), version.end()}};
}

NormalFirmware::CommandResult NormalFirmware::activeProfile(std::span<const std::uint8_t>) {
    return {kReplyDone, {host_.mouseState().activeProfile}};
}

// Profiles are counted from 0 here, so 4 is the last valid one. Selecting the profile that is
// already active succeeds without stateChanged(), which avoids a needless save.
NormalFirmware::CommandResult NormalFirmware::selectProfile(std::span<const std::uint8_t> request) {
    const std::uint8_t profile = request[kArgumentByte];
    if (profile >= kMouseProfileCount) {
        return {kReplyRejected, {}};
    }
    if (host_.mouseState().activeProfile != profile) {
        host_.mouseState().activeProfile = profile;
        host_.stateChanged();
    }
    return {};
}

NormalFirmware::CommandResult NormalFirmware::surface(std::span<const std::uint8_t> request) {
    switch (request[kSubCommandByte]) {
        case kSubCommandSurfaceStart:
            // The analysis finishes at once: from here on the quality request returns the
            // configured value, and 0 before.
            surfaceAnalysisStarted_ = true;
            return {};
        case kSubCommandSurfaceQuality:
            // Without a measurement there is nothing under the sensor to report.
            return {
                kReplyDone,
                {surfaceAnalysisStarted_ ? host_.mouseState().surfaceQuality : std::uint8_t{0}}};
        default:
            return {kReplyRejected, {}};
    }
}

// The range is checked first and applies to test and save alike. A tested value stays in this
// object and is not reported as a state change; a saved one goes into MouseState and ends the
// trial.
NormalFirmware::CommandResult NormalFirmware::liftOff(std::span<const std::uint8_t> request) {
    const std::uint8_t value = request[kArgumentByte];
    if (value < kLowestLiftOff || value > kHighestLiftOff) {
        return {kReplyRejected, {}};
    }
    switch (request[kSubCommandByte]) {
        case kSubCommandLiftOffTest:
            liftOffOnTrial_ = value;
            return {};
        case kSubCommandLiftOffSave:
            liftOffOnTrial_.reset();
            // An empty optional differs from every value, so the first save is stored even if
            // nothing was saved before.
            if (host_.mouseState().liftOffSaved != value) {
                host_.mouseState().liftOffSaved = value;
                host_.stateChanged();
            }
            return {};
        default:
            return {kReplyRejected, {}};
    }
}

NormalFirmware::CommandResult NormalFirmware::protocolGeneration(std::span<const std::uint8_t>) {
    return {kReplyDone, {host_.mouseState().protocolGeneration}};
}

NormalFirmware::CommandResult NormalFirmware::bootloaderRequest(
    std::span<const std::uint8_t> request) {
    // Each generation restarts only on its own form of the request.
    const bool unlock = std::equal(kBootloaderUnlock.begin(), kBootloaderUnlock.end(),
                                   request.begin() + kUnlockOffset);
    if (legacy() || !unlock) {
        return {kReplyRejected, {}};
    }
    // Only marks the request. The restart itself happens in getFeature(), when the host reads the
    // command report.
    unlocked_ = true;
    return {};
}

}  // namespace varneqz
