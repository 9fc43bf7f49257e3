#pragma once

#include <QImage>

#include "tools/skingen/art_kit.h"

namespace varneqz::skingen {

// The pictures that are not windows: slider thumbs, scroll-bar parts, the colour panel,
// the mouse picture and the surface-analysis pictures.
QImage SliderThumb(bool disabled);
QImage StepThumb(ArtKit& kit, int step);
// state: 0 the background, 1 the pressed parts ("Scroll_Over"), 2 the normal parts
// ("Scroll_Down").
QImage ScrollPicture(int state);
QImage ColourPanel();
QImage MousePicture();
QImage QualityPicture(ArtKit& kit, int level);
QImage AnalysisFrame(int frame);

}  // namespace varneqz::skingen
