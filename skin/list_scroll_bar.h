// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/picture_source.h"
#include "skin/vex_scroll_ctrl.h"

namespace varneqz {

// The scroll bar both skinned lists keep along their right edge.
inline constexpr int kListScrollBarId = 100;

// The scroll bar's pictures of the configuration program's skin: its normal picture whole as
// the background, the parts cut from its down picture (normal look) and its over picture
// (pressed look).
ScrollBarPictures listScrollBarPictures(const PictureSource& pictures);

// Replaces the list's scroll bar (deleting `old`, which may be null) with a new one: a child
// of the list along its right edge, as wide as the bar's background picture and as high as
// the list, its range from one page of rows to one more and its value at the start.
CVexScrollCtrl* replaceListScrollBar(QWidget& list, CVexScrollCtrl* old,
                                     const ScrollBarPictures& pictures);

}  // namespace varneqz
