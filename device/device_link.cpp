// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/device_link.h"

#include <algorithm>
#include <utility>

namespace varneqz {

namespace {

constexpr int kMaxReplyReads = 5;
// A busy reply on this read ends the poll: the mouse gets two busy waits at most.
constexpr int kLastBusyRead = 3;
constexpr std::uint32_t kBusyWaitMs = 20;

// Errors a second attempt may get past.
bool isTransient(HidError error) {
    switch (error) {
        case HidError::kNotReady:
        case HidError::kCrcError:
        case HidError::kWriteFault:
        case HidError::kInvalidParameter:
        case HidError::kFunctionFailed:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool DeviceLink::open_device() {
    closeDevice();
    refusedPath_.clear();
    for (const HidInterfaceInfo& info : backend_.enumerate()) {
        HidOpenResult opened = backend_.open(info.path);
        if (!IsMouseCommandCollection(info)) {
            continue;  // leaving scope closes an interface that is not the one
        }
        if (opened.device == nullptr) {
            if (opened.error == HidError::kAccessDenied && refusedPath_.empty()) {
                refusedPath_ = info.path;
            }
            continue;
        }
        deviceHandle_ = std::move(opened.device);
        devicePath_ = info.path;
        devicePresent_ = 1;
        return true;
    }
    return false;
}

HidError DeviceLink::set_feature_with_retry(std::span<const std::uint8_t> report) {
    bool mayRediscover = true;
    return onOpenHandle(
        [report](HidDevice& device) {
            const HidError error = device.setFeature(report);
            return isTransient(error) ? device.setFeature(report) : error;
        },
        mayRediscover);
}

PollResult DeviceLink::poll_reply(std::span<std::uint8_t, kCommandReportLength> buffer) {
    // One discovery for the whole poll: a mouse that keeps vanishing is not chased.
    bool mayRediscover = true;
    for (int read = 1; read <= kMaxReplyReads; ++read) {
        CommandReport reply;
        const HidError error = onOpenHandle(
            [&](HidDevice& device) {
                std::copy(buffer.begin(), buffer.end(), reply.begin());
                return device.getFeature(reply);
            },
            mayRediscover);
        if (error != HidError::kOk) {
            return PollResult::kReadFailed;
        }
        const std::uint8_t status = reply[kReplyStatusByte];
        if (status == kReplyDone) {
            std::copy(reply.begin(), reply.end(), buffer.begin());
            return PollResult::kDone;
        }
        if (status == kReplyBusy) {
            if (read == kLastBusyRead) {
                return PollResult::kBusy;
            }
            if (read < kMaxReplyReads) {
                clock_.sleepMs(kBusyWaitMs);
            }
        }
    }
    // Five reads and no finished reply: the buffer holds no reply, so this is a failure.
    return PollResult::kUnfinished;
}

HidError DeviceLink::onOpenHandle(const Transfer& transfer, bool& mayRediscover) {
    if (deviceHandle_ == nullptr) {
        return HidError::kDeviceNotConnected;
    }
    // Both a vanished hidraw node (ENODEV) and a virtual mouse whose socket is gone reach us
    // as kDeviceNotConnected; every other error leaves the handle as it is.
    HidError error = transfer(*deviceHandle_);
    if (error == HidError::kDeviceNotConnected && std::exchange(mayRediscover, false) &&
        open_device()) {
        error = transfer(*deviceHandle_);
    }
    if (error == HidError::kDeviceNotConnected) {
        closeDevice();
    }
    return error;
}

void DeviceLink::closeDevice() {
    deviceHandle_.reset();
    devicePath_.clear();
}

void DeviceLink::deviceRemoved() {
    closeDevice();
    devicePresent_ = 0;
}

bool DeviceLink::discoverIfAbsent() {
    return isOpen() || open_device();
}

}  // namespace varneqz
