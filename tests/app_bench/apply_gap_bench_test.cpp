// SPDX-License-Identifier: GPL-2.0-or-later
// Apply in the main window against varneqz-emu on the real clock: the longest time the
// window's event loop goes without a turn while the five profiles and the selection reach the
// mouse, against the whole Apply (which a window that waited for the mouse would not answer
// for).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/ckelto_dlg.h"
#include "platform/virtual_hid_backend.h"
#include "tests/app/page_service_fakes.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/session/recording_host_settings.h"
#include "tests/support/temp_folder.h"

namespace varneqz::test {
namespace {

constexpr int kApplyButton = 1042;
constexpr int kRuns = 3;

TEST(ApplyGapBenchmark, LongestEventLoopGapDuringApply) {
    TempFolder runtime;
    TempFolder config;
    ::chmod(runtime.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EmulatorProcess emu(VARNEQZ_EMU, runtime.path(), {});
    ASSERT_TRUE(emu.waitUntilServing());

    VirtualHidBackend backend(runtime.path() / "varneqz" / "virtual");
    SteadyClock clock;
    RecordingHostSettings host;
    RecordingMessages messages;
    ScriptedFileDialogs dialogs;
    RecordingLinks links;
    const SkinPictureList pictures(QStringLiteral(VARNEQZ_SKINS));
    CKELTODlg window({pictures, backend, clock, host, &messages, &dialogs, &links});
    window.initialise();
    window.show();

    std::vector<double> gaps;
    std::vector<double> applies;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer sinceTurn;
        double longest = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        });
        QSignalSpy finished(&window, &CKELTODlg::applyFinished);
        QElapsedTimer apply;
        apply.start();
        sinceTurn.start();
        turns.start();
        QTest::mouseClick(window.control(kApplyButton), Qt::LeftButton);
        ASSERT_TRUE(finished.wait(20000));
        turns.stop();
        gaps.push_back(longest);
        applies.push_back(static_cast<double>(apply.nsecsElapsed()) / 1e6);
        EXPECT_TRUE(messages.shown.empty());
    }
    std::sort(gaps.begin(), gaps.end());
    std::sort(applies.begin(), applies.end());
    const double gap = gaps[kRuns / 2];
    const double whole = applies[kRuns / 2];
    std::printf(
        "longest event-loop gap during Apply: %.1f ms of an Apply of %.0f ms, ratio %.4f "
        "(median of %d; goal 50 ms)\n",
        gap, whole, gap / whole, kRuns);
}

}  // namespace
}  // namespace varneqz::test
