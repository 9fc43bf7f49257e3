#include "skin/skin_pictures.h"

#include <QDir>

#include "skin/skin_picture.h"

namespace varneqz {

SkinPictureList::SkinPictureList(const QString& folder) {
    const QDir dir(folder);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = LoadPicture(
            dir.filePath(QString::fromStdU16String(std::u16string(SkinPictureFileNames()[i]))));
    }
}

QImage SkinPictureList::picture(int number, int state, const Rect& rect) const {
    const SkinElement element = LookupSkinElement(number, state);
    if (element.use == SkinElementUse::Invalid || slot(element.slot).isNull()) {
        ReportUiLoadFailure();
        return {};
    }
    switch (element.use) {
        case SkinElementUse::Whole:
            return slot(element.slot);
        case SkinElementUse::WholeCopy:
            return slot(element.slot).copy();
        default:
            return CutPicture(slot(element.slot), rect);
    }
}

const SkinPictureList& ProgramSkinPictures() {
    static const SkinPictureList list(SkinFolder(QStringLiteral("VARNEQZ_Skins")));
    return list;
}

QImage GetSkinPicture(int number, int state, int left, int top, int right, int bottom) {
    return ProgramSkinPictures().picture(number, state, Rect::fromEdges(left, top, right, bottom));
}

}  // namespace varneqz
