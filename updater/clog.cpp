// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/clog.h"

#include <cstdio>
#include <fstream>

#include "profile/folders.h"
#include "profile/text.h"

namespace varneqz {

// Appends one log line while holding two locks: the mutex for the threads sharing this writer,
// which also guards `lastTime_`, and the lock file for other processes. If the lock file cannot be
// taken the line is still written, and nothing is unlocked.
void CLOG::write(std::u16string_view prefix, std::u16string_view message) {
    const std::lock_guard<std::mutex> threads(mutex_);
    const bool locked = platform_.lockFile(LogLockPath(path_));
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    if (file.is_open()) {
        const LocalTime now = platform_.localTime();
        // 01:02:03.004 gives 3723004; the day's last value, 86399999, fits easily.
        const std::int32_t time =
            ((now.hour * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
        const std::int32_t elapsed = time - lastTime_;
        lastTime_ = time;
        file << "\r\n" << FormatLogLine(now, elapsed, prefix, message);
    }
    // Closing flushes the buffered line, so it must happen before the lock is released.
    file.close();
    if (locked) {
        platform_.unlockFile();
    }
}

std::string FormatLogLine(const LocalTime& time, std::int32_t elapsedMs, std::u16string_view prefix,
                          std::u16string_view message) {
    char stamp[64];
    // March 7, 09:05:02.040 becomes "[ 3- 7  9: 5: 2. 40],".
    std::snprintf(stamp, sizeof stamp, "[%2d-%2d %2d:%2d:%2d.%3d],", time.month, time.day,
                  time.hour, time.minute, time.second, time.millisecond);
    std::string line = stamp;
    if (elapsedMs != 0) {
        line += "[" + std::to_string(elapsedMs) + "],";
    }
    if (!prefix.empty()) {
        line += "[" + Utf8FromUtf16(prefix) + "]";
    }
    line += Utf8FromUtf16(message);
    return line;
}

std::filesystem::path PrepareUpdaterLogPath() {
    const std::filesystem::path path = ProgramDataFolder() / "Log" / "VARNEQZLog.log";
    EnsureFolderPath(path);
    return path;
}

// Only the folder counts, so logs in one folder share a lock.
std::filesystem::path LogLockPath(const std::filesystem::path& logPath) {
    return logPath.parent_path() / "MouseLogWrite.lock";
}

}  // namespace varneqz
