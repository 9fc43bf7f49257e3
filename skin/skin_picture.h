// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "base/geometry.h"
#include "skin/bmp_decoder.h"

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

private:
    // `region` of a plain bitmap as a new picture; null when the file could not be read.
    QImage decodePlain(const Rect& region) const;

    mutable QFile file_;
    std::optional<PlainBmp> plain_;
};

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
