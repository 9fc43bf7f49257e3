#pragma once

#include <string>
#include <string_view>

namespace varneqz {

// Conversions between the UTF-16 texts kept in memory and UTF-8 for paths and output.
// Unpaired surrogates and malformed bytes become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace varneqz
