// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/file_operations.h"

#include <system_error>

#include "base/atomic_file.h"

namespace varneqz {

bool DiskFileOperations::createFolder(const std::filesystem::path& folder) {
    // The result of makeFolders tests true on failure, hence the negation.
    return !makeFolders(folder);
}

bool DiskFileOperations::readFile(const std::filesystem::path& file, DataStream& content,
                                  UnreadReason* why) {
    // Filled in even for callers that pass no why; theirs is touched only on failure.
    UnreadReason reason;
    if (content.LoadFile(file, &reason.error, &reason.system)) {
        return true;
    }
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

SaveResult DiskFileOperations::writeFileAtomically(const std::filesystem::path& file,
                                                   const DataStream& content) {
    return content.SaveFile(file, layer_);
}

bool DiskFileOperations::removeFile(const std::filesystem::path& file) {
    std::error_code error;
    // False also when there was nothing to remove, so it does not prove that the file is still
    // there.
    return std::filesystem::remove(file, error);
}

std::optional<std::vector<std::string>> DiskFileOperations::listFolder(
    const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    // A failed increment turns the iterator into the end iterator, so the loop also stops on an
    // error; the check after it keeps a partial list from passing for a whole one.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        // A link is listed unless it leads to a folder: one that leads nowhere is still the
        // user's, and must be named, not passed over.
        std::error_code unresolved;
        if (!entries->is_directory(unresolved)) {
            names.push_back(entries->path().filename().string());
        }
    }
    if (error) {
        return std::nullopt;
    }
    return names;
}

void DiskFileOperations::removeAbandonedTemporaries(const std::filesystem::path& folder) {
    // Qualified, as the plain name would find this one-argument member and not the free function.
    varneqz::removeAbandonedTemporaries(folder, {}, layer_);
}

bool DiskFileOperations::sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // A missing file gives false, even when both names are the same.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace varneqz
