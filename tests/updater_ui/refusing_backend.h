#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "device/hid_backend.h"

namespace varneqz::test {

// Another backend's devices, except that the sends a test names are refused: a step of a
// protocol that fails on the wire.
class RefusingBackend final : public HidBackend {
public:
    using Match = std::function<bool(std::span<const std::uint8_t> report)>;

    explicit RefusingBackend(HidBackend& backend) : backend_(backend) {}

    // The next `times` sends that `match` accepts fail with kHidGeneralFailure.
    void refuse(Match match, int times);

    std::vector<HidInterfaceInfo> Enumerate() override { return backend_.Enumerate(); }
    std::unique_ptr<HidDevice> Open(const std::string& path, std::uint32_t& error) override;

private:
    class Device;

    HidBackend& backend_;
    Match match_;
    int times_ = 0;
};

// A report with this id whose byte 1 (the command) is `command`.
RefusingBackend::Match Command(std::uint8_t reportId, std::uint8_t command);

}  // namespace varneqz::test
