// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include "base/geometry.h"
#include "skin/picture_source.h"
#include "skin/skin_element.h"

namespace varneqz {

// The configuration program's 62 skin pictures in their numbered slots. Each is decoded when a
// window first asks for it; a file that does not load leaves its slot empty, and the failure
// shows only when a control asks for it.
class SkinPictureList final : public PictureSource {
public:
    explicit SkinPictureList(const QString& folder);

    const QImage& picture(std::u16string_view file) const override;
    QImage cut(std::u16string_view file, const Rect& rect) const override;
    void forget(std::u16string_view file) const override;
    const QImage& slot(int index) const;

    // GetSkinPicture on this list: a cut, a copy or the list's own whole picture. An unknown
    // element, a state its group lacks or an empty slot is reported as a broken skin and
    // gives a null image.
    QImage picture(int number, int state, const Rect& rect) const;

private:
    SkinFolderPictures files_;
};

// The program's list, from the "VARNEQZ_Skins" folder; made on first use.
const SkinPictureList& programSkinPictures();

QImage GetSkinPicture(int number, int state, int left, int top, int right, int bottom);

}  // namespace varneqz
