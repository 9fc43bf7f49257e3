#include "skin/skin_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "skin/bmp_decoder.h"

namespace varneqz {

namespace {

QString& FailureText() {
    static QString text = QStringLiteral("ui load failed!");
    return text;
}

void ShowFailureAndQuit(const QString& text) {
    QMessageBox::warning(nullptr, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    // The windows are still being set up from pictures that do not exist; nothing later can
    // run, so the program ends here rather than when an event loop would next look.
    std::exit(0);
}

UiLoadFailureHandler& FailureHandler() {
    static UiLoadFailureHandler handler = ShowFailureAndQuit;
    return handler;
}

}  // namespace

namespace {

// Hands the file's bytes to `decode`, mapped rather than copied where the system allows: a
// window picture is megabytes, of which a cut reads a few rows. No bytes when the file does
// not open.
template <class Decode>
QImage decodeFile(const QString& path, Decode decode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return decode(QByteArrayView());
    }
    if (const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
        return decode(QByteArrayView(mapped, file.size()));
    }
    const QByteArray bytes = file.readAll();
    return decode(QByteArrayView(bytes));
}

QImage decodeWhole(QByteArrayView bytes) {
    if (std::optional<QImage> plain = decodePlainBmp(bytes)) {
        return *std::move(plain);
    }
    return QImage::fromData(bytes);
}

}  // namespace

QImage LoadPicture(const QString& path) {
    return decodeFile(path, decodeWhole);
}

QImage LoadPictureCut(const QString& path, const Rect& rect) {
    return decodeFile(path, [&rect](QByteArrayView bytes) {
        if (std::optional<QImage> plain = decodePlainBmp(bytes, rect)) {
            return *std::move(plain);
        }
        return CutPicture(decodeWhole(bytes), rect);
    });
}

QImage CutPicture(const QImage& source, const Rect& rect) {
    if (source.isNull()) {
        ReportUiLoadFailure();
        return {};
    }
    return source.copy(rect.x, rect.y, rect.width, rect.height);
}

void SetUiLoadFailureText(const QString& text) {
    FailureText() = text;
}

void ReportUiLoadFailure() {
    FailureHandler()(FailureText());
}

UiLoadFailureHandler SetUiLoadFailureHandler(UiLoadFailureHandler handler) {
    UiLoadFailureHandler previous = FailureHandler();
    FailureHandler() = handler ? std::move(handler) : ShowFailureAndQuit;
    return previous;
}

namespace {

QStringList skinFolderPlaces(const QString& programFolder, const QString& name) {
    const QDir program(programFolder);
    return {
        program.filePath(name),
        QDir::cleanPath(program.filePath(QStringLiteral("../share/varneqz/") + name)),
        QDir(QStringLiteral(VARNEQZ_DATADIR)).filePath(name),
    };
}

}  // namespace

std::optional<QString> FindSkinFolder(const QString& programFolder, const QString& name) {
    for (const QString& place : skinFolderPlaces(programFolder, name)) {
        if (QDir(place).exists()) {
            return place;
        }
    }
    return std::nullopt;
}

QString SkinFolder(const QString& name) {
    const QString program = QCoreApplication::applicationDirPath();
    if (std::optional<QString> found = FindSkinFolder(program, name)) {
        return *found;
    }
    const QStringList places = skinFolderPlaces(program, name);
    std::fprintf(stderr, "The skin %s is in none of: %s\n", qUtf8Printable(name),
                 qUtf8Printable(places.join(QStringLiteral(", "))));
    return places.front();
}

}  // namespace varneqz
