// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <optional>

namespace varneqz {

enum LightingEffect {
    kEffectSolid = 0,
    kEffectBlinking = 1,
    kEffectPulsating = 2,
    kEffectBreathing = 3,
};

struct ShiftColour {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ShiftColour&) const = default;
};

// The counters of the lighting preview's animations. They carry on across effect changes,
// so a new effect continues from where the last one stopped.
class LightingAnimation {
public:
    // One tick of the effect timer: the zones' new alpha, or none when the effect is solid
    // (the timer then stops).
    std::optional<int> effectTick(int effect);
    // One tick of the colour-shift timer: the zones' new red, green and blue.
    ShiftColour colourShiftTick();

    int effectCounter() const { return counter_; }

private:
    int counter_ = 200;
    bool breathingUp_ = true;
    std::array<int, 3> shift_{255, 125, 0};
    std::array<bool, 3> shiftUp_{false, true, true};
};

}  // namespace varneqz
