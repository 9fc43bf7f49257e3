#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/command.h"

namespace varneqz::cli {

namespace {

std::vector<Command>& registry() {
    static std::vector<Command> commands;
    return commands;
}

std::string usageLine(const Command& command) {
    std::string line = "varneqz-cli";
    for (const std::string_view word : command.words) {
        line += " ";
        line += word;
    }
    if (!command.arguments.empty()) {
        line += " ";
        line += command.arguments;
    }
    return line;
}

void printUsage(std::FILE* out) {
    std::vector<const Command*> sorted;
    for (const Command& command : Commands()) {
        sorted.push_back(&command);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Command* a, const Command* b) { return a->words < b->words; });
    std::fprintf(out, "Usage:\n");
    for (const Command* command : sorted) {
        std::fprintf(out, "  %-48s %.*s\n", usageLine(*command).c_str(),
                     static_cast<int>(command->summary.size()), command->summary.data());
    }
}

bool matches(const Command& command, const QStringList& arguments) {
    if (static_cast<std::size_t>(arguments.size()) < command.words.size()) {
        return false;
    }
    for (std::size_t i = 0; i < command.words.size(); ++i) {
        const std::string_view word = command.words[i];
        if (arguments[static_cast<qsizetype>(i)] !=
            QLatin1String(word.data(), static_cast<qsizetype>(word.size()))) {
            return false;
        }
    }
    return true;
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
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.isEmpty() || arguments.first() == "--help" || arguments.first() == "-h") {
        printUsage(arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? kExitUsage : 0;
    }
    const Command* best = nullptr;
    for (const Command& command : Commands()) {
        if (matches(command, arguments) &&
            (best == nullptr || command.words.size() > best->words.size())) {
            best = &command;
        }
    }
    if (best == nullptr) {
        std::fprintf(stderr, "varneqz-cli: unknown command '%s'\n",
                     qUtf8Printable(arguments.join(' ')));
        printUsage(stderr);
        return kExitUsage;
    }
    return best->run(arguments.mid(static_cast<qsizetype>(best->words.size())));
}
