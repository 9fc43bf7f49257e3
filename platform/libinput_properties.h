// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/xinput_devices.h"
#include "session/host_pointer_values.h"

namespace varneqz {

// Sets "libinput Accel Speed" (-1..1) on every pointer that has it. Not supported when no
// pointer has it (a server without libinput devices), failed when any pointer refused it.
HostSettingResult setLibinputSpeed(XInputDevices& devices, double speed);

// Chooses libinput's adaptive (accelerated) or flat profile in "libinput Accel Profile
// Enabled" on every pointer that has it and offers that profile; results as above.
HostSettingResult setLibinputProfile(XInputDevices& devices, bool adaptive);

}  // namespace varneqz
