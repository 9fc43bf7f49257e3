// SPDX-License-Identifier: GPL-2.0-or-later
#include <sys/mman.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/support/json_fields.h"
#include "cli/support/json_input.h"
#include "cli/support/json_writer.h"
#include "macro/macro_fields.h"
#include "macro/macro_model.h"
#include "profile/profile_fields.h"
#include "profile/profile_record.h"

// Any bytes as the JSON the command line writes profiles and macros from: reading never
// fails without saying why, and whatever was read prints as JSON that reads back to a record
// printing the same.
namespace {

using namespace varneqz;
using namespace varneqz::cli;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input as a file the reader opens by name; in memory, so no run waits for a disk.
struct InputFile {
    int fd = ::memfd_create("json", 0);
    QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);

    const QString& write(const std::uint8_t* data, std::size_t size) const {
        check(::ftruncate(fd, 0) == 0);
        check(::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
        return path;
    }
};

template <class Record>
std::string printed(const Record& record) {
    JsonWriter json;
    printJson(json, record);
    return json.text();
}

template <class Record>
void readsBackWhatItPrints(const QJsonObject& object, const Record& start) {
    Record read = start;
    QString error;
    if (!readJson(object, read, error)) {
        check(!error.isEmpty());
        return;
    }
    // Texts that are not well-formed UTF-16 print with U+FFFD in their place, so it is the
    // printed form that must survive a reading.
    const std::string text = printed(read);
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(text), &parseError);
    check(parseError.error == QJsonParseError::NoError && document.isObject());
    Record again = start;
    check(readJson(document.object(), again, error) && printed(again) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile input;
    QJsonObject object;
    QString error;
    if (!ReadJsonObjectFile(input.write(data, size), object, error)) {
        check(!error.isEmpty());
        return 0;
    }
    readsBackWhatItPrints(object, CreateDefaultProfile());
    readsBackWhatItPrints(object, CMacro{});
    return 0;
}
