// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/command_arguments.h"

#include "cli/support/native_argument.h"

namespace varneqz::cli {

// Decodes a command's operands once, on construction, and an option's value each time it is asked
// for. Option names are turned back into UTF-8 to look them up in the stored CommandLine.
CommandArguments::CommandArguments(const CommandLine& line) : line_(line) {
    for (const std::string& operand : line.operands) {
        operands_ << DecodedArgument(operand);
    }
}

bool CommandArguments::has(const QString& option) const {
    return line_.has(option.toStdString());
}

QString CommandArguments::value(const QString& option) const {
    const std::string* given = line_.value(option.toStdString());
    return given == nullptr ? QString() : DecodedArgument(*given);
}

}  // namespace varneqz::cli
