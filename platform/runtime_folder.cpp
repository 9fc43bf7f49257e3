// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace varneqz {

namespace {

// The folders that are ours, outermost first: they must be safe; the runtime folder above
// them belongs to the session.
std::vector<std::filesystem::path> ownFolders() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value leads to the fallback: for user id 1000 that is
    // /tmp/varneqz-1000 and its subfolder "virtual".
    if (runtime != nullptr && runtime[0] == '/') {
        const std::filesystem::path base = std::filesystem::path(runtime) / "varneqz";
        return {base, base / "virtual"};
    }
    const std::filesystem::path base =
        std::filesystem::path("/tmp") / ("varneqz-" + std::to_string(::getuid()));
    return {base, base / "virtual"};
}

// A real folder (not a link), owned by this user, that nobody else may enter or change.
bool isPrivateFolder(const std::filesystem::path& folder, std::string& error) {
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(folder.c_str(), &info) != 0) {
        error = folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    if (info.st_uid != ::getuid()) {
        error = folder.string() + ": owned by another user";
        return false;
    }
    // One group or other bit is enough to fail: 0700 passes, 0750 does not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = folder.string() + ": open to other users (expected mode 0700)";
        return false;
    }
    return true;
}

}  // namespace

// Works out the path without creating or checking anything on disk.
std::filesystem::path VirtualDeviceFolderPath() {
    return ownFolders().back();
}

std::optional<std::filesystem::path> CreateVirtualDeviceFolder(std::string& error) {
    for (const std::filesystem::path& folder : ownFolders()) {
        // mkdir makes one level at a time, so the outer folder has to come first. A folder that
        // already exists is no error, but its owner and mode may differ, so it goes through the
        // same check as a new one.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            error = folder.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // The outer folder must pass before the next round creates anything inside it.
        if (!isPrivateFolder(folder, error)) {
            return std::nullopt;
        }
    }
    return ownFolders().back();
}

// Makes the same checks as CreateVirtualDeviceFolder but creates nothing, so a missing folder is a
// failure, with the system's reason in `error`.
std::optional<std::filesystem::path> ExistingVirtualDeviceFolder(std::string& error) {
    for (const std::filesystem::path& folder : ownFolders()) {
        if (!isPrivateFolder(folder, error)) {
            return std::nullopt;
        }
    }
    return ownFolders().back();
}

}  // namespace varneqz
