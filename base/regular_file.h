#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace varneqz {

// Why a file could not be read whole.
enum class FileReadError {
    kCannotOpen,       // missing, unreadable, a dangling or looping link
    kNotARegularFile,  // a folder, a FIFO, a device, a socket
    kTooLarge,         // more than the format ever holds
    kReadFailed,
};

// The whole content of a regular file (after following links) of at most `maxBytes`. Special
// files are refused without being opened, so a FIFO without a writer never blocks and a
// device never streams forever; a file larger than the limit is refused before its content
// is read. No exception leaves it.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes,
                                                         FileReadError* why = nullptr);

}  // namespace varneqz
