// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "emulator/mouse_state.h"
#include "emulator/virtual_mouse.h"

namespace varneqz {

struct EmulatorOptions {
    MouseState state;
    // Where profile-<slot>.bin, firmware.bin and state.json are kept; none: nothing is
    // written.
    std::optional<std::filesystem::path> stateFolder;
    // The mouse starts in its bootloader, as one whose last update did not finish.
    bool bootloader = false;
    std::uint32_t restartDelayMs = VirtualMouse::kDefaultRestartDelayMs;
    // Faults: every command answered busy this many times first; every send refused with
    // this error code; the bootloader's faults.
    std::size_t busyReplies = 0;
    std::optional<HidError> refusedSendError;
    BootloaderFaults bootloaderFaults;
    bool help = false;
    bool version = false;
};

// Reads varneqz-emu's command line (without the program name) as every program reads one
// (base/program_info.h); nothing with `error` set when an option is unknown, lacks its value
// or has a value out of range, or a word is no option.
std::optional<EmulatorOptions> ParseEmulatorOptions(const std::vector<std::string>& arguments,
                                                    std::string& error);

inline constexpr const char* kEmulatorUsage =
    "usage: varneqz-emu [--help] [--version] [--firmware-version N]\n"
    "                   [--active-profile N] [--surface-quality Q] [--protocol v2|legacy]\n"
    "                   [--bootloader] [--restart-delay MS] [--state-dir DIR]\n"
    "                   [--busy-replies N] [--refuse-sends CODE] [--bootloader-busy N]\n"
    "                   [--corrupt-block K] [--vanish-at-block K]\n"
    "\n"
    "Runs a virtual VARNE QZ mouse that varneqz, varneqz-cli and varne40-updater find like a\n"
    "plugged-in one, until interrupted (Ctrl+C) or terminated. SIGUSR1 presses the mouse's\n"
    "own profile button: the next profile becomes active (after profile 5, profile 1).\n"
    "An option's value follows it as the next word or after '=' (--active-profile=2).\n"
    "\n"
    "  -h, --help            print this text\n"
    "  -V, --version         print the version\n"
    "  --firmware-version N  firmware version times 100, 0-65535 (default 122, shown as 1.22)\n"
    "  --active-profile N    the profile active at start, 1-5 (default 1)\n"
    "  --surface-quality Q   the raw value a surface analysis measures, 0-255 (default 0)\n"
    "  --protocol GEN        the protocol generation the firmware reports: v2 (default) or\n"
    "                        legacy (the older version and bootloader requests)\n"
    "  --bootloader          start in the bootloader (3E5A:2C40), ready for a transfer\n"
    "  --restart-delay MS    how long the mouse is away when it restarts into or out of its\n"
    "                        bootloader, 0-60000 (default 300)\n"
    "  --state-dir DIR       keep profile-<slot>.bin, firmware.bin (the flashed firmware) and\n"
    "                        state.json in DIR; a firmware.bin there sets the version\n"
    "  --busy-replies N      answer every command busy N times (0-10) before the reply\n"
    "  --refuse-sends CODE   refuse every report sent with this error code (e.g. 5, 1627)\n"
    "  --bootloader-busy N   the bootloader answers every request HC_NOT_READY N times (0-10)\n"
    "  --corrupt-block K     the bootloader stores block K (0 is the first) wrongly every\n"
    "                        time, so the transfer's image sum fails at complete\n"
    "  --vanish-at-block K   the mouse drops off the bus when block K arrives and stays away\n"
    "                        (start it again with --bootloader to finish the update)\n";

}  // namespace varneqz
