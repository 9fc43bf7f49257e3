// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varneqz {

// An initialisation file read by the rules of the platform's private-profile functions:
// section and key names compare without regard to case, names and values are trimmed of
// blanks and tabs, a value in matching single or double quotes loses them, lines starting
// with ';' are comments, the first matching key wins, and a value comes back in a buffer of
// 260 characters (at most 259 of them).
class PrivateProfile {
public:
    static constexpr std::size_t kBufferSize = 260;

    // The file's content; a missing or unreadable file reads as empty. UTF-8 (with or without
    // its byte-order mark) or UTF-16LE with its byte-order mark.
    static PrivateProfile Load(const std::filesystem::path& path);
    static PrivateProfile Parse(std::span<const std::uint8_t> bytes);

    // The value of `key` in `section`, or `defaultValue` when either is absent.
    std::u16string GetString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue = {}) const;

private:
    struct Entry {
        std::u16string section;
        std::u16string key;
        std::u16string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace varneqz
