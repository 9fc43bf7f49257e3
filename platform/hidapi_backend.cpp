// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/hidapi_backend.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/hid_errno.h"

namespace varneqz {

namespace {

// hidapi keeps process-wide state: set up with the first backend, released with the last.
std::mutex libraryMutex;
// Number of living HidapiBackend objects, changed only under libraryMutex so that two threads
// cannot both see themselves as first or last.
int libraryUsers = 0;

// Takes over the handle that HidapiBackend::open obtained and closes it when destroyed.
class HidapiDevice final : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }

    HidError setFeature(std::span<const std::uint8_t> report) override {
        // Cleared because hidapi signals failure only by a negative result; an errno left from an
        // earlier call would be taken for this one's cause.
        errno = 0;
        const int sent = hid_send_feature_report(device_, report.data(), report.size());
        if (sent < 0) {
            return errno != 0 ? hidErrorFromErrno(errno) : HidError::kGeneralFailure;
        }
        // The count includes the report id byte, so it is compared with the whole span: 60 bytes
        // sent of 64 is a write fault.
        return static_cast<std::size_t>(sent) == report.size() ? HidError::kOk
                                                               : HidError::kWriteFault;
    }

    // On entry byte 0 must hold the id of the wanted report, since hidapi reads it from the buffer
    // before filling that same buffer.
    HidError getFeature(std::span<std::uint8_t> report) override {
        errno = 0;
        const int read = hid_get_feature_report(device_, report.data(), report.size());
        if (read < 0) {
            return errno != 0 ? hidErrorFromErrno(errno) : HidError::kGeneralFailure;
        }
        // With 64 bytes asked for and 20 read, bytes 20 to 63 are zeroed and the call still fails,
        // although the first 20 hold what arrived.
        if (static_cast<std::size_t>(read) < report.size()) {
            // A shorter report than asked for is not the reply we wait for.
            std::fill(report.begin() + read, report.end(), 0);
            return HidError::kGeneralFailure;
        }
        return HidError::kOk;
    }

private:
    hid_device* device_;
};

}  // namespace

HidapiBackend::HidapiBackend() {
    std::lock_guard lock(libraryMutex);
    // The old count is tested here and the new one in the destructor, so the first backend sees 0
    // on the way up and the last sees 0 on the way down.
    if (libraryUsers++ == 0) {
        hid_init();
    }
}

HidapiBackend::~HidapiBackend() {
    std::lock_guard lock(libraryMutex);
    if (--libraryUsers == 0) {
        hid_exit();
    }
}

std::vector<HidInterfaceInfo> HidapiBackend::enumerate() {
    std::vector<HidInterfaceInfo> interfaces;
    // Zero for vendor and product matches every device, so choosing the mouse is left to the
    // caller.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        interfaces.push_back(
            {info->path, info->vendor_id, info->product_id, info->usage_page, info->usage});
    }
    // The whole list is released at once, after the loop has finished following its next pointers.
    hid_free_enumeration(list);
    return interfaces;
}

HidOpenResult HidapiBackend::open(const std::string& path) {
    errno = 0;
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
        return {nullptr, errno != 0 ? hidErrorFromErrno(errno) : HidError::kGeneralFailure};
    }
    return {std::make_unique<HidapiDevice>(device)};
}

}  // namespace varneqz
