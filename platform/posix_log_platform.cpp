// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix_log_platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace varneqz {

// Gives a log the wall-clock time and a lock shared between processes: lockFile waits until it
// holds the lock, unlockFile drops it but leaves fd_ open for the next call, and this destructor
// closes it.
PosixLogPlatform::~PosixLogPlatform() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

LocalTime PosixLogPlatform::localTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // tm_mon counts from 0, so March (2) becomes 3; 123456789 ns becomes 123 ms.
    return {local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,     local.tm_sec,  static_cast<int>(now.tv_nsec / 1000000)};
}

bool PosixLogPlatform::lockFile(const std::filesystem::path& lockFile) {
    // Once fd_ is open, the path passed to later calls is not looked at.
    if (fd_ < 0) {
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            return false;
        }
    }
    int result = 0;
    do {
        // A signal can break off the wait, which then starts again.
        result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void PosixLogPlatform::unlockFile() {
    ::flock(fd_, LOCK_UN);
}

}  // namespace varneqz
