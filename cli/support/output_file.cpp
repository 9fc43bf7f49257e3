// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_layer.h"
#include "cli/support/file_problem.h"
#include "cli/support/native_argument.h"
#include "profile/folders.h"

namespace varneqz::cli {

namespace {

// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;

// While it lives, a write to a pipe or FIFO whose reader went away fails with EPIPE instead of
// ending the program.
class BrokenPipesReported {
public:
    BrokenPipesReported() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipesReported() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipesReported(const BrokenPipesReported&) = delete;
    BrokenPipesReported& operator=(const BrokenPipesReported&) = delete;

private:
    struct sigaction previous_ {};
};

// Where the chain of links that starts at `path` ends: `path` itself when it is no link, a
// path where nothing is when the last link dangles. None with `error` when a link cannot be
// read or the chain is longer than the system would follow.
std::optional<std::filesystem::path> finalTarget(std::filesystem::path path, int& error) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::error_code readError;
        const std::filesystem::path link = std::filesystem::read_symlink(path, readError);
        if (readError) {
            error = readError.value();
            return std::nullopt;
        }
        // A relative link is relative to its own folder; an absolute one replaces the path.
        path = path.parent_path() / link;
    }
    error = ELOOP;
    return std::nullopt;
}

// Writes every byte to an open descriptor: 0, or the system's error.
int writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
    const BrokenPipesReported reported;
    return systemFileLayer().write(descriptor, bytes).value();
}

QString saveAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && makeFolders(folder)) {
        return WriteProblem(file);
    }
    const SaveResult saved = writeFileAtomically(file, bytes);
    return saved ? QString() : SaveProblem(saved);
}

// A device or a FIFO of type `kind` (S_IFCHR ...) takes the bytes where it is: a file renamed
// over it would replace it.
QString writeInPlace(const std::filesystem::path& file, mode_t kind,
                     std::span<const std::uint8_t> bytes) {
    // Not blocking, so that a FIFO nobody reads is refused at once (ENXIO) instead of waiting
    // for a reader that may never come.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENXIO && kind == S_IFIFO
                   ? ShownPath(file) + QStringLiteral(": no reader on the FIFO")
                   : SystemProblem(file, errno);
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || (opened.st_mode & S_IFMT) != kind) {
        ::close(descriptor);
        return ShownPath(file) + QStringLiteral(": changed while it was opened; nothing written");
    }
    int error = 0;
    // From here on a write waits for a slow reader, as a write to any pipe does.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = writeAll(descriptor, bytes);
    }
    // A block device holds writes in the page cache until they are synced.
    if (error == 0 && kind == S_IFBLK && ::fsync(descriptor) != 0) {
        error = errno;
    }
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? QString() : SystemProblem(file, error);
}

std::span<const std::uint8_t> content(const DataStream& stream) {
    return {stream.data(), static_cast<std::size_t>(stream.length())};
}

QString tooLarge(const QString& shownName) {
    return shownName + QStringLiteral(": the content passed 2 GiB; nothing written");
}

}  // namespace

QString WriteOutputFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    int error = 0;
    const std::optional<std::filesystem::path> target = finalTarget(file, error);
    if (!target) {
        return SystemProblem(file, error);
    }
    struct stat status {};
    if (::stat(target->c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return saveAtomically(*target, bytes);
    }
    const mode_t kind = status.st_mode & S_IFMT;
    if (kind == S_IFCHR || kind == S_IFBLK || kind == S_IFIFO) {
        return writeInPlace(*target, kind, bytes);
    }
    if (kind == S_IFDIR) {
        return SystemProblem(*target, EISDIR);
    }
    return ShownPath(*target) + QStringLiteral(": is a socket, not a file, device or FIFO");
}

QString WriteOutputFile(const std::filesystem::path& file, const DataStream& stream) {
    return stream.overrun() ? tooLarge(ShownPath(file)) : WriteOutputFile(file, content(stream));
}

QString WriteOutput(const QString& argument, std::span<const std::uint8_t> bytes) {
    if (argument != QLatin1String("-")) {
        return WriteOutputFile(NativePath(argument), bytes);
    }
    // What the program printed before goes first.
    std::fflush(stdout);
    const int error = writeAll(STDOUT_FILENO, bytes);
    return error == 0 ? QString() : SystemProblem("standard output", error);
}

QString WriteOutput(const QString& argument, const DataStream& stream) {
    return stream.overrun() ? tooLarge(ShownText(argument))
                            : WriteOutput(argument, content(stream));
}

}  // namespace varneqz::cli
