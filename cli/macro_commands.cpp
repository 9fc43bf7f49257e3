#include <QJsonObject>
#include <system_error>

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
#include "profile/text.h"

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

int showMacro(const QStringList& arguments) {
    if (arguments.size() != 1) {
        return UsageError(QStringLiteral("expects one FILE.macro"));
    }
    CMacro macro;
    if (!loadMacroFile(arguments[0], macro)) {
        return 1;
    }
    JsonWriter json;
    printJson(json, macro);
    PrintLine(json.text());
    return 0;
}

int writeMacro(const QStringList& arguments) {
    const QString in = OptionValue(arguments, QStringLiteral("--json"));
    const QString out = OptionValue(arguments, QStringLiteral("--out"));
    if (in.isEmpty() || out.isEmpty()) {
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
    // Absolute, as macroList.dat keeps full paths.
    library.setFolder(folder.isEmpty() ? MacroFolder()
                                       : std::filesystem::absolute(NativePath(folder)));
    std::error_code error;
    const std::filesystem::file_status found = std::filesystem::status(library.folder(), error);
    if (std::filesystem::is_directory(found) || (!std::filesystem::exists(found) && !mustExist)) {
        return true;
    }
    Fail(std::filesystem::exists(found)
             ? ShownPath(library.folder()) + QStringLiteral(": not a folder")
             : ReadProblem(library.folder()));
    return false;
}

int listMacros(const QStringList& arguments) {
    if (arguments.size() > 1) {
        return UsageError(QStringLiteral("takes at most one FOLDER"));
    }
    MacroLibrary library;
    if (!setLibraryFolder(library, arguments.value(0), true)) {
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
    json.key("skipped").beginArray();
    for (const SkippedEntry& skipped : loaded.skipped) {
        json.beginObject();
        json.key("entry").value(skipped.entry);
        json.key("reason").value(SkipReasonText(skipped.reason));
        json.endObject();
    }
    json.endArray();
    json.key("listCorrupt").boolean(loaded.listCorrupt);
    json.endObject();
    PrintLine(json.text());
    return 0;
}

// Puts the macro of a .macro file at the end of the library, named and numbered as the macro
// page names and numbers a new macro.
int addMacro(const QStringList& arguments) {
    const QString libraryOption = QStringLiteral("--library");
    const QStringList files = Positionals(arguments, {libraryOption});
    const QString folder = OptionValue(arguments, libraryOption);
    if (files.size() != 1 || (arguments.contains(libraryOption) && folder.isEmpty())) {
        return UsageError(QStringLiteral("expects one FILE.macro and, with --library, a FOLDER"));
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
    if (loaded.damaged()) {
        // A save now would leave out what did not load; the library stays as it is.
        return Fail(QStringLiteral("the library did not load completely, nothing was added:\n") +
                    QString::fromStdString(LoadProblemsText(loaded, library.folder())).trimmed());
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
    if (!library.SaveMacroLibrary()) {
        return Fail(WriteProblem(library.folder() / kMacroListFileName));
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
                            "FILE.macro [--library FOLDER]",
                            "put a macro into the library under a free name and a new id",
                            addMacro});

}  // namespace

}  // namespace varneqz::cli
