// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/composite_hid_backend.h"

#include "platform/hidapi_backend.h"
#include "platform/virtual_hid_backend.h"

namespace varneqz {

// Presents several backends as one by remembering which of them listed each path. enumerate
// rebuilds the map from path to backend, and open looks the owner up there, listing once itself
// when the path is unknown. The map holds plain pointers to objects that backends_ owns.
CompositeHidBackend::CompositeHidBackend(std::vector<std::unique_ptr<HidBackend>> backends)
    : backends_(std::move(backends)) {}

std::vector<HidInterfaceInfo> CompositeHidBackend::enumerate() {
    std::vector<HidInterfaceInfo> all;
    owners_.clear();
    for (const auto& backend : backends_) {
        for (HidInterfaceInfo& info : backend->enumerate()) {
            // This must come before the move below, which may empty the path. emplace keeps an
            // existing entry, so a path listed twice belongs to the earlier backend.
            owners_.emplace(info.path, backend.get());
            all.push_back(std::move(info));
        }
    }
    return all;
}

HidOpenResult CompositeHidBackend::open(const std::string& path) {
    if (!owners_.contains(path)) {
        enumerate();
    }
    const auto owner = owners_.find(path);
    if (owner == owners_.end()) {
        return {nullptr, HidError::kDeviceNotConnected};
    }
    return owner->second->open(path);
}

std::unique_ptr<HidBackend> CreateSystemHidBackend() {
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::make_unique<HidapiBackend>());
    backends.push_back(std::make_unique<VirtualHidBackend>());
    return std::make_unique<CompositeHidBackend>(std::move(backends));
}

}  // namespace varneqz
