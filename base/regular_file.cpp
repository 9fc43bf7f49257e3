#include "base/regular_file.h"

#include <array>
#include <fstream>

namespace varneqz {

namespace {

std::optional<std::vector<std::uint8_t>> fail(FileReadError error, FileReadError* why) {
    if (why != nullptr) {
        *why = error;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes, FileReadError* why) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return fail(FileReadError::kCannotOpen, why);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail(FileReadError::kNotARegularFile, why);
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return fail(FileReadError::kCannotOpen, why);
    }
    if (size > maxBytes) {
        return fail(FileReadError::kTooLarge, why);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return fail(FileReadError::kCannotOpen, why);
    }
    // Read to the end, whatever the size said: the file may have changed since.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> chunk;
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        if (got > maxBytes - bytes.size()) {
            return fail(FileReadError::kTooLarge, why);
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    }
    if (file.bad()) {
        return fail(FileReadError::kReadFailed, why);
    }
    return bytes;
}

}  // namespace varneqz
