// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace varneqz {

// Why a file could not be read whole.
enum class FileReadError {
    kMissing,          // nothing at the path, not even a link
    kCannotOpen,       // unreadable, a dangling or looping link
    kNotARegularFile,  // a folder, a FIFO, a device, a socket
    kTooLarge,         // more than the format ever holds
    kReadFailed,
};

// The whole content of a regular file (after following links) of at most `maxBytes`. Special
// files are refused without being opened, so a FIFO without a writer never blocks and a
// device never streams forever; a file larger than the limit is refused before its content
// is read. `systemError` receives what the system said when it refused. No exception leaves
// it.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes,
                                                         FileReadError* why = nullptr,
                                                         std::error_code* systemError = nullptr);

// A file that is there but could not be read or made sense of, and why, in words.
struct UnreadFile {
    std::filesystem::path file;
    std::string why;

    bool operator==(const UnreadFile&) const = default;
};

// Why a file could not be read, in words for the user: the system's own ("Permission denied",
// "Too many levels of symbolic links") where it refused.
std::string FileReadErrorText(FileReadError why, std::error_code systemError = {});

}  // namespace varneqz
