// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varneqz {

// Conversions between the UTF-16 texts kept in memory and UTF-8 for paths and output.
// Unpaired surrogates and malformed bytes become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

// A path as the user reads it. Its bytes that are not UTF-8 show as U+FFFD: for display
// only, never to open the file again.
std::u16string DisplayPath(const std::filesystem::path& path);

}  // namespace varneqz
