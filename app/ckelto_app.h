// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// The configuration program: one copy per user, its skin and fonts, the mouse's HID devices
// and the main window, until the user ends it.
class CKELTOApp {
public:
    // The process's exit code.
    int run();
};

}  // namespace varneqz
