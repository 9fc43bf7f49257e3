// SPDX-License-Identifier: GPL-2.0-or-later
#include <QString>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/command.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"
#include "cli/support/output_file.h"
#include "cli/support/profile_loading.h"
#include "cli/support/profile_ranges.h"
#include "cli/support/profile_settings.h"
#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "profile/profile_file.h"

namespace varneqz::cli {

namespace {

// The library is read only when a line names a macro, and then once.
MacroByName macrosIn(const QString& folder) {
    // Copies of the returned function share this one library through the pointer. The empty
    // optional inside it means that nothing has been loaded yet.
    auto library = std::make_shared<std::optional<MacroLibrary>>();
    return [library, folder](const std::u16string& name) -> std::optional<ProfileMacro> {
        if (!*library) {
            library->emplace();
            (*library)->setFolder(folder.isNull() ? MacroFolder() : NativePath(folder));
            (*library)->LoadMacroLibrary();
        }
        // Names are compared exactly, including case, and the first match wins when several macros
        // share a name.
        for (const auto& macro : (*library)->macros()) {
            if (macro->name == name) {
                return (*library)->MakeProfileMacro(macro->id);
            }
        }
        return std::nullopt;
    };
}

int setProfile(const CommandArguments& arguments) {
    const QStringList& positionals = arguments.operands();
    if (positionals.size() < 2) {
        return UsageError(
            QStringLiteral("expects FILE and NAME=VALUE lines (names: profile describe)"));
    }
    const QString path = positionals[0];
    // Texts, not paths: a byte that is not UTF-8 goes into the profile as U+FFFD.
    QStringList lines;
    for (const QString& line : positionals.mid(1)) {
        lines << ShownText(line);
    }
    // All lines are checked before the profile is read, so a malformed one is a usage error
    // whatever state the file is in.
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char('='))) {
            return UsageError(line + QStringLiteral(": expected NAME=VALUE"));
        }
    }
    ProfileRecord record = CreateDefaultProfile();
    // Only where nothing is, not even a dangling link, does the file start from the defaults.
    std::error_code error;
    if (std::filesystem::symlink_status(NativePath(path), error).type() !=
        std::filesystem::file_type::not_found) {
        // Whatever is there has to load. A file that cannot be read ends the command instead of
        // being replaced by the defaults.
        if (const QString problem = loadProfileFile(path, record); !problem.isEmpty()) {
            return Fail(problem);
        }
    }
    const bool force = arguments.has(QStringLiteral("--force"));
    const MacroByName macros = macrosIn(arguments.value(QStringLiteral("--macros")));
    // A value the file held before is the file's fault, a new one the line's.
    QStringList problems = ValuesOutOfRange(record);
    // The lines change one record in the order given, each seeing the effect of those before it.
    // Nothing is written until all have passed, so a failing line leaves the file as it was.
    for (const QString& line : lines) {
        if (const QString why = SetProfileValue(record, line, macros); !why.isEmpty()) {
            return Fail(why);
        }
        const QStringList now = ValuesOutOfRange(record);
        for (const QString& problem : now) {
            // Problems are compared by their text. If the record already had problem A, a line
            // that leaves A standing passes, but one that adds B is refused and named in the
            // message.
            if (!force && !problems.contains(problem)) {
                return Fail(line + QStringLiteral(": ") + problem + forceHint());
            }
        }
        // The next line is measured against this list, so a problem that one line repairs and a
        // later one brings back is blamed on the later one.
        problems = now;
    }
    // What is left here was in the record from the start and no line repaired it. Testing this
    // only after the loop lets a line bring a bad value back into range without --force.
    if (!force && !problems.isEmpty()) {
        return Fail(path + QStringLiteral(": ") + problems.first() + forceHint());
    }
    // The whole profile is serialised in memory first, and the target is touched only by the write
    // that follows.
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    // Through a link, the file it points to changes, and the link stays.
    if (const QString problem = WriteOutputFile(NativePath(path), stream); !problem.isEmpty()) {
        return Fail(problem);
    }
    return 0;
}

int describeProfile(const CommandArguments& arguments) {
    if (arguments.operands().size() != 1) {
        return UsageError(QStringLiteral("expects one FILE"));
    }
    ProfileRecord record = CreateDefaultProfile();
    if (const QString problem = loadProfileFile(arguments.operands()[0], record);
        !problem.isEmpty()) {
        return Fail(problem);
    }
    for (const QString& line : DescribeProfile(record)) {
        PrintLine(line.toStdString());
    }
    return 0;
}

const RegisterCommand kSet({{"profile", "set"},
                            "FILE NAME=VALUE ... [--force] [--macros FOLDER]",
                            "change settings by the names profile describe prints (creates FILE "
                            "from the defaults)",
                            setProfile});
const RegisterCommand kDescribe({{"profile", "describe"},
                                 "FILE",
                                 "the settings as NAME=VALUE lines, as profile set takes them",
                                 describeProfile});

}  // namespace

}  // namespace varneqz::cli
