// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/save_result.h"

namespace varneqz {

// One kept version of the program's saved files.
struct HistoryEntry {
    // 1 for the first entry ever kept, counting up.
    int number = 0;
    // When it was kept, in local time: "2026-12-17 23-59-01".
    std::string time;
    std::filesystem::path folder;
};

// The files of a program data folder that a save replaces: the five profiles with their
// acceleration levels, and the macro library. Keyed by their path below the data folder
// ("Profiles/Default1.profile", "Macros/Jump.macro"); files that cannot be read are left out.
using SavedFiles = std::map<std::filesystem::path, std::vector<std::uint8_t>>;
SavedFiles ReadSavedFiles(const std::filesystem::path& dataFolder);

// Earlier versions of the profiles and the macro library. Before a save replaces them, the
// files as they are go into a new entry: a folder of "<data folder>/History" named
// "<number> <time>", laid out as the data folder is (Profiles/, Macros/). The newest 50
// entries stay, and so does every entry of the last 30 days.
class SaveHistory {
public:
    static constexpr std::size_t kKeptEntries = 50;
    static constexpr std::chrono::hours kKeptAge{24 * 30};

    explicit SaveHistory(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }

    // Keeps the files as they are now, before a save replaces them. Nothing is added when
    // there are none, or when they equal the newest entry. False, with the reason in `why`,
    // when the entry could not be written.
    bool record(std::chrono::system_clock::time_point now, std::string* why = nullptr);

    // Oldest first.
    std::vector<HistoryEntry> entries() const;

    // Puts the files of entry `number` in place of the current ones, after recording those:
    // every file the entry holds is written (each atomically, the macro list last), and every
    // other file of the current set is removed. A restore that fails part-way puts the
    // current files back. False, with the reason in `why`, when it did not happen.
    bool restore(int number, std::chrono::system_clock::time_point now, std::string* why = nullptr);

private:
    void prune(std::chrono::system_clock::time_point now);
    // The first save that failed, if one did.
    SaveResult replaceCurrent(const SavedFiles& wanted, const SavedFiles& current);

    std::filesystem::path dataFolder_;
    std::filesystem::path folder_;
};

}  // namespace varneqz
