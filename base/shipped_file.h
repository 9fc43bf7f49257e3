// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <vector>

namespace varneqz {

// Where a file or folder the programs ship with (skins, the help page) is looked for, in
// order: beside the program (a build tree), at `installed` below the program folder's parent
// (a tree installed under any prefix, e.g. /usr/bin/../share/doc/varneqz), and in
// `configured`, the absolute folder the build was set to install it into.
struct ShippedPlace {
    // "share/varneqz", "share/doc/varneqz": relative to the install prefix.
    std::filesystem::path installed;
    std::filesystem::path configured;
};

std::vector<std::filesystem::path> ShippedFilePlaces(const std::filesystem::path& programFolder,
                                                     const ShippedPlace& place,
                                                     const std::filesystem::path& name);
// The first of ShippedFilePlaces that exists; the first place when none does, so that what
// fails to open names the most likely place.
std::filesystem::path FindShippedFile(const std::filesystem::path& programFolder,
                                      const ShippedPlace& place, const std::filesystem::path& name);

}  // namespace varneqz
