// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "cli/support/command_arguments.h"

namespace varneqz::cli {

// One verb of varneqz-cli. Each *_commands.cpp file registers its verbs with a
// RegisterCommand object, so adding a command touches no other source file; it still needs
// its entry in the manual page (doc/man/varneqz-cli.1) and its row in the bash completion
// (doc/completion/varneqz-cli), which the cli_documents test checks against `varneqz-cli help`.
struct Command {
    // The words that select the command, e.g. {"profile", "show"}.
    std::vector<std::string_view> words;
    // Arguments after the words, as shown in the usage text, e.g. "FILE --slot N". The options
    // it names are the ones the command takes; one followed by a word in capitals
    // ("--slot N") takes a value.
    std::string_view arguments;
    std::string_view summary;
    // Runs with the arguments after the words; returns the exit code.
    int (*run)(const CommandArguments& arguments);
};

const std::vector<Command>& Commands();

struct RegisterCommand {
    explicit RegisterCommand(Command command);
};

// Exit code for a command line that names no command or misses arguments.
inline constexpr int kExitUsage = 64;

}  // namespace varneqz::cli
