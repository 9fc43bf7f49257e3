// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/host_pointer_values.h"

namespace varneqz {

// What standard error hears about host pointer settings that did not take: each setting that
// was asked for and was not applied, once per run for each way it did not take. The user is
// not told; a desktop without a setting is normal.
class HostSettingNotes {
public:
    // The lines not told before for this report of `values`.
    std::vector<std::string> take(const HostPointerValues& values, const HostPointerReport& report);

private:
    std::set<std::pair<std::string, HostSettingResult>> told_;
};

}  // namespace varneqz
