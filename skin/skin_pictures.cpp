// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_pictures.h"

#include "skin/layouts/skin_pictures.h"
#include "skin/skin_picture.h"

namespace varneqz {

// Serves skin pictures by file name, by slot index or by element number and state. All requests
// end in files_, which supplies the pictures: slot turns an index into a file name, and the
// numbered picture call finds its slot through lookupSkinElement before returning the whole, a
// copy or a cut. GetSkinPicture asks the same of the program-wide list.
SkinPictureList::SkinPictureList(const QString& folder) : files_(folder) {}

const QImage& SkinPictureList::picture(std::u16string_view file) const {
    return files_.picture(file);
}

QImage SkinPictureList::cut(std::u16string_view file, const Rect& rect) const {
    return files_.cut(file, rect);
}

void SkinPictureList::forget(std::u16string_view file) const {
    files_.forget(file);
}

const QImage& SkinPictureList::slot(int index) const {
    return files_.picture(configurationSkinPictures()[static_cast<std::size_t>(index)].name);
}

QImage SkinPictureList::picture(int number, int state, const Rect& rect) const {
    const SkinElement element = lookupSkinElement(number, state);
    // The order matters: an Invalid element's slot is never used as an index.
    if (element.use == SkinElementUse::Invalid || slot(element.slot).isNull()) {
        ReportUiLoadFailure();
        return {};
    }
    switch (element.use) {
        case SkinElementUse::Whole:
            return slot(element.slot);
        case SkinElementUse::WholeCopy: {
            // A cut of all of it, so the copy keeps its high-resolution partner.
            const QImage& whole = slot(element.slot);
            return CutPicture(whole, {0, 0, whole.width(), whole.height()});
        }
        default:
            // Only this case uses the caller's rectangle; the two above ignore it.
            return CutPicture(slot(element.slot), rect);
    }
}

const SkinPictureList& programSkinPictures() {
    static const SkinPictureList list(SkinFolder(QStringLiteral("VARNEQZ_Skins")));
    return list;
}

QImage GetSkinPicture(int number, int state, int left, int top, int right, int bottom) {
    return programSkinPictures().picture(number, state, Rect::fromEdges(left, top, right, bottom));
}

}  // namespace varneqz
