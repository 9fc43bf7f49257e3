// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace varneqz {

// Where the desktop keeps its pointer settings, by XDG_CURRENT_DESKTOP (a colon-separated
// list, first match wins) and, failing that, by whether the program runs on X11.
enum class PointerSettingsDesktop { kGnome, kKde, kX11, kNone };
PointerSettingsDesktop pointerSettingsDesktop(std::string_view currentDesktop, bool onX11);

// The pointer speed 2-20 as libinput's acceleration speed -1..1 (GNOME's `speed` is that
// value too): 10 is the desktop's default 0.
double libinputSpeed(int mouseSpeed);

// The X server's core pointer acceleration for an acceleration level (0 off, 1-3 stronger):
// movements faster than `threshold` pixels at once are multiplied by numerator/denominator.
struct CorePointerAcceleration {
    int numerator = 1;
    int denominator = 1;
    int threshold = 0;

    bool operator==(const CorePointerAcceleration&) const = default;
};
CorePointerAcceleration corePointerAcceleration(int accelerationLevel);

}  // namespace varneqz
