// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include "tools/skingen/art_kit.h"

namespace varneqz::skingen {

// The pictures that are not windows: slider thumbs, scroll-bar parts, the colour panel,
// the mouse picture and the surface-analysis pictures.
QImage SliderThumb(bool disabled);
QImage StepThumb(ArtKit& kit, int step);
// The scroll bar's picture of a state: normal the bare track, over the pressed parts
// ("Scroll_Over"), down the normal parts ("Scroll_Down").
QImage ScrollPicture(PictureState state);
QImage ColourPanel();
QImage MousePicture();
QImage QualityPicture(ArtKit& kit, int level);
QImage AnalysisFrame(int frame);

}  // namespace varneqz::skingen
