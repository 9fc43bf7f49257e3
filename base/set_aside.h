// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/regular_file.h"

namespace varneqz {

// A file that could not be read, and where it was put.
struct SetAsideFile {
    UnreadFile unread;
    // Where it is now; none when it could not be moved and stays where it was.
    std::optional<std::filesystem::path> movedTo;
    // Why it could not be moved.
    std::string whyKept;
};

// Where files that could not be read go, so that nothing replaces or removes them: one folder
// per start (or command), "<data folder>/Set aside/<date> <time>/", in which each file keeps
// its path below the data folder ("Profiles/Default2.profile"). A file is moved as it is,
// never opened: an unreadable file, a FIFO or a link that leads nowhere moves just the same.
class SetAsideFolder {
public:
    // `now` names the folder, in local time.
    SetAsideFolder(std::filesystem::path dataFolder, std::chrono::system_clock::time_point now);

    // "<data folder>/Set aside/2026-12-17 23-59-01"
    const std::filesystem::path& folder() const { return folder_; }

    // Moves `file` into the folder; where it went, or none (with the system's reason in
    // `why`) when it could not be moved and stays where it is. A name that is taken there
    // already gets " (2)", " (3)" ... before its extension.
    std::optional<std::filesystem::path> move(const std::filesystem::path& file,
                                              std::string* why = nullptr) const;
    // Moves a file that could not be read, and says where it went.
    SetAsideFile setAside(const UnreadFile& file) const;

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path folder_;
};

// "2026-12-17 23-59-01": a moment in local time as the name of a folder, sortable, and
// without characters other file systems refuse.
std::string FolderTimeStamp(std::chrono::system_clock::time_point when);
// The moment such a name stands for; none for any other text.
std::optional<std::chrono::system_clock::time_point> MomentOfFolderTimeStamp(
    const std::string& stamp);

// `file`'s path below `folder` ("Profiles/Default2.profile"); none when it lies elsewhere.
std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& file,
                                               const std::filesystem::path& folder);

}  // namespace varneqz
