// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// How the configuration program starts: with its window, or in the tray alone (--hidden), as
// at login. Without a tray the hidden start shows the window minimised, so that the program
// can still be reached. A hidden start while a copy runs ends at once, leaving that copy's
// window as it is.
enum class WindowAtStart { kShown, kHidden };

// The configuration program: one copy per user, its skin and fonts, the mouse's HID devices
// and the main window, until the user ends it.
class CKELTOApp {
public:
    // The process's exit code.
    int run(WindowAtStart windowAtStart);
};

}  // namespace varneqz
