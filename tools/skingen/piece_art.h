// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include "tools/skingen/art_kit.h"

namespace varneqz::skingen {

// The pictures that are not windows: slider thumbs, scroll-bar parts, the colour panel,
// the mouse picture and the surface-analysis pictures; each at `scale` (see NewCanvas).
QImage SliderThumb(bool disabled, int scale);
QImage StepThumb(ArtKit& kit, int step, int scale);
// The scroll bar's picture of a state: normal the bare track, over the pressed parts
// ("Scroll_Over"), down the normal parts ("Scroll_Down").
QImage ScrollPicture(PictureState state, int scale);
QImage ColourPanel(int scale);
QImage MousePicture(int scale);
QImage QualityPicture(ArtKit& kit, int level, int scale);
QImage AnalysisFrame(int frame, int scale);

}  // namespace varneqz::skingen
