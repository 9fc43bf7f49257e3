#include "cli/support/json_input.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace varneqz::cli {

bool ReadJsonObjectFile(const QString& path, QJsonObject& object, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: bad JSON at offset %2: %3")
                    .arg(path)
                    .arg(parseError.offset)
                    .arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = path + QStringLiteral(": expected one JSON object");
        return false;
    }
    object = document.object();
    return true;
}

}  // namespace varneqz::cli
