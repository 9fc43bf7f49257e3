// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>

namespace varneqz::cli {

// The system hands a program its arguments as bytes, and a file name need not be UTF-8.
// Arguments are decoded once: valid UTF-8 as text, and each byte that is not part of it as
// the lone surrogate U+DC80 + byte. Such a string goes back to the very same bytes through
// NativePath, so a path argument reaches the file system unchanged.

// The arguments after the program's name, decoded as above.
QStringList CommandLineArguments(int argc, char** argv);

// One argument's bytes, decoded as above.
QString DecodedArgument(std::string_view bytes);

// Whether the code unit at `at` stands for a byte that is not UTF-8: U+DC80-U+DCFF with no
// high surrogate before it (UTF-8 never decodes to a lone surrogate).
inline bool IsEscapedByte(const QString& text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

// The native bytes of an argument: escaped bytes as themselves, all else as UTF-8. The only
// way from an argument to a path. Inline, as the JSON reader is also built on its own.
inline std::filesystem::path NativePath(const QString& argument) {
    std::string bytes;
    qsizetype text = 0;
    for (qsizetype at = 0; at < argument.size(); ++at) {
        if (IsEscapedByte(argument, at)) {
            bytes += argument.sliced(text, at - text).toStdString();
            bytes += static_cast<char>(argument[at].unicode() - 0xDC00);
            text = at + 1;
        }
    }
    bytes += argument.sliced(text).toStdString();
    return bytes;
}

// A text that may hold arguments, for messages and JSON: each escaped byte shows as U+FFFD.
// For display only; it names no file.
QString ShownText(const QString& text);

// A native path for messages and JSON, bytes that are not UTF-8 shown as U+FFFD.
QString ShownPath(const std::filesystem::path& path);

}  // namespace varneqz::cli
