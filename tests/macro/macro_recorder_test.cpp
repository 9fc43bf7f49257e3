// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_recorder.h"

#include <gtest/gtest.h>

#include "tests/macro/macro_test_support.h"
#include "tests/macro/recording_owner.h"

namespace varneqz {
namespace {

constexpr std::uint32_t kA = 0x41;
constexpr std::uint32_t kB = 0x42;
// The release argument as OnHookEvent() receives it. It is stored as flag 1, not as 0x80.
constexpr std::uint32_t kUp = 0x80;

// Holds just what recording decides about an event, so that expectations need not spell out rows,
// selection and identifiers.
struct Recorded {
    std::int16_t code;
    std::uint8_t flag;
    std::int32_t delay;

    bool operator==(const Recorded&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Recorded. The flag is widened to int because a uint8_t would print as a character.
void PrintTo(const Recorded& r, std::ostream* out) {
    *out << "(" << r.code << ", " << int{r.flag} << ", " << r.delay << ")";
}

class MacroRecorderTest : public ::testing::Test {
protected:
    // A macro is current from the start, so recorded keys have somewhere to go.
    MacroRecorderTest() { library_.SelectMacro(16, u"Macro"); }

    // The key event arrives `atMs` after the recording's clock started.
    int key(std::uint32_t atMs, std::uint32_t code, std::uint32_t release) {
        // Advances by what is missing: with 500 ms elapsed, key(600, ...) adds 100. The times in a
        // test must not decrease, since the unsigned difference would wrap to a huge step.
        clock_.advance(atMs - (clock_.tickMs() - start_));
        return recorder_.OnHookEvent(code, release);
    }

    std::vector<Recorded> recorded(const CMacro& macro) const {
        std::vector<Recorded> events;
        for (const CEventItem& e : macro.events) {
            EXPECT_EQ(e.kind, kEventKey);
            events.push_back({e.code, e.flag, e.delay});
        }
        return events;
    }
    std::vector<Recorded> recorded() const { return recorded(*library_.currentMacro()); }

    // The clock is built from this value, and the recorder refers to both the library and the
    // clock, so the order of these members matters.
    const std::uint32_t start_ = 1000;
    VirtualClock clock_{start_};
    RecordingOwner owner_;
    MacroLibrary library_{&owner_};
    MacroRecorder recorder_{library_, clock_};
};

TEST_F(MacroRecorderTest, WithoutRecordDelayEveryDelayIsZero) {
    recorder_.StartRecording();
    key(500, kA, 0);
    key(600, kA, kUp);
    key(900, kB, 0);
    EXPECT_EQ(recorded(), (std::vector<Recorded>{{0x41, 0, 0}, {0x41, 1, 0}, {0x42, 0, 0}}));
}

// The first delay runs from StartRecording(), giving 500; the second from the previous key, 600 -
// 500 = 100.
TEST_F(MacroRecorderTest, DelaysCountFromTheStartAndThePreviousKey) {
    recorder_.setRecordDelay(true);
    recorder_.StartRecording();
    EXPECT_EQ(key(500, kA, 0), 1);
    EXPECT_EQ(key(600, kA, kUp), 1);
    EXPECT_EQ(recorded(), (std::vector<Recorded>{{0x41, 0, 500}, {0x41, 1, 100}}));
}

TEST_F(MacroRecorderTest, AHeldKeyRecordsOnePressAndAReleaseTimedFromItsLastRepeat) {
    recorder_.setRecordDelay(true);
    recorder_.StartRecording();
    key(100, kA, 0);
    std::uint32_t at = 600;
    for (; at <= 2070; at += 33) {
        // A repeat returns 0 and is not stored, yet it moves the time from which the next delay
        // counts.
        EXPECT_EQ(key(at, kA, 0), 0) << "repeat at " << at;
    }
    // The loop ends with at = 2085, the first value past 2070, so the last repeat came at 2052 and
    // the release gets a delay of 48, not the 2000 since the press.
    const std::uint32_t lastRepeat = at - 33;
    key(2100, kA, kUp);
    EXPECT_EQ(recorded(),
              (std::vector<Recorded>{{0x41, 0, 100},
                                     {0x41, 1, static_cast<std::int32_t>(2100 - lastRepeat)}}));
}

TEST_F(MacroRecorderTest, RecordHoldKeepsPressesOnly) {
    recorder_.setRecordHold(true);
    recorder_.StartRecording();
    key(10, kA, 0);
    // The release is left out of the macro but still returns 1, so the result tells repeats apart
    // and does not say whether an event was stored.
    EXPECT_EQ(key(20, kA, kUp), 1);
    key(30, kB, 0);
    key(40, kB, kUp);
    EXPECT_EQ(recorded(), (std::vector<Recorded>{{0x41, 0, 0}, {0x42, 0, 0}}));
    EXPECT_TRUE(library_.IsHoldMacro());
}

// A press counts as a repeat only when the message just before it was the same press. The release
// in between makes the second stroke a new one.
TEST_F(MacroRecorderTest, TheSameKeyTwiceRecordsBothStrokes) {
    recorder_.StartRecording();
    for (std::uint32_t at : {10u, 20u, 30u, 40u}) {
        EXPECT_EQ(key(at, kA, at == 20 || at == 40 ? kUp : 0), 1);
    }
    EXPECT_EQ(recorded(),
              (std::vector<Recorded>{{0x41, 0, 0}, {0x41, 1, 0}, {0x41, 0, 0}, {0x41, 1, 0}}));
}

TEST_F(MacroRecorderTest, TheLastMessageSurvivesIntoTheNextRecording) {
    recorder_.StartRecording();
    key(10, kA, 0);
    recorder_.StopRecording();
    EXPECT_EQ(key(20, kB, 0), 1);  // not recording: ignored, and not remembered
    library_.ClearEvents();

    recorder_.StartRecording();
    // The press of A from the first recording is still the last message remembered, because B
    // arrived while stopped, so this press is taken for its repeat. Clearing the events does not
    // reset that memory.
    EXPECT_EQ(key(30, kA, 0), 0);
    EXPECT_EQ(key(40, kA, kUp), 1);
    EXPECT_EQ(recorded(), (std::vector<Recorded>{{0x41, 1, 0}}));
}

TEST_F(MacroRecorderTest, ElapsedTimeSurvivesTheTickCountWrapping) {
    clock_.advance(0xFFFFFF00u - clock_.tickMs());
    recorder_.setRecordDelay(true);
    recorder_.StartRecording();
    // Unsigned subtraction gives the true time across the wrap: 0x100 - 0xFFFFFF00 = 0x200. The
    // hook is called directly because key() measures from start_, not from this later start.
    clock_.advance(0x200);  // the tick count wraps to 0x100
    recorder_.OnHookEvent(kA, 0);
    EXPECT_EQ(recorded(), (std::vector<Recorded>{{0x41, 0, 0x200}}));
}

TEST_F(MacroRecorderTest, EventsGoAfterTheSelectionWhenTheMenuAskedForIt) {
    library_.currentMacro()->events = {event(kEventMouseButton, kMouseLeft, 0),
                                       event(kEventMouseButton, kMouseLeft, 1)};
    library_.currentMacro()->events[0].selected = 1;
    // The first key goes behind the selected press and becomes the selection, so the release
    // follows it and the mouse release ends up last.
    library_.setInsertAfterSelection(true);
    recorder_.StartRecording();
    key(10, kA, 0);
    key(20, kA, kUp);
    const auto& events = library_.currentMacro()->events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].code, 0x41);
    EXPECT_EQ(events[2].code, 0x41);
    EXPECT_EQ(events[2].flag, kFlagRelease);
    EXPECT_EQ(events[3].code, kMouseLeft);
}

// The recorder looks up the current macro for each event and does not hold on to the one it
// started with. The release of A therefore lands in macro 17 without its press.
TEST_F(MacroRecorderTest, SelectingAnotherMacroRedirectsTheRecording) {
    recorder_.StartRecording();
    key(10, kA, 0);
    library_.SelectMacro(17, u"Other");
    key(20, kA, kUp);
    EXPECT_EQ(recorded(*library_.macros()[0]), (std::vector<Recorded>{{0x41, 0, 0}}));
    EXPECT_EQ(recorded(*library_.macros()[1]), (std::vector<Recorded>{{0x41, 1, 0}}));
}

TEST(MacroRecorder, WithoutAMacroNothingIsStored) {
    VirtualClock clock;
    RecordingOwner owner;
    MacroLibrary library(&owner);
    MacroRecorder recorder(library, clock);
    recorder.StartRecording();
    EXPECT_EQ(recorder.OnHookEvent(kA, 0), 1);
    // Repeats are recognised even when there is no macro to store the first press in.
    EXPECT_EQ(recorder.OnHookEvent(kA, 0), 0);
    EXPECT_TRUE(library.macros().empty());
    EXPECT_TRUE(recorder.recording());
}

}  // namespace
}  // namespace varneqz
