#include "device/device_link.h"

#include <algorithm>

namespace varneqz {

namespace {

constexpr int kMaxReplyReads = 5;
// A busy reply on this read ends the poll: the mouse gets two busy waits at most.
constexpr int kLastBusyRead = 3;
constexpr std::uint32_t kBusyWaitMs = 20;

// Errors a second attempt may get past.
bool isTransient(std::uint32_t error) {
    switch (error) {
        case kHidNotReady:
        case kHidCrcError:
        case kHidWriteFault:
        case kHidInvalidParameter:
        case kHidFunctionFailed:
            return true;
        default:
            return false;
    }
}

}  // namespace

int DeviceLink::open_device() {
    closeDevice();
    for (const HidInterfaceInfo& info : backend_.Enumerate()) {
        std::uint32_t error = kHidOk;
        std::unique_ptr<HidDevice> device = backend_.Open(info.path, error);
        if (device == nullptr || !IsMouseCommandCollection(info)) {
            continue;  // leaving scope closes an interface that is not the one
        }
        deviceHandle_ = std::move(device);
        devicePath_ = info.path;
        devicePresent_ = 1;
        return 1;
    }
    return 0;
}

bool DeviceLink::set_feature_with_retry(std::span<const std::uint8_t> report) {
    if (deviceHandle_ == nullptr) {
        return false;
    }
    lastError_ = deviceHandle_->SetFeature(report);
    if (lastError_ == kHidOk) {
        return true;
    }
    if (!isTransient(lastError_)) {
        return false;
    }
    lastError_ = deviceHandle_->SetFeature(report);
    return lastError_ == kHidOk;
}

int DeviceLink::poll_reply(std::span<std::uint8_t, kCommandReportLength> buffer) {
    for (int read = 1; read <= kMaxReplyReads; ++read) {
        CommandReport reply;
        std::copy(buffer.begin(), buffer.end(), reply.begin());
        if (deviceHandle_ == nullptr) {
            return 0;
        }
        lastError_ = deviceHandle_->GetFeature(reply);
        if (lastError_ != kHidOk) {
            return 0;
        }
        const std::uint8_t status = reply[kReplyStatusByte];
        if (status == kReplyDone) {
            std::copy(reply.begin(), reply.end(), buffer.begin());
            return 1;
        }
        if (status == kReplyBusy) {
            if (read == kLastBusyRead) {
                return 0;
            }
            if (read < kMaxReplyReads) {
                clock_.sleepMs(kBusyWaitMs);
            }
        }
    }
    // Five reads and no finished reply: the buffer holds no reply, so this is a failure.
    return 0;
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
    if (devicePresent_ == 0 && open_device() == 0) {
        closeDevice();
        return false;
    }
    return true;
}

}  // namespace varneqz
