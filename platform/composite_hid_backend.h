// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "device/hid_backend.h"

namespace varneqz {

// Several backends listed as one, in the order given; an interface is opened by the backend
// that listed it.
class CompositeHidBackend final : public HidBackend {
public:
    explicit CompositeHidBackend(std::vector<std::unique_ptr<HidBackend>> backends);

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

private:
    std::vector<std::unique_ptr<HidBackend>> backends_;
    std::map<std::string, HidBackend*> owners_;
};

// What the programs use: the real HID devices first, then the virtual mouse.
std::unique_ptr<HidBackend> CreateSystemHidBackend();

}  // namespace varneqz
