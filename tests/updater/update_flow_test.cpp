// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/update_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "profile/text.h"
#include "tests/support/bootloader_status_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/flow_recorder.h"
#include "tests/updater/image_builder.h"
#include "tests/updater/scripted_hid.h"

namespace varneqz {
namespace {

using namespace status_bytes;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::string>;

// Drives the update flow from config.ini to its final screen against scripted devices and virtual
// time. The fixture chains the parts: the flow talks to an UpdaterDevice, which talks to a
// ScriptedHid, and a recorder gathers log lines, screens and notices as strings in one ordered
// list. Most tests write a config and an image into a temporary folder, call runCheck and compare
// that list. The tests of runFullUpdate first go through scriptUpdate, which performs the check
// and queues the device's answers in the order they will be read.
const HidInterfaceInfo kMouseKeyboard{"mouse-kbd", 0x3E5A, 0x2C41, 0x0001, 6};
const HidInterfaceInfo kMouseVendor{"mouse-vendor", 0x3E5A, 0x2C41, 0xFF01, 2};
const HidInterfaceInfo kBootloader{"bootloader", 0x3E5A, 0x2C40, 0xFF01, 2};

// The flow against scripted replies: for what the virtual mouse never does (statuses it does
// not give, devices that appear at a given look) and for the check before any device is
// asked. The flow against a mouse that behaves is in virtual_mouse_flow_test.cpp.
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
    // config.ini naming an image of `dataSize` bytes and `version`.
    void prepare(std::uint16_t version, std::size_t dataSize) {
        // The version here stays 1.09 whatever the image header says. The tests that pass 110
        // expect "file 1.10", so the number shown is the one from the header.
        writeConfig("[Firmware]\r\nVersion=1.09\r\nName=Fw_1.09.fub\r\n");
        writeImage(version, dataSize);
    }

    // The mouse runs 1.09 and the image is 1.10 (screen 05); the mouse restarts into its
    // bootloader after answering the unlock request, which then answers echo and
    // information, and the start and each block with these statuses.
    void scriptUpdate(std::uint8_t startStatus, std::vector<std::uint8_t> blockStatuses) {
        // 1024 bytes for each status give one block per status: three statuses make an image of
        // 3072 bytes in three blocks.
        prepare(110, blockStatuses.size() * 1024);
        hid.interfaces = {kMouseKeyboard, kMouseVendor};
        // The check asks the mouse twice: the first reply gives protocol generation 2, the second
        // gives version 109 in the same byte 16.
        hid.reply(Report(0x60, 64, {{16, 2}}));
        hid.reply(Report(0x60, 64, {{16, 109}}));
        ASSERT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        ASSERT_EQ(recorder.events.back(), "screen 05");
        // Drops what the check recorded, so a test compares the events of the update alone.
        recorder.events.clear();
        // This hook just notes the unlock request. Swapping the interfaces here would unlist the
        // mouse before its answer is read, and that read would fail; the swap waits for the next
        // listing.
        hid.onSet = [this](std::span<const std::uint8_t> report) {
            if (report[0] == 0x60 && report[1] == 0x3A) {
                restarted = true;
            }
        };
        hid.onEnumerate = [this](int) {
            if (restarted) {
                hid.interfaces = {kBootloader};
            }
        };
        // The mouse's answer to the unlock request; its content does not matter.
        hid.reply(Report(0x60, 64, {}));
        // The image was loaded by the check above, so its blocks are there to build replies from.
        const FirmwareImage& image = flow.image();
        // The echo has to return block 0 from byte 16 on, because the device layer compares it
        // with what was sent.
        Bytes echo = Report(0x81, 1041, {{1, kOk}});
        std::copy(image.blocks[0].begin(), image.blocks[0].end(), echo.begin() + 16);
        hid.reply(echo);
        // Bytes 20 to 23 hold vendor 0x3E5A and product 0x2C40, low byte first, the same ids as
        // kBootloader.
        hid.reply(Report(0x80, 64, {{1, kOk}, {20, 0x5A}, {21, 0x3E}, {22, 0x40}, {23, 0x2C}}));
        // Information, start and block statuses share the queue of report 0x80, so they must be
        // queued in the order the flow asks for them. Echo and read-backs share the queue of 0x81
        // in the same way.
        hid.reply(Report(0x80, 64, {{1, startStatus}}));
        for (std::size_t i = 0; i < blockStatuses.size(); ++i) {
            hid.reply(Report(0x80, 64, {{1, blockStatuses[i]}}));
            // The read-back carries the true sum of the block, so an accepted block is not sent a
            // second time.
            const std::uint16_t sum = BlockSum(image.blocks[i]);
            hid.reply(Report(0x81, 1041,
                             {{1, kOk},
                              {6, static_cast<std::uint8_t>(sum)},
                              {7, static_cast<std::uint8_t>(sum >> 8)}}));
        }
    }
    int setsOf(std::uint8_t id, std::uint8_t code) const {
        int count = 0;
        for (const auto& event : hid.sets()) {
            // The comparison adds 1 for a match and 0 otherwise. Sets that failed are counted as
            // well.
            count += event.bytes[0] == id && event.bytes[1] == code;
        }
        return count;
    }

    // The order of these members matters: each one refers to members above it, and destruction
    // runs in reverse, so the device goes before the backend and the clock it uses.
    TempFolder folder;
    VirtualClock clock;
    ScriptedHid hid{clock};
    UpdaterDevice device{hid, clock};
    FlowRecorder recorder;
    UpdateFlow flow{device, clock, recorder, recorder};
    // Set when the unlock request is seen and read at the next listing; it links the two hooks of
    // scriptUpdate.
    bool restarted = false;
};

TEST_F(UpdateFlowTest, AnUnusableConfigShowsScreen01) {
    // An empty file, a name without the Fw_ at its front, and a version with no value; each one is
    // enough to stop the check.
    for (const char* config : {"", "[Firmware]\nVersion=1.09\nName=1.09.fub\n",
                               "[Firmware]\nVersion=\nName=Fw_1.09.fub\n"}) {
        recorder.events.clear();
        writeConfig(config);
        EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        EXPECT_EQ(recorder.events, (Events{"log<the firmware file is incorrect>", "screen 01",
                                           "log<[the fub firmware file name is:]>"}))
            << config;
    }
    // The config is judged before any device is looked for.
    EXPECT_EQ(hid.enumerations, 0);
}

// The image exists and is sound, but outside the folder of config.ini: the updater reads
// only what ships beside it.
TEST_F(UpdateFlowTest, ANameOutsideTheConfigFolderShowsScreen01) {
    // The image lies in the parent of the folder that holds this test's config.ini, where "../"
    // would reach it.
    writeImage(109, 2000);
    const std::filesystem::path updaterFolder = folder.path() / "upd";
    std::filesystem::create_directory(updaterFolder);
    std::ofstream(updaterFolder / "config.ini")
        << "[Firmware]\nVersion=1.09\nName=../Fw_1.09.fub\n";
    EXPECT_EQ(flow.runCheck(updaterFolder / "config.ini"), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events, (Events{"log<the firmware file is incorrect>", "screen 01",
                                       "log<[the fub firmware file name is:]>"}));
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, AnUnusableImageShowsScreen01) {
    struct Case {
        const char* what;
        Bytes file;
        const char* line;
    };
    ImageFile badSum(PatternData(2000));
    // Changed after the constructor computed the right sum, so header and data disagree by one.
    badSum.checksum += 1;
    const Bytes good = ImageFile(PatternData(2000)).bytes();
    // An empty `file` stands for no file at all. The 39 bytes end inside the header, and the last
    // case is one byte over the largest image allowed.
    for (const Case& c :
         {Case{"missing", {}, "log<Unable to Open Firmware File>"},
          Case{"header short", Bytes(good.begin(), good.begin() + 39),
               "log<read fub file header is failed>"},
          Case{"bad checksum", badSum.bytes(), "log<checksunm or check fub filelength is failed>"},
          Case{"too large", ImageFile(PatternData(kMaxImageData + 1)).bytes(),
               "log<fub file is larger than 120 blocks>"}}) {
        recorder.events.clear();
        writeConfig("[Firmware]\nVersion=1.09\nName=Fw_1.09.fub\n");
        // The cases share one folder; without this the "missing" case would depend on its place in
        // the list, as an earlier case leaves its file behind.
        std::filesystem::remove(folder.path() / "Fw_1.09.fub");
        if (!c.file.empty()) {
            writeFile("Fw_1.09.fub", c.file);
        }
        EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
        // Unlike a bad config, a bad image has its name logged first, then the reason, and the
        // screen comes last.
        EXPECT_EQ(recorder.events,
                  (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", c.line, "screen 01"}))
            << c.what;
    }
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, AnImageForAnotherMouseIsNotLookedFor) {
    writeConfig("[Firmware]\nVersion=1.09\nName=Fw_1.09.fub\n");
    ImageFile file(PatternData(100));
    // The header stays consistent apart from this id, so the image loads and its version is shown
    // before the flow stops.
    file.productId = 0x2C42;
    writeFile("Fw_1.09.fub", file.bytes());
    hid.interfaces = {kMouseKeyboard, kMouseVendor};
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events,
              (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", "file 1.09",
                      "log<mouse bootloader device is not found>", "screen 02"}));
    // The mouse is plugged in, yet no listing is made: the ids in the image decide first.
    EXPECT_EQ(hid.enumerations, 0);
}

TEST_F(UpdateFlowTest, NoMouseAndNoBootloaderEndsOnScreen02AfterTheLongSearch) {
    prepare(110, 3000);
    EXPECT_EQ(flow.runCheck(configFile()), CheckOutcome::kStopped);
    EXPECT_EQ(recorder.events,
              (Events{"log<[the fub firmware file name is:]Fw_1.09.fub>", "file 1.10", "notice",
                      "log<mouse bootloader device is not found>", "screen 02"}));
    // One look for the mouse, two quick and 301 slow looks for the bootloader.
    EXPECT_EQ(hid.enumerations, 1 + 2 + 301);
    // 3000 ms for the quick looks and 301000 ms for the slow ones, 304000 ms of virtual time in
    // all.
    EXPECT_EQ(clock.sleptMs(), 2u * 1500 + 301u * 1000);
}

struct BootloaderOnlyCase {
    const char* name;
    int appearsAtListing;  // 1 is the look for the mouse, 2-3 the quick looks, 4 on the slow ones
    // Whether the notice is expected; it appears once both quick looks have failed.
    bool notice;
    // All the time slept until runCheck returns, including the last second after the bootloader is
    // found.
    std::uint32_t waitedMs;
};

class BootloaderOnly : public UpdateFlowTest,
                       public ::testing::WithParamInterface<BootloaderOnlyCase> {};

TEST_P(BootloaderOnly, StartsTheTransferAlone) {
    const BootloaderOnlyCase& c = GetParam();
    SCOPED_TRACE(c.name);
    prepare(110, 3000);
    // The hook runs before the list is returned, so the bootloader is already part of the listing
    // with this number.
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
    // The check leaves the bootloader open for the transfer that follows.
    EXPECT_TRUE(device.isOpen());
}

// Each row ends with 1000 ms after the find. Listing 3 comes after one quick wait of 1500 ms and
// listing 4 after two. Listing 11 is seven slow looks later, which gives 3000 + 7000 + 1000 =
// 11000 ms.
INSTANTIATE_TEST_SUITE_P(
    Looks, BootloaderOnly,
    ::testing::Values(BootloaderOnlyCase{"at the look for the mouse", 1, false, 1000},
                      BootloaderOnlyCase{"at the first quick look", 2, false, 1000},
                      BootloaderOnlyCase{"at the second quick look", 3, false, 1500 + 1000},
                      BootloaderOnlyCase{"at the first slow look", 4, true, 3000 + 1000},
                      BootloaderOnlyCase{"at the eighth slow look", 11, true, 3000 + 7000 + 1000}));

// The virtual bootloader accepts every start and every block the updater sends; these are
// the refusals a real one may give.
TEST_F(UpdateFlowTest, ARefusedStartEndsOnScreen06) {
    // The two block statuses are there to give the image two blocks; the flow ends before it asks
    // for them.
    scriptUpdate(kReceiving, {kOk, kOk});
    EXPECT_FALSE(flow.runFullUpdate());
    // The two HC_OK lines belong to the echo and the information, the HC_RCVING line to the start.
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_RCVING>",
                                       "log<  v2_send_bl_start failed after try to 3 times>",
                                       "state 0", "screen 06"}));
    // No block left the updater, and so no progress was reported either.
    EXPECT_EQ(setsOf(0x81, 0x06), 0);
    EXPECT_TRUE(recorder.progress.empty());
}

TEST_F(UpdateFlowTest, ARefusedBlockEndsOnScreen06WithoutAReadBack) {
    scriptUpdate(kOk, {kOk, kChecksumError, kOk});
    EXPECT_FALSE(flow.runFullUpdate());
    // Echo, information and start log HC_OK; the acceptance of the first block adds no line, while
    // the refusal of the second logs its status.
    EXPECT_EQ(recorder.events, (Events{"log<HC_OK>", "log<HC_OK>", "log<HC_OK>", "log<HC_CS_ERROR>",
                                       "log<v2_makesure_block failed>", "state 0", "screen 06"}));
    // The first block and the refused one; the third is not sent although a reply for it is
    // queued.
    EXPECT_EQ(setsOf(0x81, 0x06), 2);
    // The one read-back is that of the first block.
    EXPECT_EQ(setsOf(0x80, 0x07), 1);
    // Code 0x09 completes an update, which must not happen after a refused block.
    EXPECT_EQ(setsOf(0x80, 0x09), 0);
    // The progress still moves for the refused block before the flow stops.
    EXPECT_EQ(recorder.progress, (std::vector<int>{2, 2, 35}));
}

}  // namespace
}  // namespace varneqz
