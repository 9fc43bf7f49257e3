// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "session/host_pointer_values.h"

namespace varneqz {

// The configuration program's host pointer settings: the backend of the desktop it runs on
// (GNOME and the desktops built on it, KDE Plasma, or plain X11; none elsewhere), with the
// program's own settings following and notes on standard error. Needs the QGuiApplication.
std::unique_ptr<HostPointerSettings> createHostPointerSettings();

}  // namespace varneqz
