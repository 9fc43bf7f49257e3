// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/regular_file.h"

#include <array>
#include <cerrno>
#include <fstream>

namespace varneqz {

namespace {

// Reads a file whole under a size cap and turns a refusal into words. What the path leads to, its
// kind and its size are checked before it is opened, and the first failure ends the read through
// one helper, which fills the caller's optional outputs and gives the empty result. On success
// those outputs stay as they were, so they count only when the result is empty.
struct Failure {
    FileReadError* why;
    std::error_code* systemError;

    // Without `system` it stores a cleared code, so an older error in the caller's variable cannot
    // pass for the cause of a refusal by kind or size.
    std::optional<std::vector<std::uint8_t>> operator()(FileReadError error,
                                                        std::error_code system = {}) const {
        if (why != nullptr) {
            *why = error;
        }
        if (systemError != nullptr) {
            *systemError = system;
        }
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes, FileReadError* why,
                                                         std::error_code* systemError) {
    const Failure fail{why, systemError};
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        std::error_code linkError;
        // Unlike the status call above, this one does not follow a link, so a link whose target is
        // gone counts as something there and gives kCannotOpen.
        const bool nothingThere =
            !std::filesystem::exists(std::filesystem::symlink_status(path, linkError));
        return fail(nothingThere ? FileReadError::kMissing : FileReadError::kCannotOpen,
                    error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail(FileReadError::kNotARegularFile);
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return fail(FileReadError::kCannotOpen, error);
    }
    if (size > maxBytes) {
        return fail(FileReadError::kTooLarge);
    }
    // Cleared so that a value left by an earlier call is not reported as the cause. If it stays 0,
    // the text falls back to general words.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return fail(FileReadError::kCannotOpen, std::error_code(errno, std::generic_category()));
    }
    // Read to the end, whatever the size said: the file may have changed since.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> chunk;
    // A last partial chunk makes read fail but leaves gcount above 0, so it is still stored: 70000
    // bytes arrive as 65536 and then 4464.
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        // `bytes` never exceeds the cap, so the subtraction cannot wrap. With a cap of 70000 and
        // 65536 held, 4464 more fit and 4465 do not.
        if (got > maxBytes - bytes.size()) {
            return fail(FileReadError::kTooLarge);
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    }
    // The normal end of the file sets the eof and fail bits but not bad.
    if (file.bad()) {
        return fail(FileReadError::kReadFailed, std::error_code(errno, std::generic_category()));
    }
    return bytes;
}

std::string FileReadErrorText(FileReadError why, std::error_code systemError) {
    switch (why) {
        case FileReadError::kMissing:
            return "missing";
        case FileReadError::kCannotOpen:
            // Something is there, so "no such file" can only mean where a link leads.
            if (systemError == std::errc::no_such_file_or_directory) {
                return "a link to a file that is not there";
            }
            return systemError ? systemError.message() : "cannot be opened";
        case FileReadError::kNotARegularFile:
            return "not a regular file";
        case FileReadError::kTooLarge:
            return "larger than such a file can be";
        case FileReadError::kReadFailed:
            return systemError ? "could not be read: " + systemError.message()
                               : "could not be read";
    }
    return "cannot be read";
}

}  // namespace varneqz
