// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "session/host_pointer_values.h"

namespace varneqz {

// Remembers every set of host pointer values it was given.
class RecordingHostSettings final : public HostPointerSettings {
public:
    HostPointerReport apply(const HostPointerValues& values) override {
        applied.push_back(values);
        return {HostSettingResult::kApplied, HostSettingResult::kApplied,
                HostSettingResult::kApplied, HostSettingResult::kApplied};
    }

    std::vector<HostPointerValues> applied;
};

}  // namespace varneqz
