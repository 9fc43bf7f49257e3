// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "session/host_pointer_values.h"

namespace varneqz {

// KDE Plasma keeps the double-click time and the wheel lines in kdeglobals, group [KDE]; its
// pointer speed and acceleration are kept per device and are not reached from here, and it
// has no "a page per wheel step". The file is rewritten atomically with every other line kept.
class KdePointerSettings final : public HostPointerSettings {
public:
    // `kdeglobals`: the file, normally $XDG_CONFIG_HOME/kdeglobals.
    explicit KdePointerSettings(std::filesystem::path kdeglobals);

    HostPointerReport apply(const HostPointerValues& values) override;

private:
    // Sets the double-click time and, when given, the wheel lines; false when the file could
    // not be read or written.
    bool write(int doubleClickMs, std::optional<std::uint32_t> wheelLines) const;

    std::filesystem::path file_;
};

}  // namespace varneqz
