// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/x11_pointer_settings.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/host_pointer_mapping.h"
#include "platform/libinput_properties.h"
#include "platform/xcb_xinput_devices.h"

namespace varneqz {

namespace {

// Failed wins over applied, and applied over not supported.
HostSettingResult combined(HostSettingResult a, HostSettingResult b) {
    if (a == HostSettingResult::kFailed || b == HostSettingResult::kFailed) {
        return HostSettingResult::kFailed;
    }
    if (a == HostSettingResult::kApplied || b == HostSettingResult::kApplied) {
        return HostSettingResult::kApplied;
    }
    return HostSettingResult::kNotSupported;
}

}  // namespace

// xcb_connect gives a connection object even when it fails, so the pointer is kept either way and
// the failure has to be asked for with xcb_connection_has_error. On a failed connection devices_
// stays empty and apply() reports the failure.
X11PointerSettings::X11PointerSettings(const std::string& display)
    : connection_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)) {
    if (xcb_connection_has_error(connection_) == 0) {
        devices_ = openXInputDevices(connection_);
    }
}

X11PointerSettings::~X11PointerSettings() {
    // The devices send their requests over connection_ without owning it, so they go before the
    // connection is closed.
    devices_.reset();
    xcb_disconnect(connection_);
}

HostPointerReport X11PointerSettings::apply(const HostPointerValues& values) {
    HostPointerReport report;
    // A connection can also break after the constructor, so its state is asked again on each call,
    // before anything is sent.
    if (xcb_connection_has_error(connection_) != 0) {
        report.speed = HostSettingResult::kFailed;
        report.acceleration = HostSettingResult::kFailed;
        return report;
    }
    // Without XInput 2 the speed keeps the report's initial value, while the core control below is
    // still set.
    if (devices_) {
        report.speed = setLibinputSpeed(*devices_, libinputSpeed(values.mouseSpeed));
    }
    report.acceleration = setCoreAcceleration(values.accelerationLevel);
    if (devices_) {
        // The core result is merged in, so a profile that is not supported still leaves an applied
        // core control reported as applied.
        report.acceleration = combined(
            report.acceleration, setLibinputProfile(*devices_, values.accelerationLevel != 0));
    }
    return report;
}

HostSettingResult X11PointerSettings::setCoreAcceleration(int level) {
    const CorePointerAcceleration acceleration = corePointerAcceleration(level);
    // The checked request and xcb_request_check wait for the server's verdict; a null error means
    // it accepted. The two closing ones tell the server to take over both the ratio and the
    // threshold.
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_change_pointer_control_checked(
                         connection_, static_cast<std::int16_t>(acceleration.numerator),
                         static_cast<std::int16_t>(acceleration.denominator),
                         static_cast<std::int16_t>(acceleration.threshold), 1, 1));
    const bool refused = error != nullptr;
    std::free(error);
    return refused ? HostSettingResult::kFailed : HostSettingResult::kApplied;
}

}  // namespace varneqz
