// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_pointer_settings.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

#include "platform/gnome_pointer_settings.h"
#include "platform/host_pointer_mapping.h"
#include "platform/kde_pointer_settings.h"
#include "platform/program_pointer_settings.h"
#include "platform/x11_pointer_settings.h"
#include "profile/folders.h"

namespace varneqz {

namespace {

// A desktop whose pointer settings are not reached: nothing is supported.
class NoDesktopPointerSettings final : public HostPointerSettings {
public:
    HostPointerReport apply(const HostPointerValues&) override { return {}; }
};

std::unique_ptr<HostPointerSettings> desktopSettings() {
    // Null when the variable is unset, and a std::string_view must not be built from null, hence
    // the substitute in the call below.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // Qt knows its platform name only once the application object exists; asked earlier, this
    // would be false even on X11.
    const bool onX11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    // A known desktop name wins over the window system: KDE running on X11 gets the KDE settings,
    // and onX11 counts only when no name matched.
    switch (pointerSettingsDesktop(desktop != nullptr ? desktop : "", onX11)) {
        case PointerSettingsDesktop::kGnome:
            return std::make_unique<GnomePointerSettings>();
        case PointerSettingsDesktop::kKde:
            return std::make_unique<KdePointerSettings>(ApplicationDataFolder() / "kdeglobals");
        case PointerSettingsDesktop::kX11:
            return std::make_unique<X11PointerSettings>();
        case PointerSettingsDesktop::kNone:
            break;
    }
    return std::make_unique<NoDesktopPointerSettings>();
}

}  // namespace

std::unique_ptr<HostPointerSettings> createHostPointerSettings() {
    // The desktop is chosen once, here; a later change of the environment does not affect the
    // object returned.
    return std::make_unique<ProgramPointerSettings>(desktopSettings(), std::cerr);
}

}  // namespace varneqz
