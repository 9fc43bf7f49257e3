// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QTimer>

#include "pages/cpop_dlg.h"
#include "pages/page_host.h"

namespace varneqz {

// How a surface analysis ended.
struct SurfaceAnalysisOutcome {
    enum class End {
        // The user left one of the steps without OK; the mouse was not asked for the result.
        kLeft,
        // The mouse did not give the result: it refused, stayed busy or was gone.
        kUnanswered,
        kMeasured,
    };

    End end = End::kLeft;
    // The quality level 0-10, when measured.
    int level = 0;
};

// Leads the user through the surface analysis, three pop-ups each opened modally from the
// one before, and reads the result from the mouse.
SurfaceAnalysisOutcome RunSurfaceAnalysis(PageHost& host, QWidget* parent);

// The first step: what to do. OK looks for the mouse (the step stays open when it is not
// there) and starts the measurement.
class SurfaceAnalysisStartDlg final : public CPopDlg {
    Q_OBJECT

public:
    SurfaceAnalysisStartDlg(PageHost& host, QWidget* parent);

protected:
    void okClicked() override;

private:
    PageHost& host_;
};

// The second step: the measurement runs while a ten-second countdown and an animation
// show, with OK disabled. After the last second (or at Enter) the last step opens.
class SurfaceAnalysisProgressDlg final : public CPopDlg {
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 10;
    static constexpr int kTickMs = 1000;
    // The pause between the count reaching 0 and the last step.
    static constexpr std::uint32_t kLastPauseMs = 500;

    SurfaceAnalysisProgressDlg(PageHost& host, QWidget* parent);

    // One second of the countdown, as the timer runs it.
    void tick();
    bool counting() const { return countdown_.isActive(); }

protected:
    void okClicked() override;

private:
    PageHost& host_;
    QTimer countdown_;
    int shownSeconds_ = kCountdownSeconds;
};

}  // namespace varneqz
