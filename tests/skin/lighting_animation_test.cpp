// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/lighting_animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace varneqz {
namespace {

// Takes the animation by reference, so each call goes on from where the last one stopped. A tick
// without a value is recorded as -1, which no alpha can be.
std::vector<int> Ticks(LightingAnimation& animation, int effect, int count) {
    std::vector<int> alphas;
    for (int i = 0; i < count; ++i) {
        alphas.push_back(animation.effectTick(effect).value_or(-1));
    }
    return alphas;
}

// Each tick moves the alpha by 10 and stops at the limits: 250 goes to 255, not 260, and 5 goes to
// 0, where the direction turns.
TEST(LightingAnimation, BreathingRisesToFullThenFallsToDark) {
    LightingAnimation animation;
    // From the initial 200 upward.
    EXPECT_EQ(Ticks(animation, kEffectBreathing, 6),
              (std::vector<int>{210, 220, 230, 240, 250, 255}));
    std::vector<int> down;
    // 245 down to 5 makes 25 ticks, and the final 0 is the 26th.
    for (int alpha = 245; alpha >= 5; alpha -= 10) {
        down.push_back(alpha);
    }
    down.push_back(0);
    EXPECT_EQ(Ticks(animation, kEffectBreathing, 26), down);
    EXPECT_EQ(Ticks(animation, kEffectBreathing, 3), (std::vector<int>{10, 20, 30}));
    // Goes on from 30: the first value is 40, so index 21 is 40 + 210 = 250 and index 22 is held
    // at 255.
    const std::vector<int> top = Ticks(animation, kEffectBreathing, 23);
    EXPECT_EQ(top[21], 250);
    EXPECT_EQ(top[22], 255);
}

TEST(LightingAnimation, BlinkingAlternatesOnTheCounter) {
    LightingAnimation animation;
    // The counter is tested before it is raised: 200 is even and dark, 201 is lit. Four ticks
    // leave it at 204.
    EXPECT_EQ(Ticks(animation, kEffectBlinking, 4), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(animation.effectCounter(), 204);
}

TEST(LightingAnimation, PulsatingHasTwoDarkTicksPerFifteen) {
    LightingAnimation animation;
    // Counters 201-215: dark at 210 and 213 (0 and 3 modulo 15).
    EXPECT_EQ(
        Ticks(animation, kEffectPulsating, 15),
        (std::vector<int>{255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 0, 255, 255}));
}

TEST(LightingAnimation, SolidStopsAndLeavesTheCounter) {
    LightingAnimation animation;
    EXPECT_FALSE(animation.effectTick(kEffectSolid).has_value());
    EXPECT_EQ(animation.effectCounter(), 200);
}

TEST(LightingAnimation, ANewEffectContinuesFromTheCounter) {
    LightingAnimation animation;
    Ticks(animation, kEffectBreathing, 1);  // 210
    Ticks(animation, kEffectBlinking, 1);   // even: dark, then 211
    // The blink raised the shared counter from 210 to 211, and breathing, still on its way up,
    // adds 10.
    EXPECT_EQ(Ticks(animation, kEffectBreathing, 1), (std::vector<int>{221}));
}

TEST(LightingAnimation, ColourShiftBouncesEachChannelAtItsOwnPace) {
    LightingAnimation animation;
    // Red moves by 15, green by 10 and blue by 5 a tick, each turning at 0 and 255. Green shows
    // the stop at a limit: 5 at tick 38 becomes 0 at tick 39, not -5, then 10.
    const struct {
        int tick;
        ShiftColour colour;
    } expected[] = {{1, {240, 135, 5}},   {13, {60, 255, 65}}, {14, {45, 245, 70}},
                    {17, {0, 215, 85}},   {18, {15, 205, 90}}, {34, {255, 45, 170}},
                    {35, {240, 35, 175}}, {39, {180, 0, 195}}, {40, {165, 10, 200}},
                    {51, {0, 120, 255}},  {52, {15, 130, 250}}};
    int tick = 0;
    for (const auto& e : expected) {
        ShiftColour colour;
        // The count runs on from one entry to the next, so the table must be in rising order of
        // ticks; only the last colour reached is compared.
        while (tick < e.tick) {
            colour = animation.colourShiftTick();
            ++tick;
        }
        EXPECT_EQ(colour, e.colour) << "tick " << e.tick;
    }
}

}  // namespace
}  // namespace varneqz
