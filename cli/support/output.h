// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <string>

namespace varneqz::cli {

// Prints "varneqz-cli: <message>" as one line on standard error. Bytes of arguments that are
// not UTF-8 show as U+FFFD (ShownText).
void Note(const QString& message);

// Notes the message and returns `exitCode`.
int Fail(const QString& message, int exitCode = 1);

// Prints what is wrong with a command's arguments (main adds the command's usage) and returns
// kExitUsage.
int UsageError(const QString& problem);

// Writes text to standard output, followed by a line break.
void PrintLine(const std::string& text);

}  // namespace varneqz::cli
