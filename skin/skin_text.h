// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <string>

#include "base/geometry.h"
#include "skin/argb.h"

namespace varneqz {

QColor toQColor(Argb colour);
// The same colour without its alpha, as text is drawn.
QColor opaqueQColor(Argb colour);
QRect toQRect(const Rect& rect);
QString toQString(const std::u16string& text);

// Writes `text` in `colour` (its alpha ignored) with a transparent background, in `font` or,
// when none is given, the painter's current font. Centring follows skinTextOrigin.
void DrawSkinText(QPainter& painter, const std::u16string& text, Argb colour, const QFont* font,
                  bool centreHorizontally, bool centreVertically, const Rect& box);

// DrawSkinText, left-aligned and centred vertically, of `text` shortened with an ellipsis to
// the box's width where it is wider: a name never runs into what lies beside its box.
void DrawShortenedSkinText(QPainter& painter, const std::u16string& text, Argb colour,
                           const QFont* font, const Rect& box);

}  // namespace varneqz
