// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/hid_backend.h"
#include "emulator/virtual_mouse.h"

namespace varneqz {

// The virtual mouse as a HidBackend inside the process, for tests: it lists the mouse's
// interfaces (paths are interface names) and counts the handles open on them.
class VirtualMouseBackend final : public HidBackend {
public:
    explicit VirtualMouseBackend(VirtualMouse& mouse);

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

    // Paths of the handles open now, in the order they were opened.
    const std::vector<std::string>& openPaths() const { return *openPaths_; }
    // Every open that succeeded so far.
    std::size_t opensSoFar() const { return opens_; }

private:
    VirtualMouse& mouse_;
    std::shared_ptr<std::vector<std::string>> openPaths_;
    std::size_t opens_ = 0;
};

}  // namespace varneqz
