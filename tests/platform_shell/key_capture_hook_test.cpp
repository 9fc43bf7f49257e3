// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard capture hook: each key once, held keys, the stack of targets. Keys go to a
// window's QWindow as the window system delivers them.
#include "platform/key_capture_hook.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "macro/macro_library.h"
#include "macro/macro_recorder.h"
#include "tests/support/native_keys.h"

namespace varneqz::test {
namespace {

using Forwarded = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// A hook target that notes what it is sent.
class Target : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != KeyHookEvent::hookType()) {
            return QObject::event(event);
        }
        const auto* key = static_cast<const KeyHookEvent*>(event);
        seen.emplace_back(key->virtualKey(), key->releaseFlag());
        return true;
    }
    Forwarded seen;
};

// A widget that ignores every key, as most widgets do, so a key goes on to its parent.
class IgnoringWidget : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++presses;
        event->ignore();
    }
};

class KeyCaptureHookTest : public testing::Test {
protected:
    KeyCaptureHookTest() {
        window.resize(100, 100);
        child.setFocusPolicy(Qt::StrongFocus);
        window.show();
        child.setFocus();
    }
    ~KeyCaptureHookTest() override {
        for (Target* target : {&first, &second}) {
            hook().remove(target);
        }
    }

    static KeyCaptureHook& hook() { return KeyCaptureHook::instance(); }
    QWindow* keys() { return window.windowHandle(); }

    IgnoringWidget window;
    IgnoringWidget child{&window};
    Target first;
    Target second;
};

TEST_F(KeyCaptureHookTest, AKeyThatVisitsSeveralWidgetsIsForwardedOnceAndGoesOn) {
    ASSERT_TRUE(hook().install(&first));
    TapKey(keys(), kKeyA);
    EXPECT_EQ(first.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
    // The key still reached the focused widget and, ignored there, its parent.
    EXPECT_EQ(child.presses, 1);
    EXPECT_EQ(window.presses, 1);
}

TEST_F(KeyCaptureHookTest, KeysWithoutACodeAreNotForwarded) {
    ASSERT_TRUE(hook().install(&first));
    TapKey(keys(), {Qt::Key_unknown, 0, 0});
    EXPECT_TRUE(first.seen.empty());
}

TEST_F(KeyCaptureHookTest, AHeldKeyRecordsOnePressAndOneRelease) {
    VirtualClock clock;
    MacroLibrary library;
    library.SelectMacro(20, u"held");
    MacroRecorder recorder(library, clock);
    recorder.StartRecording();
    ASSERT_TRUE(hook().install(&first));
    // Qt delivers a held key as automatic release and press pairs.
    SendKey(keys(), kKeyA, QEvent::KeyPress);
    for (int i = 0; i < 3; ++i) {
        SendKey(keys(), kKeyA, QEvent::KeyRelease, true);
        SendKey(keys(), kKeyA, QEvent::KeyPress, true);
    }
    SendKey(keys(), kKeyA, QEvent::KeyRelease);
    EXPECT_EQ(first.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
    for (const auto& [key, release] : first.seen) {
        recorder.OnHookEvent(key, release);
    }
    const std::vector<CEventItem>& events = library.currentMacro()->events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, 0x41);
    EXPECT_EQ(events[0].flag, 0);
    EXPECT_EQ(events[1].code, 0x41);
    EXPECT_EQ(events[1].flag, 1);
}

// A key event as X11 delivers it, with the server's time stamp.
void SendTimedKey(QWindow* window, const NativeKey& key, QEvent::Type type, quint64 time) {
    QKeyEvent event = MakeKeyEvent(key, type);
    event.setTimestamp(time);
    QApplication::sendEvent(window, &event);
    QApplication::processEvents();
}

// Runs the event loop until a held-back release has had time to go on.
void WaitOutHeldRelease() {
    QEventLoop loop;
    QTimer::singleShot(KeyCaptureHook::kRepeatPressWaitMs * 3, &loop, &QEventLoop::quit);
    loop.exec();
}

// X11 repeats a held key as release and press pairs with one time stamp; Qt does not always
// see them as a pair, so they arrive unflagged. Each case is a run of (key, press or release,
// time) and what the target is sent.
TEST_F(KeyCaptureHookTest, RepeatsAreKnownByTheKeyStateNotByQtsFlag) {
    constexpr auto kPress = QEvent::KeyPress;
    constexpr auto kRelease = QEvent::KeyRelease;
    struct Step {
        NativeKey key;
        QEvent::Type type;
        quint64 time;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Forwarded sent;
    };
    const Case cases[] = {
        {"held, repeated as unflagged pairs",
         {{kKeyA, kPress, 1000},
          {kKeyA, kRelease, 1500},
          {kKeyA, kPress, 1500},
          {kKeyA, kRelease, 1540},
          {kKeyA, kPress, 1540},
          {kKeyA, kRelease, 2000}},
         {{0x41, 0}, {0x41, 0x80}}},
        {"held, repeated as presses only",
         {{kKeyA, kPress, 1000},
          {kKeyA, kPress, 1500},
          {kKeyA, kPress, 1540},
          {kKeyA, kRelease, 2000}},
         {{0x41, 0}, {0x41, 0x80}}},
        {"tapped twice",
         {{kKeyA, kPress, 1000},
          {kKeyA, kRelease, 1100},
          {kKeyA, kPress, 1200},
          {kKeyA, kRelease, 1300}},
         {{0x41, 0}, {0x41, 0x80}, {0x41, 0}, {0x41, 0x80}}},
        {"another key pressed at the time of a release",
         {{kKeyA, kPress, 1000},
          {kKeyA, kRelease, 1100},
          {kKeyB, kPress, 1100},
          {kKeyB, kRelease, 1200}},
         {{0x41, 0}, {0x41, 0x80}, {0x42, 0}, {0x42, 0x80}}},
        {"B pressed while A repeats",
         {{kKeyA, kPress, 1000},
          {kKeyA, kRelease, 1500},
          {kKeyA, kPress, 1500},
          {kKeyB, kPress, 1520},
          {kKeyA, kRelease, 1540},
          {kKeyB, kRelease, 1600}},
         {{0x41, 0}, {0x42, 0}, {0x41, 0x80}, {0x42, 0x80}}},
    };
    ASSERT_TRUE(hook().install(&first));
    for (const Case& c : cases) {
        first.seen.clear();
        for (const Step& step : c.steps) {
            SendTimedKey(keys(), step.key, step.type, step.time);
        }
        WaitOutHeldRelease();
        EXPECT_EQ(first.seen, c.sent) << c.name;
    }
}

TEST_F(KeyCaptureHookTest, AReleaseNoPressFollowsGoesOnByItself) {
    ASSERT_TRUE(hook().install(&first));
    SendTimedKey(keys(), kKeyA, QEvent::KeyPress, 1000);
    SendTimedKey(keys(), kKeyA, QEvent::KeyRelease, 1100);
    WaitOutHeldRelease();
    EXPECT_EQ(first.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
}

TEST_F(KeyCaptureHookTest, AHeldBackReleaseGoesToTheTargetItHappenedFor) {
    ASSERT_TRUE(hook().install(&first));
    SendTimedKey(keys(), kKeyA, QEvent::KeyPress, 1000);
    SendTimedKey(keys(), kKeyA, QEvent::KeyRelease, 1100);
    ASSERT_TRUE(hook().install(&second));
    WaitOutHeldRelease();
    EXPECT_EQ(first.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
    EXPECT_TRUE(second.seen.empty());
}

// The recorder stops right after the hook lets it go: whatever is still on its way, the
// held-back release included, must have reached it by then, or the key stays down for good.
TEST_F(KeyCaptureHookTest, ATargetLeavingGetsEveryKeyOnItsWayFirst) {
    ASSERT_TRUE(hook().install(&first));
    QKeyEvent press = MakeKeyEvent(kKeyA, QEvent::KeyPress);
    press.setTimestamp(1000);
    QApplication::sendEvent(keys(), &press);
    QKeyEvent release = MakeKeyEvent(kKeyA, QEvent::KeyRelease);
    release.setTimestamp(1100);
    QApplication::sendEvent(keys(), &release);
    hook().remove(&first);
    EXPECT_EQ(first.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
}

TEST_F(KeyCaptureHookTest, ATargetInstalledOverAnotherGivesTheHookBack) {
    ASSERT_TRUE(hook().install(&first));
    ASSERT_TRUE(hook().install(&second));
    TapKey(keys(), kKeyA);
    hook().remove(&second);
    EXPECT_EQ(hook().target(), &first);
    TapKey(keys(), kKeyB);
    hook().remove(&first);
    EXPECT_EQ(hook().target(), nullptr);
    TapKey(keys(), kKeyA);
    EXPECT_EQ(second.seen, (Forwarded{{0x41, 0}, {0x41, 0x80}}));
    EXPECT_EQ(first.seen, (Forwarded{{0x42, 0}, {0x42, 0x80}}));
}

TEST_F(KeyCaptureHookTest, ADestroyedTargetLeavesTheHookToTheOneBefore) {
    ASSERT_TRUE(hook().install(&first));
    {
        Target gone;
        ASSERT_TRUE(hook().install(&gone));
    }
    EXPECT_EQ(hook().target(), &first);
    TapKey(keys(), kKeyB);
    EXPECT_EQ(first.seen, (Forwarded{{0x42, 0}, {0x42, 0x80}}));
}

}  // namespace
}  // namespace varneqz::test
