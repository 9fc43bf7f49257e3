// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "emulator/mouse_state.h"

namespace varneqz {

// The virtual mouse's state folder: profile-<slot>.bin (the last complete image received
// for slot 0-4), firmware.bin (the firmware its bootloader last stored) and state.json, each
// rewritten atomically when it changes.
class StateFiles {
public:
    explicit StateFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Takes the stored profile images and firmware into `state`: the mouse keeps them between
    // runs, and a stored firmware brings its version. Files of another size (a profile image
    // is 2048 bytes, the firmware 1 to 120 blocks of 1024) are left out.
    void load(MouseState& state) const;
    // Writes what differs from what was last written; false when a file could not be written.
    bool write(const MouseState& state);

    // state.json's content for a state.
    static std::string StateJson(const MouseState& state);

private:
    std::filesystem::path folder_;
    std::optional<std::string> writtenJson_;
    std::array<std::optional<ProfileImage>, kMouseProfileCount> writtenProfiles_;
    std::vector<std::uint8_t> writtenFirmware_;
};

}  // namespace varneqz
