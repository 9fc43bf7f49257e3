// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_pointer_mapping.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace varneqz {

namespace {

// Converts desktop names and pointer values into the forms the desktop settings use.
// pointerSettingsDesktop walks the list of names and asks desktopNamed about each entry until one
// is known; sameName compares whole names, ignoring letter case. The two numeric conversions stand
// apart and clamp, so a value out of range gives the nearest end.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<PointerSettingsDesktop> desktopNamed(std::string_view name) {
    for (std::string_view gnome : {"GNOME", "Unity", "ubuntu", "Budgie", "Pantheon"}) {
        if (sameName(name, gnome)) {
            return PointerSettingsDesktop::kGnome;
        }
    }
    if (sameName(name, "KDE")) {
        return PointerSettingsDesktop::kKde;
    }
    return std::nullopt;
}

}  // namespace

PointerSettingsDesktop pointerSettingsDesktop(std::string_view currentDesktop, bool onX11) {
    while (!currentDesktop.empty()) {
        // For "Foo:KDE" the first entry is unknown, four characters are dropped and "KDE" matches.
        // In the last entry colon is npos, and substr takes the rest.
        const std::size_t colon = currentDesktop.find(':');
        if (const auto desktop = desktopNamed(currentDesktop.substr(0, colon))) {
            return *desktop;
        }
        // npos + 1 would wrap to 0, remove nothing and loop forever, so the last entry clears the
        // view instead.
        currentDesktop.remove_prefix(colon == std::string_view::npos ? currentDesktop.size()
                                                                     : colon + 1);
    }
    return onX11 ? PointerSettingsDesktop::kX11 : PointerSettingsDesktop::kNone;
}

double libinputSpeed(int mouseSpeed) {
    // 2 gives -0.8, 15 gives 0.5 and 20 gives 1.0; the divisor 10.0 keeps the fraction.
    return std::clamp((mouseSpeed - 10) / 10.0, -1.0, 1.0);
}

CorePointerAcceleration corePointerAcceleration(int accelerationLevel) {
    static constexpr std::array<CorePointerAcceleration, 4> kLevels{{
        {1, 1, 0},
        {2, 1, 10},
        {2, 1, 6},
        {4, 1, 4},
    }};
    // The level is the row index. Clamping comes before the cast, as -1 would otherwise become a
    // huge index.
    return kLevels[static_cast<std::size_t>(std::clamp(accelerationLevel, 0, 3))];
}

}  // namespace varneqz
