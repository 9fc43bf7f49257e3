// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "skin/vex_progress_ctrl.h"
#include "skin/vex_scroll_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;
using Reports = std::vector<std::pair<int, qintptr>>;

// A 130-pixel track with a 10 x 8 thumb: 120 pixels of travel.
class SliderTest : public testing::Test {
protected:
    // The value is still 0 after this setup: raising the minimum to 200 does not pull it up, which
    // the disabled-slider test relies on. With 1200 units over 120 pixels, a pointer at x stands
    // for 200 + (x - 5) * 10 before snapping.
    SliderTest() : slider(&stage, 11), reports(slider) {
        slider.setGeometry(0, 0, 130, 30);
        slider.SetImages(Flat(10, 10, kGrey), Flat(10, 8, kRed), Flat(10, 8, kGreen),
                         Flat(10, 8, kYellow));
        slider.setMinimum(200);
        slider.setMaximum(1400);
        slider.setStep(200);
    }
    // Row 4 lies within the 8-pixel-high thumb, so the colour read at its centre tells which of
    // the three thumb pictures is drawn.
    QColor thumbColour() { return stage.probe(slider, {slider.thumbCentre(), 4}); }
    // Checks that each report carries the slider's id, then drops it so that tests compare the
    // values alone, in order.
    std::vector<qintptr> values() const {
        std::vector<qintptr> v;
        for (const auto& [id, value] : reports.seen) {
            EXPECT_EQ(id, 11);
            v.push_back(value);
        }
        return v;
    }

    // The order matters: the recorder connects to a slider that must already exist, and the slider
    // must be destroyed before its parent stage, which would otherwise try to delete a member as
    // its child.
    Stage stage;
    CVexSliderCtrl slider;
    Notifications reports;
};

TEST_F(SliderTest, DragGivesOnlyStepsAndTiesGoDown) {
    Move(slider, {55, 4});
    Press(slider, {55, 4});  // exactly between 600 and 800
    EXPECT_EQ(slider.value(), 600);
    // 56 stands for 710 and snaps to 800; 57 to 70 stay on 800 and add no report; 90 stands for
    // 1050 and gives 1000; 125 is the far end, 1400.
    for (int x : {56, 57, 58, 62, 66, 70, 90, 125}) {
        Move(slider, {x, 4}, Qt::LeftButton);
    }
    Release(slider, {125, 4});
    EXPECT_EQ(values(), (std::vector<qintptr>{600, 800, 1000, 1400}));
    EXPECT_EQ(slider.value(), 1400);
}

TEST_F(SliderTest, ThumbPictureFollowsTheState) {
    slider.SetValue(600);
    EXPECT_EQ(thumbColour(), kRed);
    // At 600 the thumb is centred on 45, so a pointer at 20 is beside it: being over the slider at
    // all is enough for the green picture.
    Move(slider, {20, 4});
    EXPECT_EQ(thumbColour(), kGreen);
    Press(slider, {20, 4});
    EXPECT_EQ(slider.state(), SkinTrackControl::kDragging);
    EXPECT_EQ(thumbColour(), kGreen);
    Release(slider, {20, 4});
    // The pointer has not left, yet the release alone brings back the normal picture.
    EXPECT_EQ(thumbColour(), kRed);
}

TEST_F(SliderTest, ADisabledSliderNeitherMovesNorReports) {
    slider.setState(SkinTrackControl::kDisabled);
    Move(slider, {100, 4});
    Press(slider, {100, 4});
    Move(slider, {110, 4}, Qt::LeftButton);
    Release(slider, {110, 4});
    EXPECT_TRUE(reports.seen.empty());
    EXPECT_EQ(slider.value(), 0);
    // Disabling blocks the mouse only; a value set from code still moves the thumb, now drawn with
    // the fourth picture.
    slider.SetValue(600);
    EXPECT_EQ(thumbColour(), kYellow);
}

TEST_F(SliderTest, SetValueReportsAnythingButTheLastReportedValue) {
    slider.SetValue(2000);  // neither limited nor snapped
    EXPECT_EQ(slider.value(), 2000);
    slider.SetValue(2000);
    EXPECT_EQ(values(), (std::vector<qintptr>{2000}));
    // The pointer path, unlike SetValue, does limit and snap: x = 5 is the near end of the travel,
    // so 2000 becomes 200.
    Move(slider, {5, 4});
    Press(slider, {5, 4});
    Release(slider, {5, 4});
    EXPECT_EQ(slider.value(), 200);
}

// A profile file may hold a value no control offers (a pointer speed of 0): the slider keeps
// the value and shows its thumb at the nearer end of the track.
TEST_F(SliderTest, AValueOutsideTheRangeShowsTheThumbAtTheNearerEnd) {
    const struct {
        const char* name;
        int value;
        int end;
        int otherEnd;
    } cases[] = {
        {"below the minimum", 0, 5, 125},
        {"above the maximum", 2000, 125, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider.SetValue(c.value);
        EXPECT_EQ(slider.value(), c.value);
        EXPECT_EQ(stage.probe(slider, {c.end, 4}), kRed);
        // The track must show at the opposite end, which proves the thumb was moved there and not
        // merely drawn as well.
        EXPECT_EQ(stage.probe(slider, {c.otherEnd, 4}), kGrey);
    }
}

TEST_F(SliderTest, LeavingEndsTheDrag) {
    Move(slider, {55, 4});
    Press(slider, {55, 4});
    // The move that leaves still drags, to the near end; then the drag is over.
    Move(slider, {-50, 4}, Qt::LeftButton);
    // Leaving drops the drag although the button is still held. Otherwise the next move, to 300,
    // would have set and reported 1400.
    EXPECT_EQ(slider.state(), SkinTrackControl::kNormal);
    EXPECT_FALSE(slider.tracking());
    Move(slider, {300, 4}, Qt::LeftButton);
    Release(slider, {300, 4});
    EXPECT_EQ(slider.value(), 200);
    EXPECT_EQ(values(), (std::vector<qintptr>{600, 200}));
}

TEST(CVexSliderCtrl3D, ThreeThumbsOnOneValueDragThumbOne) {
    Stage stage;
    CVexSliderCtrl3D slider(&stage, 12);
    slider.setGeometry(0, 0, 130, 30);
    slider.SetImages(Flat(10, 10, kGrey), Flat(10, 8, kRed), Flat(10, 8, kGreen),
                     Flat(10, 12, kBlue));
    // The maximum has to be raised before the thumbs are set: SetThumb limits to the current
    // range, whose default end is 100, so 600 would be cut to 100.
    slider.setMaximum(1200);
    slider.setStep(100);
    for (int k = 1; k <= 3; ++k) {
        slider.SetThumb(k, 600, false);
    }
    Notifications reports(slider);
    EXPECT_EQ(stage.probe(slider, {65, 4}), kRed);  // thumb 1 on top
    Move(slider, {65, 4});
    // 65 is the place of 600, so the press changes nothing and sends no report; the drag to 95
    // gives (95 - 5) * 10 = 900.
    Press(slider, {65, 4});
    EXPECT_EQ(slider.activeThumb(), 1);
    Move(slider, {95, 4}, Qt::LeftButton);
    Release(slider, {95, 4});
    EXPECT_EQ(slider.value(1), 900);
    EXPECT_EQ(slider.value(2), 600);
    EXPECT_EQ(slider.value(3), 600);
    EXPECT_EQ(slider.activeThumb(), 0);
    // A report packs the thumb number above the low 16 bits and the value into them.
    EXPECT_EQ(reports.seen, (Reports{{12, (1 << 16) | 900}}));
}

TEST(CVexSliderCtrl3D, ThumbsStayInsideAndSetThumbLimitsAndReportsOnRequest) {
    CVexSliderCtrl3D slider(nullptr, 12);
    slider.resize(130, 30);
    slider.SetImages(Flat(10, 10, kGrey), Flat(10, 8, kRed), Flat(14, 8, kGreen),
                     Flat(10, 12, kBlue));
    Notifications reports(slider);
    slider.SetThumb(2, -50, true);
    EXPECT_EQ(slider.value(2), 0);
    EXPECT_TRUE(reports.seen.empty());  // 0 was already the last reported value
    slider.SetThumb(2, 500, true);
    slider.SetThumb(3, 40, false);
    EXPECT_EQ(slider.value(2), 100);
    EXPECT_EQ(reports.seen, (Reports{{12, (2 << 16) | 100}}));
    // Thumb 2 is wider than thumb 1, whose width places them: kept inside the right edge,
    // and lowered by half of what it is shorter than thumb 3.
    EXPECT_EQ(slider.thumbRect(2), Rect::fromEdges(116, 2, 130, 10));
    // The centre for 0 is 5, which would put a 14-pixel thumb at -2 to 12; it is shifted to start
    // at 0.
    slider.SetThumb(2, 0, false);
    EXPECT_EQ(slider.thumbRect(2), Rect::fromEdges(0, 2, 14, 10));
    // A press beside every thumb drags nothing.
    Move(slider, {100, 4});
    // Thumbs 1 and 2 are at the left end and thumb 3, at 40, is centred on 53, so none reaches
    // 100. Unlike the one-thumb slider, a press on the bare track does not bring a thumb to the
    // pointer.
    Press(slider, {100, 4});
    EXPECT_EQ(slider.activeThumb(), 0);
    Release(slider, {100, 4});
    EXPECT_EQ(slider.value(1), 0);
}

// A vertical bar 16 x 200: end buttons 16 high, thumb 20 high, range 0-10.
class ScrollTest : public testing::Test {
protected:
    ScrollTest() : bar(&stage, 100), reports(bar) {
        bar.setGeometry(0, 0, 16, 200);
        bar.SetImages({Flat(16, 16, kGrey), Flat(16, 20, kRed), Flat(16, 20, kGreen),
                       Flat(16, 16, kBlue), Flat(16, 16, kYellow), Flat(16, 16, kCyan),
                       Flat(16, 16, Qt::white)});
        bar.setMaximum(10);
    }
    Stage stage;
    CVexScrollCtrl bar;
    Notifications reports;
};

TEST_F(ScrollTest, EndButtonsJumpToTheEndsAndReportTwice) {
    Move(bar, {8, 190});
    Press(bar, {8, 190});
    EXPECT_EQ(bar.pressedPart(), CVexScrollCtrl::kSecondButton);
    EXPECT_EQ(stage.probe(bar, {8, 190}), QColor(Qt::white));
    // The jump does not depend on releasing over the button that was pressed.
    Move(bar, {8, 100}, Qt::LeftButton);  // off the button, still on the bar
    Release(bar, {8, 100});
    EXPECT_EQ(bar.value(), 10);
    EXPECT_EQ(reports.seen.back(), (std::pair<int, qintptr>{100, 10}));
    EXPECT_EQ(reports.seen[reports.seen.size() - 2], (std::pair<int, qintptr>{100, 10}));

    reports.seen.clear();
    Press(bar, {8, 5});
    Release(bar, {8, 5});
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(reports.seen, (Reports{{100, 0}, {100, 0}}));
    EXPECT_EQ(stage.probe(bar, {8, 5}), kBlue);
}

TEST_F(ScrollTest, ClickingTheTrackJumpsTheThumb) {
    Move(bar, {8, 100});
    Press(bar, {8, 100});
    // (100 - 10 - 16) * 10 / 148 = 5.0: the first value from the pointer is not reported.
    EXPECT_EQ(bar.value(), 5);
    EXPECT_TRUE(reports.seen.empty());
    EXPECT_EQ(bar.thumbRect(), Rect::fromEdges(0, 90, 16, 110));
    // (160 - 10 - 16) * 10 / 148 = 9.05, cut to 9. This second value from the pointer is reported,
    // once.
    Move(bar, {8, 160}, Qt::LeftButton);
    Release(bar, {8, 160});
    EXPECT_EQ(bar.value(), 9);
    EXPECT_EQ(reports.seen, (Reports{{100, 9}}));
    EXPECT_EQ(stage.probe(bar, {8, bar.thumbRect().y + 2}), kRed);
}

TEST_F(ScrollTest, SetValueLimitsAndAlwaysReports) {
    bar.SetValue(25);
    // The value is already 10 here, yet it is reported again; the sliders stay silent on a
    // repeated value.
    bar.SetValue(10);
    bar.SetValue(-3);
    EXPECT_EQ(reports.seen, (Reports{{100, 10}, {100, 10}, {100, 0}}));
    EXPECT_EQ(bar.value(), 0);
}

TEST(CVexProgressCtrl, FillsFromTheLeftOrFromTheBottom) {
    Stage stage;
    CVexProgressCtrl bar(&stage);
    bar.setGeometry(0, 0, 100, 20);
    bar.setBackgroundImage(Flat(5, 5, kGrey));
    bar.setFillImage(Flat(100, 20, kGreen));
    bar.setValue(40);
    // 40 of 100 fills columns 0 to 39, so column 40 is the first to show the background.
    EXPECT_EQ(stage.probe(bar, {39, 10}), kGreen);
    EXPECT_EQ(stage.probe(bar, {40, 10}), kGrey);

    bar.setGeometry(0, 0, 20, 100);
    // Two colours show which rows of the picture are drawn: a fill that began with the picture's
    // top row, or squeezed the whole picture in, would show blue at the top of a 25 percent bar.
    QImage fill = Flat(20, 100, kGreen);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 20; ++x) {
            fill.setPixelColor(x, y, kBlue);  // the upper rows of the picture
        }
    }
    bar.setFillImage(fill);
    bar.setVertical(true);
    bar.setValue(25);
    EXPECT_EQ(stage.probe(bar, {10, 74}), kGrey);
    EXPECT_EQ(stage.probe(bar, {10, 75}), kGreen);  // the picture's own bottom rows
    bar.setValue(75);
    // 75 fills rows 25 to 99, and row 25 takes the picture's row 25, from the blue half.
    EXPECT_EQ(stage.probe(bar, {10, 25}), kBlue);
    EXPECT_EQ(stage.probe(bar, {10, 24}), kGrey);
}

}  // namespace
}  // namespace varneqz
