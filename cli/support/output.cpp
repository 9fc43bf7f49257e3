#include "cli/support/output.h"

#include <QStringList>
#include <cstdio>

#include "cli/command.h"
#include "cli/support/native_argument.h"

namespace varneqz::cli {

int Fail(const QString& message, int exitCode) {
    std::fprintf(stderr, "varneqz-cli: %s\n", qUtf8Printable(ShownText(message)));
    return exitCode;
}

int UsageError(const QString& problem) {
    return Fail(problem, kExitUsage);
}

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

QString OptionValue(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size()) {
        return {};
    }
    return arguments[at + 1];
}

QStringList Positionals(const QStringList& arguments, const QStringList& optionsWithValues) {
    QStringList positionals;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (optionsWithValues.contains(arguments[i])) {
            ++i;
        } else if (!arguments[i].startsWith(QLatin1String("--"))) {
            positionals << arguments[i];
        }
    }
    return positionals;
}

}  // namespace varneqz::cli
