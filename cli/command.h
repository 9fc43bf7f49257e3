#pragma once

#include <QStringList>
#include <string_view>
#include <vector>

namespace varneqz::cli {

// One verb of varneqz-cli. Each *_commands.cpp file registers its verbs with a
// RegisterCommand object, so adding a command touches no other source file; it still needs
// its entry in the manual page (doc/man/varneqz-cli.1) and its row in the bash completion
// (doc/completion/varneqz-cli), which the cli_documents test checks against `varneqz-cli help`.
struct Command {
    // The words that select the command, e.g. {"profile", "show"}.
    std::vector<std::string_view> words;
    // Arguments after the words, as shown in the usage text, e.g. "FILE".
    std::string_view arguments;
    std::string_view summary;
    // Runs with the arguments after the words; returns the exit code.
    int (*run)(const QStringList& arguments);
};

const std::vector<Command>& Commands();

struct RegisterCommand {
    explicit RegisterCommand(Command command);
};

// Exit code for a command line that names no command or misses arguments.
inline constexpr int kExitUsage = 64;

}  // namespace varneqz::cli
