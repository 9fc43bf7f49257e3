// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "skin/skin_picture.h"

namespace varneqz {

// Whole skin pictures by file name, as the windows cut their controls from them. A picture is
// decoded when it is first asked for and kept until it is forgotten, so a window that is never
// shown never decodes its pictures, and one that has its cuts need not keep the whole
// pictures. User-interface thread only.
class PictureSource {
public:
    virtual ~PictureSource() = default;

    // The picture of that file, or a null image when the file does not load.
    virtual const QImage& picture(std::u16string_view file) const = 0;
    // The rectangle `rect` of that file's picture (CutPicture). A source that reads files
    // cuts without decoding and keeping the whole picture when it is not decoded already: a
    // control keeps only its cuts.
    virtual QImage cut(std::u16string_view file, const Rect& rect) const;
    // Drops the decoded picture; a later request decodes it again. Images handed out before
    // stay valid (they share the pixels).
    virtual void forget(std::u16string_view file) const = 0;
};

// The pictures of one skin folder.
class SkinFolderPictures final : public PictureSource {
public:
    explicit SkinFolderPictures(const QString& folder);

    const QImage& picture(std::u16string_view file) const override;
    QImage cut(std::u16string_view file, const Rect& rect) const override;
    void forget(std::u16string_view file) const override;

private:
    QString path(std::u16string_view file) const;

    QString folder_;
    mutable std::map<std::u16string, QImage, std::less<>> decoded_;
    // Files that cuts were taken from, kept open until forgotten: a window takes many cuts
    // from each of its pictures.
    mutable std::map<std::u16string, std::unique_ptr<PictureFile>, std::less<>> cutFrom_;
};

}  // namespace varneqz
