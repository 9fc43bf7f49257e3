#include <QJsonObject>

#include "cli/command.h"
#include "cli/support/json_fields.h"
#include "cli/support/json_input.h"
#include "cli/support/output.h"
#include "macro/macro_fields.h"
#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "profile/text.h"

namespace varneqz::cli {

namespace {

int showMacro(const QStringList& arguments) {
    if (arguments.size() != 1) {
        return UsageError("macro show FILE.macro");
    }
    DataStream stream;
    if (!stream.LoadFile(arguments[0].toStdString())) {
        return Fail(arguments[0] + QStringLiteral(": cannot be read"));
    }
    CMacro macro;
    if (!readMacro(stream, macro)) {
        return Fail(arguments[0] + QStringLiteral(": is truncated"));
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
        return UsageError("macro write --json IN --out FILE.macro");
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
    if (!stream.SaveFile(out.toStdString())) {
        return Fail(out + QStringLiteral(": cannot be written"));
    }
    return 0;
}

int listMacros(const QStringList& arguments) {
    if (arguments.size() > 1) {
        return UsageError("macro list [FOLDER]");
    }
    MacroLibrary library;
    library.setFolder(arguments.isEmpty() ? MacroFolder()
                                          : std::filesystem::path(arguments[0].toStdString()));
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

}  // namespace

}  // namespace varneqz::cli
