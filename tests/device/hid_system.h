// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_backend.h"
#include "emulator/virtual_mouse_backend.h"

namespace varneqz {

// A system's HID interfaces for discovery tests: other devices listed before and after the
// virtual mouse's collections, and paths whose open fails with the error given for them. It
// counts the handles open on the other devices.
class HidSystem final : public HidBackend {
public:
    HidSystem(VirtualMouseBackend& mouse, std::vector<HidInterfaceInfo> before,
              std::vector<HidInterfaceInfo> after, std::map<std::string, HidError> unopenable = {})
        : mouse_(mouse),
          before_(std::move(before)),
          after_(std::move(after)),
          unopenable_(std::move(unopenable)),
          openOthers_(std::make_shared<int>(0)) {}

    std::vector<HidInterfaceInfo> enumerate() override {
        std::vector<HidInterfaceInfo> all = before_;
        for (HidInterfaceInfo& info : mouse_.enumerate()) {
            all.push_back(std::move(info));
        }
        all.insert(all.end(), after_.begin(), after_.end());
        return all;
    }

    HidOpenResult open(const std::string& path) override {
        if (const auto refusal = unopenable_.find(path); refusal != unopenable_.end()) {
            return {nullptr, refusal->second};
        }
        for (const auto* list : {&before_, &after_}) {
            for (const HidInterfaceInfo& info : *list) {
                if (info.path == path) {
                    ++opened_;
                    return {std::make_unique<OtherDevice>(openOthers_)};
                }
            }
        }
        return mouse_.open(path);
    }

    // Handles open now on devices that are not the virtual mouse.
    int openOthers() const { return *openOthers_; }
    // Opens of other devices so far.
    int othersOpened() const { return opened_; }

private:
    class OtherDevice final : public HidDevice {
    public:
        explicit OtherDevice(std::shared_ptr<int> open) : open_(std::move(open)) { ++*open_; }
        ~OtherDevice() override { --*open_; }
        HidError setFeature(std::span<const std::uint8_t>) override {
            return HidError::kInvalidParameter;
        }
        HidError getFeature(std::span<std::uint8_t>) override {
            return HidError::kInvalidParameter;
        }

    private:
        std::shared_ptr<int> open_;
    };

    VirtualMouseBackend& mouse_;
    std::vector<HidInterfaceInfo> before_;
    std::vector<HidInterfaceInfo> after_;
    std::map<std::string, HidError> unopenable_;
    std::shared_ptr<int> openOthers_;
    int opened_ = 0;
};

}  // namespace varneqz
