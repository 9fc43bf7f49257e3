// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "device/hid_backend.h"

namespace varneqz {

// The system's HID devices through hidapi's hidraw backend: one interface per top-level
// collection, feature reports with the report id in byte 0.
class HidapiBackend final : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend&) = delete;
    HidapiBackend& operator=(const HidapiBackend&) = delete;

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;
};

}  // namespace varneqz
