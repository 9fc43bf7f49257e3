// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/bootloader_firmware.h"

#include <algorithm>

#include "base/little_endian.h"
#include "emulator/normal_firmware.h"

namespace varneqz {

namespace {

// The bit the corruption faults flip, in a byte in the middle of the block.
constexpr std::size_t kCorruptedByte = 517;
// Flipping this bit moves a byte by 16 up or down, 0x20 to 0x30 or back, so a sum over the bytes
// changes with it.
constexpr std::uint8_t kCorruptedBit = 0x10;

// A view into the report, not a copy. The report must have the full block length, which
// setFeature() checks before any handler runs.
std::span<const std::uint8_t> blockData(std::span<const std::uint8_t> report) {
    return report.subspan(kBlockDataOffset, kBlockSize);
}

}  // namespace

// A request and its answer are two steps: setFeature() runs the handler, which leaves its result
// in commandReply_ or blockReply_, and a later getFeature() copies it out. The report ids are set
// once here, and clearing a reply starts at byte 1 to keep them.
BootloaderFirmware::BootloaderFirmware(PersonalityHost& host) : host_(host) {
    commandReply_[0] = kBootloaderCommandReport;
    blockReply_[0] = kBootloaderBlockReport;
}

std::span<const CollectionUsage> BootloaderFirmware::collections() const {
    static constexpr CollectionUsage kCollections[]{{kVendorUsagePage, kVendorUsage}};
    return kCollections;
}

// Fails only for a report this bootloader does not have. A well-formed request that is refused
// still returns kOk, and the refusal is in the status byte of the reply.
HidError BootloaderFirmware::setFeature(std::size_t collection,
                                        std::span<const std::uint8_t> report) {
    if (collection != 0 || report.empty()) {
        return HidError::kInvalidParameter;
    }
    if (isReport(report, kBootloaderCommandReport, kBootloaderCommandLength)) {
        takeCommand(report);
    } else if (isReport(report, kBootloaderBlockReport, kBootloaderBlockLength)) {
        takeBlockReport(report);
    } else {
        return HidError::kInvalidParameter;
    }
    // Set anew for each accepted report, so busy reads left over from an earlier request do not
    // add up.
    busyReads_ = host_.bootloaderFaults().notReadyReads;
    return HidError::kOk;
}

HidError BootloaderFirmware::getFeature(std::size_t collection, std::span<std::uint8_t> report) {
    if (collection != 0 || report.empty()) {
        return HidError::kInvalidParameter;
    }
    std::span<const std::uint8_t> reply;
    if (isReport(report, kBootloaderCommandReport, kBootloaderCommandLength)) {
        reply = commandReply_;
    } else if (isReport(report, kBootloaderBlockReport, kBootloaderBlockLength)) {
        reply = blockReply_;
    } else {
        return HidError::kInvalidParameter;
    }
    // With notReadyReads at 3, three reads answer HC_NOT_READY and the fourth gets the reply. Both
    // reports share the count, and the prepared reply and completed_ stay untouched meanwhile.
    if (busyReads_ > 0) {
        --busyReads_;
        std::fill(report.begin() + 1, report.end(), std::uint8_t{0});
        report[kStatusOffset] = static_cast<std::uint8_t>(BootloaderStatus::HC_NOT_READY);
        return HidError::kOk;
    }
    std::copy(reply.begin(), reply.end(), report.begin());
    // The restart waits until a reply has been copied out, so the host can learn that complete
    // succeeded. No member is used after restartInto().
    if (completed_) {
        completed_ = false;
        host_.restartInto(std::make_unique<NormalFirmware>(host_));
    }
    return HidError::kOk;
}

void BootloaderFirmware::takeCommand(std::span<const std::uint8_t> request) {
    switch (request[kRequestCodeOffset]) {
        case kBootloaderInfo:
            info();
            return;
        case kBootloaderStart:
            start(request);
            return;
        case kBootloaderReadBack:
            readBack(request[kBlockNumberOffset]);
            return;
        case kBootloaderComplete:
            complete();
            return;
        default:
            commandReply(BootloaderStatus::HC_ERROR);
            return;
    }
}

void BootloaderFirmware::takeBlockReport(std::span<const std::uint8_t> request) {
    switch (request[kRequestCodeOffset]) {
        case kBootloaderEcho:
            echo(request);
            return;
        case kBootloaderWrite:
            write(request);
            return;
        default:
            commandReply(BootloaderStatus::HC_ERROR);
            return;
    }
}

BootloaderFirmware::CommandReply& BootloaderFirmware::commandReply(BootloaderStatus status) {
    std::fill(commandReply_.begin() + 1, commandReply_.end(), std::uint8_t{0});
    std::fill(blockReply_.begin() + 1, blockReply_.end(), std::uint8_t{0});
    commandReply_[kStatusOffset] = static_cast<std::uint8_t>(status);
    return commandReply_;
}

// commandReply() clears both reports, so it has to run before the block status is set or it would
// wipe it.
BootloaderFirmware::BlockReply& BootloaderFirmware::blockReply(BootloaderStatus status) {
    commandReply(BootloaderStatus::kNone);
    blockReply_[kStatusOffset] = static_cast<std::uint8_t>(status);
    return blockReply_;
}

// The block number field has to carry kEchoMarker here. The fault alters the reply after the copy,
// so the host sees one byte differ from what it sent.
void BootloaderFirmware::echo(std::span<const std::uint8_t> request) {
    if (request[kBlockNumberOffset] != kEchoMarker) {
        blockReply(BootloaderStatus::HC_ERROR);
        return;
    }
    BlockReply& reply = blockReply(BootloaderStatus::HC_OK);
    const auto data = blockData(request);
    std::copy(data.begin(), data.end(), reply.begin() + kBlockDataOffset);
    if (host_.bootloaderFaults().echoMismatch) {
        reply[kBlockDataOffset + kCorruptedByte] ^= kCorruptedBit;
    }
}

void BootloaderFirmware::info() {
    CommandReply& reply = commandReply(BootloaderStatus::HC_OK);
    writeLe(reply, kInfoOffset + kInfoVendorOffset, kMouseVendorId);
    writeLe(reply, kInfoOffset + kInfoProductOffset, host_.bootloaderFaults().infoProductId);
}

// Both checks come before transfer_ is replaced: a refused start leaves an earlier transfer as it
// was, an accepted one drops all its blocks.
void BootloaderFirmware::start(std::span<const std::uint8_t> request) {
    const std::size_t count = request[kStartCountOffset];
    const std::optional<std::uint32_t> sum = readLe<std::uint32_t>(request, kStartSumOffset);
    if (count == 0 || count > kMaxBlocks || !sum) {
        commandReply(BootloaderStatus::HC_ERROR);
        return;
    }
    transfer_ = Transfer{*sum, std::vector<std::vector<std::uint8_t>>(count),
                         std::vector<std::size_t>(count, 0)};
    commandReply(BootloaderStatus::HC_OK);
}

void BootloaderFirmware::write(std::span<const std::uint8_t> request) {
    const std::optional<std::size_t> index = blockIndex(request[kBlockNumberOffset]);
    if (!index) {
        commandReply(BootloaderStatus::HC_ERROR);
        return;
    }
    const BootloaderFaults& faults = host_.bootloaderFaults();
    // Compares two optionals; index holds a value here, so an unset fault matches no block. The
    // return leaves the reply of the previous request in place.
    if (faults.vanishAtBlock == index) {
        host_.vanish();
        return;
    }
    const auto data = blockData(request);
    // A block whose sum is wrong is neither stored nor counted, so complete() still treats it as
    // missing if it never arrived properly.
    if (BlockSum(data) != readLe<std::uint16_t>(request, kBlockSumOffset)) {
        commandReply(BootloaderStatus::HC_CS_ERROR);
        return;
    }
    std::vector<std::uint8_t>& stored = transfer_->blocks[*index];
    stored.assign(data.begin(), data.end());
    // Runs after the sum check and still answers HC_OK, so only the read-back or the image sum
    // shows the damage. With corruptWrites at 1, the first arrival (0 earlier writes) is altered
    // and a resend (1 earlier write) is stored as sent.
    if (faults.corruptBlock == index && transfer_->writes[*index] < faults.corruptWrites) {
        stored[kCorruptedByte] ^= kCorruptedBit;
    }
    ++transfer_->writes[*index];
    commandReply(BootloaderStatus::HC_OK);
}

void BootloaderFirmware::readBack(std::uint8_t number) {
    const std::optional<std::size_t> index = blockIndex(number);
    if (!index || transfer_->writes[*index] == 0) {
        blockReply(BootloaderStatus::HC_ERROR);
        return;
    }
    const std::vector<std::uint8_t>& stored = transfer_->blocks[*index];
    BlockReply& reply = blockReply(BootloaderStatus::HC_OK);
    reply[kBlockNumberOffset] = number;
    // Computed from the stored bytes, not taken from the write request, so the host can detect a
    // block that was stored wrongly.
    writeLe(reply, kReadBackSumOffset, BlockSum(stored));
    std::copy(stored.begin(), stored.end(), reply.begin() + kBlockDataOffset);
}

// Every refusal leaves the transfer in place, so the host can resend blocks and try again. Success
// drops it, and a second complete without a new start gets HC_ERROR.
void BootloaderFirmware::complete() {
    if (!transfer_) {
        commandReply(BootloaderStatus::HC_ERROR);
        return;
    }
    const auto& writes = transfer_->writes;
    if (std::find(writes.begin(), writes.end(), 0u) != writes.end()) {
        commandReply(BootloaderStatus::HC_RCVING);  // still waiting for blocks
        return;
    }
    std::vector<std::uint8_t> image;
    image.reserve(transfer_->blocks.size() * kBlockSize);
    // Joins the blocks by index, whatever order they arrived in.
    for (const std::vector<std::uint8_t>& block : transfer_->blocks) {
        image.insert(image.end(), block.begin(), block.end());
    }
    if (ByteSum(image) != transfer_->imageSum) {
        commandReply(BootloaderStatus::HC_CS_ERROR);
        return;
    }
    MouseState& state = host_.mouseState();
    state.firmware = std::move(image);
    // Read from state.firmware because image has been moved from. stateChanged() follows both
    // assignments so that an observer sees the image and its version together.
    state.firmwareVersion = firmwareVersionOf(state.firmware);
    host_.stateChanged();
    transfer_.reset();
    completed_ = true;
    commandReply(BootloaderStatus::HC_OK);
}

// A returned index also proves that transfer_ exists, which write() and readBack() rely on. The
// subtraction wraps in 8 bits: with the first block numbered 20, number 22 gives index 2 and 19
// gives 255, which is out of range because the block count fits in one byte.
std::optional<std::size_t> BootloaderFirmware::blockIndex(std::uint8_t number) const {
    const std::size_t index = static_cast<std::uint8_t>(number - kFirstBlockNumber);
    if (!transfer_ || index >= transfer_->blocks.size()) {
        return std::nullopt;
    }
    return index;
}

}  // namespace varneqz
