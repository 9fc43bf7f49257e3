// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "platform/xinput_devices.h"

struct xcb_connection_t;

namespace varneqz {

// The input devices of the X server behind `connection` (which must outlive the result);
// nothing when the server does not speak XInput 2.
std::unique_ptr<XInputDevices> openXInputDevices(xcb_connection_t* connection);

}  // namespace varneqz
