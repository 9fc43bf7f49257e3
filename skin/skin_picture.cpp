// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_picture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/shipped_file.h"
#include "skin/message_box_look.h"
#include "skin/picture_memory.h"

namespace varneqz {

namespace {

// Loads skin pictures from files, whole or by rectangle, and draws them sharply on dense screens.
// PictureFile registers the images that whole and cut return in one process-wide table, under
// their QImage cache key, and CutPicture passes an entry on to the pieces it cuts. At paint time
// DrawSkinPicture goes through PictureToDraw, which uses that entry to find the same rectangle in
// the high-resolution partner file. Load failures run through a single replaceable handler and
// text, and the last functions locate the skin folder.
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

// Returned by reference so that SetUiLoadFailureHandler can assign to it.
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
    // Grows but never shrinks, and each thread has its own. The span handed out is valid only
    // until the same thread asks again, since a larger request may move the buffer and any request
    // reuses its bytes.
    thread_local std::vector<std::uint8_t> buffer;
    if (buffer.size() < bytes) {
        buffer.resize(bytes);
    }
    return {buffer.data(), bytes};
}

// All of `into` from `offset` on; false at an error or the file's end.
bool readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
    // pread may deliver less than asked: 100 bytes wanted at offset 1000 with 60 delivered goes on
    // with 40 at 1060. It leaves the descriptor's own position alone.
    while (!into.empty()) {
        const ssize_t got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file; without this test the loop would never finish on a file
        // that is too short.
        if (got <= 0) {
            return false;
        }
        into = into.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Where a picture read from a file came from: the rectangle of the file's picture it shows.
struct PictureOrigin {
    QString path;
    Rect rect;
    Size fileSize;
};

bool Holds(const Size& size, const Rect& rect) {
    return !rect.empty() && rect.x >= 0 && rect.y >= 0 && rect.right() <= size.width &&
           rect.bottom() <= size.height;
}

// The origins of the pictures read from files, by cache key: copies of a picture share its
// key, and a picture that is painted on or changed gets a new one, so only pictures that still
// show their file's pixels find their partner. One small entry per picture made, most of them
// while the windows are set up; partners are read when first drawn and kept.
class HighResolutionPictures {
public:
    static HighResolutionPictures& instance() {
        static HighResolutionPictures pictures;
        return pictures;
    }

    void remember(const QImage& picture, PictureOrigin origin) {
        if (picture.isNull()) {
            return;
        }
        const std::lock_guard lock(mutex_);
        // A key met again takes the newer origin. Entries are not removed when their picture goes
        // away.
        origins_.insert_or_assign(picture.cacheKey(), std::move(origin));
    }

    std::optional<PictureOrigin> origin(const QImage& picture) const {
        const std::lock_guard lock(mutex_);
        const auto found = origins_.find(picture.cacheKey());
        if (found == origins_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    QImage partner(const QImage& picture) {
        // Looked up before the lock below, because origin() takes the same mutex, which is not
        // recursive.
        const std::optional<PictureOrigin> from = origin(picture);
        if (!from) {
            return {};
        }
        const std::lock_guard lock(mutex_);
        const Rect& rect = from->rect;
        // The new entry starts as a null image and stays one if cutPartner finds nothing, so a
        // missing or mismatched partner is tried once per rectangle and not at every paint.
        auto [found, fresh] =
            partners_.try_emplace(std::tuple(from->path, rect.x, rect.y, rect.width, rect.height));
        if (fresh) {
            found->second = cutPartner(*from);
        }
        return found->second;
    }

private:
    QImage cutPartner(const PictureOrigin& origin) {
        const QString path = HighResolutionFileName(origin.path);
        auto file = files_.find(path);
        // A file that failed to open is kept here too, so each partner path is opened only once.
        if (file == files_.end()) {
            file = files_.emplace(path, std::make_unique<PictureFile>(path)).first;
        }
        constexpr int k = kHighResolutionScale;
        const Rect& rect = origin.rect;
        // For the rectangle 10, 20, 30 x 40 of a 200 x 100 file this asks for 20, 40, 60 x 80 of a
        // 400 x 200 partner. It must be cutFrom: whole and cut would call remember, which locks
        // the mutex that partner already holds.
        QImage partner =
            file->second->cutFrom({origin.fileSize.width * k, origin.fileSize.height * k},
                                  {rect.x * k, rect.y * k, rect.width * k, rect.height * k});
        partner.setDevicePixelRatio(k);
        return partner;
    }

    mutable std::mutex mutex_;
    std::unordered_map<qint64, PictureOrigin> origins_;
    // The partner files, kept open: a window's controls are cut from a few of them.
    std::map<QString, std::unique_ptr<PictureFile>> files_;
    std::map<std::tuple<QString, int, int, int, int>, QImage> partners_;
};

}  // namespace

PictureFile::PictureFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) {
        return;
    }
    std::array<std::uint8_t, PlainBmp::kHeaderBytes> head{};
    const auto size = static_cast<std::uint64_t>(file_.size());
    // A file shorter than the header, or one that is not a plain bitmap, leaves plain_ empty and
    // is left to QImage in read().
    if (size >= head.size() && readAt(file_.handle(), 0, head)) {
        plain_ =
            PlainBmp::read(QByteArrayView(head.data(), static_cast<qsizetype>(head.size())), size);
    }
}

QImage PictureFile::whole() const {
    const QImage picture = read();
    const Size size{picture.width(), picture.height()};
    return fromHere(picture, {0, 0, size.width, size.height}, size);
}

QImage PictureFile::read() const {
    if (plain_) {
        return decodePlain(Rect{0, 0, plain_->width(), plain_->height()});
    }
    // An earlier readAll left the position at the end, so without the seek a second read would get
    // no data.
    if (!file_.isOpen() || !file_.seek(0)) {
        return {};
    }
    return QImage::fromData(file_.readAll());
}

QImage PictureFile::cut(const Rect& rect) const {
    if (plain_ && plain_->holds(rect)) {
        // A failed decode falls through to the whole picture below, where CutPicture reports the
        // failure if that is null as well.
        if (QImage image = decodePlain(rect); !image.isNull()) {
            return fromHere(std::move(image), rect, {plain_->width(), plain_->height()});
        }
    }
    return CutPicture(whole(), rect);
}

QImage PictureFile::cutFrom(const Size& size, const Rect& rect) const {
    if (!Holds(size, rect)) {
        return {};
    }
    if (plain_) {
        // A partner of another size would show the wrong part of the picture, so it counts as
        // none.
        return Size{plain_->width(), plain_->height()} == size ? decodePlain(rect) : QImage();
    }
    const QImage picture = read();
    if (picture.size() != QSize(size.width, size.height)) {
        return {};
    }
    return picture.copy(rect.x, rect.y, rect.width, rect.height);
}

QImage PictureFile::fromHere(QImage picture, const Rect& rect, const Size& size) const {
    // The key recorded is that of the finished image; any later change to its pixels would give it
    // a new key and lose the origin.
    HighResolutionPictures::instance().remember(picture, {file_.fileName(), rect, size});
    return picture;
}

QImage PictureFile::decodePlain(const Rect& region) const {
    QImage image = NewPicture(region.width, region.height);
    const int step = plain_->rowsIn(kReadBufferBytes);
    // With a step of 100, a region of 250 rows is read in bands starting at 0, 100 and 200, the
    // last of 50 rows. A null image skips the loop and is returned as it is.
    for (int done = 0; done < region.height && !image.isNull(); done += step) {
        const Rect rows{region.x, region.y + done, region.width,
                        std::min(step, region.height - done)};
        const std::span<std::uint8_t> run = readBuffer(plain_->runLength(rows.height));
        // One failed band discards the rows already decoded, so callers get a full picture or a
        // null one.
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

QImage PictureToDraw(const QImage& picture, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) {
        return picture;
    }
    QImage partner = HighResolutionPictures::instance().partner(picture);
    return partner.isNull() ? picture : partner;
}

void DrawSkinPicture(QPainter& painter, const QRectF& target, const QImage& picture) {
    DrawSkinPicture(painter, target, picture, QRectF(picture.rect()));
}

void DrawSkinPicture(QPainter& painter, const QRectF& target, const QImage& picture,
                     const QRectF& source) {
    // A painter that is not active has no device and counts as ratio 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QImage drawn = PictureToDraw(picture, ratio);
    // PictureToDraw hands back the same shared image when there is no partner, which the equal key
    // shows; a partner has a key of its own.
    if (drawn.cacheKey() == picture.cacheKey()) {
        painter.drawImage(target, picture, source);
        return;
    }
    // Between whole scales (1.5) the partner is drawn smaller, which stays sharper than the
    // picture drawn larger.
    const qreal k = kHighResolutionScale;
    // Keeps the smooth scaling hint from reaching what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle is in the partner's pixels, so it doubles while the target stays the
    // same.
    painter.drawImage(
        target, drawn,
        QRectF(source.x() * k, source.y() * k, source.width() * k, source.height() * k));
    painter.restore();
}

QImage CutPicture(const QImage& source, const Rect& rect) {
    if (source.isNull()) {
        ReportUiLoadFailure();
        // Reached only when a replaced handler returns, as the default one ends the program.
        return {};
    }
    QImage cut = source.copy(rect.x, rect.y, rect.width, rect.height);
    HighResolutionPictures& pictures = HighResolutionPictures::instance();
    // A rectangle reaching outside the source is cut but gets no origin, since its padding has no
    // counterpart in the partner file.
    if (const std::optional<PictureOrigin> from = pictures.origin(source);
        from && Holds({source.width(), source.height()}, rect)) {
        // Origins are in the file's coordinates: a cut at 5, 6 from a picture that itself starts
        // at 100, 50 is recorded at 105, 56. Cuts of cuts therefore still find their partner.
        pictures.remember(
            cut, {from->path, rect.translated(from->rect.x, from->rect.y), from->fileSize});
    }
    return cut;
}

void SetUiLoadFailureText(const QString& text) {
    FailureText() = text;
}

void ReportUiLoadFailure() {
    FailureHandler()(FailureText());
}

UiLoadFailureHandler SetUiLoadFailureHandler(UiLoadFailureHandler handler) {
    UiLoadFailureHandler previous = FailureHandler();
    // An empty std::function would throw when called, so the default takes its place.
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
    // Needs at least one place in the list.
    return places.front();
}

}  // namespace varneqz
