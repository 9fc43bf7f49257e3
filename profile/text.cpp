// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/text.h"

namespace varneqz {

namespace {

// Converts text between UTF-16 and UTF-8 by way of single code points: each loop decodes one from
// its input, puts U+FFFD in place of what it cannot decode, and passes it to the append helper for
// the other encoding. Bad input therefore never stops a conversion, but it does not survive a
// round trip.
constexpr char32_t kReplacement = 0xFFFD;

// The lead byte's high bits give the sequence length and each later byte carries six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Taking off 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 gives 0xF600, hence
        // D83D DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // This is enough for the whole result: a byte yields at most one unit, and a surrogate pair
    // takes four bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        // A continuation byte without a lead, or a lead of F8 and above, is replaced alone and
        // decoding resumes at the next byte.
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) {
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        if (lead >= 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        }
        std::size_t used = 1;
        while (used <= extra && i + used < text.size() &&
               (static_cast<unsigned char>(text[i + used]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + used]) & 0x3F);
            ++used;
        }
        const bool valid =
            used == extra + 1 && c <= 0x10FFFF && !isHighSurrogate(c) && !isLowSurrogate(c);
        appendUtf16(out, valid ? c : kReplacement);
        // Only the bytes taken are skipped, so the one that broke a sequence is decoded afresh: E2
        // 82 41 gives U+FFFD and then "A".
        i += used;
    }
    return out;
}

std::u16string DisplayPath(const std::filesystem::path& path) {
    return Utf16FromUtf8(path.native());
}

}  // namespace varneqz
