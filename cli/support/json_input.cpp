// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/json_input.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "base/regular_file.h"
#include "cli/support/native_argument.h"

namespace varneqz::cli {

namespace {

// Far more than any profile or macro as JSON; a larger file is refused unread.
constexpr std::size_t kLargestJsonFile = 16 * 1024 * 1024;

QString readFailure(FileReadError why) {
    switch (why) {
        case FileReadError::kMissing:
        case FileReadError::kCannotOpen:
            break;
        case FileReadError::kNotARegularFile:
            return QStringLiteral("is not a regular file");
        case FileReadError::kTooLarge:
            return QStringLiteral("is larger than %1 MiB").arg(kLargestJsonFile / (1024 * 1024));
        case FileReadError::kReadFailed:
            return QStringLiteral("cannot be read");
    }
    return QStringLiteral("cannot be opened");
}

// Standard input up to `maxBytes`; none with `why` when it cannot be read or holds more.
std::optional<std::vector<std::uint8_t>> readStandardInput(std::size_t maxBytes,
                                                           FileReadError& why) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        why = FileReadError::kCannotOpen;
        return std::nullopt;
    }
    const QByteArray read = input.read(static_cast<qint64>(maxBytes) + 1);
    if (read.size() > static_cast<qsizetype>(maxBytes)) {
        why = FileReadError::kTooLarge;
        return std::nullopt;
    }
    if (input.error() != QFileDevice::NoError) {
        why = FileReadError::kReadFailed;
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(read.begin(), read.end());
}

// One open object or array on the way to a text: the key being read, or the element's index.
struct Level {
    bool isObject = false;
    QString key;
    int index = 0;
};

QString placeOf(const std::vector<Level>& levels) {
    QString place;
    for (const Level& level : levels) {
        if (!level.isObject) {
            place += QStringLiteral("[%1]").arg(level.index);
        } else if (!level.key.isNull()) {
            place += (place.isEmpty() ? QString() : QStringLiteral(".")) + level.key;
        }
    }
    return place;
}

// In well-formed JSON, the place of the first text (key or value) that holds a raw control
// character, and that character; none when every text writes them escaped. A parser that
// lets them through would hand a NUL or a line break on to a file or to the mouse.
std::optional<std::pair<QString, unsigned char>> rawControlCharacter(const QByteArray& json) {
    std::vector<Level> levels;
    bool expectKey = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        switch (json[i]) {
            case '{':
                levels.push_back({true, QString(), 0});
                expectKey = true;
                break;
            case '[':
                levels.push_back({false, QString(), 0});
                expectKey = false;
                break;
            case '}':
            case ']':
                levels.pop_back();
                expectKey = false;
                break;
            case ',':
                if (levels.back().isObject) {
                    expectKey = true;
                } else {
                    ++levels.back().index;
                }
                break;
            case '"': {
                const qsizetype start = ++i;
                std::optional<unsigned char> control;
                for (; json[i] != '"'; ++i) {
                    const auto byte = static_cast<unsigned char>(json[i]);
                    if (byte == '\\') {
                        ++i;
                    } else if (byte < 0x20 && !control) {
                        control = byte;
                    }
                }
                if (expectKey) {
                    levels.back().key = QString::fromUtf8(json.mid(start, i - start));
                    expectKey = false;
                }
                if (control) {
                    return std::make_pair(placeOf(levels), *control);
                }
                break;
            }
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

bool ReadJsonObjectFile(const QString& path, QJsonObject& object, QString& error) {
    FileReadError why = FileReadError::kCannotOpen;
    // "-" is standard input, as in other command-line tools.
    const std::optional<std::vector<std::uint8_t>> bytes =
        path == QLatin1String("-") ? readStandardInput(kLargestJsonFile, why)
                                   : readRegularFile(NativePath(path), kLargestJsonFile, &why);
    if (!bytes) {
        error = path + QStringLiteral(": ") + readFailure(why);
        return false;
    }
    const QByteArray json(reinterpret_cast<const char*>(bytes->data()),
                          static_cast<qsizetype>(bytes->size()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // One arg() for all, so that a "%2" in the path stays as it is.
        error = QStringLiteral("%1: bad JSON at offset %2: %3")
                    .arg(path, QString::number(parseError.offset), parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = path + QStringLiteral(": expected one JSON object");
        return false;
    }
    if (const auto control = rawControlCharacter(json)) {
        error = QStringLiteral("%1: %2: raw control character U+%3 in a text (write it escaped)")
                    .arg(path, control->first,
                         QStringLiteral("%1").arg(control->second, 4, 16, QLatin1Char('0')));
        return false;
    }
    object = document.object();
    return true;
}

}  // namespace varneqz::cli
