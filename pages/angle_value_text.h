// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varneqz {

// The sensor page's angle value field holds a signed angle of at most -30...30 as text.

// The value of the field's text as the profile keeps it: read like atoi (leading blanks, an
// optional sign, then digits up to the first other character; no digits is 0) and truncated
// to a signed byte. "-" and "" are 0, "5-3" is 5.
std::int8_t AngleValueOf(std::u16string_view text);

// What the field shows for a typed text: a text beginning with "-" cut to 3 characters,
// any other to 2; then a leading "0" dropped when at least 2 characters remain; then a value
// below -30 shown as "-30" and one above 30 as "30".
std::u16string NormalizedAngleText(std::u16string_view text);

}  // namespace varneqz
