// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/windows1252.h"

#include <utility>

namespace varneqz {

namespace {

// The code page's bytes 0x80-0x9F that stand for characters beyond Latin-1.
constexpr std::pair<char16_t, unsigned char> kUpperControls[] = {
    {u'\u20AC', 0x80}, {u'\u201A', 0x82}, {u'\u0192', 0x83}, {u'\u201E', 0x84}, {u'\u2026', 0x85},
    {u'\u2020', 0x86}, {u'\u2021', 0x87}, {u'\u02C6', 0x88}, {u'\u2030', 0x89}, {u'\u0160', 0x8A},
    {u'\u2039', 0x8B}, {u'\u0152', 0x8C}, {u'\u017D', 0x8E}, {u'\u2018', 0x91}, {u'\u2019', 0x92},
    {u'\u201C', 0x93}, {u'\u201D', 0x94}, {u'\u2022', 0x95}, {u'\u2013', 0x96}, {u'\u2014', 0x97},
    {u'\u02DC', 0x98}, {u'\u2122', 0x99}, {u'\u0161', 0x9A}, {u'\u203A', 0x9B}, {u'\u0153', 0x9C},
    {u'\u017E', 0x9E}, {u'\u0178', 0x9F},
};

// Units below 0x80 and from 0xA0 to 0xFF have the same value in both encodings and pass straight
// through. The rest go through the table: U+20AC gives 0x80, while U+0081, which has no row, gives
// '?'.
char toWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (const auto& [unit, byte] : kUpperControls) {
        if (c == unit) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::string Windows1252FromUtf16(std::u16string_view text, std::size_t maxBytes) {
    std::string out;
    // Each pass adds exactly one byte, so checking the size beforehand keeps the limit exact.
    for (std::size_t i = 0; i < text.size() && out.size() < maxBytes; ++i) {
        // A surrogate without its partner, such as a high one at the end of the text, goes to
        // toWindows1252 and also becomes one '?'.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Skips the low half, which would otherwise add a second '?'.
            ++i;
            out.push_back('?');
        } else {
            out.push_back(toWindows1252(text[i]));
        }
    }
    return out;
}

}  // namespace varneqz
