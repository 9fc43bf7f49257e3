// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "base/geometry.h"
#include "profile/profile_values.h"

namespace varneqz {

// A slider, scroll bar or level bar shows a ValueRange; owners keep maximum > minimum.

// A thumb `length` long on a track from t0 to t1 (along the bar). The leading edge for a
// value; the thumb sits at t0 when the range is empty.
int trackThumbLead(int t0, int t1, int length, int value, ValueRange range);

// The value under pointer coordinate p: the thumb's centre put there, scaled in single
// precision, rounded halves up and limited to the range.
int trackValueAt(int p, int t0, int t1, int length, ValueRange range);

// Horizontal centre of a thumb of width thumbWidth showing `value` on a track clientWidth
// wide. A value outside the range puts the thumb at the track's nearer end.
int sliderThumbCentre(int clientWidth, int thumbWidth, int value, ValueRange range);

// The value under pointer x: scaled in single precision, rounded halves up, limited to the
// range, then snapped to a multiple of step (relative to 0, ties down).
int sliderValueAt(int x, int clientWidth, int thumbWidth, ValueRange range, int step);

// Thumb k of a three-thumb slider: its own size centred on `centre`, lowered by half of what
// it is shorter than `tallest`, and kept inside the client's width.
Rect sliderThumbRect(int centre, Size thumb, int tallest, int clientWidth);

// The filled part of a level bar whose fill picture has the client's size: the left part
// when horizontal, the bottom rows when vertical. Empty below the minimum; never larger
// than the client.
Rect levelFillRect(Size client, int value, ValueRange range, bool vertical);

// What a key does to a slider's value.
enum class SliderMove { kStepDown, kStepUp, kPageDown, kPageUp, kStart, kEnd };
// The value a key moves a slider to: one step of range.step, or a page of a tenth of the
// range (at least one step), from `value`; a value between steps goes to the next step the
// way it moves. Always inside the range.
int sliderValueAfter(SliderMove move, int value, ValueRange range);

}  // namespace varneqz
