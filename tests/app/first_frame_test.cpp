// SPDX-License-Identifier: GPL-2.0-or-later
// Work held back until a window's first frame is on the screen.
#include "app/first_frame.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

namespace varneqz::test {
namespace {

using namespace std::chrono_literals;

// Checks that RunAfterFirstFrame calls its work once: after the window has painted, or at the time
// limit when no paint comes, and not at all once the window is destroyed. PaintedWindow counts its
// paint events, so the work can note how many had happened by the time it ran.
class PaintedWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(RunAfterFirstFrame, RunsOnceAfterTheFirstPaint) {
    PaintedWindow window;
    window.resize(120, 80);
    int runs = 0;
    int paintsWhenRun = 0;
    RunAfterFirstFrame(window, 10s, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    // Events are handled while the window is still hidden, so work that was queued without waiting
    // for a paint would be caught here.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_GE(paintsWhenRun, 1);
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(RunAfterFirstFrame, RunsAtTheLatestWhenTheWindowIsNeverPainted) {
    QWidget window;
    int runs = 0;
    RunAfterFirstFrame(window, 30ms, [&] { ++runs; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    QTest::qWait(60);
    EXPECT_EQ(runs, 1);
}

TEST(RunAfterFirstFrame, NothingRunsForAWindowThatIsGone) {
    auto window = std::make_unique<QWidget>();
    int runs = 0;
    RunAfterFirstFrame(*window, 30ms, [&] { ++runs; });
    window.reset();
    QTest::qWait(80);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace varneqz::test
