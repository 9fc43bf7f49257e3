// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/xinput_devices.h"
#include "session/host_pointer_values.h"

struct xcb_connection_t;

namespace varneqz {

// A plain X11 session: the speed goes to libinput's "Accel Speed" of every pointer, the
// acceleration to the server's core pointer control and to libinput's profile (libinput
// pointers ignore the core control). X11 has no double-click time or wheel lines of its own.
class X11PointerSettings final : public HostPointerSettings {
public:
    // Talks to `display` (":1"), or to $DISPLAY when it is empty, over a connection of its own.
    explicit X11PointerSettings(const std::string& display = {});
    ~X11PointerSettings() override;

    HostPointerReport apply(const HostPointerValues& values) override;

private:
    HostSettingResult setCoreAcceleration(int level);

    xcb_connection_t* connection_ = nullptr;
    // Nothing when the server lacks XInput 2.
    std::unique_ptr<XInputDevices> devices_;
};

}  // namespace varneqz
