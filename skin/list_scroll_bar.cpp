// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/list_scroll_bar.h"

#include "macro/list_rules.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/skin_picture.h"

namespace varneqz {

ScrollBarPictures listScrollBarPictures(const PictureSource& pictures) {
    const QImage& normal = pictures.picture(kScrollDownFile);
    const QImage& pressed = pictures.picture(kScrollOverFile);
    // The values are matched to ScrollBarPictures by position: the background, then a normal and a
    // pressed picture for the thumb, the first button and the second button.
    return {pictures.picture(kScrollNormalFile),     CutPicture(normal, kScrollThumb),
            CutPicture(pressed, kScrollThumb),       CutPicture(normal, kScrollFirstButton),
            CutPicture(pressed, kScrollFirstButton), CutPicture(normal, kScrollSecondButton),
            CutPicture(pressed, kScrollSecondButton)};
}

CVexScrollCtrl* replaceListScrollBar(QWidget& list, CVexScrollCtrl* old,
                                     const ScrollBarPictures& pictures) {
    // The old bar goes first so the list does not hold two at once. The caller's pointer to it
    // dangles from here on and must take the returned one.
    delete old;
    auto* bar = new CVexScrollCtrl(&list, kListScrollBarId);
    const int barWidth = pictures.background.width();
    bar->setGeometry(list.width() - barWidth, 0, barWidth, list.height());
    bar->SetImages(pictures);
    const int perPage = RowsPerPage(list.height());
    // A value equal to one page of rows is the unscrolled position in ListBoxScrollTarget, so the
    // range starts there and not at 0.
    bar->setMinimum(perPage);
    bar->setMaximum(perPage + 1);
    bar->SetValue(perPage);
    return bar;
}

}  // namespace varneqz
