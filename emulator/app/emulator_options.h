#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "emulator/mouse_state.h"

namespace varneqz {

struct EmulatorOptions {
    MouseState state;
    // Where profile-<slot>.bin and state.json are kept; none: nothing is written.
    std::optional<std::filesystem::path> stateFolder;
    // Faults: every command answered busy this many times first; every send refused with
    // this error code.
    std::size_t busyReplies = 0;
    std::optional<std::uint32_t> refusedSendError;
    bool help = false;
};

// Reads varneqz-emu's command line (without the program name); nothing with `error` set
// when an option is unknown, lacks its value or has a value out of range.
std::optional<EmulatorOptions> ParseEmulatorOptions(const std::vector<std::string>& arguments,
                                                    std::string& error);

inline constexpr const char* kEmulatorUsage =
    "usage: varneqz-emu [--firmware-version N] [--active-profile N] [--surface-quality Q]\n"
    "                   [--state-dir DIR] [--busy-replies N] [--refuse-sends CODE]\n"
    "\n"
    "Runs a virtual VARNE QZ mouse that varneqz, varneqz-cli and varne40-updater find like a\n"
    "plugged-in one, until interrupted (Ctrl+C) or terminated.\n"
    "\n"
    "  --firmware-version N  firmware version times 100, 0-65535 (default 122, shown as 1.22)\n"
    "  --active-profile N    the profile active at start, 1-5 (default 1)\n"
    "  --surface-quality Q   the raw value a surface analysis measures, 0-255 (default 0)\n"
    "  --state-dir DIR       keep profile-<slot>.bin and state.json in DIR\n"
    "  --busy-replies N      answer every command busy N times (0-10) before the reply\n"
    "  --refuse-sends CODE   refuse every report sent with this error code (e.g. 5, 1627)\n";

}  // namespace varneqz
