// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/virtual_mouse_backend.h"

#include <algorithm>

namespace varneqz {

namespace {

// Lets code written against HidBackend talk to a VirtualMouse directly. open() finds the interface
// by its path and hands out a device that remembers the collection index and the mouse's
// generation at that moment, and sends both with each request. Once the mouse restarts or is
// unplugged, the device therefore gets kDeviceNotConnected and a new open() is needed. Devices
// share ownership of the open path list with the backend, but hold the mouse by reference, so the
// mouse must outlive them.
class VirtualMouseDevice final : public HidDevice {
public:
    VirtualMouseDevice(VirtualMouse& mouse, std::size_t collection, std::string path,
                       std::shared_ptr<std::vector<std::string>> openPaths)
        : mouse_(mouse),
          generation_(mouse.generation()),
          collection_(collection),
          path_(std::move(path)),
          openPaths_(std::move(openPaths)) {
        openPaths_->push_back(path_);
    }
    ~VirtualMouseDevice() override {
        // Removes a single entry, so another handle open on the same path stays listed.
        openPaths_->erase(std::find(openPaths_->begin(), openPaths_->end(), path_));
    }

    HidError setFeature(std::span<const std::uint8_t> report) override {
        return mouse_.setFeature(generation_, collection_, report);
    }
    HidError getFeature(std::span<std::uint8_t> report) override {
        return mouse_.getFeature(generation_, collection_, report);
    }

private:
    VirtualMouse& mouse_;
    std::uint64_t generation_;
    std::size_t collection_;
    std::string path_;
    std::shared_ptr<std::vector<std::string>> openPaths_;
};

}  // namespace

VirtualMouseBackend::VirtualMouseBackend(VirtualMouse& mouse)
    : mouse_(mouse), openPaths_(std::make_shared<std::vector<std::string>>()) {}

std::vector<HidInterfaceInfo> VirtualMouseBackend::enumerate() {
    return mouse_.interfaces();
}

HidOpenResult VirtualMouseBackend::open(const std::string& path) {
    const std::vector<HidInterfaceInfo> interfaces = mouse_.interfaces();
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        if (interfaces[i].path == path) {
            ++opens_;
            // interfaces() follows the order of the personality's collections, so the position in
            // the list is also the collection index.
            return {std::make_unique<VirtualMouseDevice>(mouse_, i, path, openPaths_)};
        }
    }
    return {nullptr, HidError::kDeviceNotConnected};
}

}  // namespace varneqz
