#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "base/geometry.h"
#include "skin/skin_element.h"

namespace varneqz {

// The configuration program's 62 skin pictures, loaded once into their slots. A file that
// does not load leaves its slot empty; the failure shows only when a control asks for it.
class SkinPictureList {
public:
    explicit SkinPictureList(const QString& folder);

    const QImage& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }

    // GetSkinPicture on this list: a cut, a copy or the list's own whole picture. An unknown
    // element, a state its group lacks or an empty slot is reported as a broken skin and
    // gives a null image.
    QImage picture(int number, int state, const Rect& rect) const;

private:
    std::array<QImage, kSkinPictureCount> slots_;
};

// The program's list, loaded from the "VARNEQZ_Skins" folder on first use.
const SkinPictureList& ProgramSkinPictures();

QImage GetSkinPicture(int number, int state, int left, int top, int right, int bottom);

}  // namespace varneqz
