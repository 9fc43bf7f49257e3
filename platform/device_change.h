// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varneqz {

// Whether a device that came or went is the mouse in normal operation: its path holds the
// vendor id as "3E5A" or "3e5a" and the product id "2C41" in any letter case, each found after
// the path's first character. A hidraw syspath holds both ("0003:3E5A:2C41.0007"), and so does
// each socket name of the virtual mouse ("3E5A-2C41-FF01-0002.sock"); the bootloader (2C40)
// and other vendors' devices do not concern the mouse.
bool concernsMouse(std::string_view path);

// The names that came and went between two looks at a folder, each sorted.
struct FolderChanges {
    std::vector<std::string> arrived;
    std::vector<std::string> removed;
};
FolderChanges folderChanges(const std::set<std::string>& before,
                            const std::set<std::string>& after);

}  // namespace varneqz
