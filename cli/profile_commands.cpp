#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "cli/command.h"
#include "cli/support/output.h"
#include "cli/support/profile_json.h"
#include "profile/profile_file.h"

namespace varneqz::cli {

namespace {

QString loadFailure(LoadResult result) {
    switch (result) {
        case LoadResult::kUnreadable:
            return QStringLiteral("cannot be read");
        case LoadResult::kForeign:
            return QStringLiteral("is not a profile file (wrong signature)");
        case LoadResult::kTruncated:
            return QStringLiteral("is truncated");
        case LoadResult::kLoaded:
            break;
    }
    return {};
}

int showProfile(const QStringList& arguments) {
    if (arguments.size() != 1) {
        return UsageError("profile show FILE");
    }
    ProfileRecord record = CreateDefaultProfile();
    const LoadResult result = LoadProfile(record, arguments[0].toStdString());
    if (result != LoadResult::kLoaded) {
        return Fail(arguments[0] + QStringLiteral(": ") + loadFailure(result));
    }
    JsonWriter json;
    WriteProfileJson(json, record);
    PrintLine(json.text());
    return 0;
}

int writeProfile(const QStringList& arguments) {
    const QString in = OptionValue(arguments, QStringLiteral("--json"));
    const QString out = OptionValue(arguments, QStringLiteral("--out"));
    if (in.isEmpty() || out.isEmpty()) {
        return UsageError("profile write --json IN --out FILE");
    }
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(in + QStringLiteral(": ") + file.errorString());
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return Fail(QStringLiteral("%1: bad JSON at offset %2: %3")
                        .arg(in)
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    }
    if (!document.isObject()) {
        return Fail(in + QStringLiteral(": expected one JSON object"));
    }
    ProfileRecord record = CreateDefaultProfile();
    QString error;
    if (!ProfileFromJson(document.object(), record, error)) {
        return Fail(in + QStringLiteral(": ") + error);
    }
    if (!SaveProfile(record, out.toStdString())) {
        return Fail(out + QStringLiteral(": cannot be written"));
    }
    return 0;
}

const RegisterCommand kShow(
    {{"profile", "show"}, "FILE", "print a profile file as JSON", showProfile});
const RegisterCommand kWrite({{"profile", "write"},
                              "--json IN --out FILE",
                              "write a profile file from JSON (missing keys take the defaults)",
                              writeProfile});

}  // namespace

}  // namespace varneqz::cli
