// SPDX-License-Identifier: GPL-2.0-or-later
// The surface analysis from the sensor page: its three pop-ups, the countdown driven by its
// tick, and what the mouse is asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "emulator/normal_firmware.h"
#include "pages/surface_analysis_dlg.h"
#include "tests/pages/sensor_page_fixture.h"

namespace varneqz::test {
namespace {

using Step = std::function<void(CPopDlg&)>;

// Runs the steps one per turn of the event loop, each on the pop-up then on top. A step
// that opens a pop-up runs the next one inside it, as the user would.
class PopupScript {
public:
    // Only queues the first step; nothing runs until an event loop turns. Build the script before
    // the click that opens the first pop-up, because that click does not return until the pop-ups
    // are closed.
    explicit PopupScript(std::vector<Step> steps)
        : steps_(std::make_shared<std::vector<Step>>(std::move(steps))) {
        schedule(steps_, 0);
        // A test that loses its way would leave a modal pop-up open for ever.
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a pop-up was left open";
            // Pop-ups nest, so closing the top one uncovers the one below; the loop goes on until
            // no modal dialog is left.
            while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                open->done(0);
            }
        });
        // The timer goes away with the script, so a test that finishes within five seconds never
        // sees it fire.
        watchdog_.start(5000);
    }

private:
    // Queues step i alone, and the queued call queues step i + 1. Reaching the size of the list
    // ends the chain, which also covers an empty list.
    static void schedule(std::shared_ptr<std::vector<Step>> steps, std::size_t i) {
        if (i == steps->size()) {
            return;
        }
        // The copied pointer keeps the steps alive for a pending call even after the PopupScript
        // itself is gone.
        QTimer::singleShot(0, [steps, i] {
            // The next step has to be queued before this one runs. A step that opens a modal
            // pop-up stays inside it until it closes, so queuing afterwards would leave that
            // pop-up with nobody to operate it.
            schedule(steps, i + 1);
            // Null both when no modal window is open and when the one on top is not a CPopDlg.
            auto* top = qobject_cast<CPopDlg*>(QApplication::activeModalWidget());
            if (top == nullptr) {
                // The following step is already queued at this point, so the chain carries on and
                // each further step without a pop-up reports its own failure.
                ADD_FAILURE() << "no pop-up open at step " << i;
                return;
            }
            (*steps)[i](*top);
        });
    }

    std::shared_ptr<std::vector<Step>> steps_;
    QTimer watchdog_;
};

Step expectMode(PopupMode mode) {
    return [mode](CPopDlg& popup) { EXPECT_EQ(popup.mode(), mode) << PopupLayout(mode).name; };
}
// The click is delivered at once. If it opens another pop-up, this step returns only when that
// pop-up has closed.
Step clickOn(int id) {
    return [id](CPopDlg& popup) { QTest::mouseClick(popup.control(id), Qt::LeftButton); };
}
// The key goes to the pop-up itself and not to one of its controls, so it exercises the dialog's
// own key handling.
Step press(Qt::Key key) {
    return [key](CPopDlg& popup) { QTest::keyClick(&popup, key); };
}
// Drives the countdown by hand, so no test waits for real seconds. The reference cast throws
// std::bad_cast if the pop-up on top is not the countdown.
Step tick() {
    return [](CPopDlg& popup) { dynamic_cast<SurfaceAnalysisProgressDlg&>(popup).tick(); };
}

// The three steps seen through with OK, Enter and OK.
std::vector<Step> seenThrough() {
    // Each mode is checked before it is acted on, so a wrong pop-up is reported at the step where
    // it appears. The second step is left with Enter because its OK button is disabled while the
    // countdown runs.
    return {expectMode(PopupMode::SensorSQAT1), clickOn(popup::kOk),
            expectMode(PopupMode::SensorSQAT2), press(Qt::Key_Return),
            expectMode(PopupMode::SensorSQAT3), clickOn(popup::kOk)};
}

MouseState surface(std::uint8_t raw) {
    MouseState state;
    state.surfaceQuality = raw;
    return state;
}

// Whether the mouse was asked for the measured value: command 05, sub-command 02.
bool askedForQuality(const VirtualMouse& mouse) {
    for (const LoggedReport& report : mouse.log()) {
        // The size is tested first so that bytes 1 and 2 exist; a shorter report is passed over.
        if (report.set && report.bytes.size() > 2 && report.bytes[1] == 0x05 &&
            report.bytes[2] == 0x02) {
            return true;
        }
    }
    return false;
}

TEST(SurfaceAnalysis, ShowsTheMeasuredLevelOnTheMeterAndItsPicture) {
    struct Case {
        std::uint8_t raw;
        int level;
        std::u16string_view picture;
    };
    // The picture's number is ten times the level: raw 30 is level 5 and shows 50.bmp. Raw 50 and
    // 51 sit on either side of the step from level 9 to 10.
    constexpr Case kCases[] = {
        {1, 0, u"0.bmp"},
        {30, 5, u"50.bmp"},
        {50, 9, u"90.bmp"},
        {51, 10, u"100.bmp"},
    };
    for (const Case& c : kCases) {
        SensorPage p(surface(c.raw));
        ProfileRecord record = CreateDefaultProfile();
        // None of the expected levels is 3, so a meter the analysis left untouched would fail each
        // row.
        record.surfaceQuality = 3;
        p.page.LoadFromProfile(record);
        PopupScript script(seenThrough());
        // Returns after the last pop-up has closed, so the checks below see the finished result.
        p.click(sensor_page::kAnalyzeSurface);
        EXPECT_EQ(p.meterLevel(), c.level) << int(c.raw);
        EXPECT_EQ(shown(*p.page.control(sensor_page::kQualityPicture)), skinFile(c.picture))
            << int(c.raw);
        // A fresh record, so the level in it has to come from the page and not from the profile
        // loaded above.
        ProfileRecord saved;
        p.page.SaveToProfile(saved);
        EXPECT_EQ(saved.surfaceQuality, c.level) << int(c.raw);
    }
}

TEST(SurfaceAnalysis, LeavingAnyStepLeavesLevelZeroAndDoesNotAskTheMouse) {
    using enum PopupMode;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Cancel on the first step", {expectMode(SensorSQAT1), clickOn(popup::kCancel)}},
        {"Escape on the first step", {expectMode(SensorSQAT1), press(Qt::Key_Escape)}},
        {"Cancel on the second step",
         {clickOn(popup::kOk), expectMode(SensorSQAT2), clickOn(popup::kCancel)}},
        {"the close button on the second step",
         {clickOn(popup::kOk), expectMode(SensorSQAT2), clickOn(popup::kClose)}},
        {"the close button on the last step",
         {clickOn(popup::kOk), press(Qt::Key_Return), expectMode(SensorSQAT3),
          clickOn(popup::kClose)}},
        {"Escape on the last step",
         {clickOn(popup::kOk), press(Qt::Key_Return), expectMode(SensorSQAT3),
          press(Qt::Key_Escape)}},
    };
    for (const Case& c : cases) {
        SensorPage p(surface(40));
        ProfileRecord record = CreateDefaultProfile();
        // Starts at 6 so that the drop to zero shows; a page that merely kept its earlier level
        // would fail.
        record.surfaceQuality = 6;
        p.page.LoadFromProfile(record);
        // Switched on before the click, so the log that askedForQuality reads covers the whole
        // analysis.
        p.host.mouse.setRecording(true);
        PopupScript script(c.steps);
        p.click(sensor_page::kAnalyzeSurface);
        EXPECT_EQ(p.meterLevel(), 0) << c.name;
        EXPECT_EQ(shown(*p.page.control(sensor_page::kQualityPicture)), skinFile(u"0.bmp"))
            << c.name;
        EXPECT_FALSE(askedForQuality(p.host.mouse)) << c.name;
        // Leaving a nested step must also close the steps beneath it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
    }
}

// The mouse fails the question for the result after the last step: the page says so and
// shows, and saves, what it had before; seen through or left, it behaves as ever.
TEST(SurfaceAnalysis, AFailedMeasurementSaysSoAndKeepsTheEarlierLevel) {
    const std::vector<std::u16string> failed{
        u"The surface analysis failed: the mouse did not answer. The earlier result is kept."};
    struct Case {
        std::string name;
        // Done to the mouse while the last step shows.
        std::function<void(VirtualMouse&)> fault;
        int lastButton;
        int level;
        std::u16string_view picture;
        std::vector<std::u16string> messages;
    };
    // The earlier level 7, the measured level 10 and the abandoned level 0 all differ, so the
    // meter tells which of the three outcomes happened. The last two rows have no fault and must
    // show no message.
    const Case kCases[] = {
        {"refused", [](VirtualMouse& mouse) { mouse.refuseSends(HidError::kGeneralFailure, 2); },
         popup::kOk, 7, u"70.bmp", failed},
        {"busy through every poll",
         [](VirtualMouse& mouse) { mouse.normalFirmware()->setBusyReadsPerCommand(3); }, popup::kOk,
         7, u"70.bmp", failed},
        {"unplugged", [](VirtualMouse& mouse) { mouse.unplug(); }, popup::kOk, 7, u"70.bmp",
         failed},
        {"measured", [](VirtualMouse&) {}, popup::kOk, 10, u"100.bmp", {}},
        {"left", [](VirtualMouse&) {}, popup::kClose, 0, u"0.bmp", {}},
    };
    for (const Case& c : kCases) {
        SensorPage p(surface(51));
        ProfileRecord record = CreateDefaultProfile();
        record.surfaceQuality = 7;
        p.page.LoadFromProfile(record);
        // The fault is set with the last step already open. The first two steps have dealt with a
        // healthy mouse by then, so only what follows the last button meets it.
        PopupScript script({
            clickOn(popup::kOk),
            press(Qt::Key_Return),
            [&](CPopDlg& popup) {
                EXPECT_EQ(popup.mode(), PopupMode::SensorSQAT3) << c.name;
                c.fault(p.host.mouse);
            },
            clickOn(c.lastButton),
        });
        p.click(sensor_page::kAnalyzeSurface);
        EXPECT_EQ(p.meterLevel(), c.level) << c.name;
        EXPECT_EQ(shown(*p.page.control(sensor_page::kQualityPicture)), skinFile(c.picture))
            << c.name;
        // An exact comparison: a failure is reported once, and a measured or abandoned run says
        // nothing.
        EXPECT_EQ(p.host.shownMessages.shown, c.messages) << c.name;
        // Saved over the profile it came from.
        p.page.SaveToProfile(record);
        EXPECT_EQ(record.surfaceQuality, c.level) << c.name;
    }
}

TEST(SurfaceAnalysis, WithoutTheMouseTheFirstStepSaysSoAndStaysOpen) {
    SensorPage p(surface(51));
    p.host.mouse.unplug();
    PopupScript script({
        clickOn(popup::kOk),
        [&](CPopDlg& popup) {
            // The failed OK opened nothing, so the pop-up on top is still the first step.
            EXPECT_EQ(popup.mode(), PopupMode::SensorSQAT1);
            EXPECT_EQ(p.host.shownMessages.shown,
                      std::vector<std::u16string>{u"VARNE QZ mouse not found"});
            // Plugged in while the first step is still open, so the second OK works without
            // starting the analysis over.
            p.host.mouse.plugIn();
        },
        // The user tries again with the mouse back.
        clickOn(popup::kOk),
        expectMode(PopupMode::SensorSQAT2),
        press(Qt::Key_Return),
        clickOn(popup::kOk),
    });
    p.click(sensor_page::kAnalyzeSurface);
    EXPECT_EQ(p.meterLevel(), 10);
    // The one message comes from the first attempt; the retry adds none.
    EXPECT_EQ(p.host.shownMessages.shown.size(), 1u);
}

TEST(SurfaceAnalysis, LiftOffFindsTheMouseAgainAfterAnAnalysisMissedIt) {
    SensorPage p;
    p.click(sensor_page::kTest);
    // The link must be open before the mouse disappears, or the test would not cover a link that
    // was lost and has to be found again.
    ASSERT_TRUE(p.host.link.isOpen());
    p.host.mouse.unplug();
    // OK fails without the mouse and leaves the first step open, so Cancel is what closes it.
    PopupScript script({clickOn(popup::kOk), clickOn(popup::kCancel)});
    p.click(sensor_page::kAnalyzeSurface);
    p.host.mouse.plugIn();
    ProfileRecord record = CreateDefaultProfile();
    // Loaded once the mouse is back, so the 20 read at the end shows that the second trial reached
    // the firmware.
    record.liftOffDistance = 20;
    p.page.LoadFromProfile(record);
    p.click(sensor_page::kTest);
    // Only the analysis complained; neither lift-off trial added a message.
    EXPECT_EQ(p.host.shownMessages.shown, std::vector<std::u16string>{u"VARNE QZ mouse not found"});
    EXPECT_EQ(p.host.mouse.normalFirmware()->liftOffOnTrial(), 20);
}

TEST(SurfaceAnalysis, CountdownShowsTheSecondsAndCyclesTheFrames) {
    SensorPage p(surface(26));
    const QImage frames[] = {skinFile(u"TQA2-1.bmp"), skinFile(u"TQA2-2.bmp"),
                             skinFile(u"TQA2-3.bmp")};
    const auto expectShows = [&](std::u16string seconds, int frame) {
        // The seconds and the frame are copied because the step runs long after the loop that
        // built it has moved on. The frames and the page are taken by reference and outlive the
        // script.
        return [&, seconds, frame](CPopDlg& popup) {
            auto& time = *dynamic_cast<CVexStatic*>(popup.control(popup::kTime));
            EXPECT_TRUE(time.isVisible());
            EXPECT_EQ(time.CurrentText(), seconds);
            EXPECT_EQ(shown(*popup.control(popup::kImage)), frames[frame]) << frame;
            EXPECT_FALSE(popup.control(popup::kOk)->isEnabled());
        };
    };
    std::uint64_t sleptBeforeLast = 0;
    std::vector<Step> steps = {clickOn(popup::kOk), expectShows(u"10", 0)};
    // Seconds 9 ... 1 with frames 2, 3, 1, 2, ...
    for (int seconds = 9; seconds >= 1; --seconds) {
        steps.push_back(tick());
        // The index counts elapsed ticks modulo three: at 9 seconds it is 1 (TQA2-2), at 8 it is 2
        // (TQA2-3), and at 7 it is back to 0 (TQA2-1).
        steps.push_back(expectShows(QString::number(seconds).toStdU16String(), (10 - seconds) % 3));
    }
    // Read just before the last tick, so the difference taken later holds only the pause that tick
    // makes.
    steps.push_back([&](CPopDlg&) { sleptBeforeLast = p.host.time.sleptMs(); });
    // The last tick shows 0, pauses half a second and opens the last step by itself.
    steps.push_back(tick());
    // Runs while the last tick() is still on the stack, since that tick opened this pop-up and
    // waits for it.
    steps.push_back([&](CPopDlg& popup) {
        EXPECT_EQ(popup.mode(), PopupMode::SensorSQAT3);
        EXPECT_EQ(p.host.time.sleptMs() - sleptBeforeLast,
                  SurfaceAnalysisProgressDlg::kLastPauseMs);
        // The last step is a child of the countdown, which stays open beneath it and can still be
        // inspected.
        auto& measuring = dynamic_cast<SurfaceAnalysisProgressDlg&>(*popup.parentWidget());
        EXPECT_EQ(dynamic_cast<CVexStatic*>(measuring.control(popup::kTime))->CurrentText(), u"0");
        EXPECT_FALSE(measuring.counting());
    });
    steps.push_back(press(Qt::Key_Return));
    PopupScript script(std::move(steps));
    p.click(sensor_page::kAnalyzeSurface);
    // Raw 26 reads as level 5, so a count that ran out by itself measures just as one cut short
    // with Enter does.
    EXPECT_EQ(p.meterLevel(), 5);
}

TEST(SurfaceAnalysis, EnterDuringTheCountdownOpensOneLastStepAndEndsTheCount) {
    SensorPage p(surface(51));
    int lastSteps = 0;
    PopupScript script({
        clickOn(popup::kOk),
        tick(),
        press(Qt::Key_Enter),
        [&](CPopDlg& popup) {
            ++lastSteps;
            // A failed ASSERT leaves only this lambda, which still spares the cast below from a
            // pop-up of the wrong kind.
            ASSERT_EQ(popup.mode(), PopupMode::SensorSQAT3);
            // The count must have stopped once Enter opened the last step; a further tick could
            // otherwise open another one on top.
            EXPECT_FALSE(
                dynamic_cast<SurfaceAnalysisProgressDlg&>(*popup.parentWidget()).counting());
        },
        clickOn(popup::kOk),
    });
    p.click(sensor_page::kAnalyzeSurface);
    EXPECT_EQ(lastSteps, 1);
    EXPECT_EQ(p.meterLevel(), 10);
}

}  // namespace
}  // namespace varneqz::test
