// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/native_argument.h"

#include <string_view>

namespace varneqz::cli {

namespace {

// The length of the well-formed UTF-8 sequence that `bytes` starts with, 0 when it starts with
// none: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view bytes) {
    // Plain char may be signed, and the range checks below need bytes as 0 to 255.
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Needs at least one byte, which DecodedArgument ensures by its loop condition.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The second byte's range is narrower after some leads; the others are 80-BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 would start an overlong form and ED A0 a surrogate, so E0 needs A0 or more next
        // and ED at most 9F.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end is refused before its missing
    // bytes are read.
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

// Valid bytes collect from `run` to `at` and are converted together when a bad byte or the end
// comes. For 61 FF 62 that appends "a", then U+DCFF, then "b". A bad byte advances by one only, so
// a cut-off E2 82 becomes U+DCE2 U+DC82. ASCII always counts as valid, which keeps escapes within
// U+DC80 to U+DCFF.
QString DecodedArgument(std::string_view bytes) {
    QString text;
    std::size_t run = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = sequenceLength(bytes.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(at - run));
        text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    return text + QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(at - run));
}

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << DecodedArgument(argv[i]);
    }
    return arguments;
}

QString ShownText(const QString& text) {
    QString shown = text;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        // Replacing units in place is sound while scanning: U+FFFD is no high surrogate, so it
        // does not change the test of the next unit.
        if (IsEscapedByte(shown, at)) {
            shown[at] = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

QString ShownPath(const std::filesystem::path& path) {
    return ShownText(DecodedArgument(path.native()));
}

}  // namespace varneqz::cli
