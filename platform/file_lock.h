// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace varneqz {

// An exclusive lock on a file, held until it is destroyed or the process ends. The system lets
// go of it when its process dies, so a copy that crashed leaves no lock to clear, and taking
// it writes nothing. The file stays: removing it could let two processes lock two files.
class FileLock {
public:
    // Takes the lock without waiting, creating the file (mode 0600) when it is missing;
    // nothing when another process holds it or the file cannot be opened.
    static std::optional<FileLock> tryLock(const std::filesystem::path& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace varneqz
