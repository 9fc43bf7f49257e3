// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "device/hid_backend.h"

namespace varneqz {

// The virtual mouse of varneqz-emu: one socket per collection in the virtual-device folder,
// named after its ids ("3E5A-2C41-FF01-0002.sock"). Paths are the sockets' paths.
class VirtualHidBackend final : public HidBackend {
public:
    // The folder of this user's session (see runtime_folder.h).
    VirtualHidBackend();
    // Another folder, already checked by the caller.
    explicit VirtualHidBackend(std::filesystem::path folder);

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

private:
    std::optional<std::filesystem::path> folder();

    std::optional<std::filesystem::path> fixedFolder_;
};

}  // namespace varneqz
