// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_picture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "base/shipped_file.h"
#include "skin/message_box_look.h"
#include "skin/picture_memory.h"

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

// Large enough that a window's picture takes a few dozen reads, small enough to stay in the
// cache.
constexpr std::size_t kReadBufferBytes = 64 * 1024;

std::span<std::uint8_t> readBuffer(std::size_t bytes) {
    thread_local std::vector<std::uint8_t> buffer;
    if (buffer.size() < bytes) {
        buffer.resize(bytes);
    }
    return {buffer.data(), bytes};
}

// All of `into` from `offset` on; false at an error or the file's end.
bool readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
    while (!into.empty()) {
        const ssize_t got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        into = into.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace

PictureFile::PictureFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) {
        return;
    }
    std::array<std::uint8_t, PlainBmp::kHeaderBytes> head{};
    const auto size = static_cast<std::uint64_t>(file_.size());
    if (size >= head.size() && readAt(file_.handle(), 0, head)) {
        plain_ =
            PlainBmp::read(QByteArrayView(head.data(), static_cast<qsizetype>(head.size())), size);
    }
}

QImage PictureFile::whole() const {
    if (plain_) {
        return decodePlain(Rect{0, 0, plain_->width(), plain_->height()});
    }
    if (!file_.isOpen() || !file_.seek(0)) {
        return {};
    }
    return QImage::fromData(file_.readAll());
}

QImage PictureFile::cut(const Rect& rect) const {
    if (plain_ && plain_->holds(rect)) {
        if (QImage image = decodePlain(rect); !image.isNull()) {
            return image;
        }
    }
    return CutPicture(whole(), rect);
}

QImage PictureFile::decodePlain(const Rect& region) const {
    QImage image = NewPicture(region.width, region.height);
    const int step = plain_->rowsIn(kReadBufferBytes);
    for (int done = 0; done < region.height && !image.isNull(); done += step) {
        const Rect rows{region.x, region.y + done, region.width,
                        std::min(step, region.height - done)};
        const std::span<std::uint8_t> run = readBuffer(plain_->runLength(rows.height));
        if (!readAt(file_.handle(), plain_->runOffset(rows.y, rows.height), run)) {
            return {};
        }
        plain_->decode(run, rows, image, done);
    }
    return image;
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

const ShippedPlace kSkinPlace{VARNEQZ_DATADIR_BELOW_PREFIX, VARNEQZ_DATADIR};

QStringList skinFolderPlaces(const QString& programFolder, const QString& name) {
    QStringList places;
    for (const std::filesystem::path& place :
         ShippedFilePlaces(programFolder.toStdU16String(), kSkinPlace, name.toStdU16String())) {
        places.push_back(QString::fromStdU16String(place.u16string()));
    }
    return places;
}

}  // namespace

std::optional<QString> FindSkinFolder(const QString& programFolder, const QString& name) {
    const QString found = QString::fromStdU16String(
        FindShippedFile(programFolder.toStdU16String(), kSkinPlace, name.toStdU16String())
            .u16string());
    if (!QDir(found).exists()) {
        return std::nullopt;
    }
    return found;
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
