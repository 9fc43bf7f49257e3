// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "skin/vex_mouse_static.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;

// The preview 205 x 212 with a picture that is transparent but for one opaque corner.
class MouseStaticTest : public testing::Test {
protected:
    // The preview gets this test's own animation, so its counters start fresh and no other preview
    // moves them. The animation is declared first and so outlives the preview.
    MouseStaticTest() : preview(nullptr, &animation) {
        preview.resize(205, 212);
        QImage picture = Flat(205, 212, Qt::transparent);
        picture.setPixelColor(0, 0, kYellow);
        preview.setPicture(picture);
        preview.setZoneColour(0, 0xFFFF0000);
        preview.setZoneColour(1, 0xFF0000FF);
    }
    // Reads the painted result two pixels inside the zone's corner, where the picture is
    // transparent and the zone's colour shows through.
    QColor zone(int i) {
        const Rect& r = preview.zoneRect(i);
        return Probe(preview, {r.x + 2, r.y + 2});
    }

    LightingAnimation animation;
    CVexMouseStatic preview;
};

TEST_F(MouseStaticTest, BlackThenShownZonesThenThePicture) {
    EXPECT_EQ(Probe(preview, {0, 0}), kYellow);
    EXPECT_EQ(Probe(preview, {150, 100}), Qt::black);
    EXPECT_EQ(zone(0), kRed);
    EXPECT_EQ(zone(1), kBlue);
    preview.setZoneShown(1, false);
    EXPECT_EQ(zone(1), Qt::black);
    EXPECT_EQ(zone(0), kRed);
    EXPECT_EQ(Probe(preview, {0, 0}), kYellow);
}

TEST_F(MouseStaticTest, ZoneAlphaBlendsWithTheBlack) {
    preview.SetZoneAlpha(0);
    EXPECT_EQ(zone(0), Qt::black);
    preview.SetZoneAlpha(255);
    EXPECT_EQ(zone(0), kRed);
    EXPECT_EQ(preview.zoneColour(1), 0xFF0000FFu);
}

// The alpha moves by 10 a tick but is held to 0 and 255: from 250 it goes to 255, not 260, and
// then turns to 245. On the way down, 15 and 5 are followed by 0, and then 10.
TEST_F(MouseStaticTest, BreathingRunsTheAlphaUpAndDown) {
    preview.show();
    preview.SetEffect(kEffectBreathing);
    EXPECT_EQ(preview.effectTimerInterval(), 100);
    std::vector<int> alphas;
    for (int i = 0; i < 40; ++i) {
        preview.effectTick();
        alphas.push_back(AlphaOf(preview.zoneColour(0)));
    }
    // From the initial 200: up to 255, down to 0, up again.
    EXPECT_EQ(std::vector<int>(alphas.begin(), alphas.begin() + 8),
              (std::vector<int>{210, 220, 230, 240, 250, 255, 245, 235}));
    EXPECT_EQ(std::vector<int>(alphas.begin() + 29, alphas.begin() + 34),
              (std::vector<int>{15, 5, 0, 10, 20}));
    EXPECT_EQ(AlphaOf(preview.zoneColour(1)), alphas.back());
}

// The preview has not been shown here, so the tick changes neither the shared counter nor the
// colours.
TEST_F(MouseStaticTest, AHiddenPreviewSkipsTheTick) {
    preview.SetEffect(kEffectBreathing);
    preview.effectTick();
    EXPECT_EQ(animation.effectCounter(), 200);
    EXPECT_EQ(AlphaOf(preview.zoneColour(0)), 255);
}

TEST_F(MouseStaticTest, EffectTimersAndSolid) {
    preview.show();
    preview.SetEffect(kEffectBlinking);
    EXPECT_EQ(preview.effectTimerInterval(), 1000);
    preview.effectTick();  // even counter: dark
    EXPECT_EQ(zone(0), Qt::black);
    // Going back to solid has to undo the dark phase as well as stop the timer, or the zones would
    // stay black.
    preview.SetEffect(kEffectSolid);
    EXPECT_FALSE(preview.effectTimerActive());
    EXPECT_EQ(zone(0), kRed);
}

// The tick replaces red, green and blue in both zones but leaves the alpha of 128, which is the
// leading 0x80.
TEST_F(MouseStaticTest, ColourShiftKeepsZoneOnesAlpha) {
    preview.SetZoneAlpha(128);
    preview.colourShiftTick();
    EXPECT_EQ(preview.zoneColour(0), 0x80F08705u);  // 240, 135, 5
    EXPECT_EQ(preview.zoneColour(1), 0x80F08705u);
    preview.startColourShift();
    EXPECT_TRUE(preview.colourShiftTimerActive());
    preview.stopColourShift();
    EXPECT_FALSE(preview.colourShiftTimerActive());
}

// Without an animation passed in, previews use common counters, so the second tick continues from
// the first. With separate counters both alphas would be equal. The step can be shorter than 10 at
// either end, as from 250 to 255, hence the upper bound.
TEST(CVexMouseStatic, AllPreviewsShareTheProgramsCounters) {
    CVexMouseStatic first;
    CVexMouseStatic second;
    first.show();
    second.show();
    first.SetEffect(kEffectBreathing);
    second.SetEffect(kEffectBreathing);
    first.effectTick();
    const int after = AlphaOf(first.zoneColour(0));
    second.effectTick();
    EXPECT_EQ(std::abs(AlphaOf(second.zoneColour(0)) - after) <= 10, true);
    EXPECT_NE(AlphaOf(second.zoneColour(0)), after);
}

}  // namespace
}  // namespace varneqz
