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
int libraryUsers = 0;

class HidapiDevice final : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }

    std::uint32_t SetFeature(std::span<const std::uint8_t> report) override {
        errno = 0;
        const int sent = hid_send_feature_report(device_, report.data(), report.size());
        if (sent < 0) {
            return errno != 0 ? HidErrorFromErrno(errno) : kHidGeneralFailure;
        }
        return static_cast<std::size_t>(sent) == report.size() ? kHidOk : kHidWriteFault;
    }

    std::uint32_t GetFeature(std::span<std::uint8_t> report) override {
        errno = 0;
        const int read = hid_get_feature_report(device_, report.data(), report.size());
        if (read < 0) {
            return errno != 0 ? HidErrorFromErrno(errno) : kHidGeneralFailure;
        }
        if (static_cast<std::size_t>(read) < report.size()) {
            // A shorter report than asked for is not the reply we wait for.
            std::fill(report.begin() + read, report.end(), 0);
            return kHidGeneralFailure;
        }
        return kHidOk;
    }

private:
    hid_device* device_;
};

}  // namespace

HidapiBackend::HidapiBackend() {
    std::lock_guard lock(libraryMutex);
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

std::vector<HidInterfaceInfo> HidapiBackend::Enumerate() {
    std::vector<HidInterfaceInfo> interfaces;
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        interfaces.push_back(
            {info->path, info->vendor_id, info->product_id, info->usage_page, info->usage});
    }
    hid_free_enumeration(list);
    return interfaces;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path, std::uint32_t& error) {
    errno = 0;
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
        error = errno != 0 ? HidErrorFromErrno(errno) : kHidGeneralFailure;
        return nullptr;
    }
    error = kHidOk;
    return std::make_unique<HidapiDevice>(device);
}

}  // namespace varneqz
