// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/set_aside.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "base/atomic_file.h"

namespace varneqz {

namespace {

// `wanted`, or the first of "name (2).ext", "name (3).ext" ... that nothing is called yet.
std::filesystem::path freeName(const std::filesystem::path& wanted) {
    // symlink_status() looks at the entry itself, so a link that leads nowhere still counts as
    // taken. If links were followed, its name would look free and the later rename would replace
    // the link.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(wanted, error))) {
        return wanted;
    }
    for (int n = 2;; ++n) {
        // The number goes between stem and extension: a taken "Profiles/Default2.profile" gives
        // "Profiles/Default2 (2).profile". += appends plain text, where / would begin a new path
        // component.
        std::filesystem::path candidate = wanted.parent_path() / wanted.stem();
        candidate += " (" + std::to_string(n) + ")";
        candidate += wanted.extension();
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

}  // namespace

std::string FolderTimeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // A stamp with a four-digit year takes 19 characters and the terminator, which fits.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

std::optional<std::chrono::system_clock::time_point> MomentOfFolderTimeStamp(
    const std::string& stamp) {
    std::tm local{};
    if (std::sscanf(stamp.c_str(), "%d-%d-%d %d-%d-%d", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec) != 6) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0, so "2026-12-17" is read as 2026 and 12 and
    // stored as 126 and 11.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime() work out whether summer time applied then; 0 would move a
    // summer stamp by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& file,
                                               const std::filesystem::path& folder) {
    // Compares the paths as text, without the disk, so links are not resolved. "/d/Profiles/a"
    // below "/d" gives "Profiles/a"; "/e/a" gives "../e/a" and is turned away, as is the empty
    // result for an absolute path against a relative one.
    std::filesystem::path relative = file.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

// Only works out the names; the folder is made by the first move. folder_ is built from
// dataFolder_, so dataFolder_ must stay declared before it in the class.
SetAsideFolder::SetAsideFolder(std::filesystem::path dataFolder,
                               std::chrono::system_clock::time_point now)
    : dataFolder_(std::move(dataFolder)),
      folder_(dataFolder_ / "Set aside" / FolderTimeStamp(now)) {}

std::optional<std::filesystem::path> SetAsideFolder::move(const std::filesystem::path& file,
                                                          std::string* why) const {
    // A file from elsewhere goes by its name alone.
    const std::filesystem::path wanted =
        folder_ / PathBelow(file, dataFolder_).value_or(file.filename());
    // rename() makes no folders, so the ones the file's relative path needs come first. If that
    // fails, the rename is skipped and its error becomes the reason below.
    std::error_code error = makeFolders(wanted.parent_path());
    if (!error) {
        const std::filesystem::path target = freeName(wanted);
        // rename() moves the entry itself: a link stays a link, a FIFO a FIFO.
        std::filesystem::rename(file, target, error);
        if (!error) {
            return target;
        }
    }
    if (why != nullptr) {
        *why = error.message();
    }
    return std::nullopt;
}

SetAsideFile SetAsideFolder::setAside(const UnreadFile& file) const {
    SetAsideFile result{file, std::nullopt, {}};
    // move() writes to whyKept just when it fails, so the text stays empty for a file that was
    // moved.
    result.movedTo = move(file.file, &result.whyKept);
    return result;
}

}  // namespace varneqz
