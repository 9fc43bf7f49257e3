// SPDX-License-Identifier: GPL-2.0-or-later
#include <vector>

#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

// Builds the list of window layouts once, on the first call, and hands out a span over it that
// stays valid because the list is static.
std::vector<const WindowLayout*> CollectWindows() {
    std::vector<const WindowLayout*> all = {
        &MainWindowLayout(),    &MouseSettingsLayout(), &SensorLayout(), &ColourSettingsLayout(),
        &MacroSettingsLayout(), &SupportLayout(),       &RenameLayout(),
    };
    for (int mode = 0; mode < kPopupModeCount; ++mode) {
        all.push_back(&PopupLayout(static_cast<PopupMode>(mode)));
    }
    // Screens count from 1, so the last number is included, unlike the pop-up modes, which start
    // at 0.
    for (int screen = 1; screen <= kUpdaterScreenCount; ++screen) {
        all.push_back(UpdaterScreenLayout(screen));
    }
    return all;
}

}  // namespace

std::span<const WindowLayout* const> AllWindowLayouts() {
    static const std::vector<const WindowLayout*> kAll = CollectWindows();
    return kAll;
}

}  // namespace varneqz
