// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/file_layer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace varneqz {

namespace {

// What the system said about the call that just failed.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// No error for a call that returned 0, otherwise the system's.
std::error_code errorOf(int result) {
    return result == 0 ? std::error_code() : lastError();
}

}  // namespace

int SystemFileLayer::createNew(const std::filesystem::path& file, std::error_code& error) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = descriptor < 0 ? lastError() : std::error_code();
    return descriptor;
}

std::error_code SystemFileLayer::write(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return lastError();
        }
        // Nothing written without an error would repeat forever.
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code SystemFileLayer::sync(int descriptor) {
    return errorOf(::fsync(descriptor));
}

std::error_code SystemFileLayer::close(int descriptor) {
    // Linux frees the descriptor even when close reports EINTR, so it is never retried.
    return errorOf(::close(descriptor));
}

std::error_code SystemFileLayer::rename(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
    return errorOf(::rename(from.c_str(), to.c_str()));
}

std::error_code SystemFileLayer::syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return lastError();
    }
    std::error_code error = errorOf(::fsync(descriptor));
    // Some file systems cannot sync a folder at all (EINVAL); there the rename is as safe as
    // it gets.
    if (error == std::errc::invalid_argument) {
        error.clear();
    }
    const std::error_code closeError = errorOf(::close(descriptor));
    return error ? error : closeError;
}

std::error_code SystemFileLayer::remove(const std::filesystem::path& file) {
    return errorOf(::unlink(file.c_str()));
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
