// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command.h"
#include "cli/support/json_fields.h"
#include "cli/support/json_input.h"
#include "cli/support/output.h"
#include "cli/support/output_file.h"
#include "cli/support/profile_loading.h"
#include "cli/support/profile_ranges.h"
#include "profile/profile_fields.h"
#include "profile/profile_file.h"

namespace varneqz::cli {

namespace {

// Converts profile files to JSON and back. Both directions go through a ProfileRecord that starts
// from CreateDefaultProfile: showing fills it from the file and prints it, while writing reads the
// JSON into it, checks the ranges and serialises it into a DataStream for WriteOutput. The
// RegisterCommand constants at the end put both commands into the registry during static
// initialisation, before main looks a command up.
int showProfile(const CommandArguments& arguments) {
    if (arguments.operands().size() != 1) {
        return UsageError(QStringLiteral("expects one FILE"));
    }
    ProfileRecord record = CreateDefaultProfile();
    if (const QString problem = loadProfileFile(arguments.operands()[0], record);
        !problem.isEmpty()) {
        return Fail(problem);
    }
    JsonWriter json;
    printJson(json, record);
    PrintLine(json.text());
    return 0;
}

int writeProfile(const CommandArguments& arguments) {
    const QString in = arguments.value(QStringLiteral("--json"));
    const QString out = arguments.value(QStringLiteral("--out"));
    // value() is null for an option that was not given, so both options are required. A stray
    // operand is refused rather than ignored.
    if (in.isNull() || out.isNull() || !arguments.operands().isEmpty()) {
        return UsageError(QStringLiteral("needs --json IN and --out FILE"));
    }
    QJsonObject object;
    QString error;
    if (!ReadJsonObjectFile(in, object, error)) {
        return Fail(error);
    }
    // Keys the JSON leaves out keep the values set here.
    ProfileRecord record = CreateDefaultProfile();
    if (!readJson(object, record, error)) {
        return Fail(in + QStringLiteral(": ") + error);
    }
    // The check runs before any output is made, so a refused value leaves OUT as it was. Only the
    // first problem is reported.
    if (!arguments.has(QStringLiteral("--force"))) {
        if (const QStringList problems = ValuesOutOfRange(record); !problems.isEmpty()) {
            return Fail(in + QStringLiteral(": ") + problems.first() + forceHint());
        }
    }
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    if (const QString problem = WriteOutput(out, stream); !problem.isEmpty()) {
        return Fail(problem);
    }
    return 0;
}

const RegisterCommand kShow({{"profile", "show"},
                             "FILE",
                             "print a profile file as JSON (a colour is the number 0xBBGGRR, red "
                             "in the low byte: #102030 is 3153936)",
                             showProfile});
const RegisterCommand kWrite({{"profile", "write"},
                              "--json IN --out FILE [--force]",
                              "write a profile file from JSON (missing keys take the defaults; "
                              "a colour is the number 0xBBGGRR, red in the low byte; --force: "
                              "also values no control offers)",
                              writeProfile});

}  // namespace

}  // namespace varneqz::cli
