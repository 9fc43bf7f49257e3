// SPDX-License-Identifier: GPL-2.0-or-later
#include <QCoreApplication>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "base/program_info.h"
#include "cli/command.h"
#include "cli/support/command_help.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"

namespace varneqz::cli {

namespace {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

// "help [COMMAND]": the list, one command's usage, or the commands of a group ("help macro").
int help(const QStringList& words) {
    if (words.isEmpty()) {
        PrintCommandList(stdout);
        return 0;
    }
    if (words.size() == 1 && IsCommandGroup(words.first())) {
        PrintCommandList(stdout, words.first().toStdString());
        return 0;
    }
    const Command* command = FindCommand(words);
    if (command == nullptr || static_cast<std::size_t>(words.size()) != command->words.size()) {
        return Fail(QString::fromStdString(UnknownCommandText(words)), kExitUsage);
    }
    PrintCommandHelp(*command, stdout);
    return 0;
}

// What is wrong with the options a command was given, as one line. A misspelt option would
// otherwise be taken for no option at all.
std::string optionProblemText(const Command& command, const CommandLineProblem& problem) {
    return problem.kind == CommandLineProblem::Kind::kUnknownOption
               ? UnknownOptionText(command, problem.option)
               : ProblemText(problem);
}

}  // namespace

const std::vector<Command>& Commands() {
    return registry();
}

RegisterCommand::RegisterCommand(Command command) {
    registry().push_back(std::move(command));
}

}  // namespace varneqz::cli

int main(int argc, char** argv) {
    using namespace varneqz;
    using namespace varneqz::cli;
    // Not QCoreApplication::arguments(): it turns bytes that are not UTF-8 into U+FFFD, and so
    // a path into another one.
    const std::vector<std::string> words(argv + 1, argv + argc);
    const QStringList arguments = CommandLineArguments(argc, argv);
    QCoreApplication app(argc, argv);
    if (arguments.isEmpty()) {
        PrintCommandList(stderr);
        return kExitUsage;
    }
    // The program's own options come before any command.
    const OptionSpec programOptions[] = {{std::string(kHelpOption)}, {std::string(kVersionOption)}};
    const std::vector<GivenOption> leading =
        ReadCommandLine(std::span(words).first(1), programOptions).options;
    if (!leading.empty() && leading.front().name == kVersionOption) {
        std::printf("%s\n", VersionLine("varneqz-cli").c_str());
        return 0;
    }
    if (!leading.empty() || arguments.first() == QLatin1String("help")) {
        return help(arguments.mid(1));
    }
    const Command* command = FindCommand(arguments);
    if (command == nullptr) {
        return Fail(QString::fromStdString(UnknownCommandText(arguments)), kExitUsage);
    }
    const CommandLine line =
        ReadCommandLine(std::span(words).subspan(command->words.size()), CommandOptions(*command));
    if (line.has(kHelpOption)) {
        PrintCommandHelp(*command, stdout);
        return 0;
    }
    const int exitCode =
        line.problem
            ? UsageError(QString::fromStdString(optionProblemText(*command, *line.problem)))
            : command->run(CommandArguments(line));
    if (exitCode == kExitUsage) {
        // The command named the problem; its own usage follows, not the whole list.
        std::fprintf(stderr, "usage: %s\n", UsageLine(*command).c_str());
    }
    return exitCode;
}
