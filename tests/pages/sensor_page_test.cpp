// SPDX-License-Identifier: GPL-2.0-or-later
// The sensor page: the X and Y steps, the angle field, Load and Save, and the lift-off
// Test and Save against the virtual mouse.
#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "emulator/normal_firmware.h"
#include "pages/csensor_dlg.h"
#include "skin/layouts/control_ids.h"
#include "skin/slider_scale.h"
#include "tests/pages/fake_page_host.h"
#include "tests/pages/sensor_page_fixture.h"

namespace varneqz::test {
namespace {

using namespace sensor_page;

// Both arrays are in step order, so one index names the same step in each.
constexpr std::array<int, 3> kXLabels{kStep1XLabel, kStep2XLabel, kStep3XLabel};
constexpr std::array<int, 3> kYLabels{kStep1YLabel, kStep2YLabel, kStep3YLabel};

// A default profile in which only the flag and the six steps differ. The steps are stored as
// given, without limits, so a test can pass values such as -5 or 9000 and see what the page makes
// of them.
ProfileRecord withSteps(bool separate, std::array<std::int16_t, 3> x,
                        std::array<std::int16_t, 3> y) {
    ProfileRecord record = CreateDefaultProfile();
    record.xySeparate = separate ? 1 : 0;
    record.stepX1 = x[0];
    record.stepX2 = x[1];
    record.stepX3 = x[2];
    record.stepY1 = y[0];
    record.stepY2 = y[1];
    record.stepY3 = y[2];
    return record;
}

// The slider counts its thumbs from 1, while the array counts from 0.
std::array<int, 3> thumbs(const CVexSliderCtrl3D& slider) {
    return {slider.value(1), slider.value(2), slider.value(3)};
}

// Presses thumb k and lets go at x.
void dragThumb(CVexSliderCtrl3D& slider, int k, int x) {
    // The press is aimed at the thumb's centre and the height is kept during the move. Which thumb
    // is taken is up to the slider: where several lie on one spot, k only says where to press.
    const Rect thumb = slider.thumbRect(k);
    const QPoint from(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    QTest::mouseMove(&slider, from);
    QTest::mousePress(&slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(&slider, QPoint(x, from.y()));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, from.y()));
}

// Gives the pixel at which a thumb shows the value, so that a drag can be aimed at it. A pixel
// alone need not hit a value exactly; the tests use multiples of 50 and rely on the slider's
// snapping to get the exact number back.
int xFor(const CVexSliderCtrl3D& slider, int value) {
    return sliderThumbCentre(slider.width(), slider.thumbRect(1).width, value, slider.range());
}

TEST(SensorPage, StartsWithItsOwnValues) {
    SensorPage p;
    EXPECT_EQ(thumbs(p.slider(kXResolution)), (std::array{400, 1600, 7000}));
    EXPECT_EQ(thumbs(p.slider(kYResolution)), (std::array{400, 1600, 7000}));
    ProfileRecord saved = CreateDefaultProfile();
    // These three are set to something other than the page's own starting values, so the checks
    // after the save pass only if the page really wrote them.
    saved.pointerSpeed = 0;
    saved.liftOffDistance = 0;
    saved.angleSnapLevel = 7;
    p.page.SaveToProfile(saved);
    EXPECT_EQ(saved.pointerSpeed, 6);
    EXPECT_EQ(saved.liftOffDistance, 1);
    EXPECT_EQ(saved.angleSnapLevel, 0);
    EXPECT_EQ(p.comboCaption(kAngleSnap), u"0");
    // X and Y together at first: only the Y labels show, with the common values.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(p.page.control(kXLabels[i])->isVisible());
        EXPECT_TRUE(p.page.control(kYLabels[i])->isVisible());
    }
    EXPECT_EQ(p.labelText(kStep2YLabel), u"1600");
}

TEST(SensorPage, DraggingXMovesYOnlyWhileTheyAreTogether) {
    for (const bool separate : {false, true}) {
        SensorPage p;
        p.page.LoadFromProfile(withSteps(separate, {400, 1600, 7000}, {400, 1600, 7000}));
        p.page.pagesLoaded();
        CVexSliderCtrl3D& x = p.slider(kXResolution);
        // The target lies between the neighbours at 400 and 7000, so neither of them gets in the
        // way of the middle thumb.
        dragThumb(x, 2, xFor(x, 3200));
        ASSERT_EQ(thumbs(x), (std::array{400, 3200, 7000})) << separate;
        // Read directly after the drag: the other slider must follow at once, and only the labels
        // may wait for the timer.
        const std::array<int, 3> y = thumbs(p.slider(kYResolution));
        EXPECT_EQ(y, (separate ? std::array{400, 1600, 7000} : std::array{400, 3200, 7000}));
        // The labels follow within one turn of their timer.
        const std::u16string y2 = separate ? u"1600" : u"3200";
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.labelText(kStep2YLabel) == y2; }));
        if (separate) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return p.labelText(kStep2XLabel) == u"3200"; }));
        }
    }
}

// Nothing is loaded, so this also relies on a new page starting with X and Y together. Only the
// dragged step changes; the other two keep 1600 and 7000.
TEST(SensorPage, DraggingYMovesXWhileTheyAreTogether) {
    SensorPage p;
    CVexSliderCtrl3D& y = p.slider(kYResolution);
    dragThumb(y, 1, xFor(y, 1000));
    ASSERT_EQ(y.value(1), 1000);
    EXPECT_EQ(thumbs(p.slider(kXResolution)), (std::array{1000, 1600, 7000}));
}

TEST(SensorPage, ResolutionsSnapToFiftiesBetweenTheEnds) {
    SensorPage p;
    CVexSliderCtrl3D& x = p.slider(kXResolution);
    p.page.LoadFromProfile(withSteps(true, {400, 1600, 5000}, {400, 1600, 5000}));
    // Pixel 0 and the last pixel lie beyond what a thumb's centre can reach, so these two drags
    // must stop at the ends of the range, 50 and 7000.
    dragThumb(x, 1, 0);
    EXPECT_EQ(x.value(1), 50);
    dragThumb(x, 3, x.width() - 1);
    EXPECT_EQ(x.value(3), 7000);
    // Inside the part of the track a thumb centre can reach.
    for (int where = 8; where < x.width() - 8; where += 37) {
        // Reloaded each round so that every drag starts from 3500, with the outer thumbs at the
        // very ends where they cannot limit the middle one.
        p.page.LoadFromProfile(withSteps(true, {50, 3500, 7000}, {50, 3500, 7000}));
        dragThumb(x, 2, where);
        EXPECT_EQ(x.value(2) % 50, 0) << where;
        EXPECT_GE(x.value(2), 50) << where;
        EXPECT_LE(x.value(2), 7000) << where;
        // Where the pointer let go, give or take the snapping.
        EXPECT_NEAR(xFor(x, x.value(2)), where, 4) << where;
    }
}

TEST(SensorPage, PressingThumbsOnOneValueMovesTheFirst) {
    SensorPage p;
    p.page.LoadFromProfile(withSteps(true, {1600, 1600, 1600}, {1600, 1600, 1600}));
    CVexSliderCtrl3D& x = p.slider(kXResolution);
    dragThumb(x, 3, xFor(x, 5000));
    // The first element is compared with itself, so this line only shows that thumbs 2 and 3
    // stayed put. The next one shows that thumb 1 moved; where it stopped is left open.
    EXPECT_EQ(thumbs(x), (std::array{x.value(1), 1600, 1600}));
    EXPECT_NE(x.value(1), 1600);
}

TEST(SensorPage, ClickingSeparateCopiesXIntoYEachTimeAndSwitchesTheColumns) {
    SensorPage p;
    p.page.LoadFromProfile(withSteps(true, {400, 800, 1200}, {500, 900, 1300}));
    p.page.pagesLoaded();
    // The page is loaded separate, so the three clicks join the columns, part them and join them
    // again.
    for (const bool separateAfter : {false, true, false}) {
        CVexSliderCtrl3D& x = p.slider(kXResolution);
        // True in the first and third rounds, before a click that joins. The second click leaves
        // both sliders alike, so without the drag the third copy could not be told from no copy at
        // all. While separate, dragging X leaves Y where it is.
        if (separateAfter == false && p.checked(kSeparateXY)) {
            // Set apart from Y first, so the copy shows.
            dragThumb(x, 2, xFor(x, x.value(2) + 1000));
            ASSERT_NE(x.value(2), p.slider(kYResolution).value(2));
        }
        // Taken after the drag, since these are the values that the click must keep in X and copy
        // to Y.
        const auto xBefore = thumbs(x);
        p.click(kSeparateXY);
        ASSERT_EQ(p.checked(kSeparateXY), separateAfter);
        // X stays as it was and Y takes it, also when Y's changes pull X along.
        EXPECT_EQ(thumbs(x), xBefore) << separateAfter;
        EXPECT_EQ(thumbs(p.slider(kYResolution)), xBefore) << separateAfter;
        p.expectColumnsLook(separateAfter);
    }
}

TEST(SensorPage, RelayoutShowsTheLoadedFlagWithoutCopying) {
    SensorPage p;
    p.page.LoadFromProfile(withSteps(true, {400, 800, 1200}, {500, 900, 1300}));
    p.page.pagesLoaded();
    p.expectColumnsLook(true);
    // Y still has its own loaded steps. A click on the box would have replaced them with 400, 800
    // and 1200.
    EXPECT_EQ(thumbs(p.slider(kYResolution)), (std::array{500, 900, 1300}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.labelText(kStep3XLabel) == u"1200"; }));
    // Read without a second wait: the Y label must be up to date by the time the X label is.
    EXPECT_EQ(p.labelText(kStep3YLabel), u"1300");

    // The same page is loaded again with the flag off, so the separate look must be undone and not
    // merely left unset.
    p.page.LoadFromProfile(withSteps(false, {400, 800, 1200}, {500, 900, 1300}));
    p.page.pagesLoaded();
    p.expectColumnsLook(false);
}

TEST(SensorPage, LoadLimitsTheStepsAndTogetherEndsOnY) {
    struct Case {
        const char* name;
        bool separate;
        std::array<std::int16_t, 3> x, y;
        std::array<int, 3> shownX, shownY;
    };
    // In the first case X is loaded with 400, 800, 1200 but ends on Y's 500, 900, 1300. In the
    // last, 10, -5 and 0 rise to 50, while 9000 and 7050 fall to 7000.
    const Case cases[] = {
        {"together: x shows y's steps",
         false,
         {400, 800, 1200},
         {500, 900, 1300},
         {500, 900, 1300},
         {500, 900, 1300}},
        {"separate", true, {400, 800, 1200}, {500, 900, 1300}, {400, 800, 1200}, {500, 900, 1300}},
        {"steps outside 50 to 7000",
         true,
         {10, -5, 9000},
         {0, 7050, 7000},
         {50, 50, 7000},
         {50, 7000, 7000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SensorPage p;
        // pagesLoaded() is not called, so the limits and the choice of Y must already be applied
        // by the load.
        p.page.LoadFromProfile(withSteps(c.separate, c.x, c.y));
        EXPECT_EQ(thumbs(p.slider(kXResolution)), c.shownX) << c.separate;
        EXPECT_EQ(thumbs(p.slider(kYResolution)), c.shownY) << c.separate;
    }
}

TEST(SensorPage, SaveGivesBackWhatLoadTook) {
    // Every value set here lies within what the page accepts, so nothing is limited on the way. X
    // and Y differ at each step, which would reveal a swap or a copy.
    ProfileRecord record = withSteps(true, {450, 850, 1250}, {550, 950, 1350});
    record.definedModeOn = 1;
    record.pointerSpeed = 3;
    record.liftOffDistance = 20;
    record.surfaceQuality = 7;
    record.angleSnapLevel = 9;
    record.angleValue = -12;
    SensorPage p;
    p.page.LoadFromProfile(record);
    EXPECT_EQ(p.comboCaption(kAngleSnap), u"9");
    ProfileRecord saved = CreateDefaultProfile();
    p.page.SaveToProfile(saved);
    // Compares whole records. Both start from the default profile, so fields that the page does
    // not touch match as well.
    EXPECT_EQ(saved, record);
}

TEST(SensorPage, LoadTakesSpeedAsStoredAndTheQualityWithinItsLevels) {
    struct Case {
        const char* name;
        std::uint8_t pointerSpeed;
        std::int16_t quality;
        std::uint8_t snap;
        std::uint8_t savedSpeed;
        std::int16_t savedQuality;
        std::uint8_t savedSnap;
    };
    // An unknown snap level keeps what the button showed (level 4 from the first load).
    constexpr Case kCases[] = {
        {"a quality above its levels and an unknown snap", 0, 99, 16, 0, 10, 4},
        {"a quality below its levels and an unknown snap", 10, -3, 255, 10, 0, 4},
        {"values within their levels", 11, 10, 15, 11, 10, 15},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SensorPage p;
        ProfileRecord first = CreateDefaultProfile();
        // Gives the button a level that differs from both the default 0 and the limit 15, so that
        // a kept level can be recognised.
        first.angleSnapLevel = 4;
        p.page.LoadFromProfile(first);
        ProfileRecord record = CreateDefaultProfile();
        record.pointerSpeed = c.pointerSpeed;
        record.surfaceQuality = c.quality;
        record.angleSnapLevel = c.snap;
        p.page.LoadFromProfile(record);
        ProfileRecord saved;
        p.page.SaveToProfile(saved);
        EXPECT_EQ(saved.pointerSpeed, c.savedSpeed) << c.quality;
        EXPECT_EQ(saved.surfaceQuality, c.savedQuality) << c.quality;
        EXPECT_EQ(saved.angleSnapLevel, c.savedSnap) << c.quality;
        EXPECT_EQ(p.meterLevel(), c.savedQuality) << c.quality;
    }
}

TEST(SensorPage, TypedAngleIsTidiedByItsTimerAndSaved) {
    struct Case {
        QString typed;
        QString shown;
        int saved;
    };
    // Angles are limited to -30 to 30, a leading zero is dropped and a third digit does not stay.
    // An empty field and a lone minus are left as typed, so that typing can go on, and both save
    // as 0.
    const Case cases[] = {
        {"-45", "-30", -30}, {"45", "30", 30}, {"07", "7", 7},
        {"123", "12", 12},   {"", "", 0},      {"-", "-", 0},
    };
    for (const Case& c : cases) {
        SensorPage p;
        QLineEdit& field = p.angleField();
        field.clear();
        QTest::keyClicks(&field, c.typed);
        // Polls because the tidying comes from a timer. Where the text is already as expected,
        // this returns at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return field.text() == c.shown; }))
            << c.typed.toStdString() << " shows " << field.text().toStdString();
        ProfileRecord saved = CreateDefaultProfile();
        // A value the page cannot produce, so a saved 0 must have been written by the page.
        saved.angleValue = 99;
        p.page.SaveToProfile(saved);
        EXPECT_EQ(saved.angleValue, c.saved) << c.typed.toStdString();
    }
}

TEST(SensorPage, TidyingLeavesAnUnchangedTextAndItsCaretAlone) {
    SensorPage p;
    QLineEdit& field = p.angleField();
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("-2"));
    // Puts the caret between the minus and the digit. Setting the text again would move it to the
    // end, which the check below would notice.
    field.setCursorPosition(1);
    int rewrites = 0;
    // Connected after the typing, so the count holds only changes made by the page.
    QObject::connect(&field, &QLineEdit::textChanged, [&] { ++rewrites; });
    // Three periods, so that the timer has had its turn before anything is checked.
    QTest::qWait(3 * CSensorDlg::kAngleTimerMs);
    EXPECT_EQ(field.text(), QStringLiteral("-2"));
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_EQ(rewrites, 0);
}

// Lift-off Test and Save: the slider's position limited to 6-31 reaches the mouse.
TEST(SensorPage, LiftOffTestAndSaveSendTheLimitedValue) {
    struct Case {
        const char* name;
        int button;
        std::uint8_t position;
        std::uint8_t sent;
    };
    constexpr Case kCases[] = {
        {"Test below 6", kTest, 1, 6},    {"Test within", kTest, 12, 12},
        {"Test above 31", kTest, 32, 31}, {"Save below 6", kSave, 1, 6},
        {"Save within", kSave, 12, 12},   {"Save above 31", kSave, 32, 31},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SensorPage p;
        ProfileRecord record = CreateDefaultProfile();
        record.liftOffDistance = c.position;
        p.page.LoadFromProfile(record);
        p.click(c.button);
        // Test leaves its value on trial in the firmware, while Save stores it in the mouse's
        // state, so each is read from its own place.
        if (c.button == kTest) {
            EXPECT_EQ(p.host.mouse.normalFirmware()->liftOffOnTrial(), c.sent) << int(c.position);
        } else {
            EXPECT_EQ(p.host.mouse.state().liftOffSaved, c.sent) << int(c.position);
        }
        EXPECT_TRUE(p.host.shownMessages.shown.empty());
    }
}

TEST(SensorPage, LiftOffRefusedByTheMouseSaysWhichFailed) {
    for (const auto& [button, message] :
         {std::pair{kTest, u"Test_LOD failed."}, std::pair{kSave, u"Save_LOD failed."}}) {
        SensorPage p;
        p.host.mouse.refuseSends(HidError::kGeneralFailure, 10);
        p.click(button);
        // The whole list is compared: one message, naming the operation that failed, and no second
        // one.
        EXPECT_EQ(p.host.shownMessages.shown, std::vector<std::u16string>{message});
    }
}

TEST(SensorPage, LiftOffWithoutAMouseSaysNothingAndSendsNothing) {
    for (const int button : {kTest, kSave}) {
        SensorPage p;
        p.host.mouse.unplug();
        // Switched on just before the click, so the log can hold only what the click sent.
        p.host.mouse.setRecording(true);
        p.click(button);
        EXPECT_TRUE(p.host.shownMessages.shown.empty()) << button;
        EXPECT_TRUE(p.host.mouse.log().empty()) << button;
    }
}

}  // namespace
}  // namespace varneqz::test
