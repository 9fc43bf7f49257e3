#include "base/file_layer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace varneqz {

int SystemFileLayer::createNew(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool SystemFileLayer::write(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool SystemFileLayer::sync(int descriptor) {
    return ::fsync(descriptor) == 0;
}

bool SystemFileLayer::close(int descriptor) {
    // Linux frees the descriptor even when close reports EINTR, so it is never retried.
    return ::close(descriptor) == 0;
}

bool SystemFileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SystemFileLayer::syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // Some file systems cannot sync a folder at all (EINVAL); there the rename is as safe as
    // it gets.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    return ::close(descriptor) == 0 && synced;
}

bool SystemFileLayer::remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0;
}

std::vector<std::string> SystemFileLayer::names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.push_back(entries->path().filename().string());
    }
    return names;
}

std::int64_t SystemFileLayer::processId() {
    return ::getpid();
}

bool SystemFileLayer::processRunning(std::int64_t id) {
    // 0 and negative numbers name process groups, never one process.
    if (id <= 0 || id > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

FileLayer& systemFileLayer() {
    static SystemFileLayer layer;
    return layer;
}

}  // namespace varneqz
