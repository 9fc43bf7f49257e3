#include "skin/picture_source.h"

#include <QDir>

#include "skin/skin_picture.h"

namespace varneqz {

SkinFolderPictures::SkinFolderPictures(const QString& folder) : folder_(folder) {}

const QImage& SkinFolderPictures::picture(std::u16string_view file) const {
    auto found = decoded_.find(file);
    if (found == decoded_.end()) {
        const QString name = QString::fromUtf16(file.data(), static_cast<qsizetype>(file.size()));
        found =
            decoded_.emplace(std::u16string(file), LoadPicture(QDir(folder_).filePath(name))).first;
    }
    return found->second;
}

void SkinFolderPictures::forget(std::u16string_view file) const {
    if (const auto found = decoded_.find(file); found != decoded_.end()) {
        decoded_.erase(found);
    }
}

}  // namespace varneqz
