// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace varneqz {

// Skinned menus and panels are placed at global positions and close on a click anywhere,
// which Wayland does not allow a program's own windows. Under a desktop that offers X11
// (XWayland) the programs therefore ask Qt for xcb, unless the user chose a platform. Call it
// before the QApplication is made.
inline void preferX11ForSkinnedWindows() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
}

// Whether the program runs on X11 (xcb), where a window may grab the pointer and the keyboard.
inline bool runsOnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace varneqz
