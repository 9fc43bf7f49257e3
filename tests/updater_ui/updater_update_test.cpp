// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <atomic>

#include "device/bootloader_reports.h"
#include "emulator/bootloader_faults.h"
#include "tests/updater_ui/updater_window_fixture.h"

namespace varneqz::test {
namespace {

using Lines = std::vector<std::string>;

// Written as "1.10" in names and fields, and above the mouse's 109, so a window opened with it
// offers the update on screen 5.
constexpr std::uint16_t kNewVersion = 110;

// The firmware the mouse stored equals the image's data, padded with zeros to whole blocks.
void expectFlashed(const VirtualMouse& mouse, const std::vector<std::uint8_t>& data,
                   std::uint16_t version) {
    const std::vector<std::uint8_t>& stored = mouse.state().firmware;
    // std::equal below reads data.size() bytes from stored, so a shorter buffer has to stop the
    // check first. The assertion leaves this helper alone; the calling test goes on.
    ASSERT_GE(stored.size(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), stored.begin()));
    EXPECT_TRUE(std::all_of(stored.begin() + static_cast<std::ptrdiff_t>(data.size()), stored.end(),
                            [](std::uint8_t byte) { return byte == 0; }));
    EXPECT_EQ(mouse.state().firmwareVersion, version);
}

// The progress value the bar is left at after the last block. The block count is rounded up, and
// the division drops its fraction before 2 is added: three blocks give 100 * 2 / 3 = 66, then 68,
// and a single block gives 2. dataSize must be at least 1, or the division is by zero blocks.
int lastProgress(std::size_t dataSize) {
    const int blocks = static_cast<int>((dataSize + kBlockSize - 1) / kBlockSize);
    return 100 * (blocks - 1) / blocks + 2;
}

// The full path from normal operation: OK on screen 5 starts the transfer on 10, then 7 shows for
// six seconds and 9 reports the version read back from the mouse.
TEST_F(UpdaterWindowTest, OkOnANewerImageUpdatesTheMouseAndShowsItsNewVersion) {
    writeFirmware(kNewVersion);
    plugMouse(109);
    openWindow();
    click(1001);
    // Checked without running events in between, so the click itself has to bring up screen 10
    // before it returns.
    EXPECT_EQ(window->currentScreen(), 10);
    ASSERT_TRUE(waitForScreen(9));
    EXPECT_EQ(screens(), (std::vector<int>{5, 10, 7, 9}));
    expectScreen(9);
    EXPECT_EQ(fieldText(1008), "1.10");
    EXPECT_EQ(static_cast<int>(window->updateState()), 7);
    // The bar keeps its last value after screen 10 is gone, which lets the test read it while
    // screen 9 shows.
    EXPECT_EQ(static_cast<CVexProgressCtrl*>(window->control(1000))->value(),
              lastProgress(kImageSize));
    // The restart into the bootloader, the transfer and the six seconds of screen 07, all
    // waited in virtual time.
    EXPECT_GE(clock.sleptMs(), 10000u + 6000u);

    click(1001);
    EXPECT_TRUE(windowEnded());
    EXPECT_EQ(openHandles(), 0u);
    // Checked against imageData, the same bytes writeFirmware put into the image, including the
    // version in the first two.
    expectFlashed(*mouse, imageData(), kNewVersion);
    EXPECT_EQ(mouse->personality().productId(), 0x2C41);
    EXPECT_EQ(log.lines(), (Lines{"[the fub firmware file name is:]Fw_1.10.fub", "HC_OK", "HC_OK",
                                  "HC_OK", "HC_OK"}));
}

// An older image differs in its first screen, 4 instead of 5. From the click on it follows the
// same path, and the mouse ends on 108, below the 109 it started with.
TEST_F(UpdaterWindowTest, OkOnAnOlderImageFlashesItAnyway) {
    writeFirmware(108);
    plugMouse(109);
    openWindow();
    click(1001);
    ASSERT_TRUE(waitForScreen(9));
    EXPECT_EQ(screens(), (std::vector<int>{4, 10, 7, 9}));
    EXPECT_EQ(fieldText(1008), "1.08");
    click(1001);
    expectFlashed(*mouse, imageData(), 108);
}

// Nothing is clicked before the transfer: opening the window finds the bootloader and goes
// straight to screen 10, so neither 4 nor 5 appears in the list. The absence of a notice shows
// that the bootloader was found before the long search.
TEST_F(UpdaterWindowTest, AMouseFoundInItsBootloaderGetsTheTransferAlone) {
    writeFirmware(kNewVersion);
    plugBootloader();
    openWindow();
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(waitForScreen(9));
    EXPECT_EQ(screens(), (std::vector<int>{10, 7, 9}));
    expectScreen(9);
    EXPECT_EQ(fieldText(1008), "1.10");
    click(1003);
    EXPECT_TRUE(windowEnded());
    EXPECT_EQ(openHandles(), 0u);
    expectFlashed(*mouse, imageData(), kNewVersion);
    // Two HC_OK lines here against four when the mouse starts in normal operation, since the steps
    // that bring it into the bootloader are left out.
    EXPECT_EQ(log.lines(), (Lines{"[the fub firmware file name is:]Fw_1.10.fub",
                                  "open hid_device failed,into open BL device", "HC_OK", "HC_OK"}));
}

TEST_F(UpdaterWindowTest, AMouseNotBackAfterSixSecondsShowsNoVersionOnSuccess) {
    writeFirmware(kNewVersion);
    plugMouse(109);
    // The delay of 60000 ms is far beyond the 6000 ms that screen 07 lasts, so no version can be
    // read when screen 9 comes up. The update still counts as a success, and the stored firmware
    // is checked as usual.
    mouse->setRestartDelayMs(60000);
    openWindow();
    click(1001);
    ASSERT_TRUE(waitForScreen(9));
    EXPECT_EQ(screens(), (std::vector<int>{5, 10, 7, 9}));
    EXPECT_EQ(fieldText(1008), "-.--");
    click(1001);
    EXPECT_TRUE(windowEnded());
    expectFlashed(*mouse, imageData(), kNewVersion);
}

// One step of the update made to fail. The expected line is compared character by character, so
// the spaces at its start and end are part of it.
struct FailureCase {
    const char* what;
    std::function<void(UpdaterWindowTest&)> inject;
    // The last log line; empty when the step fails without one.
    const char* line;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class FailedStep : public UpdaterWindowTest, public testing::WithParamInterface<FailureCase> {};

// Breaks one step of an otherwise good update. Whichever step fails, the window must go from 10 to
// 6, reset its state to 0, release its handles on leaving, and the mouse must still report 109.
TEST_P(FailedStep, EndsOnEncounteredProblem) {
    const FailureCase& c = GetParam();
    writeFirmware(kNewVersion);
    plugMouse(109);
    openWindow();
    // Injected between opening and clicking: earlier, the fault could upset the opening check and
    // screen 5 would not come; later, the update would already be running.
    c.inject(*this);
    click(1001);
    ASSERT_TRUE(waitForScreen(6));
    EXPECT_EQ(screens(), (std::vector<int>{5, 10, 6}));
    expectScreen(6);
    EXPECT_EQ(static_cast<int>(window->updateState()), 0);
    const Lines lines = log.lines();
    // With an empty expected line the failure itself logs nothing, so the last line has to be the
    // HC_OK of the step before it.
    if (*c.line != '\0') {
        EXPECT_EQ(lines.back(), c.line);
    } else {
        EXPECT_EQ(lines.back(), "HC_OK");
    }
    click(1001);
    EXPECT_TRUE(windowEnded());
    EXPECT_EQ(openHandles(), 0u);
    // Holds also for the rows that fail after blocks were written: the version does not change
    // until the update has completed.
    EXPECT_EQ(mouse->state().firmwareVersion, 109);
}

// Matches a single write by its number in the third byte, which is looked at once the two command
// bytes have matched. The number is captured by value because the matcher outlives this call.
RefusingBackend::Match BlockWrite(std::uint8_t number) {
    return [number](std::span<const std::uint8_t> report) {
        return Command(0x81, 0x06)(report) && report[2] == number;
    };
}

void withFaults(UpdaterWindowTest& w, const BootloaderFaults& faults) {
    w.mouse->setBootloaderFaults(faults);
}

// Steps fail in two ways: the backend refuses a report before the mouse handles it, or the virtual
// mouse itself misbehaves. The designated initialisers name just the fault of the row and leave
// the other faults at their defaults.
INSTANTIATE_TEST_SUITE_P(
    UpdaterWindow, FailedStep,
    testing::Values(
        FailureCase{"unlock_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(Command(0x60, 0x3A), 4); },
                    " v2_Send_bl_request failed after try to 3 times"},
        FailureCase{"bootloader_never_comes",
                    // The mouse answers the unlock request and then drops off the bus.
                    [](UpdaterWindowTest& w) { w.mouse->unplugAfter(2); },
                    " Open_Z41BL_device failed after try to 160 times"},
        FailureCase{"echo_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(Command(0x81, 0x01), 1); },
                    " rtn_int = v2_send_echo failed after try to 3 times"},
        FailureCase{"echo_differs",
                    [](UpdaterWindowTest& w) { withFaults(w, {.echoMismatch = true}); },
                    " rtn_int = v2_send_echo failed after try to 3 times"},
        FailureCase{"information_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(Command(0x80, 0x02), 1); },
                    " rtn_int = v2_get_bl_info failed after try to 3 times"},
        FailureCase{"another_bootloader",
                    [](UpdaterWindowTest& w) { withFaults(w, {.infoProductId = 0x2C41}); }, ""},
        FailureCase{"start_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(Command(0x80, 0x03), 1); },
                    "  v2_send_bl_start failed after try to 3 times"},
        FailureCase{"second_block_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(BlockWrite(21), 1); },
                    "v2_makesure_block failed"},
        FailureCase{"mouse_gone_at_the_last_block",
                    [](UpdaterWindowTest& w) { withFaults(w, {.vanishAtBlock = 2}); },
                    "v2_makesure_block failed"},
        FailureCase{
            "block_stored_wrong_twice",
            [](UpdaterWindowTest& w) { withFaults(w, {.corruptBlock = 1, .corruptWrites = 2}); },
            " Send_bl_complete failed "},
        FailureCase{"complete_refused",
                    [](UpdaterWindowTest& w) { w.backend->refuse(Command(0x80, 0x09), 1); },
                    " Send_bl_complete failed "}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.what); });

// Real waits, counted.
class CountingClock final : public Clock {
public:
    std::uint32_t tickMs() override { return clock_.tickMs(); }
    void sleepMs(std::uint32_t ms) override {
        // Counted before the wait begins, so a sleep still in progress is already in the total.
        slept_ += ms;
        clock_.sleepMs(ms);
    }
    std::uint64_t sleptMs() const { return slept_; }

private:
    SteadyClock clock_;
    // Atomic because the window's worker sleeps on this clock while the test thread reads the
    // total.
    std::atomic<std::uint64_t> slept_{0};
};

TEST_F(UpdaterWindowTest, TheTransferCannotBeLeftButTheCompletedScreenCanAtOnce) {
    CountingClock realTime;
    // Must precede plugBootloader and openWindow, as both take the clock from windowClock when
    // they build the mouse and the window. Set later, the mouse would stay on virtual time.
    windowClock = &realTime;
    // Waits are real in this test, so it uses 1000 data bytes instead of the default 3000.
    writeFirmware(kNewVersion, 1000);
    plugBootloader();
    openWindow();
    ASSERT_EQ(window->currentScreen(), 10);
    struct Case {
        const char* name;
        Qt::Key leave;
    };
    // On other screens these keys end the window; on screen 10 they must do nothing while the
    // mouse is being written.
    for (const Case& c : {Case{"Escape", Qt::Key_Escape}, Case{"Return", Qt::Key_Return}}) {
        key(c.leave);
        EXPECT_FALSE(windowEnded()) << c.name;
    }
    ASSERT_TRUE(waitForScreen(7));
    // Taken once screen 7 shows, so the waits of the transfer itself stay out of the difference.
    const std::uint64_t before = realTime.sleptMs();
    click(1003);
    EXPECT_TRUE(windowEnded());
    EXPECT_EQ(openHandles(), 0u);
    EXPECT_EQ(screens(), (std::vector<int>{10, 7}));
    // The worker did not sit out the six seconds of screen 07.
    EXPECT_LT(realTime.sleptMs() - before, 6000u);
    expectFlashed(*mouse, imageData(), kNewVersion);
}

}  // namespace
}  // namespace varneqz::test
