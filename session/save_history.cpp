// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/save_history.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/atomic_file.h"
#include "base/regular_file.h"
#include "base/set_aside.h"
#include "macro/macro_file.h"
#include "profile/data_stream.h"
#include "profile/folders.h"
#include "profile/profile_record.h"
#include "profile/program_profile_file.h"

namespace varneqz {

namespace {

namespace fs = std::filesystem;

// A file that readRegularFile gives no bytes for is left out without an error; restore() tells
// such a file from an absent one by looking at the disk.
void readInto(SavedFiles& files, const fs::path& dataFolder, const fs::path& file) {
    if (auto bytes = readRegularFile(file, kLargestDataFile)) {
        // Keys are relative to the folder being read, so the maps of the data folder and of a
        // history entry can be compared directly.
        files.emplace(file.lexically_relative(dataFolder), std::move(*bytes));
    }
}

bool isMacroListName(const fs::path& relative) {
    return relative.filename() == kMacroListFileName;
}

std::optional<HistoryEntry> entryOf(const fs::path& folder) {
    const std::string name = folder.filename().string();
    int number = 0;
    int used = 0;
    // %n stores the number of characters read and does not count towards the result, hence the
    // comparison with 1. "12 abc" gives number 12 and used 3, so the time is "abc"; a name such as
    // ".incoming-77" starts with no number and is no entry.
    if (std::sscanf(name.c_str(), "%d %n", &number, &used) != 1 || number <= 0 || used == 0) {
        return std::nullopt;
    }
    return HistoryEntry{number, name.substr(static_cast<std::size_t>(used)), folder};
}

// Kept through a power cut like every other save, its folder made first.
SaveResult writeWhole(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    if (const std::error_code error = makeFolders(file.parent_path())) {
        return {file, SaveResult::Step::kMakeFolder, error};
    }
    return writeFileAtomically(file, bytes);
}

// Lets a caller set the reason and return false in one statement; with a null `why` the reason is
// dropped.
bool fail(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

}  // namespace

// Reads the data folder and a history entry alike, since record() stores each file under the same
// relative path inside the entry.
SavedFiles ReadSavedFiles(const fs::path& dataFolder) {
    SavedFiles files;
    for (std::size_t k = 1; k <= kProfileCount; ++k) {
        const fs::path profile = ProfilePathIn(dataFolder, static_cast<int>(k));
        readInto(files, dataFolder, profile);
        readInto(files, dataFolder, AccelerationLevelPath(profile));
    }
    const fs::path macros = MacroFolderIn(dataFolder);
    std::error_code error;
    for (fs::directory_iterator entry(macros, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& file = entry->path();
        if (file.extension() == kMacroFileExtension || file.filename() == kMacroListFileName) {
            readInto(files, dataFolder, file);
        }
    }
    return files;
}

SaveHistory::SaveHistory(fs::path dataFolder)
    : dataFolder_(std::move(dataFolder)), folder_(dataFolder_ / "History") {}

std::vector<HistoryEntry> SaveHistory::entries() const {
    std::vector<HistoryEntry> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error)) {
            if (std::optional<HistoryEntry> kept = entryOf(entry->path())) {
                found.push_back(std::move(*kept));
            }
        }
    }
    // Directory order is unspecified, and the callers need the numbers to rise: record() takes the
    // last entry as the newest and prune() starts from the oldest. Comparing numbers, not names,
    // puts 10 after 9.
    std::sort(found.begin(), found.end(),
              [](const HistoryEntry& a, const HistoryEntry& b) { return a.number < b.number; });
    return found;
}

bool SaveHistory::record(std::chrono::system_clock::time_point now, std::string* why) {
    const SavedFiles current = ReadSavedFiles(dataFolder_);
    const std::vector<HistoryEntry> kept = entries();
    // Having nothing to keep, or the same bytes as the newest entry, counts as success, so
    // repeated saves without changes add no entries.
    if (current.empty() || (!kept.empty() && ReadSavedFiles(kept.back().folder) == current)) {
        return true;
    }
    // Written whole under a name no listing takes for an entry, then renamed into place.
    const fs::path incoming = folder_ / (".incoming-" + std::to_string(::getpid()));
    std::error_code error;
    // A folder left by an earlier process with the same id would otherwise mix its files into this
    // entry.
    fs::remove_all(incoming, error);
    for (const auto& [relative, bytes] : current) {
        if (const SaveResult saved = writeWhole(incoming / relative, bytes); !saved) {
            fs::remove_all(incoming, error);
            return fail(why, (folder_ / relative).string() + ": " + saved.text());
        }
    }
    // Another program may add an entry meanwhile; then the next number is taken.
    for (int number = kept.empty() ? 1 : kept.back().number + 1;; ++number) {
        const fs::path entry = folder_ / (std::to_string(number) + " " + FolderTimeStamp(now));
        fs::rename(incoming, entry, error);
        if (!error) {
            break;
        }
        // These two errors mean that a folder with files already has the name, so the loop tries
        // the next number. Any other error would come back for every number, so it ends the
        // attempt.
        if (error != std::errc::directory_not_empty && error != std::errc::file_exists) {
            fs::remove_all(incoming, error);
            return fail(why, folder_.string() + ": " + error.message());
        }
    }
    prune(now);
    return true;
}

void SaveHistory::prune(std::chrono::system_clock::time_point now) {
    const std::vector<HistoryEntry> kept = entries();
    // The sizes are unsigned, so without this return the subtraction below would wrap round when
    // there are fewer than kKeptEntries entries.
    if (kept.size() <= kKeptEntries) {
        return;
    }
    // An entry goes only when it is both outside the newest kKeptEntries and older than kKeptAge.
    // With three entries more than kKeptEntries, only indexes 0 to 2 are looked at.
    for (std::size_t i = 0; i < kept.size() - kKeptEntries; ++i) {
        const std::optional<std::chrono::system_clock::time_point> moment =
            MomentOfFolderTimeStamp(kept[i].time);
        // An entry whose time cannot be read from its name has no known age, so it is kept.
        if (moment && now - *moment > kKeptAge) {
            std::error_code error;
            fs::remove_all(kept[i].folder, error);
        }
    }
}

bool SaveHistory::restore(int number, std::chrono::system_clock::time_point now, std::string* why) {
    const std::vector<HistoryEntry> kept = entries();
    const auto entry = std::find_if(kept.begin(), kept.end(),
                                    [number](const HistoryEntry& e) { return e.number == number; });
    if (entry == kept.end()) {
        return fail(why, "there is no entry " + std::to_string(number));
    }
    // Read into memory before record() runs, because the pruning there may delete the very entry
    // being restored.
    const SavedFiles wanted = ReadSavedFiles(entry->folder);
    const SavedFiles current = ReadSavedFiles(dataFolder_);
    for (const auto& [relative, bytes] : wanted) {
        std::error_code error;
        // Something at this path that could not be read is in neither `current` nor the history,
        // so replacing it would lose it. The check runs for all files before the first one is
        // written, and symlink_status makes a link without a target count as present too.
        if (!current.contains(relative) &&
            fs::exists(fs::symlink_status(dataFolder_ / relative, error))) {
            return fail(why, (dataFolder_ / relative).string() +
                                 " could not be read, so it is not replaced");
        }
    }
    // The current files become an entry first, so a restore can itself be undone by another; if
    // that fails, nothing has been replaced yet.
    if (!record(now, why)) {
        return false;
    }
    if (const SaveResult replaced = replaceCurrent(wanted, current); !replaced) {
        // The folder is read afresh for the second argument, so that files added by the
        // interrupted attempt are known and can be removed.
        replaceCurrent(current, ReadSavedFiles(dataFolder_));
        return fail(why, replaced.file().string() + ": " + replaced.text() +
                             "; the current files are back");
    }
    return true;
}

SaveResult SaveHistory::replaceCurrent(const SavedFiles& wanted, const SavedFiles& current) {
    // The list last: until it is in place, the old list still names files that are there.
    std::vector<const SavedFiles::value_type*> order;
    for (const auto& file : wanted) {
        order.push_back(&file);
    }
    // Moves only the macro list to the end; the other files keep the order of the map.
    std::stable_partition(order.begin(), order.end(),
                          [](const auto* file) { return !isMacroListName(file->first); });
    for (const auto* file : order) {
        if (SaveResult saved = writeWhole(dataFolder_ / file->first, file->second); !saved) {
            return saved;
        }
    }
    // Removal waits until the new list is in place, since the old one may name these files. With A
    // and B current and B and C wanted, B and C are written first, then A is removed.
    for (const auto& [relative, bytes] : current) {
        if (!wanted.contains(relative)) {
            std::error_code error;
            fs::remove(dataFolder_ / relative, error);
        }
    }
    return {};
}

}  // namespace varneqz
