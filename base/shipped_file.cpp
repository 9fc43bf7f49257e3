// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/shipped_file.h"

#include <system_error>

namespace varneqz {

// Builds the candidate paths of a shipped file or folder and picks one of them. The list is put
// together without looking at the disk; the search then walks it from the front and stops at the
// first path that exists, so the order of the list decides which copy wins.
std::vector<std::filesystem::path> ShippedFilePlaces(const std::filesystem::path& programFolder,
                                                     const ShippedPlace& place,
                                                     const std::filesystem::path& name) {
    // With the program in "/usr/bin" and "share/varneqz" as installed, the second place becomes
    // "/usr/share/varneqz/" and the name: the "bin/.." is dropped as text.
    return {
        programFolder / name,
        (programFolder / ".." / place.installed / name).lexically_normal(),
        place.configured / name,
    };
}

std::filesystem::path FindShippedFile(const std::filesystem::path& programFolder,
                                      const ShippedPlace& place,
                                      const std::filesystem::path& name) {
    const std::vector<std::filesystem::path> places = ShippedFilePlaces(programFolder, place, name);
    for (const std::filesystem::path& candidate : places) {
        std::error_code error;
        // With an error_code, exists() returns false where it would otherwise throw, so a place
        // that cannot be examined is passed over.
        if (std::filesystem::exists(candidate, error)) {
            return candidate;
        }
    }
    return places.front();
}

}  // namespace varneqz
