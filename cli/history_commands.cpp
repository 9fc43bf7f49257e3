// SPDX-License-Identifier: GPL-2.0-or-later
#include <chrono>
#include <cstdio>

#include "cli/command.h"
#include "cli/support/json_writer.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"
#include "macro/file_operations.h"
#include "macro/macro_file.h"
#include "macro/macro_store.h"
#include "profile/folders.h"
#include "profile/profile_file.h"
#include "session/save_history.h"

namespace varneqz::cli {

namespace {

// The entry a number names; none after saying that there is no such entry.
std::optional<HistoryEntry> findEntry(const SaveHistory& history, const QString& argument) {
    // toInt() returns 0 for text that is no number, so without this flag a word could match an
    // entry numbered 0.
    bool isNumber = false;
    const int number = argument.toInt(&isNumber);
    for (const HistoryEntry& entry : history.entries()) {
        if (isNumber && entry.number == number) {
            return entry;
        }
    }
    // Reached both for an unknown number and for text that is no number. The message is given
    // here, so callers just return 1.
    Fail(QStringLiteral("there is no history entry ") + ShownText(argument) +
         QStringLiteral(" (varneqz-cli history list shows them)"));
    return std::nullopt;
}

int listHistory(const CommandArguments& arguments) {
    if (!arguments.operands().isEmpty()) {
        return UsageError(QStringLiteral("takes no arguments"));
    }
    const SaveHistory history(ProgramDataFolder());
    for (const HistoryEntry& entry : history.entries()) {
        // Reads the saved files of each entry just to count them by extension; files of other
        // kinds are in neither count.
        const SavedFiles files = ReadSavedFiles(entry.folder);
        std::size_t profiles = 0;
        std::size_t macros = 0;
        for (const auto& [relative, bytes] : files) {
            profiles += relative.extension() == ".profile" ? 1 : 0;
            macros += relative.extension() == kMacroFileExtension ? 1 : 0;
        }
        // Tabs separate number, time and contents, so a script can split the line: an entry with
        // two profiles and five macros ends in "2 profiles, 5 macros".
        std::printf("%d\t%s\t%zu profiles, %zu macros\n", entry.number, entry.time.c_str(),
                    profiles, macros);
    }
    return 0;
}

int showHistory(const CommandArguments& arguments) {
    if (arguments.operands().size() != 1) {
        return UsageError(QStringLiteral("expects one entry NUMBER"));
    }
    const SaveHistory history(ProgramDataFolder());
    const std::optional<HistoryEntry> entry = findEntry(history, arguments.operands()[0]);
    // findEntry has already said what is wrong, so only the exit code is left to give.
    if (!entry) {
        return 1;
    }
    JsonWriter json;
    json.beginObject();
    json.key("number").value(std::int64_t{entry->number});
    json.key("time").value(entry->time);
    json.key("folder").value(ShownPath(entry->folder).toStdU16String());
    json.key("profiles").beginArray();
    // Slots are numbered from 1 in the file names. One whose file does not load is left out, so
    // the array can be shorter than kProfileCount, and "profile" tells which slot an element
    // belongs to: with only slots 1 and 3 loaded, it holds the numbers 1 and 3.
    for (std::size_t k = 1; k <= kProfileCount; ++k) {
        // A new record for each slot, so that nothing from the previous file is carried into the
        // next.
        ProfileRecord record = CreateDefaultProfile();
        if (LoadProfile(record, ProfilePathIn(entry->folder, static_cast<int>(k))) ==
            LoadResult::kLoaded) {
            json.beginObject();
            json.key("profile").value(static_cast<std::int64_t>(k));
            json.key("name").value(record.name);
            json.endObject();
        }
    }
    json.endArray();
    DiskFileOperations files;
    // Reads the macros from the folder of the entry, not from the library in use, so the output
    // shows what a restore would bring back.
    const LoadedMacros macros = ReadMacroFolder(MacroFolderIn(entry->folder), files);
    json.key("macros").beginArray();
    for (const CMacro& macro : macros.macros) {
        json.beginObject();
        json.key("name").value(macro.name);
        json.key("id").value(std::int64_t{macro.id});
        // The size is unsigned; the cast gives the writer the same signed type as the other
        // numbers.
        json.key("events").value(static_cast<std::int64_t>(macro.events.size()));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    PrintLine(json.text());
    return 0;
}

int restoreHistory(const CommandArguments& arguments) {
    if (arguments.operands().size() != 1) {
        return UsageError(QStringLiteral("expects one entry NUMBER"));
    }
    // Not const here, unlike in the other two commands, because restore() changes the history.
    SaveHistory history(ProgramDataFolder());
    // findEntry returns a copy, so number and time can still be used in the messages after
    // restore() has changed the entries.
    const std::optional<HistoryEntry> entry = findEntry(history, arguments.operands()[0]);
    if (!entry) {
        return 1;
    }
    std::string why;
    // The current time is handed in for the entry that keeps what is being replaced. On failure
    // the reason arrives in why and the command ends before it claims that anything was restored.
    if (!history.restore(entry->number, std::chrono::system_clock::now(), &why)) {
        return Fail(QStringLiteral("entry ") + QString::number(entry->number) +
                    QStringLiteral(" was not restored: ") + QString::fromStdString(why));
    }
    PrintLine("Restored the profiles and macros of entry " + std::to_string(entry->number) + " (" +
              entry->time + "); what they replaced is the newest entry now.");
    // Only the files were changed, so a program that is already running goes on showing its own
    // copy; the note follows a successful restore only.
    Note(
        QStringLiteral("a running varneqz keeps its own copy: end it and start it again to see "
                       "the restored files."));
    return 0;
}

// The empty argument text means that the command takes no options, and listHistory itself turns
// operands away.
const RegisterCommand kList({{"history", "list"},
                             "",
                             "the kept versions of the profiles and the macro library, oldest "
                             "first: number, time, what each holds",
                             listHistory});
const RegisterCommand kShow({{"history", "show"},
                             "NUMBER",
                             "print one kept version as JSON: its profiles' names and its macros",
                             showHistory});
const RegisterCommand kRestore({{"history", "restore"},
                                "NUMBER",
                                "put a kept version of the profiles and the macro library back "
                                "(what it replaces is kept first)",
                                restoreHistory});

}  // namespace

}  // namespace varneqz::cli
