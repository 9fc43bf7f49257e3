// SPDX-License-Identifier: GPL-2.0-or-later
#include <QJsonObject>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "base/atomic_file.h"
#include "cli/command.h"
#include "cli/support/file_problem.h"
#include "cli/support/json_fields.h"
#include "cli/support/json_input.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"
#include "cli/support/output_file.h"
#include "macro/list_rules.h"
#include "macro/macro_fields.h"
#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "profile/folders.h"
#include "profile/text.h"
#include "session/save_history.h"

namespace varneqz::cli {

namespace {

// Reads a .macro file; false after saying why.
bool loadMacroFile(const QString& path, CMacro& macro) {
    DataStream stream;
    if (!stream.LoadFile(NativePath(path))) {
        Fail(ReadProblem(NativePath(path)));
        return false;
    }
    if (!readMacro(stream, macro)) {
        Fail(path + QStringLiteral(": is truncated"));
        return false;
    }
    return true;
}

int showMacro(const CommandArguments& arguments) {
    if (arguments.operands().size() != 1) {
        return UsageError(QStringLiteral("expects one FILE.macro"));
    }
    CMacro macro;
    if (!loadMacroFile(arguments.operands()[0], macro)) {
        return 1;
    }
    JsonWriter json;
    printJson(json, macro);
    PrintLine(json.text());
    return 0;
}

int writeMacro(const CommandArguments& arguments) {
    const QString in = arguments.value(QStringLiteral("--json"));
    const QString out = arguments.value(QStringLiteral("--out"));
    if (in.isNull() || out.isNull() || !arguments.operands().isEmpty()) {
        return UsageError(QStringLiteral("needs --json IN and --out FILE.macro"));
    }
    QJsonObject object;
    QString error;
    if (!ReadJsonObjectFile(in, object, error)) {
        return Fail(error);
    }
    CMacro macro;
    if (!readJson(object, macro, error)) {
        return Fail(in + QStringLiteral(": ") + error);
    }
    DataStream stream = DataStream::ForWriting();
    writeMacro(macro, stream);
    if (const QString problem = WriteOutput(out, stream); !problem.isEmpty()) {
        return Fail(problem);
    }
    return 0;
}

// Points the library at `folder`, the programs' own when empty. False after saying why when
// something other than a folder is there, or nothing and `mustExist`.
bool setLibraryFolder(MacroLibrary& library, const QString& folder, bool mustExist) {
    // Absolute, as macroList.dat keeps full paths; a working folder that is gone leaves the
    // path as it was given.
    std::error_code error;
    const std::filesystem::path given = NativePath(folder);
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    library.setFolder(folder.isEmpty() ? MacroFolder() : error ? given : absolute);
    const std::filesystem::file_status found = std::filesystem::status(library.folder(), error);
    if (std::filesystem::is_directory(found) || (!std::filesystem::exists(found) && !mustExist)) {
        return true;
    }
    Fail(std::filesystem::exists(found)
             ? ShownPath(library.folder()) + QStringLiteral(": not a folder")
             : ReadProblem(library.folder()));
    return false;
}

int listMacros(const CommandArguments& arguments) {
    if (arguments.operands().size() > 1) {
        return UsageError(QStringLiteral("takes at most one FOLDER"));
    }
    MacroLibrary library;
    if (!setLibraryFolder(library, arguments.operands().value(0), true)) {
        return 1;
    }
    const LoadedMacros loaded = library.LoadMacroLibrary();
    JsonWriter json;
    json.beginObject();
    json.key("folder").value(Utf16FromUtf8(library.folder().string()));
    json.key("macros").beginArray();
    for (const auto& macro : library.macros()) {
        json.beginObject();
        json.key("name").value(macro->name);
        json.key("id").value(std::int64_t{macro->id});
        json.key("events").value(static_cast<std::int64_t>(macro->events.size()));
        json.endObject();
    }
    json.endArray();
    json.key("unread").beginArray();
    for (const UnreadFile& unread : loaded.unread) {
        json.beginObject();
        json.key("file").value(DisplayPath(unread.file));
        json.key("why").value(unread.why);
        json.endObject();
    }
    json.endArray();
    json.key("missing").beginArray();
    for (const std::u16string& entry : loaded.missing) {
        json.value(entry);
    }
    json.endArray();
    json.key("adopted").boolean(loaded.adopted);
    json.endObject();
    PrintLine(json.text());
    if (loaded.damaged()) {
        return Fail(QStringLiteral("the library is damaged:\n") +
                    QString::fromStdString(LoadProblemsText(loaded, library.folder())).trimmed());
    }
    return 0;
}

// Readies the library's folder for a save that loses nothing: what did not load is moved out
// of the way (each said on standard error), and the library as it is goes into the history.
// False when something could not be moved; the save must not happen then.
bool prepareSave(MacroLibrary& library, const LoadedMacros& loaded) {
    const std::filesystem::path dataFolder = library.folder().parent_path();
    const auto now = std::chrono::system_clock::now();
    bool moved = true;
    for (const SetAsideFile& file :
         library.SetAside(loaded.unread, SetAsideFolder(dataFolder, now))) {
        const QString where = file.movedTo
                                  ? QStringLiteral("moved to ") + ShownPath(*file.movedTo)
                                  : QStringLiteral("could not be moved (") +
                                        QString::fromStdString(file.whyKept) + QStringLiteral(")");
        Note(ShownPath(file.unread.file) + QStringLiteral(": ") +
             QString::fromStdString(file.unread.why) + QStringLiteral("; ") + where);
        moved = moved && file.movedTo.has_value();
    }
    SaveHistory(dataFolder).record(now);
    return moved;
}

// Puts the macro of a .macro file at the end of the library, named and numbered as the macro
// page names and numbers a new macro.
int addMacro(const CommandArguments& arguments) {
    const QStringList& files = arguments.operands();
    const QString folder = arguments.value(QStringLiteral("--library"));
    if (files.size() != 1) {
        return UsageError(QStringLiteral("expects one FILE.macro"));
    }
    CMacro added;
    if (!loadMacroFile(files[0], added)) {
        return 1;
    }
    // A library that was never saved starts here.
    MacroLibrary library;
    if (!setLibraryFolder(library, folder, false)) {
        return 1;
    }
    const LoadedMacros loaded = library.LoadMacroLibrary();
    if (loaded.damaged() && !arguments.has(QStringLiteral("--force"))) {
        return Fail(QStringLiteral("the library is damaged, nothing was added (--force sets "
                                   "aside what could not be read and adds it):\n") +
                    QString::fromStdString(LoadProblemsText(loaded, library.folder())).trimmed());
    }
    if (!prepareSave(library, loaded)) {
        return Fail(QStringLiteral("nothing was added: what could not be read stays in the way"));
    }
    std::vector<std::int32_t> ids;
    std::vector<std::u16string> names;
    for (const auto& macro : library.macros()) {
        ids.push_back(macro->id);
        names.push_back(macro->name);
    }
    // A nameless macro takes its file's name, as the page creates no macro without a name.
    const std::u16string name =
        added.name.empty() ? ShownPath(NativePath(files[0]).stem()).toStdU16String() : added.name;
    library.SelectMacro(NewRowId(ids), MakeUniqueName(name, names));
    CMacro* macro = library.currentMacro();
    macro->viewRect = added.viewRect;
    macro->events = std::move(added.events);
    // A folder that cannot be made is named with the system's reason for it.
    if (makeFolders(library.folder())) {
        return Fail(WriteProblem(library.folder() / kMacroListFileName));
    }
    std::string why;
    if (!library.SaveMacroLibrary(&why)) {
        return Fail(ShownPath(library.folder()) + QStringLiteral(": ") +
                    QString::fromStdString(why));
    }
    PrintLine("Added \"" + Utf8FromUtf16(macro->name) + "\" as macro " + std::to_string(macro->id) +
              " to " + ShownPath(library.folder()).toStdString() + ".");
    return 0;
}

const RegisterCommand kShow(
    {{"macro", "show"}, "FILE.macro", "print a .macro file as JSON", showMacro});
const RegisterCommand kWrite({{"macro", "write"},
                              "--json IN --out FILE.macro",
                              "write a .macro file from JSON (missing keys are 0)",
                              writeMacro});
const RegisterCommand kList(
    {{"macro", "list"},
     "[FOLDER]",
     "the macro library as the programs load it (default: $XDG_CONFIG_HOME/Haldor/VARNE QZ/Macros)",
     listMacros});
const RegisterCommand kAdd({{"macro", "add"},
                            "FILE.macro [--library FOLDER] [--force]",
                            "put a macro into the library under a free name and a new id",
                            addMacro});

}  // namespace

}  // namespace varneqz::cli
