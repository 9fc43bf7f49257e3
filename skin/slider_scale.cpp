// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/slider_scale.h"

#include <algorithm>
#include <cmath>

namespace varneqz {

namespace {

// The largest multiple of step at or below value, also below zero.
int floorToStep(int value, int step) {
    // The remainder is made non-negative, as C++ rounds division towards zero: for -7 and step 5
    // it is 3, giving -10. The step must be positive.
    const int remainder = ((value % step) + step) % step;
    return value - remainder;
}

float ratio(int value, ValueRange range) {
    return static_cast<float>(value - range.minimum) /
           static_cast<float>(range.maximum - range.minimum);
}

}  // namespace

int trackThumbLead(int t0, int t1, int length, int value, ValueRange range) {
    // Equal ends would make ratio divide by zero.
    if (range.maximum == range.minimum) {
        return t0;
    }
    // On a track from 0 to 200 with a thumb of 20, the value 25 of 0 to 100 leads at 180 * 0.25 =
    // 45.
    return t0 + static_cast<int>(static_cast<float>(t1 - t0 - length) * ratio(value, range));
}

int trackValueAt(int p, int t0, int t1, int length, ValueRange range) {
    const int travel = t1 - t0 - length;
    if (travel <= 0) {
        return range.minimum;
    }
    // The inverse of trackThumbLead, with p at the thumb's centre: 55 on that track gives 45 * 100
    // / 180 = 25.
    const float scaled = static_cast<float>(p - length / 2 - t0) *
                             static_cast<float>(range.maximum - range.minimum) /
                             static_cast<float>(travel) +
                         static_cast<float>(range.minimum);
    const float rounded = std::floor(scaled + 0.5f);
    return static_cast<int>(
        std::clamp(rounded, static_cast<float>(range.minimum), static_cast<float>(range.maximum)));
}

// A value outside the range (a profile file may hold one) keeps its thumb at the nearer end:
// off the track, the slider would show no value at all.
int sliderThumbCentre(int clientWidth, int thumbWidth, int value, ValueRange range) {
    const int shown = std::clamp(value, range.minimum, range.maximum);
    return trackThumbLead(0, clientWidth, thumbWidth, shown, range) + thumbWidth / 2;
}

int sliderValueAt(int x, int clientWidth, int thumbWidth, ValueRange range, int step) {
    const int r = trackValueAt(x, 0, clientWidth, thumbWidth, range);
    const int remainder = r % step;
    // With step 5, 13 leaves 3 and goes up to 15, while 12 leaves 2 and goes down to 10. The step
    // must not be zero.
    return step / 2 < remainder ? step * (r / step + 1) : step * (r / step);
}

Rect sliderThumbRect(int centre, Size thumb, int tallest, int clientWidth) {
    int left = centre - thumb.width / 2;
    if (left < 0) {
        left = 0;
    } else if (left + thumb.width > clientWidth) {
        // In a width of 200, a thumb of 20 centred at 198 would end at 208, so it starts at 180
        // instead.
        left = clientWidth - thumb.width;
    }
    const int top = (tallest - thumb.height) / 2;
    return {left, top, thumb.width, thumb.height};
}

Rect levelFillRect(Size client, int value, ValueRange range, bool vertical) {
    const float filled = std::clamp(ratio(value, range), 0.0f, 1.0f);
    if (vertical) {
        const int rows = static_cast<int>(filled * static_cast<float>(client.height));
        // Vertical levels fill from the bottom: half of 40 rows starts at row 20.
        return {0, client.height - rows, client.width, rows};
    }
    return {0, 0, static_cast<int>(filled * static_cast<float>(client.width)), client.height};
}

int sliderValueAfter(SliderMove move, int value, ValueRange range) {
    const int step = std::max(range.step, 1);
    // A page is a tenth of the range in whole steps, but at least one step: 0 to 100 by 5 has 20
    // steps, so a page is 10.
    const int page = std::max((range.maximum - range.minimum) / step / 10, 1) * step;
    const int from = std::clamp(value, range.minimum, range.maximum);
    int to = from;
    switch (move) {
        case SliderMove::kStepDown:
            // Negating twice turns the floor into a ceiling, so a value between steps stops at the
            // nearest multiple below: 13 with step 5 becomes 8, then 10. Going up, 13 becomes 18,
            // then 15.
            to = -floorToStep(-(from - step), step);
            break;
        case SliderMove::kStepUp:
            to = floorToStep(from + step, step);
            break;
        case SliderMove::kPageDown:
            to = -floorToStep(-(from - page), step);
            break;
        case SliderMove::kPageUp:
            to = floorToStep(from + page, step);
            break;
        case SliderMove::kStart:
            return range.minimum;
        case SliderMove::kEnd:
            return range.maximum;
    }
    // The ends need not be multiples of the step: from 10 by 5 with a maximum of 12, the result is
    // 12.
    return std::clamp(to, range.minimum, range.maximum);
}

}  // namespace varneqz
