// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/normal_firmware.h"

#include <gtest/gtest.h>

#include "emulator/virtual_mouse.h"

namespace varneqz {
namespace {

// These tests drive a virtual mouse through its feature reports and check the reply, the
// interfaces it shows and the state it keeps. There are two fixtures, one with a default mouse of
// protocol generation 2 and one whose state says generation 1, which turns on another set of
// reports. A test first sends a report and then reads the answer, because a reply belongs to the
// command sent before it. Two results must be kept apart: the HidError of the transfer, and the
// status byte in the reply. Reading can itself change the mouse, since an accepted unlock restarts
// it only when its answer is read.
constexpr std::size_t kVendor = NormalFirmware::kVendorCollection;

// Pads the given leading bytes with zeros up to the exact length. The length matters as much as
// the content, since the firmware refuses a report that is one byte short.
std::vector<std::uint8_t> report(std::size_t length, std::vector<std::uint8_t> leading) {
    leading.resize(length, 0);
    return leading;
}

std::vector<std::uint8_t> command(std::vector<std::uint8_t> leading) {
    return report(64, std::move(leading));
}

// An image block is 1041 bytes: a 16-byte header with the slot in byte 5 and the block number in
// byte 6, then 1024 bytes of data at 16 to 1039. The last byte, 1040, stays zero.
std::vector<std::uint8_t> block(std::uint8_t slot, std::uint8_t number, std::uint8_t fill) {
    std::vector<std::uint8_t> bytes = report(1041, {0x61, 0x08, 0, 0, 0, slot, number});
    std::fill(bytes.begin() + 16, bytes.begin() + 1040, fill);
    return bytes;
}

class NormalFirmwareTest : public testing::Test {
protected:
    // Asks for the current generation on each call, so the helper still reaches the mouse after a
    // restart. The result tells only whether the report was taken; whether the command was carried
    // out is in reply().
    HidError set(const std::vector<std::uint8_t>& bytes, std::size_t collection = kVendor) {
        return mouse.setFeature(mouse.generation(), collection, bytes);
    }
    // The reply's status and its first data byte.
    std::pair<int, int> reply() {
        // Byte 0 selects the report to read, so it must be filled in before the call.
        CommandReport buffer{0x60};
        EXPECT_EQ(mouse.getFeature(mouse.generation(), kVendor, buffer), HidError::kOk);
        return {buffer[1], buffer[16]};
    }

    VirtualMouse mouse;
};

// The vectors are compared in order, so this also pins the collection indexes: the vendor
// collection FF01 is the third, index 2.
TEST_F(NormalFirmwareTest, ShowsThreeCollections) {
    const std::vector<HidInterfaceInfo> expected{
        {"3E5A-2C41-0001-0006", 0x3E5A, 0x2C41, 0x0001, 0x0006},
        {"3E5A-2C41-0001-0002", 0x3E5A, 0x2C41, 0x0001, 0x0002},
        {"3E5A-2C41-FF01-0002", 0x3E5A, 0x2C41, 0xFF01, 0x0002},
    };
    EXPECT_EQ(mouse.interfaces(), expected);
}

// These faults are refused by the transfer itself, before any command runs, so they show as a
// HidError and not as status 2 in a reply.
TEST_F(NormalFirmwareTest, RefusesReportsItDoesNotHave) {
    EXPECT_EQ(set(command({0x60, 0x02}), NormalFirmware::kKeyboardCollection),
              HidError::kInvalidParameter);
    EXPECT_EQ(set(command({0x60, 0x02}), NormalFirmware::kMouseCollection),
              HidError::kInvalidParameter);
    // One byte short of the 64 and 1041 bytes that reports 0x60 and 0x61 need.
    EXPECT_EQ(set(report(63, {0x60, 0x02})), HidError::kInvalidParameter);
    EXPECT_EQ(set(report(1040, {0x61, 0x08})), HidError::kInvalidParameter);
    EXPECT_EQ(set(command({0x62, 0x02})), HidError::kInvalidParameter);
    // An empty report has no byte 0 to take a report number from, and must still be refused
    // cleanly.
    EXPECT_EQ(set({}), HidError::kInvalidParameter);
    // Reads are held to the exact length too, not only sends.
    std::vector<std::uint8_t> shortRead(63, 0);
    shortRead[0] = 0x60;
    EXPECT_EQ(mouse.getFeature(mouse.generation(), kVendor, shortRead),
              HidError::kInvalidParameter);
    // The collections are 0 to 2, so 3 is one past the last. It gives a different error from a
    // known collection that lacks the report.
    EXPECT_EQ(set(command({0x60, 0x02}), 3), HidError::kDeviceNotConnected);
}

// Status 0 is distinct from 1 (done), 2 (rejected) and 4 (busy), so a reader can tell that no
// command has run yet.
TEST_F(NormalFirmwareTest, NothingFinishedBeforeTheFirstCommand) {
    EXPECT_EQ(reply(), std::make_pair(0, 0));
}

// Each request is well formed, so the transfer succeeds and the refusal appears as status 2. The
// cases sit on both sides of a limit: profile 4 passes and 5 fails, lift-off 6 passes while 5 and
// 32 fail. They share one mouse, so state carries over from case to case.
TEST_F(NormalFirmwareTest, RejectsCommandsItCannotCarryOut) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> request;
        int status;
    };
    for (const Case& c : {
             Case{"select profile 5, the last", {0x60, 0x04, 0, 0, 0, 4}, 1},
             Case{"select a sixth profile", {0x60, 0x04, 0, 0, 0, 5}, 2},
             Case{"try a lift-off below the lowest", {0x60, 0x06, 1, 0, 0, 5}, 2},
             Case{"try the lowest lift-off", {0x60, 0x06, 1, 0, 0, 6}, 1},
             Case{"save a lift-off above the highest", {0x60, 0x06, 2, 0, 0, 32}, 2},
             Case{"a lift-off sub-command of neither kind", {0x60, 0x06, 3, 0, 0, 12}, 2},
             Case{"a surface sub-command of no kind", {0x60, 0x05, 3}, 2},
             Case{"a command of no kind", {0x60, 0x77}, 2},
             Case{"the firmware version", {0x60, 0x02}, 1},
         }) {
        // Stops here if the send fails, because the reply read next would then belong to the
        // previous case.
        ASSERT_EQ(set(command(c.request)), HidError::kOk) << c.name;
        EXPECT_EQ(reply().first, c.status) << c.name;
    }
    // The first case selected profile 4. The refused request for profile 5 must have left it
    // alone.
    EXPECT_EQ(mouse.state().activeProfile, 4);
}

// The state holds a quality of 51 from the start, yet the mouse reports 0 until an analysis has
// been started. It needs its own mouse, since the fixture's one has the default state.
TEST_F(NormalFirmwareTest, SurfaceQualityOnlyAfterAnAnalysis) {
    MouseState state;
    state.surfaceQuality = 51;
    VirtualMouse measured(state);
    // Sub-command 2 asks for the quality, and the answer is the first data byte of the reply.
    auto quality = [&] {
        const std::vector<std::uint8_t> request = command({0x60, 0x05, 0x02});
        measured.setFeature(measured.generation(), kVendor, request);
        CommandReport buffer{0x60};
        measured.getFeature(measured.generation(), kVendor, buffer);
        return buffer[16];
    };
    EXPECT_EQ(quality(), 0);
    // Sub-command 1 starts the analysis. The result can be read straight away, with no waiting in
    // between.
    const std::vector<std::uint8_t> start = command({0x60, 0x05, 0x01});
    measured.setFeature(measured.generation(), kVendor, start);
    EXPECT_EQ(quality(), 51);
}

// A profile image is 2048 bytes and arrives as two blocks of 1024, block 0 before block 1. The
// first half of the test sends sequences that must store nothing, the second half a correct pair.
TEST_F(NormalFirmwareTest, StoresAnImageOnlyWhenBothBlocksOfOneSlotArrive) {
    ASSERT_EQ(set(block(2, 1, 0xBB)), HidError::kOk);  // block 1 without block 0
    EXPECT_EQ(reply().first, 2);
    ASSERT_EQ(set(block(2, 0, 0xAA)), HidError::kOk);
    ASSERT_EQ(set(block(3, 1, 0xBB)), HidError::kOk);  // another slot's block 1
    EXPECT_EQ(reply().first, 2);
    ASSERT_EQ(set(block(5, 0, 0xAA)), HidError::kOk);  // no slot 5
    EXPECT_EQ(reply().first, 2);
    ASSERT_EQ(set(block(2, 2, 0xAA)), HidError::kOk);  // no block 2
    EXPECT_EQ(reply().first, 2);
    // Slot 2 did get a block 0 above, so this also shows that half an image does not reach the
    // state.
    for (const auto& slot : mouse.state().profiles) {
        EXPECT_FALSE(slot.has_value());
    }

    // Starts again from block 0, so the result does not depend on what the refused blocks left
    // behind.
    ASSERT_EQ(set(block(2, 0, 0xAA)), HidError::kOk);
    EXPECT_EQ(reply().first, 1);
    // Status 1 for block 0 means only that the block was accepted; the slot stays empty until
    // block 1 follows.
    EXPECT_FALSE(mouse.state().profiles[2].has_value());
    ASSERT_EQ(set(block(2, 1, 0xBB)), HidError::kOk);
    EXPECT_EQ(reply().first, 1);
    ASSERT_TRUE(mouse.state().profiles[2].has_value());
    const ProfileImage& image = *mouse.state().profiles[2];
    // The four positions are the ends of both halves. 1023 and 1024 lie on either side of the
    // join, so a header byte copied along or a wrong offset would show.
    EXPECT_EQ(image[0], 0xAA);
    EXPECT_EQ(image[1023], 0xAA);
    EXPECT_EQ(image[1024], 0xBB);
    EXPECT_EQ(image[2047], 0xBB);
}

TEST_F(NormalFirmwareTest, ReplyFaults) {
    // With 2 busy reads, the first two replies give status 4 and no data, and the third gives
    // status 1 with the firmware version, 122 in a default state.
    mouse.normalFirmware()->setBusyReadsPerCommand(2);
    ASSERT_EQ(set(command({0x60, 0x02})), HidError::kOk);
    EXPECT_EQ(reply(), std::make_pair(4, 0));
    EXPECT_EQ(reply(), std::make_pair(4, 0));
    EXPECT_EQ(reply(), std::make_pair(1, 122));
    EXPECT_EQ(reply(), std::make_pair(1, 122));  // a finished reply stays

    // Busy reads are turned off first, so the statuses seen below come from the queue alone.
    mouse.normalFirmware()->setBusyReadsPerCommand(0);
    // Each read takes one queued status: 7, then 4. Once the queue is empty the command's real
    // status, 1, comes through.
    mouse.normalFirmware()->queueReplyStatuses({7, 4});
    ASSERT_EQ(set(command({0x60, 0x03})), HidError::kOk);
    EXPECT_EQ(reply().first, 7);
    EXPECT_EQ(reply().first, 4);
    EXPECT_EQ(reply().first, 1);
}

// The V2 unlock request with the firmware's unlock value 4C 9E 27.
std::vector<std::uint8_t> unlockRequest(std::uint8_t last = 0x27) {
    // The value sits in bytes 5 to 7. Making the last byte a parameter gives a request that is
    // wrong in that byte alone.
    return command({0x60, 0x3A, 0, 0, 0, 0x4C, 0x9E, last});
}

// The product id tells which firmware is running: 2C41 is the normal one, 2C40 the bootloader.
// at() throws if the mouse shows no interface, so that case fails the test.
std::uint16_t productOf(const VirtualMouse& mouse) {
    return mouse.interfaces().at(0).productId;
}

TEST_F(NormalFirmwareTest, ReportsProtocolGeneration2) {
    ASSERT_EQ(set(command({0x60, 0x01})), HidError::kOk);
    EXPECT_EQ(reply(), std::make_pair(1, 2));
}

// A wrong value is answered with status 2 and changes nothing, even after its reply is read. With
// the right value the restart waits for the read, so the host still gets its answer from the old
// firmware.
TEST_F(NormalFirmwareTest, UnlockRestartsIntoTheBootloaderOnceItsReplyIsRead) {
    ASSERT_EQ(set(unlockRequest(0x28)), HidError::kOk);
    EXPECT_EQ(reply(), std::make_pair(2, 0));
    EXPECT_EQ(productOf(mouse), 0x2C41);

    const std::uint64_t before = mouse.generation();
    ASSERT_EQ(set(unlockRequest()), HidError::kOk);
    EXPECT_EQ(productOf(mouse), 0x2C41);
    // This read returns the reply and sets off the restart, so every check below sees the new
    // device.
    EXPECT_EQ(reply(), std::make_pair(1, 0));
    EXPECT_NE(mouse.generation(), before);
    EXPECT_EQ(
        mouse.interfaces(),
        (std::vector<HidInterfaceInfo>{{"3E5A-2C40-FF01-0002", 0x3E5A, 0x2C40, 0xFF01, 0x0002}}));
    // The pointer is null while the bootloader runs, so code that sets reply faults has to do so
    // before the unlock.
    EXPECT_EQ(mouse.normalFirmware(), nullptr);
}

// The same reports succeed in LegacyFirmwareTest, so it is the protocol generation that decides,
// not their form.
TEST_F(NormalFirmwareTest, AV2MouseHasNoLegacyReports) {
    EXPECT_EQ(set(report(8, {0x03, 0x04})), HidError::kInvalidParameter);
    EXPECT_EQ(set(report(8, {0x20, 0x06, 0x09, 0, 0, 0x08})), HidError::kInvalidParameter);
    std::vector<std::uint8_t> status = report(9, {0x20});
    EXPECT_EQ(mouse.getFeature(mouse.generation(), kVendor, status), HidError::kInvalidParameter);
}

// The two version bytes differ, so a reply with them swapped cannot pass: 0x0107 is sent as 07 01.
MouseState legacyState() {
    MouseState state;
    state.protocolGeneration = 1;
    state.firmwareVersion = 0x0107;
    return state;
}

class LegacyFirmwareTest : public testing::Test {
protected:
    HidError set(const std::vector<std::uint8_t>& bytes) {
        return mouse.setFeature(mouse.generation(), kVendor, bytes);
    }
    // Returns the whole report, so tests can compare the padding too. Reading 0x20 is not neutral:
    // after a complete unlock it restarts the mouse.
    std::vector<std::uint8_t> read(std::uint8_t id, std::size_t length) {
        std::vector<std::uint8_t> buffer = report(length, {id});
        EXPECT_EQ(mouse.getFeature(mouse.generation(), kVendor, buffer), HidError::kOk);
        return buffer;
    }
    std::pair<int, int> reply() {
        const std::vector<std::uint8_t> bytes = read(0x60, 64);
        return {bytes[1], bytes[16]};
    }

    VirtualMouse mouse{legacyState()};
    // The unlock here takes two reports, this one and then `second`, which carries the value 4C 9E
    // 27 in bytes 1 to 3.
    const std::vector<std::uint8_t> first = report(8, {0x20, 0x06, 0x09, 0, 0, 0x08});
    const std::vector<std::uint8_t> second = {0x21, 0x4C, 0x9E, 0x27, 0x10, 0x03, 0xCB, 0, 0x01};
};

TEST_F(LegacyFirmwareTest, AnswersTheLegacyReports) {
    ASSERT_EQ(set(command({0x60, 0x01})), HidError::kOk);
    EXPECT_EQ(reply(), std::make_pair(1, 1));
    ASSERT_EQ(set(report(8, {0x03, 0x04})), HidError::kOk);
    EXPECT_EQ(read(0x20, 9), report(9, {0x20, 0x01}));
    EXPECT_EQ(read(0x04, 64), report(64, {0x04, 0x07, 0x01}));
    // Wrong lengths are refused like unknown reports.
    EXPECT_EQ(set(report(9, {0x03, 0x04})), HidError::kInvalidParameter);
    // Report 0x20 has one length per direction, 8 bytes when sent and 9 when read. Each is tried
    // here with the other's length.
    EXPECT_EQ(set(report(9, {0x20, 0x06, 0x09, 0, 0, 0x08})), HidError::kInvalidParameter);
    std::vector<std::uint8_t> shortStatus = report(8, {0x20});
    EXPECT_EQ(mouse.getFeature(mouse.generation(), kVendor, shortStatus),
              HidError::kInvalidParameter);
}

TEST_F(LegacyFirmwareTest, RestartsOnlyOnTheLegacyUnlockAfterItsStatusIsRead) {
    // The V2 request and a second report without the first do nothing.
    ASSERT_EQ(set(unlockRequest()), HidError::kOk);
    EXPECT_EQ(reply().first, 2);
    ASSERT_EQ(set(second), HidError::kOk);
    // An unlock takes effect only when the status is read. Without this read, a wrongly accepted
    // report would go unnoticed at the product check below.
    read(0x20, 9);
    std::vector<std::uint8_t> wrongValue = second;
    wrongValue[3] = 0x28;
    // The right first report followed by a value wrong in its last byte.
    ASSERT_EQ(set(first), HidError::kOk);
    ASSERT_EQ(set(wrongValue), HidError::kOk);
    read(0x20, 9);
    EXPECT_EQ(productOf(mouse), 0x2C41);

    ASSERT_EQ(set(first), HidError::kOk);
    // Reading the status between the two reports does not break the sequence.
    EXPECT_EQ(read(0x20, 9)[1], 1);
    ASSERT_EQ(set(second), HidError::kOk);
    // Both reports are in, but the restart is still waiting for the status read that follows.
    EXPECT_EQ(productOf(mouse), 0x2C41);
    EXPECT_EQ(read(0x20, 9)[1], 1);
    EXPECT_EQ(productOf(mouse), 0x2C40);
}

}  // namespace
}  // namespace varneqz
