// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPainter>
#include <QRect>

#include "tools/skingen/art_kit.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// Draws one control into its rectangle as it looks in the given skin state.
void DrawControl(ArtKit& kit, QPainter& painter, const ControlArt& art, const QRect& area,
                 PictureState state);

}  // namespace varneqz::skingen
