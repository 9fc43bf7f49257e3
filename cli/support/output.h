#pragma once

#include <QString>
#include <string>

namespace varneqz::cli {

// Prints "varneqz-cli: <message>" as one line on standard error and returns `exitCode`. Bytes
// of arguments that are not UTF-8 show as U+FFFD (ShownText).
int Fail(const QString& message, int exitCode = 1);

// Prints what is wrong with a command's arguments (main adds the command's usage) and returns
// kExitUsage.
int UsageError(const QString& problem);

// Writes text to standard output, followed by a line break.
void PrintLine(const std::string& text);

// The value of an option "--name VALUE" among the arguments, or a null string.
QString OptionValue(const QStringList& arguments, const QString& name);

// The arguments that are neither options nor option values. `optionsWithValues` lists the
// options that take a value.
QStringList Positionals(const QStringList& arguments, const QStringList& optionsWithValues);

}  // namespace varneqz::cli
