#include "cli/support/file_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <system_error>

namespace varneqz::cli {

namespace {

QString withReason(const QString& path, int error) {
    return path + QStringLiteral(": ") +
           QString::fromStdString(std::generic_category().message(error));
}

}  // namespace

QString ReadProblem(const QString& path) {
    // Opened again only to learn why; O_NONBLOCK keeps a FIFO without a writer from blocking.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return withReason(path, errno);
    }
    struct stat status {};
    const bool statted = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (statted && S_ISDIR(status.st_mode)) {
        return withReason(path, EISDIR);
    }
    if (statted && !S_ISREG(status.st_mode)) {
        return path + QStringLiteral(": not a regular file");
    }
    return path + QStringLiteral(": cannot be read");
}

QString WriteProblem(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) {
        return withReason(path, EISDIR);
    }
    const QString folder = file.absolutePath();
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat status {};
    if (::stat(encoded.constData(), &status) != 0) {
        return withReason(folder, errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return withReason(folder, ENOTDIR);
    }
    if (::access(encoded.constData(), W_OK | X_OK) != 0) {
        return withReason(folder, errno);
    }
    return path + QStringLiteral(": cannot be written");
}

}  // namespace varneqz::cli
