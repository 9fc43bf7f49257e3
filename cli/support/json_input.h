#pragma once

#include <QJsonObject>
#include <QString>

namespace varneqz::cli {

// Reads a file that must hold one JSON object; false with `error` ("IN: bad JSON at ...").
bool ReadJsonObjectFile(const QString& path, QJsonObject& object, QString& error);

}  // namespace varneqz::cli
