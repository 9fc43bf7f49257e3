// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/hotplug_monitor.h"

namespace varneqz {

// A hot-plug monitor for window tests: starts as told and counts its starts; a test emits
// deviceArrived and deviceRemoved itself.
class FakeHotplugMonitor final : public HotplugMonitor {
public:
    bool start() override {
        ++starts;
        return startSucceeds;
    }

    bool startSucceeds = true;
    int starts = 0;
};

}  // namespace varneqz
