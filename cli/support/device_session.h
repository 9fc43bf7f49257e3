#pragma once

#include <memory>

#include "base/clock.h"
#include "device/device_link.h"
#include "device/hid_backend.h"

namespace varneqz::cli {

// What the programs show when there is no mouse to talk to.
inline constexpr char kMouseNotFound[] = "VARNE QZ mouse not found";

// The mouse as the commands reach it: real and virtual HID devices, the real clock, one link.
class DeviceSession {
public:
    DeviceSession();

    HidBackend& backend() { return *backend_; }
    DeviceLink& link() { return link_; }
    Clock& clock() { return clock_; }

    // Runs discovery; prints "VARNE QZ mouse not found" and returns false when it fails.
    bool openMouse();

private:
    std::unique_ptr<HidBackend> backend_;
    SteadyClock clock_;
    DeviceLink link_;
};

}  // namespace varneqz::cli
