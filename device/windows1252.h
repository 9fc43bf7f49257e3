// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varneqz {

// A text in Windows-1252, the code page of the name the mouse shows. Characters the code
// page lacks become '?', one per character (a surrogate pair is one character). At most
// `maxBytes` bytes are produced.
std::string Windows1252FromUtf16(std::u16string_view text, std::size_t maxBytes);

}  // namespace varneqz
