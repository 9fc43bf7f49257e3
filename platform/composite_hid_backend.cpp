#include "platform/composite_hid_backend.h"

#include "platform/hidapi_backend.h"
#include "platform/virtual_hid_backend.h"

namespace varneqz {

CompositeHidBackend::CompositeHidBackend(std::vector<std::unique_ptr<HidBackend>> backends)
    : backends_(std::move(backends)) {}

std::vector<HidInterfaceInfo> CompositeHidBackend::Enumerate() {
    std::vector<HidInterfaceInfo> all;
    owners_.clear();
    for (const auto& backend : backends_) {
        for (HidInterfaceInfo& info : backend->Enumerate()) {
            owners_.emplace(info.path, backend.get());
            all.push_back(std::move(info));
        }
    }
    return all;
}

std::unique_ptr<HidDevice> CompositeHidBackend::Open(const std::string& path,
                                                     std::uint32_t& error) {
    if (!owners_.contains(path)) {
        Enumerate();
    }
    const auto owner = owners_.find(path);
    if (owner == owners_.end()) {
        error = kHidDeviceNotConnected;
        return nullptr;
    }
    return owner->second->Open(path, error);
}

std::unique_ptr<HidBackend> CreateSystemHidBackend() {
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<HidapiBackend>());
    backends.push_back(std::make_unique<VirtualHidBackend>());
    return std::make_unique<CompositeHidBackend>(std::move(backends));
}

}  // namespace varneqz
