// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QStringList>

#include "tools/skingen/art_kit.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// The window's background with its decorations and no controls, at `scale` (see NewCanvas).
QImage PaintBackground(ArtKit& kit, const WindowArt& art, int scale);
// The picture of one skin state: the background with every control in that state.
QImage PaintState(ArtKit& kit, const WindowArt& art, PictureState state, int scale);
// What is wrong with a window's art: controls without art, art for controls the window
// does not have, decorations that reach into a control's rectangle.
QStringList CheckWindowArt(const WindowArt& art);

}  // namespace varneqz::skingen
