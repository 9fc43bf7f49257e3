// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/picture_source.h"

#include <QDir>

#include "skin/skin_picture.h"

namespace varneqz {

// Serves whole pictures and cuts by file name out of two caches, one of decoded images and one of
// open files that cuts are read from. A cut uses the decoded image when there is one. The caches
// fill independently, so a file can be in both until forget() drops it from each.
QImage PictureSource::cut(std::u16string_view file, const Rect& rect) const {
    return CutPicture(picture(file), rect);
}

SkinFolderPictures::SkinFolderPictures(const QString& folder) : folder_(folder) {}

const QImage& SkinFolderPictures::picture(std::u16string_view file) const {
    // Whatever LoadPicture gives is kept, a null image included, so a failed file is not tried
    // again before forget().
    auto found = decoded_.find(file);
    if (found == decoded_.end()) {
        found = decoded_.emplace(std::u16string(file), LoadPicture(path(file))).first;
    }
    // A map does not move its entries, so this reference holds until the file is forgotten.
    return found->second;
}

QImage SkinFolderPictures::cut(std::u16string_view file, const Rect& rect) const {
    if (const auto found = decoded_.find(file); found != decoded_.end()) {
        return CutPicture(found->second, rect);
    }
    auto opened = cutFrom_.find(file);
    if (opened == cutFrom_.end()) {
        opened =
            cutFrom_.emplace(std::u16string(file), std::make_unique<PictureFile>(path(file))).first;
    }
    return opened->second->cut(rect);
}

QString SkinFolderPictures::path(std::u16string_view file) const {
    return QDir(folder_).filePath(
        QString::fromUtf16(file.data(), static_cast<qsizetype>(file.size())));
}

void SkinFolderPictures::forget(std::u16string_view file) const {
    if (const auto found = decoded_.find(file); found != decoded_.end()) {
        decoded_.erase(found);
    }
    if (const auto found = cutFrom_.find(file); found != cutFrom_.end()) {
        cutFrom_.erase(found);
    }
}

}  // namespace varneqz
