// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/angle_value_text.h"

#include <string>

#include "profile/profile_values.h"

namespace varneqz {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

std::int8_t AngleValueOf(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Pasted text can hold more digits than the three the field takes when typed; unsigned
    // arithmetic keeps an overflow defined, and the byte keeps the low 8 bits.
    unsigned value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10u + static_cast<unsigned>(text[i] - u'0');
    }
    return static_cast<std::int8_t>(negative ? 0u - value : value);
}

std::u16string NormalizedAngleText(std::u16string_view text) {
    const std::size_t kept = !text.empty() && text.front() == u'-' ? 3 : 2;
    std::u16string shown(text.substr(0, kept));
    if (shown.size() >= 2 && shown.front() == u'0') {
        shown.erase(0, 1);
    }
    const int value = AngleValueOf(shown);
    if (!kAngleValues.contains(value)) {
        const std::string limit = std::to_string(kAngleValues.limit(value));
        return {limit.begin(), limit.end()};
    }
    return shown;
}

}  // namespace varneqz
