// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "base/log_platform.h"

namespace varneqz {

// The log writer's system side on POSIX: local time from the C library and an exclusive flock
// on the lock file, which is opened on the first write and kept open until destruction.
class PosixLogPlatform final : public LogPlatform {
public:
    PosixLogPlatform() = default;
    ~PosixLogPlatform() override;
    PosixLogPlatform(const PosixLogPlatform&) = delete;
    PosixLogPlatform& operator=(const PosixLogPlatform&) = delete;

    LocalTime localTime() override;
    bool lockFile(const std::filesystem::path& lockFile) override;
    void unlockFile() override;

private:
    int fd_ = -1;
};

}  // namespace varneqz
