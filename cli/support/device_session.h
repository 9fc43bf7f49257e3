// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "base/clock.h"
#include "device/device_link.h"
#include "device/hid_backend.h"

namespace varneqz::cli {

// Names the command that finishes an update the mouse's bootloader still waits for.
inline constexpr char kFinishUpdate[] = "'varneqz-cli flash IMAGE' finishes the update";

// The mouse as the commands reach it: real and virtual HID devices, the real clock, one link.
class DeviceSession {
public:
    DeviceSession();

    HidBackend& backend() { return *backend_; }
    DeviceLink& link() { return link_; }
    Clock& clock() { return clock_; }

    // Runs discovery; prints failMouseMissing's message and returns false when it fails.
    bool openMouse();
    // True when the vendor collection of the mouse's bootloader is present.
    bool bootloaderPresent();
    // Says why the mouse in normal operation cannot be used (only its bootloader answers; or
    // it is absent, or its node refused this user, with the fix) and returns 1.
    int failMouseMissing();
    // The mouse's availability after a discovery that did not open it, with the fix when its
    // node refused this user.
    QString missingMouseText() const;

    // " (report refused with error 5)" when the last report sent to or read from the mouse
    // was refused, else empty: what to add to a failure's message.
    QString refusalText() const;
    // Prints the message with the refusal and returns 1.
    int fail(const QString& message) const;

private:
    // The result of the last report sent or read, kept by the devices the backend opens.
    std::shared_ptr<HidError> lastResult_;
    std::unique_ptr<HidBackend> backend_;
    SteadyClock clock_;
    DeviceLink link_;
};

}  // namespace varneqz::cli
