// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_info.h"
#include "cli/command.h"

namespace varneqz::cli {

// "varneqz-cli macro add FILE.macro [--library FOLDER]"
std::string UsageLine(const Command& command);

// Every command with its summary, sorted by name; with a `group` such as "macro", only the
// commands that start with that word.
void PrintCommandList(std::FILE* out, std::string_view group = {});

// Whether `word` starts commands of several words, as "macro" does.
bool IsCommandGroup(const QString& word);

// One command's usage and summary.
void PrintCommandHelp(const Command& command, std::FILE* out);

// The command that `arguments` start with (the one with the most words), or null.
const Command* FindCommand(const QStringList& arguments);

// Why `arguments` name no command, as one line: the nearest command for a typo ("did you
// mean 'profile show'?"), or the commands that follow a first word such as "macro".
std::string UnknownCommandText(const QStringList& arguments);

// The options the command takes, as its usage names them, and --help.
std::vector<OptionSpec> CommandOptions(const Command& command);

// Why `typed` is none of the command's options, as one line: the nearest of them for a typo
// ("unknown option '--forse'; did you mean '--force'?"), or the options it takes.
std::string UnknownOptionText(const Command& command, const std::string& typed);

}  // namespace varneqz::cli
