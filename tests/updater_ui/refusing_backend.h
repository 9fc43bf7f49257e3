// SPDX-License-Identifier: GPL-2.0-or-later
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

    // The next `times` sends that `match` accepts fail with HidError::kGeneralFailure.
    void refuse(Match match, int times);

    std::vector<HidInterfaceInfo> enumerate() override { return backend_.enumerate(); }
    HidOpenResult open(const std::string& path) override;

private:
    class Device;

    HidBackend& backend_;
    Match match_;
    int times_ = 0;
};

// A report with this id whose byte 1 (the command) is `command`.
RefusingBackend::Match Command(std::uint8_t reportId, std::uint8_t command);

}  // namespace varneqz::test
