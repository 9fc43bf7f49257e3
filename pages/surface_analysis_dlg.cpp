// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/surface_analysis_dlg.h"

#include "base/clock.h"
#include "device/device_commands.h"
#include "device/sensor_values.h"
#include "session/apply_messages.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/skin_font.h"

namespace varneqz {

namespace {

// The countdown's two digits in the 14 x 12 box the picture leaves for them.
constexpr int kCountdownFontHeight = 11;

// A step opens exactly over the step that opened it (its parent) and ends as it ended:
// confirmed only when that one was. Left to the window system, a dialog is centred on its
// parent less a frame guessed from other windows, and the earlier steps' buttons showed
// around the current one.
int runNested(CPopDlg& next) {
    const QRect previous = next.parentWidget()->geometry();
    next.move(previous.center() - QRect(QPoint(), next.size()).center());
    return next.exec() == CPopDlg::kConfirmed ? CPopDlg::kConfirmed : CPopDlg::kCancelled;
}

}  // namespace

SurfaceAnalysisOutcome RunSurfaceAnalysis(PageHost& host, QWidget* parent) {
    using End = SurfaceAnalysisOutcome::End;
    SurfaceAnalysisStartDlg start(host, parent);
    if (start.exec() != CPopDlg::kConfirmed) {
        return {End::kLeft};
    }
    std::uint8_t raw = 0;
    if (get_surface_quality(host.deviceLink(), raw) != DeviceStatus::kSuccess) {
        return {End::kUnanswered};
    }
    return {End::kMeasured, SurfaceQualityLevel(raw)};
}

SurfaceAnalysisStartDlg::SurfaceAnalysisStartDlg(PageHost& host, QWidget* parent)
    : CPopDlg(PopupMode::SensorSQAT1, host.skinPictures(), parent), host_(host) {}

void SurfaceAnalysisStartDlg::okClicked() {
    // Discovery even with a handle open; when it fails it leaves none open, so the next
    // command looks for the mouse again.
    DeviceLink& link = host_.deviceLink();
    if (!link.open_device()) {
        host_.messages().showMessage(kMouseNotFound);
        return;
    }
    // The mouse tells whether it measured only when asked for the result.
    start_surface_analysis(link);
    SurfaceAnalysisProgressDlg measuring(host_, this);
    done(runNested(measuring));
}

SurfaceAnalysisProgressDlg::SurfaceAnalysisProgressDlg(PageHost& host, QWidget* parent)
    : CPopDlg(PopupMode::SensorSQAT2, host.skinPictures(), parent), host_(host) {
    time_.SetTextFont(ProgramFont(kCountdownFontHeight));
    time_.setCentreHorizontally(true);
    time_.SetText(std::u16string(u"10"));
    time_.show();
    for (const SkinPictureFile& frame : analysisFrames()) {
        image_.AddPicture(host.skinPictures().picture(frame.name));
    }
    image_.setPictureIndex(0);
    image_.show();
    ok_.setEnabled(false);
    countdown_.setInterval(kTickMs);
    connect(&countdown_, &QTimer::timeout, this, &SurfaceAnalysisProgressDlg::tick);
    countdown_.start();
}

void SurfaceAnalysisProgressDlg::tick() {
    // The last second opens the last step, which closes this one: the count never shows
    // less than 0 here.
    const int seconds = shownSeconds_--;
    time_.SetText(QString::number(shownSeconds_).toStdU16String());
    // The frames take turns, one a second, starting with the second frame.
    image_.setPictureIndex((kCountdownSeconds + 1 - seconds) % image_.pictureCount());
    if (seconds == 1) {
        host_.clock().sleepMs(kLastPauseMs);
        okClicked();
    }
}

void SurfaceAnalysisProgressDlg::okClicked() {
    // Enter before the end opens the last step too; the countdown must not open another.
    countdown_.stop();
    CPopDlg finished(PopupMode::SensorSQAT3, host_.skinPictures(), this);
    done(runNested(finished));
}

}  // namespace varneqz
