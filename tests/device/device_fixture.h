// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "device/device_link.h"
#include "emulator/normal_firmware.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"

namespace varneqz {

// The virtual mouse in-process, on virtual time, with a link to it.
struct DeviceFixture {
    explicit DeviceFixture(MouseState state = {}) : mouse(std::move(state), &clock) {
        mouse.setRecording(true);
    }

    NormalFirmware& firmware() { return *mouse.normalFirmware(); }
    bool open() { return link.open_device(); }

    // The reports the host sent, oldest first.
    std::vector<LoggedReport> sent() const {
        std::vector<LoggedReport> reports;
        for (const LoggedReport& report : mouse.log()) {
            if (report.set) {
                reports.push_back(report);
            }
        }
        return reports;
    }
    std::size_t reads() const { return mouse.log().size() - sent().size(); }

    VirtualClock clock;
    VirtualMouse mouse;
    VirtualMouseBackend backend{mouse};
    DeviceLink link{backend, clock};
};

// A 64-byte command report: the given leading bytes, the rest 0.
inline std::vector<std::uint8_t> commandBytes(std::vector<std::uint8_t> leading) {
    leading.resize(64, 0);
    return leading;
}

}  // namespace varneqz
