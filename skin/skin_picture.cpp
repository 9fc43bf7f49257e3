#include "skin/skin_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "skin/bmp_decoder.h"
#include "skin/message_box_look.h"

namespace varneqz {

namespace {

QString& FailureText() {
    static QString text = QStringLiteral("ui load failed!");
    return text;
}

void ShowFailureAndQuit(const QString& text) {
    execMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                   QMessageBox::Ok);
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

QImage decodeWhole(QByteArrayView bytes) {
    if (std::optional<QImage> plain = decodePlainBmp(bytes)) {
        return *std::move(plain);
    }
    return QImage::fromData(bytes);
}

}  // namespace

PictureFile::PictureFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) {
        return;
    }
    if (const uchar* mapped = file_.size() > 0 ? file_.map(0, file_.size()) : nullptr) {
        bytes_ = QByteArrayView(mapped, file_.size());
        return;
    }
    read_ = file_.readAll();
    bytes_ = read_;
}

QImage PictureFile::whole() const {
    return decodeWhole(bytes_);
}

QImage PictureFile::cut(const Rect& rect) const {
    if (std::optional<QImage> plain = decodePlainBmp(bytes_, rect)) {
        return *std::move(plain);
    }
    return CutPicture(whole(), rect);
}

QImage LoadPicture(const QString& path) {
    return PictureFile(path).whole();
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
