// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/command_arguments.h"

#include <algorithm>

#include "cli/support/native_argument.h"

namespace varneqz::cli {

CommandArguments::CommandArguments(const CommandLine& line) {
    for (const std::string& operand : line.operands) {
        operands_ << DecodedArgument(operand);
    }
    for (const GivenOption& option : line.options) {
        options_.append({QString::fromStdString(option.name), DecodedArgument(option.value)});
    }
}

bool CommandArguments::has(const QString& option) const {
    return std::any_of(options_.begin(), options_.end(),
                       [&option](const auto& given) { return given.first == option; });
}

QString CommandArguments::value(const QString& option) const {
    const auto last = std::find_if(options_.rbegin(), options_.rend(),
                                   [&option](const auto& given) { return given.first == option; });
    return last == options_.rend() ? QString() : last->second;
}

}  // namespace varneqz::cli
