#include "tests/updater_ui/refusing_backend.h"

namespace varneqz::test {

class RefusingBackend::Device final : public HidDevice {
public:
    Device(RefusingBackend& owner, std::unique_ptr<HidDevice> device)
        : owner_(owner), device_(std::move(device)) {}

    std::uint32_t SetFeature(std::span<const std::uint8_t> report) override {
        if (owner_.times_ > 0 && owner_.match_(report)) {
            --owner_.times_;
            return kHidGeneralFailure;
        }
        return device_->SetFeature(report);
    }
    std::uint32_t GetFeature(std::span<std::uint8_t> report) override {
        return device_->GetFeature(report);
    }

private:
    RefusingBackend& owner_;
    std::unique_ptr<HidDevice> device_;
};

void RefusingBackend::refuse(Match match, int times) {
    match_ = std::move(match);
    times_ = times;
}

std::unique_ptr<HidDevice> RefusingBackend::Open(const std::string& path, std::uint32_t& error) {
    std::unique_ptr<HidDevice> device = backend_.Open(path, error);
    if (device == nullptr) {
        return nullptr;
    }
    return std::make_unique<Device>(*this, std::move(device));
}

RefusingBackend::Match Command(std::uint8_t reportId, std::uint8_t command) {
    return [reportId, command](std::span<const std::uint8_t> report) {
        return report.size() > 1 && report[0] == reportId && report[1] == command;
    };
}

}  // namespace varneqz::test
