#pragma once

#include <QImage>
#include <QWidget>
#include <string_view>

#include "skin/layouts/window_layout.h"
#include "skin/skin_pictures.h"

namespace varneqz {

// Gives `widget` its place and the cuts its kind takes from the configuration program's skin:
// buttons the states of the layout's mask (the down picture is the normal cut where the mask
// has none), combo buttons normal, over and down, statics and edits their background.
void placeSkinnedControl(QWidget& widget, const ControlLayout& layout,
                         const SkinPictureList& pictures);

// The whole picture of a skin file as the list holds it; a null image for a file the list
// does not hold.
const QImage& wholeSkinPicture(const SkinPictureList& pictures, std::u16string_view file);

}  // namespace varneqz
