// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/file_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cli/support/native_argument.h"

namespace varneqz::cli {

// Turns a failed read, write or save into one line that starts with a path. ReadProblem and
// WriteProblem run after the failure and probe the file system again, testing for specific causes
// before they fall back to a general sentence. Causes that have an errno value are worded by
// SystemProblem.
QString SystemProblem(const std::filesystem::path& path, int error) {
    return ShownPath(path) + QStringLiteral(": ") +
           QString::fromStdString(std::generic_category().message(error));
}

QString SaveProblem(const SaveResult& saved) {
    return ShownPath(saved.file()) + QStringLiteral(": ") + QString::fromStdString(saved.text());
}

QString ReadProblem(const std::filesystem::path& path) {
    // Opened again only to learn why; O_NONBLOCK keeps a FIFO without a writer from blocking.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return SystemProblem(path, errno);
    }
    struct stat status {};
    const bool statted = ::fstat(fd, &status) == 0;
    ::close(fd);
    // Opening a directory for reading succeeds, so errno holds no cause and EISDIR is supplied by
    // hand.
    if (statted && S_ISDIR(status.st_mode)) {
        return SystemProblem(path, EISDIR);
    }
    if (statted && !S_ISREG(status.st_mode)) {
        return ShownPath(path) + QStringLiteral(": not a regular file");
    }
    return ShownPath(path) + QStringLiteral(": cannot be read");
}

QString WriteProblem(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return SystemProblem(path, EISDIR);
    }
    std::error_code error;
    // A bare name has no parent path; made absolute first, "a.bin" in /tmp gives the folder /tmp.
    const std::filesystem::path folder =
        std::filesystem::absolute(path, error).lexically_normal().parent_path();
    if (::stat(folder.c_str(), &status) != 0) {
        return SystemProblem(folder, errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return SystemProblem(folder, ENOTDIR);
    }
    // Creating a file needs both rights on the folder: write to add the entry, search to reach it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return SystemProblem(folder, errno);
    }
    return ShownPath(path) + QStringLiteral(": cannot be written");
}

}  // namespace varneqz::cli
