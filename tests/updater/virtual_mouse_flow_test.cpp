// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "emulator/bootloader_firmware.h"
#include "emulator/normal_firmware.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/flow_recorder.h"
#include "tests/updater/image_builder.h"
#include "updater/update_flow.h"

namespace varneqz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::string>;
using Phases = std::vector<UpdatePhase>;

// The mouse runs 1.22; the image holds 1.30, in its header and in its data bytes 0-1.
constexpr std::uint16_t kImageVersion = 130;

// The waits of a full update that no fault prolongs, besides 180 ms per block: the unlock
// request's 50, one failed look for the bootloader while the mouse restarts (1000), the
// restart wait 10000, echo 20, information 100, 1000, start 50 and 200, 500, 200 before
// complete and its 50, screen 07 for 6000, and the version read for screen 09 (100).
constexpr std::uint64_t kUpdateWaitsMs =
    50 + 1000 + 10000 + 20 + 100 + 1000 + 250 + 500 + 200 + 50 + 6000 + 100;
constexpr std::uint64_t kBlockWaitsMs = 60 + 20 + 30 + 70;

// The updater's flow against the virtual mouse in this process, on virtual time: the mouse
// restarts into its bootloader and back for real, checks every block and the image sum, and
// keeps what it stored.
class VirtualMouseFlow : public testing::Test {
protected:
    explicit VirtualMouseFlow(MouseState state = {}, bool inBootloader = false)
        : mouse(std::move(state), &clock,
                [inBootloader](PersonalityHost& host) -> std::unique_ptr<Personality> {
                    if (inBootloader) {
                        return std::make_unique<BootloaderFirmware>(host);
                    }
                    return std::make_unique<NormalFirmware>(host);
                }) {
        mouse.setRecording(true);
    }

    // config.ini beside an image of `dataSize` bytes.
    void prepare(std::size_t dataSize, std::uint16_t version = kImageVersion) {
        data = FirmwareData(dataSize, version);
        ImageFile file(data);
        file.version = version;
        const Bytes bytes = file.bytes();
        std::ofstream(folder.path() / "Fw_1.30.fub", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder.path() / "config.ini")
            << "[Firmware]\nVersion=1.30\nName=Fw_1.30.fub\n";
    }
    CheckOutcome check() { return flow.runCheck(folder.path() / "config.ini"); }
    // The check that offers the update (screen 05), then the update itself; the recorder and
    // the clock start afresh for the update.
    bool update(std::size_t dataSize) {
        prepare(dataSize);
        EXPECT_EQ(check(), CheckOutcome::kStopped);
        EXPECT_EQ(recorder.events.back(), "screen 05");
        recorder.events.clear();
        checkMs = clock.sleptMs();
        mouse.clearLog();
        return flow.runFullUpdate();
    }
    std::uint64_t updateMs() const { return clock.sleptMs() - checkMs; }

    // The image data the mouse should hold: whole blocks, the last one padded with zeros.
    Bytes padded() const {
        Bytes blocks = data;
        blocks.resize((data.size() + kBlockSize - 1) / kBlockSize * kBlockSize, 0);
        return blocks;
    }
    // Numbers of the blocks the bootloader received, in order.
    std::vector<int> writtenNumbers() const {
        std::vector<int> numbers;
        for (const LoggedReport& report : mouse.log()) {
            if (report.set && report.bytes[0] == 0x81 && report.bytes[1] == 0x06) {
                numbers.push_back(report.bytes[2]);
            }
        }
        return numbers;
    }
    int requestsWithCode(std::uint8_t id, std::uint8_t code) const {
        int count = 0;
        for (const LoggedReport& report : mouse.log()) {
            count += report.set && report.bytes[0] == id && report.bytes[1] == code;
        }
        return count;
    }
    std::uint16_t productShown() const { return mouse.interfaces().at(0).productId; }
    // The version the mouse in normal operation reports now.
    std::uint16_t versionReported() {
        UpdaterDevice reader(backend, clock);
        std::uint16_t version = 0;
        EXPECT_TRUE(reader.open_device(0x3E5A, 0x2C41));
        EXPECT_EQ(reader.get_firmware_version(version), DeviceStatus::kSuccess);
        return version;
    }
    // The progress after the start and after each of `blocks` blocks.
    static std::vector<int> progressOf(int blocks) {
        std::vector<int> progress{2};
        for (int i = 0; i < blocks; ++i) {
            progress.push_back(100 * i / blocks + 2);
        }
        return progress;
    }

    TempFolder folder;
    VirtualClock clock;
    VirtualMouse mouse;
    VirtualMouseBackend backend{mouse};
    UpdaterDevice device{backend, clock};
    FlowRecorder recorder;
    UpdateFlow flow{device, clock, recorder, recorder};
    Bytes data;
    std::uint64_t checkMs = 0;
};

TEST_F(VirtualMouseFlow, A120BlockImageIsFlashedAndTheMouseRunsIt) {
    ASSERT_TRUE(update(kMaxImageData));
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_OK>",
                                       "state 7", "screen 07", "mouse 1.30", "screen 09"}));
    EXPECT_EQ(updateMs(), kUpdateWaitsMs + 120 * kBlockWaitsMs);
    EXPECT_EQ(mouse.state().firmware, data);
    EXPECT_EQ(mouse.state().firmwareVersion, kImageVersion);
    EXPECT_EQ(productShown(), 0x2C41);
    EXPECT_EQ(versionReported(), kImageVersion);
    const std::vector<int> numbers = writtenNumbers();
    ASSERT_EQ(numbers.size(), 120u);
    EXPECT_EQ(numbers.front(), 20);
    EXPECT_EQ(numbers.back(), 139);
    EXPECT_EQ(recorder.progress, progressOf(120));
    EXPECT_EQ(recorder.phases,
              (Phases{UpdatePhase::kCheckingImage, UpdatePhase::kRestartingMouse,
                      UpdatePhase::kWaitingForBootloader, UpdatePhase::kSendingBlocks,
                      UpdatePhase::kVerifying, UpdatePhase::kRestarting}));
    ASSERT_EQ(recorder.blocks.size(), 120u);
    EXPECT_EQ(recorder.blocks.front(), "1/120");
    EXPECT_EQ(recorder.blocks.back(), "120/120");
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(backend.openPaths().empty());
}

TEST_F(VirtualMouseFlow, ThePartialLastBlockIsStoredWithItsPadding) {
    ASSERT_TRUE(update(2 * 1024 + 10));
    EXPECT_EQ(mouse.state().firmware, padded());
    EXPECT_EQ(mouse.state().firmware.size(), 3u * 1024);
    EXPECT_EQ(writtenNumbers(), (std::vector<int>{20, 21, 22}));
}

TEST_F(VirtualMouseFlow, VersionsDecideTheScreen) {
    struct Case {
        const char* name;
        std::uint16_t image;
        Events tail;
    };
    for (const Case& c : {Case{"the same version", 122, {"mouse 1.22", "screen 03"}},
                          Case{"an older image", 121, {"mouse 1.22", "state 4", "screen 04"}},
                          Case{"a newer image", 123, {"mouse 1.22", "state 5", "screen 05"}}}) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        prepare(3000, c.image);
        EXPECT_EQ(check(), CheckOutcome::kStopped);
        Events expected{"log<[the fub firmware file name is:]Fw_1.30.fub>",
                        "file " + Utf8FromUtf16(VersionText(c.image))};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(recorder.events, expected) << c.image;
    }
}

TEST_F(VirtualMouseFlow, AMouseThatTakesNoReportsIsNotCompared) {
    prepare(3000);
    mouse.refuseSends(HidError::kGeneralFailure, SIZE_MAX);
    EXPECT_EQ(check(), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events.at(recorder.events.size() - 2), "log<get_firmware_version failed>");
    EXPECT_EQ(recorder.events.back(), "screen 02");
}

TEST_F(VirtualMouseFlow, ARefusedUnlockIsTriedFourTimes2000MsApart) {
    prepare(100);
    ASSERT_EQ(check(), CheckOutcome::kStopped);
    recorder.events.clear();
    mouse.clearLog();
    mouse.refuseSends(HidError::kGeneralFailure, 4);
    const std::uint64_t before = clock.sleptMs();
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, (Events{"log<V2_Send_bl_request failed first>",
                                       "log< v2_Send_bl_request failed after try to 3 times>",
                                       "state 0", "screen 06"}));
    EXPECT_EQ(requestsWithCode(0x60, 0x3A), 4);
    EXPECT_EQ(clock.sleptMs() - before, 4u * 50 + 3 * 2000);
    EXPECT_EQ(productShown(), 0x2C41);
}

TEST_F(VirtualMouseFlow, AnUnlockThatWorksOnARetryGoesOn) {
    prepare(100);
    ASSERT_EQ(check(), CheckOutcome::kStopped);
    recorder.events.clear();
    mouse.refuseSends(HidError::kGeneralFailure, 2);
    EXPECT_TRUE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events.front(), "log<V2_Send_bl_request failed first>");
    EXPECT_EQ(recorder.events.back(), "screen 09");
    EXPECT_EQ(mouse.state().firmware, padded());
}

TEST_F(VirtualMouseFlow, ABootloaderThatNeverComesFailsAfter301Looks) {
    prepare(100);
    ASSERT_EQ(check(), CheckOutcome::kStopped);
    recorder.events.clear();
    const std::uint64_t before = clock.sleptMs();
    mouse.unplugAfter(2);  // the unlock request and its reply
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, (Events{"log< Open_Z41BL_device failed after try to 160 times>",
                                       "state 0", "screen 06"}));
    EXPECT_EQ(clock.sleptMs() - before, 50u + 301 * 1000);
}

struct BusyCase {
    const char* name;
    std::size_t notReadyReads;
    bool completes;
};

class BusyBootloader : public VirtualMouseFlow, public testing::WithParamInterface<BusyCase> {};

// Up to three busy replies cost one or two 50 ms rereads each; a fourth makes the echo fail.
TEST_P(BusyBootloader, IsReadAgain) {
    SCOPED_TRACE(GetParam().name);
    mouse.setBootloaderFaults({.notReadyReads = GetParam().notReadyReads});
    const bool completed = update(3 * 1024);
    EXPECT_EQ(completed, GetParam().completes);
    if (!completed) {
        EXPECT_EQ(recorder.events,
                  (Events{"log< rtn_int = v2_send_echo failed after try to 3 times>", "state 0",
                          "screen 06"}));
        EXPECT_EQ(requestsWithCode(0x80, 0x03), 0);
        return;
    }
    EXPECT_EQ(mouse.state().firmware, data);
    // Echo, information, start, 3 writes, 3 read-backs and complete each waited for busy
    // replies: 50 ms per reread after the first.
    const std::uint64_t rereadMs = 50 * (GetParam().notReadyReads - 1);
    EXPECT_EQ(updateMs(), kUpdateWaitsMs + 3 * kBlockWaitsMs + (4 + 2 * 3) * rereadMs);
}

INSTANTIATE_TEST_SUITE_P(Replies, BusyBootloader,
                         testing::Values(BusyCase{"one not-ready read", 1, true},
                                         BusyCase{"two not-ready reads", 2, true},
                                         BusyCase{"three not-ready reads", 3, true},
                                         BusyCase{"four not-ready reads: the echo fails", 4,
                                                  false}));

TEST_F(VirtualMouseFlow, AnEchoThatDiffersStopsTheUpdate) {
    mouse.setBootloaderFaults({.echoMismatch = true});
    EXPECT_FALSE(update(3 * 1024));
    EXPECT_EQ(recorder.events,
              (Events{"log<HC_ERROR>", "log< rtn_int = v2_send_echo failed after try to 3 times>",
                      "state 0", "screen 06"}));
    EXPECT_EQ(requestsWithCode(0x80, 0x03), 0);
    EXPECT_EQ(productShown(), 0x2C40);
}

TEST_F(VirtualMouseFlow, ABootloaderOfAnotherProductIsNotFlashed) {
    mouse.setBootloaderFaults({.infoProductId = 0x2C42});
    EXPECT_FALSE(update(3 * 1024));
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "state 0", "screen 06"}));
    EXPECT_EQ(requestsWithCode(0x80, 0x03), 0);
    EXPECT_TRUE(writtenNumbers().empty());
    EXPECT_TRUE(mouse.state().firmware.empty());
}

TEST_F(VirtualMouseFlow, ABlockThatReadsBackWrongIsResentOnceAndTheUpdateGoesOn) {
    mouse.setBootloaderFaults({.corruptBlock = 1, .corruptWrites = 1});
    ASSERT_TRUE(update(3 * 1024));
    EXPECT_EQ(writtenNumbers(), (std::vector<int>{20, 21, 21, 22}));
    EXPECT_EQ(recorder.progress, progressOf(3));
    EXPECT_EQ(mouse.state().firmware, data);
    // The resend costs its 60 ms wait.
    EXPECT_EQ(updateMs(), kUpdateWaitsMs + 3 * kBlockWaitsMs + 60);
}

// The flow goes on after a block that still reads back wrong; the bootloader's check of the
// whole image at complete catches it, and the update ends on screen 06, never 07.
TEST_F(VirtualMouseFlow, BlocksThatWentWrongEndOnScreen06) {
    mouse.setBootloaderFaults({.corruptBlock = 1, .corruptWrites = 2});
    EXPECT_FALSE(update(3 * 1024));
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_CS_ERROR>",
                                       "log< Send_bl_complete failed >", "state 0", "screen 06"}));
    EXPECT_FALSE(recorder.showed("screen 07"));
    EXPECT_EQ(writtenNumbers(), (std::vector<int>{20, 21, 21, 22}));
    EXPECT_EQ(requestsWithCode(0x80, 0x09), 1);
    EXPECT_TRUE(mouse.state().firmware.empty());
    EXPECT_EQ(mouse.state().firmwareVersion, 122);
    EXPECT_EQ(productShown(), 0x2C40);
}

// A mouse that drops off the bus mid-transfer fails the update; plugged in again it is still
// in its bootloader, so the next start runs the transfer alone and finishes the job.
TEST_F(VirtualMouseFlow, AMouseThatVanishesMidTransferIsFinishedOnTheNextStart) {
    mouse.setBootloaderFaults({.vanishAtBlock = 2});
    EXPECT_FALSE(update(4 * 1024));
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_OK>",
                                       "log<v2_makesure_block failed>", "state 0", "screen 06"}));
    EXPECT_EQ(recorder.progress, (std::vector<int>{2, 2, 27, 52}));
    // Block 2 never arrived: the count stops at two and no step after the transfer began.
    EXPECT_EQ(recorder.blocks, (std::vector<std::string>{"1/4", "2/4"}));
    EXPECT_EQ(recorder.phases.back(), UpdatePhase::kSendingBlocks);
    EXPECT_TRUE(mouse.interfaces().empty());
    EXPECT_TRUE(mouse.state().firmware.empty());

    mouse.setBootloaderFaults({});
    mouse.plugIn();
    recorder.events.clear();
    ASSERT_EQ(check(), CheckOutcome::kTransferOnly);
    EXPECT_EQ(recorder.events.back(), "screen 10");
    recorder.events.clear();
    EXPECT_TRUE(flow.runTransferOnly());
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "state 7", "screen 07",
                                       "mouse 1.30", "screen 09"}));
    EXPECT_EQ(mouse.state().firmware, data);
}

class BootloaderAtStart : public VirtualMouseFlow {
protected:
    BootloaderAtStart() : VirtualMouseFlow(MouseState{}, true) {}
};

TEST_F(BootloaderAtStart, TheTransferRunsAlone) {
    prepare(2 * 1024);
    ASSERT_EQ(check(), CheckOutcome::kTransferOnly);
    EXPECT_EQ(recorder.events,
              (Events{"log<[the fub firmware file name is:]Fw_1.30.fub>", "file 1.30",
                      "log<open hid_device failed,into open BL device>", "screen 10"}));
    recorder.events.clear();
    EXPECT_TRUE(flow.runTransferOnly());
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "state 7", "screen 07",
                                       "mouse 1.30", "screen 09"}));
    EXPECT_EQ(recorder.phases, (Phases{UpdatePhase::kCheckingImage, UpdatePhase::kSendingBlocks,
                                       UpdatePhase::kVerifying, UpdatePhase::kRestarting}));
    EXPECT_EQ(recorder.blocks, (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_EQ(requestsWithCode(0x81, 0x01), 0);
    EXPECT_EQ(mouse.state().firmware, data);
    EXPECT_EQ(versionReported(), kImageVersion);
}

TEST_F(BootloaderAtStart, AMouseThatIsNotBackForScreen09ShowsNoVersion) {
    mouse.setRestartDelayMs(6001);
    prepare(1024);
    ASSERT_EQ(check(), CheckOutcome::kTransferOnly);
    recorder.events.clear();
    EXPECT_TRUE(flow.runTransferOnly());
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "state 7", "screen 07",
                                       "mouse -.--", "screen 09"}));
}

MouseState legacyMouse() {
    MouseState state;
    state.protocolGeneration = kLegacyProtocolGeneration;
    return state;
}

class LegacyMouseFlow : public VirtualMouseFlow {
protected:
    LegacyMouseFlow() : VirtualMouseFlow(legacyMouse()) {}
};

// A mouse of the legacy generation is asked for its version and unlocked with the legacy
// reports, which need no fixed waits while it answers ready.
TEST_F(LegacyMouseFlow, IsUpdatedThroughTheLegacyReports) {
    ASSERT_TRUE(update(3 * 1024));
    EXPECT_EQ(checkMs, 50u);
    EXPECT_EQ(requestsWithCode(0x60, 0x3A), 0);
    EXPECT_EQ(requestsWithCode(0x20, 0x06), 1);
    EXPECT_EQ(requestsWithCode(0x21, 0x4C), 1);
    EXPECT_EQ(mouse.state().firmware, data);
    EXPECT_EQ(recorder.events.back(), "screen 09");
    EXPECT_EQ(recorder.events.at(recorder.events.size() - 2), "mouse 1.30");
    EXPECT_EQ(updateMs(), kUpdateWaitsMs - 50 - 50 + 3 * kBlockWaitsMs);
}

}  // namespace
}  // namespace varneqz
