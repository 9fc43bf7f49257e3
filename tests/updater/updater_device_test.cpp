// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/updater_device.h"

#include <gtest/gtest.h>

#include "tests/support/bootloader_status_bytes.h"
#include "tests/updater/image_builder.h"
#include "tests/updater/scripted_hid.h"

namespace varneqz {
namespace {

using namespace status_bytes;
using Bytes = std::vector<std::uint8_t>;

// Checks the bytes, pauses and results of each request UpdaterDevice can make, without real
// hardware. A test opens the mouse or the bootloader from the fixture's list, queues replies by
// report id, makes the call, then compares the result with the recorded events: trace() gives
// their order, times() the pauses between them. Reports that are sent are also compared byte by
// byte. Queues and events carry over between the steps of a test, so many steps clear the events
// first and must use up the replies they queue.
const HidInterfaceInfo kMouseKeyboard{"mouse-kbd", 0x3E5A, 0x2C41, 0x0001, 6};
const HidInterfaceInfo kMousePointer{"mouse-ptr", 0x3E5A, 0x2C41, 0x0001, 2};
const HidInterfaceInfo kMouseVendor{"mouse-vendor", 0x3E5A, 0x2C41, 0xFF01, 2};
const HidInterfaceInfo kBootloader{"bootloader", 0x3E5A, 0x2C40, 0xFF01, 2};
const HidInterfaceInfo kOtherVendor{"other", 0x1234, 0x2C41, 0xFF01, 2};

// The byte sum of every patternBlock, modulo 65536: each byte value occurs four times.
constexpr std::uint16_t kPatternBlockSum = 0xFE00;

Bytes status(std::uint8_t id, std::size_t length, std::uint8_t value) {
    return Report(id, length, {{1, value}});
}

FirmwareBlock patternBlock(std::uint8_t seed) {
    FirmwareBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        // As 3 is odd, i * 3 runs through all 256 byte values before it repeats, whatever the
        // seed. 1024 bytes hold each value four times: 4 * 32640 = 130560 = 0x1FE00, which leaves
        // 0xFE00 in 16 bits.
        block[i] = static_cast<std::uint8_t>(seed + i * 3);
    }
    return block;
}

class UpdaterDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wanted interfaces stand among near misses: another vendor with the same product id
        // and usage page comes first, and the mouse's keyboard and pointer share its ids but not
        // the page.
        hid.interfaces = {kOtherVendor, kMouseKeyboard, kMousePointer, kMouseVendor, kBootloader};
    }

    void openMouse() { ASSERT_TRUE(device.open_device(0x3E5A, 0x2C41)); }
    void openBootloader() { ASSERT_TRUE(device.open_device(0x3E5A, 0x2C40)); }

    // Times of the recorded events, counted from the first.
    std::vector<std::uint32_t> times() const {
        std::vector<std::uint32_t> result;
        for (const auto& event : hid.events) {
            // Relative times keep the expectations free of the clock's start value and of earlier
            // steps. With no events the loop does not run, so front() is not called on an empty
            // list.
            result.push_back(event.atMs - hid.events.front().atMs);
        }
        return result;
    }
    // Each recorded event as "set 60 01" / "get 60 (64)": the request's id, code and length.
    std::vector<std::string> trace() const {
        std::vector<std::string> result;
        for (const auto& event : hid.events) {
            char text[48];
            // A read has no code of its own and prints 00 in that place, as in "get 60 00 (64)".
            std::snprintf(text, sizeof text, "%s %02X %02X (%zu)", event.set ? "set" : "get",
                          event.bytes[0], event.set ? event.bytes[1] : 0, event.bytes.size());
            result.emplace_back(text);
        }
        return result;
    }

    // The clock starts at 1000, but sleptMs counts only the time slept and so begins at 0.
    VirtualClock clock{1000};
    ScriptedHid hid{clock};
    UpdaterDevice device{hid, clock};
};

// The number is a single byte. Index 119, the last of a 120-block image, travels as 139; index 235
// reaches 255, and 236 wraps round to 0.
TEST(BootloaderNumbers, BlocksTravelUnderTheirIndexPlus20) {
    EXPECT_EQ(BlockNumber(0), 20);
    EXPECT_EQ(BlockNumber(119), 139);
    EXPECT_EQ(BlockNumber(235), 255);
    EXPECT_EQ(BlockNumber(236), 0);
}

TEST(BootloaderNumbers, BlockSumIsModulo65536) {
    FirmwareBlock block;
    block.fill(0xFF);
    EXPECT_EQ(BlockSum(block), 0xFC00);  // 1024 * 255 = 0x3FC00
    EXPECT_EQ(ByteSum(block), 0x3FC00u);
}

TEST(BootloaderNumbers, StatusNamesForTheLog) {
    const auto nameOf = [](int byte) { return statusName(static_cast<BootloaderStatus>(byte)); };
    EXPECT_EQ(nameOf(1), u"HC_OK");
    EXPECT_EQ(nameOf(2), u"HC_CS_ERROR");
    EXPECT_EQ(nameOf(3), u"HC_NOT_READY");
    EXPECT_EQ(nameOf(4), u"HC_ERROR");
    EXPECT_EQ(nameOf(6), u"HC_RCVING");
    // A byte without a name gives an empty string, so the lookup has to cope with values outside
    // the list.
    for (const int unnamed : {0, 5, 7, 255}) {
        EXPECT_EQ(nameOf(unnamed), u"") << unnamed;
    }
}

TEST_F(UpdaterDeviceTest, OpenDeviceTakesOnlyTheVendorCollection) {
    openMouse();
    EXPECT_EQ(hid.openDevices(), 1);
    hid.reply(Report(0x60, 64, {}));
    // The request is made for its event, which shows the path that was opened; its result is not
    // needed here.
    device.get_protocol_generation();
    EXPECT_EQ(hid.events.at(0).path, "mouse-vendor");
    openBootloader();
    // Still one: opening the bootloader let go of the mouse's handle.
    EXPECT_EQ(hid.openDevices(), 1);

    // The mouse's ids are still listed, but without its vendor collection. The open fails, and the
    // bootloader's handle from before is gone as well.
    hid.interfaces = {kOtherVendor, kMouseKeyboard, kMousePointer};
    EXPECT_FALSE(device.open_device(0x3E5A, 0x2C41));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(hid.openDevices(), 0);
}

TEST_F(UpdaterDeviceTest, WithoutADeviceNothingIsSent) {
    FirmwareBlock block{};
    BootloaderInfo info{};
    BlockReply reply{};
    // A value no call here would produce, to show that a failed call leaves the output alone.
    std::uint16_t version = 7;
    // The mouse requests report kFailure, the bootloader requests kNone, which means that there
    // was no status to pass on.
    EXPECT_EQ(device.get_protocol_generation(), DeviceStatus::kFailure);
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kFailure);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kFailure);
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::kNone);
    EXPECT_EQ(device.v2_get_bl_info(info), BootloaderStatus::kNone);
    EXPECT_EQ(device.v2_send_bl_start(0, 1), BootloaderStatus::kNone);
    EXPECT_EQ(device.v2_send_block(block, 20), BootloaderStatus::kNone);
    EXPECT_EQ(device.v2_read_block(20, reply), BootloaderStatus::kNone);
    EXPECT_EQ(device.v2_makesure_block(block, 20), BootloaderStatus::kNone);
    EXPECT_EQ(device.Send_bl_complete(), BootloaderStatus::kNone);
    EXPECT_TRUE(hid.events.empty());
}

struct BusyCase {
    const char* what;
    std::vector<int> replies;  // status bytes; -1 a failed read
    bool ready;
    int reads;
    std::uint32_t waitedMs;
    // Byte 1 of the caller's buffer after the call, which is filled in even when the call returns
    // false.
    std::uint8_t lastStatus;
};

class GetFeatureWhenReady : public UpdaterDeviceTest,
                            public ::testing::WithParamInterface<BusyCase> {};

TEST_P(GetFeatureWhenReady, RereadsABusyReplyThreeTimes50MsApart) {
    const BusyCase& c = GetParam();
    openBootloader();
    for (const int reply : c.replies) {
        if (reply < 0) {
            hid.failRead(0x80);
        } else {
            hid.reply(status(0x80, 64, static_cast<std::uint8_t>(reply)));
        }
    }
    // The caller supplies the id and the length; the rest is zero.
    Bytes buffer = Report(0x80, 64, {});
    EXPECT_EQ(device.get_feature_when_ready(buffer), c.ready);
    // The function sends nothing, so the number of events is the number of reads.
    EXPECT_EQ(static_cast<int>(hid.events.size()), c.reads);
    EXPECT_EQ(clock.sleptMs(), c.waitedMs);
    EXPECT_EQ(buffer[1], c.lastStatus);
    for (const auto& event : hid.events) {
        EXPECT_EQ(event.bytes, Report(0x80, 64, {}));  // every read starts from the id alone
    }
}

// The first reread follows at once, and 50 ms pass before the third and the fourth read, so four
// reads take 100 ms. Status 2 is accepted at the first read but not after a busy one. With {3, -1}
// the failed read leaves the earlier 3 in the caller's buffer. The final 1 of the "busy four
// times" row is not read.
INSTANTIATE_TEST_SUITE_P(
    Replies, GetFeatureWhenReady,
    ::testing::Values(BusyCase{"ok", {1}, true, 1, 0, 1},
                      BusyCase{"any status but busy", {2}, true, 1, 0, 2},
                      BusyCase{"busy once", {3, 1}, true, 2, 0, 1},
                      BusyCase{"busy twice then ok", {3, 3, 1}, true, 3, 50, 1},
                      BusyCase{"busy three times then ok", {3, 3, 3, 1}, true, 4, 100, 1},
                      BusyCase{"busy four times", {3, 3, 3, 3, 1}, false, 4, 100, 3},
                      BusyCase{"busy, then only ok counts", {3, 2, 2, 2}, false, 4, 100, 2},
                      BusyCase{"failed read", {-1}, false, 1, 0, 0},
                      BusyCase{"busy, then a failed read", {3, -1}, false, 2, 0, 3}));

TEST_F(UpdaterDeviceTest, WaitDeviceReadyBacksOffUpTo80Ms) {
    openMouse();
    // Status 0 and a failed read both count as not ready yet; status 1 ends the wait.
    hid.reply(status(0x20, 9, 0));
    hid.failRead(0x20);
    hid.reply(status(0x20, 9, 1));
    EXPECT_TRUE(device.wait_device_ready());
    // The pause doubles from 10 ms to 20 ms, so the third read comes at 30 ms.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 10, 30}));
    EXPECT_EQ(hid.events.at(0).bytes, Report(0x20, 9, {}));

    hid.events.clear();
    // With nothing queued each read fails, and the wait gives up after ten.
    EXPECT_FALSE(device.wait_device_ready());
    // The pauses are 10, 20, 40 and then 80 ms each.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 10, 30, 70, 150, 230, 310, 390, 470, 550}));
    // The tenth read comes at 550 ms and is followed by one more pause of 80 ms, hence 630; the 30
    // are from the first wait.
    EXPECT_EQ(clock.sleptMs(), 30u + 630u);
}

TEST_F(UpdaterDeviceTest, ProtocolGenerationComesFromByte16) {
    openMouse();
    hid.reply(Report(0x60, 64, {{1, 1}, {16, 2}}));
    EXPECT_EQ(device.get_protocol_generation(), DeviceStatus::kSuccess);
    EXPECT_EQ(device.protocolGeneration(), 2);
    EXPECT_EQ(hid.events.at(0).bytes, Report(0x60, 64, {{1, 0x01}}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 50}));

    // A failed read reports failure but keeps the generation learned before.
    hid.failRead(0x60);
    EXPECT_EQ(device.get_protocol_generation(), DeviceStatus::kFailure);
    EXPECT_EQ(device.protocolGeneration(), 2);
    hid.failSet(0x60);
    EXPECT_EQ(device.get_protocol_generation(), DeviceStatus::kFailure);
}

TEST_F(UpdaterDeviceTest, FirmwareVersionV2) {
    openMouse();
    // The version call asks for the generation first and chooses the form of its second request by
    // the answer.
    hid.reply(Report(0x60, 64, {{16, 2}}));
    hid.reply(Report(0x60, 64, {{16, 0x6D}, {17, 0x01}}));
    std::uint16_t version = 0;
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kSuccess);
    // Low byte first: 0x6D from byte 16 and 0x01 from byte 17.
    EXPECT_EQ(version, 0x016D);
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 60 01 (64)", "get 60 00 (64)",
                                                 "set 60 02 (64)", "get 60 00 (64)"}));
    EXPECT_EQ(hid.events.at(2).bytes, Report(0x60, 64, {{1, 0x02}}));
    // 50 ms lie between each request and its reply; the second request follows the first reply
    // without a pause.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 50, 50, 100}));

    hid.reply(Report(0x60, 64, {{16, 2}}));
    hid.failRead(0x60);
    // In this form an unreadable version is a failure, unlike in the legacy form.
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kFailure);
}

TEST_F(UpdaterDeviceTest, FirmwareVersionLegacy) {
    openMouse();
    hid.reply(Report(0x60, 64, {{16, 1}}));
    hid.reply(status(0x20, 9, 1));
    // The legacy version is in bytes 1 and 2 of report 0x04, low byte first.
    hid.reply(Report(0x04, 64, {{1, 0x08}, {2, 0x01}}));
    std::uint16_t version = 0;
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kSuccess);
    EXPECT_EQ(version, 0x0108);
    // The request goes out on report 0x03, then report 0x20 is polled until the mouse is ready,
    // and only then is the version read from 0x04.
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"set 60 01 (64)", "get 60 00 (64)", "set 03 04 (8)",
                                        "get 20 00 (9)", "get 04 00 (64)"}));
    EXPECT_EQ(hid.events.at(2).bytes, (Bytes{0x03, 0x04, 0, 0, 0, 0, 0, 0}));

    // A legacy mouse counts as answered, with version 0, when the version itself cannot be
    // read. (A generation that cannot be read means the legacy form, too.)
    hid.failRead(0x60);
    hid.reply(status(0x20, 9, 1));
    hid.failRead(0x04);
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kSuccess);
    // The 0x0108 read above is overwritten with 0, not left standing.
    EXPECT_EQ(version, 0);

    // Never ready: failure.
    hid.reply(Report(0x60, 64, {{16, 1}}));
    // Nothing is queued for report 0x20, so the wait for readiness runs out.
    EXPECT_EQ(device.get_firmware_version(version), DeviceStatus::kFailure);
}

TEST_F(UpdaterDeviceTest, BootloaderRequestV2CarriesTheUnlockValue) {
    openMouse();
    hid.reply(Report(0x60, 64, {{16, 2}}));
    // The generation must be known to be 2 first; the unlock request takes its form from the
    // stored value.
    device.get_protocol_generation();
    hid.events.clear();
    hid.reply(Report(0x60, 64, {{1, 0xEE}}));  // content is not examined
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kSuccess);
    EXPECT_EQ(hid.events.at(0).bytes,
              Report(0x60, 64, {{1, 0x3A}, {5, 0x4C}, {6, 0x9E}, {7, 0x27}}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 50}));

    hid.failRead(0x60);
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kFailure);

    hid.events.clear();
    hid.failSet(0x60);
    const std::uint64_t before = clock.sleptMs();
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kFailure);
    // The 50 ms pause is kept even when the set fails, but no read follows.
    EXPECT_EQ(clock.sleptMs() - before, 50u);
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 60 3A (64)"}));
}

TEST_F(UpdaterDeviceTest, BootloaderRequestLegacySendsTwoReports) {
    openMouse();
    hid.reply(status(0x20, 9, 1));
    hid.reply(status(0x20, 9, 1));
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kSuccess);  // generation still 0: legacy
    ASSERT_EQ(hid.sets().size(), 2u);
    // Each of the two reports is followed by a wait on report 0x20, which uses up one of the two
    // ready replies.
    EXPECT_EQ(hid.sets()[0].bytes, (Bytes{0x20, 0x06, 0x09, 0, 0, 0x08, 0, 0}));
    EXPECT_EQ(hid.sets()[1].bytes, (Bytes{0x21, 0x4C, 0x9E, 0x27, 0x10, 0x03, 0xCB, 0, 0x01}));
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 20 06 (8)", "get 20 00 (9)", "set 21 4C (9)",
                                                 "get 20 00 (9)"}));

    // Not ready after the first report: the second is never sent.
    hid.events.clear();
    EXPECT_EQ(device.v2_Send_bl_request(), DeviceStatus::kFailure);
    // The single set is the first report; the wait after it found no ready reply.
    EXPECT_EQ(hid.sets().size(), 1u);
}

TEST_F(UpdaterDeviceTest, EchoSendsBlockZeroAndComparesEveryByte) {
    openBootloader();
    const FirmwareBlock block = patternBlock(9);
    // The data fills bytes 16 to 1039 of the 1041, so the last byte stays zero.
    Bytes echoed(1041, 0);
    echoed[0] = 0x81;
    echoed[1] = kOk;
    std::copy(block.begin(), block.end(), echoed.begin() + 16);

    hid.reply(echoed);
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::HC_OK);
    Bytes expected(1041, 0);
    expected[0] = 0x81;
    expected[1] = 0x01;
    expected[2] = 0x01;
    std::copy(block.begin(), block.end(), expected.begin() + 16);
    EXPECT_EQ(hid.events.at(0).bytes, expected);
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 81 01 (1041)", "get 81 00 (1041)"}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 20}));

    Bytes differing = echoed;
    // Changes the last data byte, so a comparison that stopped early would miss it.
    differing[16 + 1023] ^= 1;
    hid.reply(differing);
    // The device said OK; the error comes from the comparison.
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::HC_ERROR);

    Bytes refused = echoed;
    // The data still matches, so the result can come only from the status, which is passed on
    // unchanged.
    refused[1] = kChecksumError;
    hid.reply(refused);
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::HC_CS_ERROR);

    hid.failRead(0x81);
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::kNone);

    hid.events.clear();
    hid.failSet(0x81);
    const std::uint64_t before = clock.sleptMs();
    EXPECT_EQ(device.v2_send_echo(block), BootloaderStatus::kNone);
    // A failed set still costs the 20 ms pause, and the reply is not read.
    EXPECT_EQ(clock.sleptMs() - before, 20u);
    EXPECT_EQ(hid.events.size(), 1u);
}

TEST_F(UpdaterDeviceTest, InfoCopiesReplyBytes16To63) {
    openBootloader();
    Bytes reply = Report(0x80, 64, {{1, kOk}, {20, 0x5A}, {21, 0x3E}, {22, 0x40}, {23, 0x2C}});
    reply[63] = 0x77;
    hid.reply(reply);
    BootloaderInfo info{};
    EXPECT_EQ(device.v2_get_bl_info(info), BootloaderStatus::HC_OK);
    // Byte 20 of the reply lands at index 4 and byte 63 at index 47, an offset of 16 throughout.
    EXPECT_EQ(Bytes(info.begin() + 4, info.begin() + 8), (Bytes{0x5A, 0x3E, 0x40, 0x2C}));
    EXPECT_EQ(info[47], 0x77);
    EXPECT_EQ(hid.events.at(0).bytes, Report(0x80, 64, {{1, 0x02}}));
    // The information gets 100 ms before its first read, twice as long as the start or the
    // completion.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 100}));

    // Busy four times: the last status, nothing copied.
    BootloaderInfo untouched{};
    // Four busy replies use up the first read and its three rereads.
    for (int i = 0; i < 4; ++i) {
        hid.reply(Report(0x80, 64, {{1, kNotReady}, {20, 0x11}}));
    }
    EXPECT_EQ(device.v2_get_bl_info(untouched), BootloaderStatus::HC_NOT_READY);
    EXPECT_EQ(untouched, BootloaderInfo{});
}

TEST_F(UpdaterDeviceTest, StartCarriesCountAndImageSum) {
    openBootloader();
    hid.reply(status(0x80, 64, kOk));
    // The four different bytes of this sum show its order: 0x78 goes first, into byte 17, right
    // after the block count.
    EXPECT_EQ(device.v2_send_bl_start(0x12345678, 120), BootloaderStatus::HC_OK);
    EXPECT_EQ(
        hid.events.at(0).bytes,
        Report(0x80, 64, {{1, 0x03}, {16, 120}, {17, 0x78}, {18, 0x56}, {19, 0x34}, {20, 0x12}}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 50}));
    // 50 ms before the reply is read and 200 ms after it.
    EXPECT_EQ(clock.sleptMs(), 250u);

    hid.failSet(0x80);
    EXPECT_EQ(device.v2_send_bl_start(1, 1), BootloaderStatus::kNone);
    // The failed set adds just its own 50 ms to the 250 above; the pause of 200 ms is left out.
    EXPECT_EQ(clock.sleptMs(), 300u);
}

TEST_F(UpdaterDeviceTest, SendBlockCarriesNumberSumAndData) {
    openBootloader();
    const FirmwareBlock block = patternBlock(1);
    hid.reply(status(0x80, 64, kOk));
    // 139 is the number of block index 119.
    EXPECT_EQ(device.v2_send_block(block, 139), BootloaderStatus::HC_OK);
    Bytes expected(1041, 0);
    expected[0] = 0x81;
    expected[1] = 0x06;
    expected[2] = 139;
    expected[3] = 0x00;  // kPatternBlockSum, low byte first
    expected[4] = 0xFE;
    std::copy(block.begin(), block.end(), expected.begin() + 16);
    EXPECT_EQ(hid.events.at(0).bytes, expected);
    // The block goes out on report 0x81, but its status is read from the shorter report 0x80.
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 81 06 (1041)", "get 80 00 (64)"}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 60}));

    hid.failRead(0x80);
    EXPECT_EQ(device.v2_send_block(block, 20), BootloaderStatus::kNone);
    hid.reply(status(0x80, 64, kNotReady));
    hid.failRead(0x80);
    // A busy reply followed by a failed read gives the busy status, the last one that was seen.
    EXPECT_EQ(device.v2_send_block(block, 20), BootloaderStatus::HC_NOT_READY);
}

TEST_F(UpdaterDeviceTest, ReadBlockCopiesOnlyAnAcceptedReply) {
    openBootloader();
    hid.reply(Report(0x81, 1041, {{1, kOk}, {6, 0x34}, {7, 0x12}}));
    BlockReply reply{};
    EXPECT_EQ(device.v2_read_block(21, reply), BootloaderStatus::HC_OK);
    EXPECT_EQ(reply[6], 0x34);
    EXPECT_EQ(reply[7], 0x12);
    // The request names the block in byte 2 on report 0x80; the long answer comes on 0x81.
    EXPECT_EQ(hid.events.at(0).bytes, Report(0x80, 64, {{1, 0x07}, {2, 21}}));
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 80 07 (64)", "get 81 00 (1041)"}));
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 20}));

    BlockReply untouched{};
    // Byte 6 holds a value that would show up in `untouched` if a reply with another status were
    // copied.
    hid.reply(Report(0x81, 1041, {{1, kReceiving}, {6, 0x34}}));
    EXPECT_EQ(device.v2_read_block(21, untouched), BootloaderStatus::HC_RCVING);
    EXPECT_EQ(untouched, BlockReply{});
}

TEST_F(UpdaterDeviceTest, MakesureBlockResendsOnceOnAWrongSum) {
    openBootloader();
    const FirmwareBlock block = patternBlock(5);
    // Queues an accepted read-back that claims `storedSum` for the stored block, low byte in 6 and
    // high byte in 7.
    auto readBack = [&](std::uint16_t storedSum) {
        hid.reply(Report(0x81, 1041,
                         {{1, kOk},
                          {6, static_cast<std::uint8_t>(storedSum)},
                          {7, static_cast<std::uint8_t>(storedSum >> 8)}}));
    };

    readBack(kPatternBlockSum);
    EXPECT_EQ(device.v2_makesure_block(block, 22), BootloaderStatus::HC_OK);
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 80 07 (64)", "get 81 00 (1041)"}));
    // 20 ms before the read-back and 30 ms after it, even though nothing is sent again.
    EXPECT_EQ(clock.sleptMs(), 50u);

    hid.events.clear();
    // 0xFE01 against the expected 0xFE00: a difference of one is enough for a resend.
    readBack(kPatternBlockSum + 1);
    hid.reply(status(0x80, 64, kChecksumError));
    // The result is the status of the resend. The block is not read back a second time.
    EXPECT_EQ(device.v2_makesure_block(block, 22), BootloaderStatus::HC_CS_ERROR);
    EXPECT_EQ(trace(), (std::vector<std::string>{"set 80 07 (64)", "get 81 00 (1041)",
                                                 "set 81 06 (1041)", "get 80 00 (64)"}));
    // The resend keeps the block's number.
    EXPECT_EQ(hid.events[2].bytes[2], 22);
    // Read-back at 20 ms, resend after the 30 ms pause at 50, and its status 60 ms later at 110.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 20, 50, 110}));

    hid.events.clear();
    hid.reply(Report(0x81, 1041, {{1, kError}}));
    // A read-back that is not OK gives kNone rather than its own status, and the block is not sent
    // again: the one set is the read-back request.
    EXPECT_EQ(device.v2_makesure_block(block, 22), BootloaderStatus::kNone);
    EXPECT_EQ(hid.sets().size(), 1u);
}

// The whole 16-bit sum decides: a stored block whose sum differs only in its high byte is sent
// again as well.
TEST_F(UpdaterDeviceTest, MakesureBlockResendsWhenOnlyTheHighByteOfTheSumDiffers) {
    openBootloader();
    const FirmwareBlock block = patternBlock(5);  // its sum is 0xFE00
    // The low byte 0x00 is right in each round and no high byte equals 0xFE, so a check of the low
    // byte alone would pass all three.
    for (const std::uint8_t high : std::vector<std::uint8_t>{0xFF, 0x7E, 0x00}) {
        SCOPED_TRACE(static_cast<int>(high));
        hid.events.clear();
        hid.reply(Report(0x81, 1041, {{1, kOk}, {6, 0x00}, {7, high}}));
        hid.reply(status(0x80, 64, kOk));
        // The resend is accepted, so the call as a whole succeeds.
        EXPECT_EQ(device.v2_makesure_block(block, 22), BootloaderStatus::HC_OK);
        EXPECT_EQ(trace(), (std::vector<std::string>{"set 80 07 (64)", "get 81 00 (1041)",
                                                     "set 81 06 (1041)", "get 80 00 (64)"}));
    }
}

TEST_F(UpdaterDeviceTest, CompleteAsksOnce) {
    openBootloader();
    hid.reply(status(0x80, 64, kChecksumError));
    // A refusal is returned as it came, with no second attempt.
    EXPECT_EQ(device.Send_bl_complete(), BootloaderStatus::HC_CS_ERROR);
    EXPECT_EQ(hid.events.at(0).bytes, Report(0x80, 64, {{1, 0x09}}));
    // One request and one read, 50 ms apart.
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{0, 50}));
}

}  // namespace
}  // namespace varneqz
