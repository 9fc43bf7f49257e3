// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

namespace varneqz::cli {

// Reads a file that must hold one JSON object, standard input when `path` is "-"; false with
// `error` ("IN: bad JSON at ...").
bool ReadJsonObjectFile(const QString& path, QJsonObject& object, QString& error);

}  // namespace varneqz::cli
