// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/lighting_animation.h"

#include <algorithm>

namespace varneqz {

std::optional<int> LightingAnimation::effectTick(int effect) {
    switch (effect) {
        // The parity is read before the counter moves, so the starting value 200 gives alpha 0,
        // then 201 gives 255.
        case kEffectBlinking: {
            const int alpha = counter_ % 2 == 0 ? 0 : 255;
            ++counter_;
            return alpha;
        }
        case kEffectPulsating: {
            ++counter_;
            // Here the counter moves first. Two of every 15 ticks are dark, three ticks apart.
            const int phase = counter_ % 15;
            return phase == 0 || phase == 3 ? 0 : 255;
        }
        case kEffectBreathing:
            // From 200 the alpha climbs to 250, then 260 is cut to 255 and the direction turns. A
            // counter that blinking or pulsating left far above 255 is pulled back by the same
            // test on the first tick.
            counter_ += breathingUp_ ? 10 : -10;
            if (counter_ >= 255) {
                counter_ = 255;
                breathingUp_ = false;
            } else if (counter_ <= 0) {
                counter_ = 0;
                breathingUp_ = true;
            }
            return counter_;
        default:
            return std::nullopt;
    }
}

ShiftColour LightingAnimation::colourShiftTick() {
    static constexpr std::array<int, 3> kSteps{15, 10, 5};
    for (std::size_t i = 0; i < shift_.size(); ++i) {
        // The direction is settled before the step, so a channel resting on a limit moves off it
        // at once: the first tick turns 255, 125, 0 into 240, 135, 5.
        if (shift_[i] >= 255) {
            shiftUp_[i] = false;
        } else if (shift_[i] <= 0) {
            shiftUp_[i] = true;
        }
        shift_[i] = std::clamp(shift_[i] + (shiftUp_[i] ? kSteps[i] : -kSteps[i]), 0, 255);
    }
    return {shift_[0], shift_[1], shift_[2]};
}

}  // namespace varneqz
