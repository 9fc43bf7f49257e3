// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/updater_ui/refusing_backend.h"

namespace varneqz::test {

// Wraps the devices another backend opens, so that chosen feature reports fail before they reach
// the real device. open() puts each device into a Device, whose setFeature() consults the match
// and count that refuse() stored in the backend. As that state is shared, refusals may be set
// after opening and count across devices, and the backend must outlive them.
class RefusingBackend::Device final : public HidDevice {
public:
    Device(RefusingBackend& owner, std::unique_ptr<HidDevice> device)
        : owner_(owner), device_(std::move(device)) {}

    HidError setFeature(std::span<const std::uint8_t> report) override {
        // The count comes first, so an unset match_ is never called.
        if (owner_.times_ > 0 && owner_.match_(report)) {
            --owner_.times_;
            return HidError::kGeneralFailure;
        }
        return device_->setFeature(report);
    }
    HidError getFeature(std::span<std::uint8_t> report) override {
        return device_->getFeature(report);
    }

private:
    RefusingBackend& owner_;
    std::unique_ptr<HidDevice> device_;
};

void RefusingBackend::refuse(Match match, int times) {
    match_ = std::move(match);
    times_ = times;
}

HidOpenResult RefusingBackend::open(const std::string& path) {
    HidOpenResult opened = backend_.open(path);
    if (opened.device != nullptr) {
        opened.device = std::make_unique<Device>(*this, std::move(opened.device));
    }
    return opened;
}

RefusingBackend::Match Command(std::uint8_t reportId, std::uint8_t command) {
    return [reportId, command](std::span<const std::uint8_t> report) {
        return report.size() > 1 && report[0] == reportId && report[1] == command;
    };
}

}  // namespace varneqz::test
