// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>

namespace varneqz {

// A moment of the local time, as a log line shows it.
struct LocalTime {
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// What the log writer needs from the system: the local time, and a lock that serialises the
// writers of one log across processes.
class LogPlatform {
public:
    virtual ~LogPlatform() = default;
    virtual LocalTime localTime() = 0;
    // Waits without a time limit until this process holds the exclusive lock on `lockFile`,
    // created when missing. False when the lock cannot be had at all.
    virtual bool lockFile(const std::filesystem::path& lockFile) = 0;
    virtual void unlockFile() = 0;
};

}  // namespace varneqz
