// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "session/host_pointer_values.h"

namespace varneqz {

// The schema where GNOME and the desktops built on it keep the mouse's settings.
inline constexpr char kGnomeMouseSchema[] = "org.gnome.desktop.peripherals.mouse";

// GNOME's mouse settings through GSettings: `double-click`, `speed` and `accel-profile`
// (flat when acceleration is off, adaptive when on: GNOME has no strength for it). GNOME has
// no wheel-lines setting. A schema or key that is not installed is "not supported"; GSettings
// would end the process if asked for it blindly.
class GnomePointerSettings final : public HostPointerSettings {
public:
    explicit GnomePointerSettings(const std::string& schemaId = kGnomeMouseSchema);
    ~GnomePointerSettings() override;

    HostPointerReport apply(const HostPointerValues& values) override;

private:
    struct Schema;
    std::unique_ptr<Schema> schema_;
};

}  // namespace varneqz
