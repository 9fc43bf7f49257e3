// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "base/geometry.h"
#include "skin/bmp_decoder.h"

class QPainter;

namespace varneqz {

// Pictures are QImages: a null image is "no picture". Whoever loads, copies or cuts one owns
// it; QImage's sharing makes a whole picture handed out by the skin list a view of the list's
// own.

// The picture in a file, which is closed again once it is read; a null image when the file is
// missing or not a readable BMP or PNG.
QImage LoadPicture(const QString& path);

// A picture file held open, to decode whole or to cut from: a window picture is megabytes, of
// which a control's cut reads a few rows. A plain bitmap is read a few rows at a time into one
// small buffer that stays in memory already touched, which keeps decoding from faulting in
// fresh pages (on some virtual machines each costs microseconds); any other file is read
// whole. One that does not open holds no picture.
class PictureFile {
public:
    explicit PictureFile(const QString& path);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The whole picture, as LoadPicture gives it.
    QImage whole() const;
    // The rectangle `rect` of the picture, as CutPicture cuts it from the whole; only its
    // rows are read when the file is a plain bitmap that holds all of it. A file that does
    // not load is a broken skin, as for CutPicture.
    QImage cut(const Rect& rect) const;
    // The rectangle `rect` of the picture when the picture is `size` and holds all of it,
    // and a null image otherwise; nothing is reported.
    QImage cutFrom(const Size& size, const Rect& rect) const;

private:
    // The whole picture, not remembered as this file's.
    QImage read() const;
    // `region` of a plain bitmap as a new picture; null when the file could not be read.
    QImage decodePlain(const Rect& region) const;
    // `picture`, remembered as the rectangle `rect` of this file's `size` (see DrawSkinPicture).
    QImage fromHere(QImage picture, const Rect& rect, const Size& size) const;

    mutable QFile file_;
    std::optional<PlainBmp> plain_;
};

// Every skin picture lies beside a partner drawn with kHighResolutionScale times the pixels a
// side, for windows whose device pixel ratio is above 1. Its file is the picture's with
// "@2x" before the extension: "Main_Normal.bmp" gives "Main_Normal@2x.bmp".
// Inline: the generator that draws the partners names them by this rule without linking the
// widgets.
inline constexpr int kHighResolutionScale = 2;
inline QString HighResolutionFileName(const QString& file) {
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const qsizetype end = dot > slash ? dot : file.size();
    return file.left(end) + QStringLiteral("@2x") + file.mid(end);
}

// What to draw for `picture` on a device of `devicePixelRatio`. Above 1, the same rectangle of
// the high-resolution partner of the file the picture was loaded or cut from, with device
// pixel ratio kHighResolutionScale, so a painter draws it into the picture's own rectangle;
// otherwise, for a picture that was not read from a file or has been changed since, or when
// the partner is missing or not exactly kHighResolutionScale times the picture's file, the
// picture itself. Whatever reads pixels or sizes keeps using the picture; partners are read
// once and kept.
QImage PictureToDraw(const QImage& picture, qreal devicePixelRatio);
// Draws `picture` scaled into `target` with the painter, as PictureToDraw chooses for the
// painter's device: the one way skin pictures reach the screen sharp at every scale.
void DrawSkinPicture(QPainter& painter, const QRectF& target, const QImage& picture);
// Draws the part `source` of `picture` (in the picture's pixels) scaled into `target`.
void DrawSkinPicture(QPainter& painter, const QRectF& target, const QImage& picture,
                     const QRectF& source);

// The rectangle of `source` as a new picture in the source's format. A missing source is a
// broken skin: the program reports it and quits (see ReportUiLoadFailure).
QImage CutPicture(const QImage& source, const Rect& rect);

// A missing skin picture ends the program after a message box with the failure text: "ui load
// failed!" in the configuration program, "UI load failed!" in the updater.
void SetUiLoadFailureText(const QString& text);
// Shows the message and quits with exit code 0, unless a test replaced the handler.
void ReportUiLoadFailure();
using UiLoadFailureHandler = std::function<void(const QString& text)>;
// Replaces what a failure does; returns the previous handler. An empty handler restores the
// message box and exit.
UiLoadFailureHandler SetUiLoadFailureHandler(UiLoadFailureHandler handler);

// Where the skin folder `name` of an executable in `programFolder` is, the first that exists
// of: beside the executable, in share/varneqz beside the executable's folder (a tree
// installed under any prefix), in the data folder the build was configured with.
std::optional<QString> FindSkinFolder(const QString& programFolder, const QString& name);
// The running program's skin folder. When none exists the places searched go to standard
// error and the one beside the executable is given (its pictures then fail to load).
QString SkinFolder(const QString& name);

}  // namespace varneqz
