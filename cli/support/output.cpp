// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/output.h"

#include <cstdio>

#include "cli/command.h"
#include "cli/support/native_argument.h"

namespace varneqz::cli {

void Note(const QString& message) {
    // ShownText comes first because a lone surrogate has no UTF-8 form. The message is an
    // argument, not the format, so a % in it prints as it is.
    std::fprintf(stderr, "varneqz-cli: %s\n", qUtf8Printable(ShownText(message)));
}

int Fail(const QString& message, int exitCode) {
    Note(message);
    return exitCode;
}

int UsageError(const QString& problem) {
    return Fail(problem, kExitUsage);
}

void PrintLine(const std::string& text) {
    // Written by length, so a NUL inside the text does not cut it short.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace varneqz::cli
