// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "base/log_platform.h"
#include "updater/update_log.h"

namespace varneqz {

// The updater's log writer. Every line is appended on its own, the file opened and closed for
// it, behind a line break (CR LF), so the file starts with an empty line and does not end with
// a line break:
//   [MM-DD hh:mm:ss.mmm],[elapsed ms],[prefix]message
// with every number of the time stamp padded with blanks ("[%2d-%2d %2d:%2d:%2d.%3d],"), the
// elapsed part left out when it is 0 and the prefix part when there is none. The first line of
// a writer counts from midnight. Writes from several threads and several processes are
// serialised; a file that cannot be opened loses the line silently.
class CLOG final : public UpdateLog {
public:
    CLOG(std::filesystem::path path, LogPlatform& platform)
        : path_(std::move(path)), platform_(platform) {}

    void write(std::u16string_view prefix, std::u16string_view message) override;
    const std::filesystem::path& path() const { return path_; }

private:
    const std::filesystem::path path_;
    LogPlatform& platform_;
    std::mutex mutex_;
    // Milliseconds since midnight of the previous line.
    std::int32_t lastTime_ = 0;
};

// One entry of the log without its line break.
std::string FormatLogLine(const LocalTime& time, std::int32_t elapsedMs, std::u16string_view prefix,
                          std::u16string_view message);

// The log file: ApplicationDataFolder()/Haldor/VARNE QZ/Log/VARNEQZLog.log, after creating every
// missing folder on the way.
std::filesystem::path PrepareUpdaterLogPath();

// The lock file that serialises the writers of a log, beside it.
std::filesystem::path LogLockPath(const std::filesystem::path& logPath);

}  // namespace varneqz
