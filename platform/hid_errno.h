// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "device/hid_backend.h"

namespace varneqz {

// The transport's error code for an errno of the hidraw driver.
HidError hidErrorFromErrno(int error);

}  // namespace varneqz
