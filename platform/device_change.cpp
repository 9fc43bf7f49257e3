// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/device_change.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace varneqz {

namespace {

// Judges device changes by name alone, without opening anything. concernsMouse requires both ids
// in one path, using two helpers that start looking at the second character, and folderChanges
// compares two listings of a folder. No state is kept, so the caller holds the earlier listing.
bool containsFromSecond(std::string_view path, std::string_view text) {
    return path.size() > 1 && path.substr(1).find(text) != std::string_view::npos;
}

// Only the path's letters are folded, so `lowerText` must already be lower case: "2C41" passed
// here would never match.
bool containsFromSecondAnyCase(std::string_view path, std::string_view lowerText) {
    if (path.size() <= 1) {
        return false;
    }
    const std::string_view rest = path.substr(1);
    return std::search(rest.begin(), rest.end(), lowerText.begin(), lowerText.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) == b;
                       }) != rest.end();
}

}  // namespace

bool concernsMouse(std::string_view path) {
    return (containsFromSecond(path, "3E5A") || containsFromSecond(path, "3e5a")) &&
           containsFromSecondAnyCase(path, "2c41");
}

FolderChanges folderChanges(const std::set<std::string>& before,
                            const std::set<std::string>& after) {
    FolderChanges changes;
    // std::set supplies the sorted order set_difference needs. From {a, b} to {b, c}, c has
    // arrived and a was removed.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(changes.arrived));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(changes.removed));
    return changes;
}

}  // namespace varneqz
