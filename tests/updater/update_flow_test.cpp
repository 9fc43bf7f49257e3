#include "updater/update_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "profile/text.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"
#include "tests/updater/scripted_hid.h"

namespace varneqz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::string>;

const HidInterfaceInfo kMouseKeyboard{"mouse-kbd", kMouseVendorId, kMouseProductId, 0x0001, 6};
const HidInterfaceInfo kMouseVendor{"mouse-vendor", kMouseVendorId, kMouseProductId, 0xFF01, 2};
const HidInterfaceInfo kBootloader{"bootloader", kMouseVendorId, kBootloaderProductId, 0xFF01, 2};

// Everything the flow shows and logs, in order; progress separately.
class Recorder final : public UpdaterView, public UpdateLog {
public:
    void showScreen(UpdaterScreen screen) override {
        char text[16];
        std::snprintf(text, sizeof text, "screen %02d", static_cast<int>(screen));
        events.emplace_back(text);
    }
    void setUpdateState(int state) override { events.push_back("state " + std::to_string(state)); }
    void setProgress(int position) override { progress.push_back(position); }
    void setMouseVersionText(const std::u16string& text) override {
        events.push_back("mouse " + Utf8FromUtf16(text));
    }
    void setFileVersionText(const std::u16string& text) override {
        events.push_back("file " + Utf8FromUtf16(text));
    }
    void noticeBootloaderSearch() override { events.emplace_back("notice"); }
    void write(std::u16string_view prefix, std::u16string_view message) override {
        const std::string bracket = prefix.empty() ? "" : "[" + Utf8FromUtf16(prefix) + "]";
        events.push_back("log<" + bracket + Utf8FromUtf16(message) + ">");
    }

    Events events;
    std::vector<int> progress;
};

// How the scripted bootloader behaves; by default it accepts everything.
struct BootloaderScript {
    int echoBusy = 0;
    bool echoMismatch = false;
    std::uint16_t infoProduct = kBootloaderProductId;
    std::uint8_t startStatus = HC_OK;
    int readBackMismatchBlock = -1;
    int refusedBlock = -1;
    std::uint8_t completeStatus = HC_OK;
};

class UpdateFlowTest : public ::testing::Test {
protected:
    void writeImage(std::uint16_t version, std::size_t dataSize,
                    const std::string& name = "Fw_1.09.fub") {
        ImageFile file(PatternData(dataSize));
        file.version = version;
        writeFile(name, file.bytes());
    }
    void writeFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(folder.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void writeConfig(const std::string& text) { std::ofstream(configFile()) << text; }
    std::filesystem::path configFile() const { return folder.path() / "config.ini"; }
    // config.ini naming an image of `blocks` blocks (the last one half full) and `version`.
    void prepare(std::uint16_t version, std::size_t dataSize) {
        writeConfig("[Firmware]\r\nVersion=1.09\r\nName=Fw_1.09.fub\r\n");
        writeImage(version, dataSize);
    }

    void normalMouse() { hid.interfaces = {kMouseKeyboard, kMouseVendor}; }
    void versionReply(std::uint16_t version) {
        hid.reply(Report(0x60, 64, {{16, 2}}));
        hid.reply(Report(0x60, 64,
                         {{16, static_cast<std::uint8_t>(version)},
                          {17, static_cast<std::uint8_t>(version >> 8)}}));
    }
    // The mouse restarts into its bootloader after answering the unlock request, and back
    // after answering complete: the next listing shows it changed.
    void restartOnRequest() {
        hid.onSet = [this](std::span<const std::uint8_t> report) {
            if (report[0] == 0x60 && report[1] == kCommandBootloaderRequest) {
                restartInto = {kBootloader};
            } else if (report[0] == 0x80 && report[1] == kBootloaderComplete && completeRestarts) {
                restartInto = {kMouseKeyboard, kMouseVendor};
            }
        };
        hid.onEnumerate = [this](int) {
            if (!restartInto.empty()) {
                hid.interfaces = std::exchange(restartInto, {});
            }
        };
    }
    void queueBootloader(const BootloaderScript& script) {
        const FirmwareImage& image = flow.image();
        for (int i = 0; i < script.echoBusy; ++i) {
            hid.reply(Report(0x81, kBootloaderBlockLength, {{1, HC_NOT_READY}}));
        }
        Bytes echo = Report(0x81, kBootloaderBlockLength, {{1, HC_OK}});
        std::copy(image.blocks[0].begin(), image.blocks[0].end(), echo.begin() + 16);
        echo[16 + 5] ^= script.echoMismatch ? 0x10 : 0;
        hid.reply(echo);
        Bytes info = Report(0x80, 64, {{1, HC_OK}});
        WriteLe16(info, 20, kMouseVendorId);
        WriteLe16(info, 22, script.infoProduct);
        hid.reply(info);
        hid.reply(Report(0x80, 64, {{1, script.startStatus}}));
        for (int i = 0; i < image.blockCount(); ++i) {
            if (i == script.refusedBlock) {
                hid.reply(Report(0x80, 64, {{1, HC_CS_ERROR}}));
                continue;
            }
            hid.reply(Report(0x80, 64, {{1, HC_OK}}));
            Bytes readBack = Report(0x81, kBootloaderBlockLength, {{1, HC_OK}});
            const std::uint16_t sum = BlockSum(image.blocks[static_cast<std::size_t>(i)]);
            WriteLe16(readBack, 6,
                      static_cast<std::uint16_t>(sum + (i == script.readBackMismatchBlock)));
            hid.reply(readBack);
            if (i == script.readBackMismatchBlock) {
                hid.reply(Report(0x80, 64, {{1, HC_OK}}));
            }
        }
        hid.reply(Report(0x80, 64, {{1, script.completeStatus}}));
    }
    // The usual start: the mouse runs 1.09, the image is 1.10 (screen 05), then the update.
    void checkNewerImage(std::size_t dataSize) {
        prepare(110, dataSize);
        normalMouse();
        versionReply(109);
        ASSERT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        ASSERT_EQ(recorder.events.back(), "screen 05");
        recorder.events.clear();
        hid.events.clear();
        restartOnRequest();
        hid.reply(Report(0x60, 64, {}));  // the reply to the unlock request
    }
    // The block writes as (number, data) pairs.
    std::vector<std::pair<int, Bytes>> blockWrites() const {
        std::vector<std::pair<int, Bytes>> writes;
        for (const auto& event : hid.sets()) {
            if (event.bytes[0] == 0x81 && event.bytes[1] == kBootloaderWrite) {
                writes.emplace_back(event.bytes[2],
                                    Bytes(event.bytes.begin() + 16, event.bytes.begin() + 1040));
            }
        }
        return writes;
    }
    int setsOf(std::uint8_t id, std::uint8_t code) const {
        int count = 0;
        for (const auto& event : hid.sets()) {
            count += event.bytes[0] == id && event.bytes[1] == code;
        }
        return count;
    }

    TempFolder folder;
    VirtualClock clock;
    ScriptedHid hid{clock};
    UpdaterDevice device{hid, clock};
    Recorder recorder;
    UpdateFlow flow{device, clock, recorder, recorder};
    bool completeRestarts = true;
    std::vector<HidInterfaceInfo> restartInto;
};

TEST_F(UpdateFlowTest, AnUnusableConfigShowsScreen01) {
    for (const char* config : {"", "[Firmware]\nVersion=1.09\nName=1.09.fub\n",
                               "[Firmware]\nVersion=\nName=Fw_1.09.fub\n"}) {
        recorder.events.clear();
        writeConfig(config);
        EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        EXPECT_EQ(recorder.events, (Events{"log<the firmware file is incorrect>", "screen 01",
                                           "log<[the fub firmware file name is:]>"}))
            << config;
    }
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, AnUnusableImageShowsScreen01) {
    struct Case {
        const char* what;
        Bytes file;
        const char* line;
    };
    ImageFile badSum(PatternData(2000));
    badSum.checksum += 1;
    const Bytes good = ImageFile(PatternData(2000)).bytes();
    for (const Case& c :
         {Case{"missing", {}, "log<Unable to Open Firmware File>"},
          Case{"header short", Bytes(good.begin(), good.begin() + 39),
               "log<read fub file header is failed>"},
          Case{"bad checksum", badSum.bytes(), "log<checksunm or check fub filelength is failed>"},
          Case{"too large", ImageFile(PatternData(kMaxImageData + 1)).bytes(),
               "log<fub file is larger than 120 blocks>"}}) {
        recorder.events.clear();
        writeConfig("[Firmware]\nVersion=1.09\nName=Fw_1.09.fub\n");
        std::filesystem::remove(folder.path() / "Fw_1.09.fub");
        if (!c.file.empty()) {
            writeFile("Fw_1.09.fub", c.file);
        }
        EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        EXPECT_EQ(recorder.events,
                  (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", c.line, "screen 01"}))
            << c.what;
    }
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, AnImageForAnotherMouseIsNotLookedFor) {
    writeConfig("[Firmware]\nVersion=1.09\nName=Fw_1.09.fub\n");
    ImageFile file(PatternData(100));
    file.productId = 0x2C42;
    writeFile("Fw_1.09.fub", file.bytes());
    normalMouse();
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events,
              (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", "file 1.09",
                      "log<mouse bootloader device is not found>", "screen 02"}));
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, VersionsDecideTheScreen) {
    struct Case {
        std::uint16_t image;
        Events tail;
    };
    for (const Case& c :
         {Case{109, {"mouse 1.09", "screen 03"}}, Case{108, {"mouse 1.09", "state 4", "screen 04"}},
          Case{110, {"mouse 1.09", "state 5", "screen 05"}},
          Case{0xFFFF, {"mouse 1.09", "state 5", "screen 05"}}}) {
        recorder.events.clear();
        prepare(c.image, 3000);
        normalMouse();
        versionReply(109);
        EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        Events expected{"log<[the fub firmware file name is:]Fw_1.09.fub>",
                        "file " + Utf8FromUtf16(VersionText(c.image))};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(recorder.events, expected) << c.image;
        EXPECT_TRUE(device.isOpen());
    }
}

TEST_F(UpdateFlowTest, AMouseThatDoesNotTellItsVersionIsNotCompared) {
    prepare(110, 3000);
    normalMouse();
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events.back(), "screen 02");
    EXPECT_EQ(recorder.events.at(recorder.events.size() - 2), "log<get_firmware_version failed>");
}

TEST_F(UpdateFlowTest, NoMouseAndNoBootloaderEndsOnScreen02AfterTheLongSearch) {
    prepare(110, 3000);
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events,
              (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", "file 1.10", "notice",
                      "log<mouse bootloader device is not found>", "screen 02"}));
    // One look for the mouse, two quick and 301 slow looks for the bootloader.
    EXPECT_EQ(hid.enumerations, 1 + 2 + 301);
    EXPECT_EQ(clock.sleptMs(), 2u * 1500 + 301u * 1000);
}

struct BootloaderOnlyCase {
    int appearsAtListing;  // 1 is the look for the mouse, 2-3 the quick looks, 4 on the slow ones
    bool notice;
    std::uint32_t waitedMs;
};

class BootloaderOnly : public UpdateFlowTest,
                       public ::testing::WithParamInterface<BootloaderOnlyCase> {};

TEST_P(BootloaderOnly, StartsTheTransferAlone) {
    const BootloaderOnlyCase& c = GetParam();
    prepare(110, 3000);
    hid.onEnumerate = [&](int listing) {
        if (listing == c.appearsAtListing) {
            hid.interfaces = {kBootloader};
        }
    };
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kTransferOnly);
    Events expected{"log<[the fub firmware file name is:]Fw_1.09.fub>", "file 1.10"};
    if (c.notice) {
        expected.emplace_back("notice");
    }
    expected.emplace_back("log<open hid_device failed,into open BL device>");
    expected.emplace_back("screen 10");
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(clock.sleptMs(), c.waitedMs);
    EXPECT_TRUE(device.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Looks, BootloaderOnly,
                         ::testing::Values(BootloaderOnlyCase{1, false, 1000},
                                           BootloaderOnlyCase{2, false, 1000},
                                           BootloaderOnlyCase{3, false, 1500 + 1000},
                                           BootloaderOnlyCase{4, true, 3000 + 1000},
                                           BootloaderOnlyCase{11, true, 3000 + 7000 + 1000}));

TEST_F(UpdateFlowTest, AFullUpdateSendsEveryBlockAndEndsOnScreen09) {
    checkNewerImage(2 * 1024 + 10);
    queueBootloader({});
    versionReply(110);  // the mouse back in normal operation
    const std::uint64_t before = clock.sleptMs();
    EXPECT_TRUE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_OK>",
                                       "state 7", "screen 07", "mouse 1.10", "screen 09"}));
    EXPECT_EQ(recorder.progress, (std::vector<int>{2, 2, 35, 68}));
    const auto writes = blockWrites();
    ASSERT_EQ(writes.size(), 3u);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].first, 20 + static_cast<int>(i));
        EXPECT_EQ(writes[i].second,
                  Bytes(flow.image().blocks[i].begin(), flow.image().blocks[i].end()));
    }
    EXPECT_EQ(writes[2].second[9], PatternData(2058)[2057]);
    EXPECT_EQ(writes[2].second[10], 0);  // padding
    const auto sets = hid.sets();
    const auto start = std::find_if(sets.begin(), sets.end(), [](const auto& e) {
        return e.bytes[0] == 0x80 && e.bytes[1] == kBootloaderStart;
    });
    ASSERT_NE(start, sets.end());
    EXPECT_EQ(start->bytes[16], 3);
    EXPECT_EQ(ReadLe32(start->bytes, 17), ByteSum(PatternData(2058)));
    EXPECT_EQ(hid.pendingReplies(), 0u);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(hid.openDevices(), 0);
    // The mandated waits: request 50, restart 10000, echo 20, info 100, 1000, start 250 and
    // 500, 180 per block, 200, complete 50, screen 07 for 6000, version 100.
    EXPECT_EQ(clock.sleptMs() - before,
              50u + 10000 + 20 + 100 + 1000 + 250 + 500 + 3 * 180 + 200 + 50 + 6000 + 100);
}

TEST_F(UpdateFlowTest, ARefusedRequestIsRetriedThreeTimes2000MsApart) {
    checkNewerImage(100);
    for (int i = 0; i < 4; ++i) {
        hid.failSet(0x60);
    }
    const std::uint64_t before = clock.sleptMs();
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, (Events{"log<V2_Send_bl_request failed first>",
                                       "log< v2_Send_bl_request failed after try to 3 times>",
                                       "state 0", "screen 06"}));
    EXPECT_EQ(setsOf(0x60, kCommandBootloaderRequest), 4);
    EXPECT_EQ(clock.sleptMs() - before, 4u * 50 + 3 * 2000);
}

TEST_F(UpdateFlowTest, ARequestThatWorksOnARetryGoesOn) {
    checkNewerImage(100);
    hid.failSet(0x60);
    hid.failSet(0x60);
    queueBootloader({});
    versionReply(110);
    EXPECT_TRUE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events.front(), "log<V2_Send_bl_request failed first>");
    EXPECT_EQ(recorder.events.back(), "screen 09");
    EXPECT_EQ(setsOf(0x60, kCommandBootloaderRequest), 3);
}

TEST_F(UpdateFlowTest, ABootloaderThatNeverAppearsFailsAfter301Looks) {
    checkNewerImage(100);
    hid.onSet = [this](std::span<const std::uint8_t>) { restartInto = {kMouseKeyboard}; };
    const int before = hid.enumerations;
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, (Events{"log< Open_Z41BL_device failed after try to 160 times>",
                                       "state 0", "screen 06"}));
    EXPECT_EQ(hid.enumerations - before, 301);
}

struct FailureCase {
    const char* what;
    BootloaderScript script;
    Events events;
    bool completeSent = false;
};

class UpdateFailure : public UpdateFlowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateFailure, EndsOnScreen06WithItsLogLines) {
    checkNewerImage(3 * 1024);
    queueBootloader(GetParam().script);
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events, GetParam().events);
    EXPECT_EQ(setsOf(0x80, kBootloaderComplete), GetParam().completeSent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bootloader, UpdateFailure,
    ::testing::Values(FailureCase{"echo differs",
                                  {.echoMismatch = true},
                                  {"log<HC_ERROR>",
                                   "log< rtn_int = v2_send_echo failed after try to 3 times>",
                                   "state 0", "screen 06"}},
                      FailureCase{"echo busy four times",
                                  {.echoBusy = 4},
                                  {"log< rtn_int = v2_send_echo failed after try to 3 times>",
                                   "state 0", "screen 06"}},
                      FailureCase{"another product",
                                  {.infoProduct = 0x2C41},
                                  {"log<HC_OK>", "log<HC_OK>", "state 0", "screen 06"}},
                      FailureCase{"start refused",
                                  {.startStatus = HC_RCVING},
                                  {"log<HC_OK>", "log<HC_OK>", "log<HC_RCVING>",
                                   "log<  v2_send_bl_start failed after try to 3 times>", "state 0",
                                   "screen 06"}},
                      FailureCase{"block refused",
                                  {.refusedBlock = 1},
                                  {"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_CS_ERROR>",
                                   "log<v2_makesure_block failed>", "state 0", "screen 06"}},
                      FailureCase{"image sum refused",
                                  {.completeStatus = HC_CS_ERROR},
                                  {"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_CS_ERROR>",
                                   "log< Send_bl_complete failed >", "state 0", "screen 06"},
                                  true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(UpdateFlowTest, AnotherProductIsNotFlashed) {
    checkNewerImage(3 * 1024);
    queueBootloader({.infoProduct = 0x2C41});
    EXPECT_FALSE(flow.runFullUpdate());
    EXPECT_EQ(setsOf(0x80, kBootloaderStart), 0);
    EXPECT_TRUE(blockWrites().empty());
}

TEST_F(UpdateFlowTest, ABusyBootloaderIsWaitedFor) {
    checkNewerImage(100);
    queueBootloader({.echoBusy = 2});
    versionReply(110);
    EXPECT_TRUE(flow.runFullUpdate());
    EXPECT_EQ(recorder.events.back(), "screen 09");
}

TEST_F(UpdateFlowTest, AReadBackMismatchResendsThatBlockOnceAndGoesOn) {
    checkNewerImage(3 * 1024);
    queueBootloader({.readBackMismatchBlock = 1});
    versionReply(110);
    EXPECT_TRUE(flow.runFullUpdate());
    std::vector<int> numbers;
    for (const auto& [number, data] : blockWrites()) {
        numbers.push_back(number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{20, 21, 21, 22}));
    EXPECT_EQ(recorder.progress, (std::vector<int>{2, 2, 35, 68}));
}

TEST_F(UpdateFlowTest, TheTransferAloneRunsFromTheStart) {
    prepare(110, 1024);
    hid.interfaces = {kBootloader};
    ASSERT_EQ(flow.runCheck(configFile()), CheckOutcome::kTransferOnly);
    recorder.events.clear();
    hid.events.clear();
    restartOnRequest();
    const FirmwareImage& image = flow.image();
    hid.reply(Report(0x80, 64, {{1, HC_OK}}));
    hid.reply(Report(0x80, 64, {{1, HC_OK}}));
    Bytes readBack = Report(0x81, kBootloaderBlockLength, {{1, HC_OK}});
    WriteLe16(readBack, 6, BlockSum(image.blocks[0]));
    hid.reply(readBack);
    hid.reply(Report(0x80, 64, {{1, HC_OK}}));
    completeRestarts = false;  // the mouse does not come back: its version stays unknown
    EXPECT_TRUE(flow.runTransferOnly());
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "state 7", "screen 07",
                                       "mouse -.--", "screen 09"}));
    EXPECT_EQ(hid.sets().front().bytes[1], kBootloaderStart);
    EXPECT_EQ(recorder.progress, (std::vector<int>{2, 2}));
}

TEST_F(UpdateFlowTest, A120BlockImageUsesNumbers20To139) {
    checkNewerImage(kMaxImageData);
    queueBootloader({});
    versionReply(110);
    EXPECT_TRUE(flow.runFullUpdate());
    const auto writes = blockWrites();
    ASSERT_EQ(writes.size(), 120u);
    EXPECT_EQ(writes.front().first, 20);
    EXPECT_EQ(writes.back().first, 139);
    EXPECT_EQ(recorder.progress.back(), 100 * 119 / 120 + 2);
}

}  // namespace
}  // namespace varneqz
