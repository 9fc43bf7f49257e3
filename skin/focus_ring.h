// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPainter>
#include <QRect>

namespace varneqz {

// The ring a skinned control draws over its skin while it has the keyboard focus: a light
// line with a dark line inside it, so it shows on the dark and on the light parts of the
// pictures alike. It lies inside `area`, which it never leaves.
void DrawFocusRing(QPainter& painter, const QRect& area);

}  // namespace varneqz
