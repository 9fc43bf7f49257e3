// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/updater_device.h"

#include <algorithm>
#include <vector>

#include "base/little_endian.h"

namespace varneqz {

namespace {

// Turns the updater's steps into HID feature reports and reads the answers. Requests are
// zero-filled arrays with the report id in front; bootloader commands pass through exchange(),
// which sends, waits and reads until the reply is ready. Commands to the running mouse take one of
// two routes, chosen by protocolGeneration_, which get_firmware_version() has to fill before
// v2_Send_bl_request() is called. device_ holds the one open interface; without it, sends and
// reads fail.
constexpr std::uint32_t kNormalReplyWaitMs = 50;
constexpr std::uint32_t kBusyRereadWaitMs = 50;
constexpr int kBusyRereads = 3;
constexpr int kReadyPolls = 10;
constexpr std::uint32_t kEchoWaitMs = 20;
constexpr std::uint32_t kInfoWaitMs = 100;
constexpr std::uint32_t kStartWaitMs = 50;
constexpr std::uint32_t kStartSettleMs = 200;
constexpr std::uint32_t kWriteWaitMs = 60;
constexpr std::uint32_t kReadBackWaitMs = 20;
constexpr std::uint32_t kVerifyWaitMs = 30;
constexpr std::uint32_t kCompleteWaitMs = 50;

// The id in byte 0 also tells read() which report to fetch, so reply buffers are made here too.
template <std::size_t N>
std::array<std::uint8_t, N> report(std::uint8_t id) {
    std::array<std::uint8_t, N> bytes{};
    bytes[0] = id;
    return bytes;
}

std::array<std::uint8_t, kBootloaderCommandLength> bootloaderCommand(std::uint8_t code) {
    auto request = report<kBootloaderCommandLength>(kBootloaderCommandReport);
    request[kRequestCodeOffset] = code;
    return request;
}

std::array<std::uint8_t, kBootloaderBlockLength> blockRequest(std::uint8_t code,
                                                              const FirmwareBlock& block) {
    auto request = report<kBootloaderBlockLength>(kBootloaderBlockReport);
    request[kRequestCodeOffset] = code;
    std::copy(block.begin(), block.end(), request.begin() + kBlockDataOffset);
    return request;
}

}  // namespace

// An empty name stands for a status outside this list; the flow's logStatus() then writes nothing.
std::u16string_view statusName(BootloaderStatus status) {
    switch (status) {
        case BootloaderStatus::HC_OK:
            return u"HC_OK";
        case BootloaderStatus::HC_CS_ERROR:
            return u"HC_CS_ERROR";
        case BootloaderStatus::HC_NOT_READY:
            return u"HC_NOT_READY";
        case BootloaderStatus::HC_ERROR:
            return u"HC_ERROR";
        case BootloaderStatus::HC_RCVING:
            return u"HC_RCVING";
        default:
            return {};
    }
}

bool UpdaterDevice::open_device(std::uint16_t vendorId, std::uint16_t productId) {
    // Lets go of the device opened before, so a failed search leaves none open.
    device_.reset();
    for (const HidInterfaceInfo& info : backend_.enumerate()) {
        // A mouse may show several interfaces under the same ids; only the one with the vendor
        // usage page and usage is taken.
        if (info.vendorId != vendorId || info.productId != productId ||
            info.usagePage != kVendorUsagePage || info.usage != kVendorUsage) {
            continue;
        }
        device_ = backend_.open(info.path).device;
        // An interface that does not open is passed over and the next match is tried.
        if (device_ != nullptr) {
            return true;
        }
    }
    return false;
}

bool UpdaterDevice::send(std::span<const std::uint8_t> report) {
    return device_ != nullptr && device_->setFeature(report) == HidError::kOk;
}

bool UpdaterDevice::read(std::span<std::uint8_t> report) {
    if (device_ == nullptr) {
        return false;
    }
    // A failed read leaves the caller's buffer as it was.
    std::vector<std::uint8_t> reply(report.size(), 0);
    // A feature read takes the wanted report id from the first byte of the buffer.
    reply[0] = report[0];
    if (device_->getFeature(reply) != HidError::kOk) {
        return false;
    }
    std::copy(reply.begin(), reply.end(), report.begin());
    return true;
}

bool UpdaterDevice::sendCommand(std::uint8_t command) {
    auto request = report<kCommandReportLength>(kCommandReportId);
    request[kCommandByte] = command;
    return send(request);
}

// The first read accepts every status but HC_NOT_READY, errors included; the rereads accept HC_OK
// alone. Each successful read fills `report`, so even after false a caller finds the last status
// in it.
bool UpdaterDevice::get_feature_when_ready(std::span<std::uint8_t> report) {
    if (!read(report)) {
        return false;
    }
    if (replyStatus(report) != BootloaderStatus::HC_NOT_READY) {
        return true;
    }
    for (int reread = 1; reread <= kBusyRereads; ++reread) {
        // The first reread follows at once, the other two after 50 ms each, so a busy device costs
        // up to 100 ms of waiting.
        if (reread > 1) {
            clock_.sleepMs(kBusyRereadWaitMs);
        }
        if (!read(report)) {
            return false;
        }
        if (replyStatus(report) == BootloaderStatus::HC_OK) {
            return true;
        }
    }
    return false;
}

// Waits a tenth of `wait`, which doubles up to 800: 10, 20, 40, then 80 ms seven times, 630 ms in
// all when the device never gets ready. A failed read counts as not ready.
bool UpdaterDevice::wait_device_ready() {
    std::uint32_t wait = 100;
    for (int poll = 0; poll < kReadyPolls; ++poll) {
        auto status = report<kLegacyStatusLength>(kLegacyStatus);
        if (read(status) && status[kLegacyReadyOffset] == kLegacyReady) {
            return true;
        }
        clock_.sleepMs(wait / 10);
        wait = std::min<std::uint32_t>(wait * 2, 800);
    }
    return false;
}

DeviceStatus UpdaterDevice::get_protocol_generation() {
    if (!sendCommand(kCommandProtocolGeneration)) {
        return DeviceStatus::kFailure;
    }
    clock_.sleepMs(kNormalReplyWaitMs);
    auto reply = report<kCommandReportLength>(kCommandReportId);
    if (!read(reply)) {
        return DeviceStatus::kFailure;
    }
    // Kept for v2_Send_bl_request(). When the query fails, the earlier value stays.
    protocolGeneration_ = reply[kReplyDataOffset];
    return DeviceStatus::kSuccess;
}

DeviceStatus UpdaterDevice::get_firmware_version(std::uint16_t& version) {
    // A failed query and any other generation both lead to the legacy request below. Once the
    // generation matches, a failure is final and the legacy way is not tried.
    if (get_protocol_generation() == DeviceStatus::kSuccess &&
        protocolGeneration_ == kV2ProtocolGeneration) {
        if (!sendCommand(kCommandFirmwareVersion)) {
            return DeviceStatus::kFailure;
        }
        clock_.sleepMs(kNormalReplyWaitMs);
        auto reply = report<kCommandReportLength>(kCommandReportId);
        if (!read(reply)) {
            return DeviceStatus::kFailure;
        }
        version = readLe<std::uint16_t>(reply, kReplyDataOffset).value_or(0);
        return DeviceStatus::kSuccess;
    }
    auto request = report<kLegacyVersionRequestLength>(kLegacyVersionRequest);
    request[kLegacyVersionCodeOffset] = kLegacyVersionCode;
    // The legacy version sits in a report of its own, read only after the status report says
    // ready.
    if (!send(request) || !wait_device_ready()) {
        return DeviceStatus::kFailure;
    }
    // The legacy mouse counts as answered even when its version cannot be read.
    auto reply = report<kLegacyVersionReplyLength>(kLegacyVersionReply);
    version = read(reply) ? readLe<std::uint16_t>(reply, kLegacyVersionOffset).value_or(0) : 0;
    return DeviceStatus::kSuccess;
}

// Relies on the generation that get_firmware_version() stored; the check calls that before the
// update is offered.
DeviceStatus UpdaterDevice::v2_Send_bl_request() {
    return protocolGeneration_ == kV2ProtocolGeneration ? v2BootloaderRequest()
                                                        : legacyBootloaderRequest();
}

DeviceStatus UpdaterDevice::v2BootloaderRequest() {
    auto request = report<kCommandReportLength>(kCommandReportId);
    request[kCommandByte] = kCommandBootloaderRequest;
    std::copy(kBootloaderUnlock.begin(), kBootloaderUnlock.end(), request.begin() + kUnlockOffset);
    const bool sent = send(request);
    // Waits before the result is looked at, so a failed send takes the same time.
    clock_.sleepMs(kNormalReplyWaitMs);
    if (!sent) {
        return DeviceStatus::kFailure;
    }
    // The reply only has to arrive; its content says nothing.
    auto reply = report<kCommandReportLength>(kCommandReportId);
    return read(reply) ? DeviceStatus::kSuccess : DeviceStatus::kFailure;
}

DeviceStatus UpdaterDevice::legacyBootloaderRequest() {
    // The order matters: the second report goes out only once the mouse is ready again after the
    // first, and the first failure skips the rest.
    const bool done = send(kLegacyUnlockFirst) && wait_device_ready() &&
                      send(kLegacyUnlockSecond) && wait_device_ready();
    return done ? DeviceStatus::kSuccess : DeviceStatus::kFailure;
}

// Reports sending and readiness separately, because v2_send_bl_start() needs only the first. The
// wait runs even when the send failed, and `reply` then keeps its initial bytes.
UpdaterDevice::Exchange UpdaterDevice::exchange(std::span<const std::uint8_t> request,
                                                std::uint32_t waitMs,
                                                std::span<std::uint8_t> reply) {
    Exchange result;
    result.sent = send(request);
    clock_.sleepMs(waitMs);
    if (result.sent) {
        result.ready = get_feature_when_ready(reply);
    }
    return result;
}

BootloaderStatus UpdaterDevice::v2_send_echo(const FirmwareBlock& block) {
    auto request = blockRequest(kBootloaderEcho, block);
    request[kBlockNumberOffset] = kEchoMarker;
    auto reply = report<kBootloaderBlockLength>(kBootloaderBlockReport);
    // Without a ready reply there is nothing to compare, so the result is kNone, which the log
    // leaves out.
    if (!exchange(request, kEchoWaitMs, reply).ready) {
        return BootloaderStatus::kNone;
    }
    // The data has to come back unchanged; a difference is an error whatever status the reply
    // carries.
    if (!std::equal(block.begin(), block.end(), reply.begin() + kBlockDataOffset)) {
        return BootloaderStatus::HC_ERROR;
    }
    return replyStatus(reply);
}

BootloaderStatus UpdaterDevice::v2_get_bl_info(BootloaderInfo& info) {
    auto reply = report<kBootloaderCommandLength>(kBootloaderCommandReport);
    // Without a ready reply `info` stays as the caller passed it; runFullUpdate() passes it
    // zeroed.
    if (exchange(bootloaderCommand(kBootloaderInfo), kInfoWaitMs, reply).ready) {
        std::copy_n(reply.begin() + kInfoOffset, info.size(), info.begin());
    }
    return replyStatus(reply);
}

BootloaderStatus UpdaterDevice::v2_send_bl_start(std::uint32_t imageSum, std::uint8_t blockCount) {
    auto request = bootloaderCommand(kBootloaderStart);
    request[kStartCountOffset] = blockCount;
    writeLe(request, kStartSumOffset, imageSum);
    auto reply = report<kBootloaderCommandLength>(kBootloaderCommandReport);
    if (exchange(request, kStartWaitMs, reply).sent) {
        // Once the start was sent, the bootloader gets another 200 ms, on top of the 50 ms before
        // the reply was read.
        clock_.sleepMs(kStartSettleMs);
    }
    return replyStatus(reply);
}

BootloaderStatus UpdaterDevice::v2_send_block(const FirmwareBlock& block, std::uint8_t number) {
    auto request = blockRequest(kBootloaderWrite, block);
    request[kBlockNumberOffset] = number;
    // The block's own sum travels with it; v2_makesure_block() later compares the same sum with
    // the one read back.
    writeLe(request, kBlockSumOffset, BlockSum(block));
    auto reply = report<kBootloaderCommandLength>(kBootloaderCommandReport);
    // The result is not needed, as the status is taken from the reply buffer.
    exchange(request, kWriteWaitMs, reply);
    return replyStatus(reply);
}

BootloaderStatus UpdaterDevice::v2_read_block(std::uint8_t number, BlockReply& reply) {
    auto request = bootloaderCommand(kBootloaderReadBack);
    request[kBlockNumberOffset] = number;
    auto answer = report<kBootloaderBlockLength>(kBootloaderBlockReport);
    // `reply` is overwritten only by an answer with HC_OK, so the caller's buffer never holds a
    // refused one.
    if (exchange(request, kReadBackWaitMs, answer).ready &&
        replyStatus(answer) == BootloaderStatus::HC_OK) {
        reply = answer;
    }
    return replyStatus(answer);
}

BootloaderStatus UpdaterDevice::v2_makesure_block(const FirmwareBlock& block, std::uint8_t number) {
    const std::uint16_t sum = BlockSum(block);
    BlockReply reply{};
    // A failed read back gives kNone and does not send the block again.
    if (v2_read_block(number, reply) != BootloaderStatus::HC_OK) {
        return BootloaderStatus::kNone;
    }
    clock_.sleepMs(kVerifyWaitMs);
    if (readLe<std::uint16_t>(reply, kReadBackSumOffset) == sum) {
        return BootloaderStatus::HC_OK;
    }
    // The repeated block is not read back, so the result is the status of this second write.
    return v2_send_block(block, number);
}

// Carries no data of its own; the status in the reply is the bootloader's answer to the finished
// transfer.
BootloaderStatus UpdaterDevice::Send_bl_complete() {
    auto reply = report<kBootloaderCommandLength>(kBootloaderCommandReport);
    exchange(bootloaderCommand(kBootloaderComplete), kCompleteWaitMs, reply);
    return replyStatus(reply);
}

}  // namespace varneqz
