// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varneqz {

// The folder where varneqz-emu puts the virtual mouse's sockets:
// $XDG_RUNTIME_DIR/varneqz/virtual, or /tmp/varneqz-<uid>/virtual when XDG_RUNTIME_DIR is
// unset. It is only used when the folders of ours on the way are real folders owned by the
// user and closed to everyone else, so no other user can put sockets there.
std::filesystem::path VirtualDeviceFolderPath();

// Creates the folders that are missing (mode 0700) and checks them; the folder, or nothing
// with `error` saying why it cannot be used.
std::optional<std::filesystem::path> CreateVirtualDeviceFolder(std::string& error);

// Checks an existing folder and ours above it; nothing when it is absent or unsafe.
std::optional<std::filesystem::path> ExistingVirtualDeviceFolder(std::string& error);

}  // namespace varneqz
