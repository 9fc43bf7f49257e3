#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>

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

bool isHelpOption(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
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

}  // namespace

const std::vector<Command>& Commands() {
    return registry();
}

RegisterCommand::RegisterCommand(Command command) {
    registry().push_back(std::move(command));
}

}  // namespace varneqz::cli

int main(int argc, char** argv) {
    using namespace varneqz::cli;
    // Not QCoreApplication::arguments(): it turns bytes that are not UTF-8 into U+FFFD, and so
    // a path into another one.
    const QStringList arguments = CommandLineArguments(argc, argv);
    QCoreApplication app(argc, argv);
    if (arguments.isEmpty()) {
        PrintCommandList(stderr);
        return kExitUsage;
    }
    if (arguments.first() == QLatin1String("--version")) {
        std::printf("%s\n", varneqz::VersionLine("varneqz-cli").c_str());
        return 0;
    }
    if (isHelpOption(arguments.first()) || arguments.first() == QLatin1String("help")) {
        return help(arguments.mid(1));
    }
    const Command* command = FindCommand(arguments);
    if (command == nullptr) {
        return Fail(QString::fromStdString(UnknownCommandText(arguments)), kExitUsage);
    }
    const QStringList rest = arguments.mid(static_cast<qsizetype>(command->words.size()));
    if (std::any_of(rest.begin(), rest.end(), isHelpOption)) {
        PrintCommandHelp(*command, stdout);
        return 0;
    }
    // A misspelt option would otherwise be taken for no option at all.
    const std::string unknownOption = UnknownOptionText(*command, rest);
    const int exitCode = unknownOption.empty()
                             ? command->run(rest)
                             : Fail(QString::fromStdString(unknownOption), kExitUsage);
    if (exitCode == kExitUsage) {
        // The command named the problem; its own usage follows, not the whole list.
        std::fprintf(stderr, "usage: %s\n", UsageLine(*command).c_str());
    }
    return exitCode;
}
