// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/bootloader_firmware.h"

#include <gtest/gtest.h>

#include "emulator/virtual_mouse.h"
#include "tests/support/bootloader_status_bytes.h"

namespace varneqz {
namespace {

using namespace status_bytes;

using Bytes = std::vector<std::uint8_t>;

// Drives the bootloader inside a VirtualMouse, without processes or sockets, by setting and
// getting feature reports. Commands are 64-byte reports with id 0x80, and firmware blocks are
// 1041-byte reports with id 0x81 whose data starts at byte 16. An update announces its block count
// and sum, writes the blocks, may read them back, and asks for completion; reading the good answer
// to that restarts the mouse as product 0x2C41. The fixture's helpers each pair a request with the
// read of its reply, so tests that look between the two send raw reports instead.
Bytes report(std::size_t length, Bytes leading) {
    leading.resize(length, 0);
    return leading;
}

// `blocks` blocks of data that differ everywhere; data bytes 0-1 hold version 2.66.
Bytes firmwareData(std::size_t blocks) {
    Bytes data(blocks * 1024);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // i * 13 alone repeats every 256 bytes and would make all blocks equal; i / 1024 shifts
        // each block by one, so block 0 starts from 5 and block 1 from 6. Every block after the
        // first still sums to 130560, or 0xFE00 in 16 bits, so a misplaced block shows in its
        // bytes and not in its sum.
        data[i] = static_cast<std::uint8_t>(i * 13 + i / 1024 + 5);
    }
    // Low byte first: 0x010A is 266.
    data[0] = 0x0A;
    data[1] = 0x01;
    return data;
}

// The start command sends all 32 bits of this sum, while a block's own checksum keeps only the low
// 16.
std::uint32_t sumOf(const Bytes& data) {
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : data) {
        sum += byte;
    }
    return sum;
}

class BootloaderTest : public testing::Test {
protected:
    // Takes the current generation on every call, so a report still reaches the mouse after a
    // restart has changed it.
    HidError set(const Bytes& bytes, std::size_t collection = 0) {
        return mouse.setFeature(mouse.generation(), collection, bytes);
    }
    // Only the id is filled in, so every other nonzero byte in the result comes from the mouse.
    // Reading can itself have an effect: it uses up busy replies and sets off the restart after
    // completion.
    Bytes read(std::uint8_t id, std::size_t length) {
        Bytes buffer = report(length, {id});
        EXPECT_EQ(mouse.getFeature(mouse.generation(), 0, buffer), HidError::kOk);
        return buffer;
    }
    // A 0x80 request and the status of its reply.
    int command(Bytes leading, std::uint8_t replyId = 0x80) {
        EXPECT_EQ(set(report(64, std::move(leading))), HidError::kOk);
        // The length must fit the report id, 64 bytes for 0x80 and 1041 for 0x81. Byte 1 of either
        // reply is the status.
        return read(replyId, replyId == 0x80 ? 64 : 1041)[1];
    }
    // Byte 16 holds the block count and bytes 17 to 20 the sum of the whole image, low byte first.
    // The sum of firmwareData(1), 130548 or 0x0001FDF4, goes out as F4 FD 01 00.
    int start(std::size_t blocks, std::uint32_t sum) {
        return command({0x80,
                        0x03,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        static_cast<std::uint8_t>(blocks),
                        static_cast<std::uint8_t>(sum),
                        static_cast<std::uint8_t>(sum >> 8),
                        static_cast<std::uint8_t>(sum >> 16),
                        static_cast<std::uint8_t>(sum >> 24)});
    }
    // Block `index` of `data` under its number, with `sum` or its true sum.
    Bytes blockWrite(const Bytes& data, std::size_t index, std::optional<std::uint16_t> sum = {}) {
        // Block numbers start at 20, so index 1 is sent as 21. The length is 16 bytes of header,
        // 1024 of data and one trailing zero.
        Bytes bytes = report(1041, {0x81, 0x06, static_cast<std::uint8_t>(index + 20)});
        const auto block = data.begin() + static_cast<std::ptrdiff_t>(index * 1024);
        std::copy(block, block + 1024, bytes.begin() + 16);
        const std::uint16_t value =
            sum.value_or(static_cast<std::uint16_t>(sumOf(Bytes(block, block + 1024))));
        // The checksum goes into bytes 3 and 4, low byte first.
        bytes[3] = static_cast<std::uint8_t>(value);
        bytes[4] = static_cast<std::uint8_t>(value >> 8);
        return bytes;
    }
    // The block goes out under id 0x81, but its status is fetched with the command report, 0x80.
    int write(const Bytes& data, std::size_t index, std::optional<std::uint16_t> sum = {}) {
        EXPECT_EQ(set(blockWrite(data, index, sum)), HidError::kOk);
        return read(0x80, 64)[1];
    }
    // The read-back reply of block `index`.
    Bytes readBack(std::size_t index) {
        // The other way round from a write: the request is a command, and the reply with the data
        // comes under id 0x81.
        EXPECT_EQ(set(report(64, {0x80, 0x07, static_cast<std::uint8_t>(index + 20)})),
                  HidError::kOk);
        return read(0x81, 1041);
    }
    std::uint16_t readBackSum(std::size_t index) {
        const Bytes reply = readBack(index);
        // A read-back reply has its sum in bytes 6 and 7, not in 3 and 4 as a write does.
        return static_cast<std::uint16_t>(reply[6] | reply[7] << 8);
    }
    // Reads the reply as well, so on success the mouse has already left the bootloader when this
    // returns.
    int complete() { return command({0x80, 0x09}); }
    // Start and every block of `data`.
    void send(const Bytes& data) {
        // The data must be a whole number of blocks, as a remainder would not be sent. A failed
        // ASSERT in here leaves only this helper, not the test that called it.
        const std::size_t blocks = data.size() / 1024;
        ASSERT_EQ(start(blocks, sumOf(data)), kOk);
        for (std::size_t i = 0; i < blocks; ++i) {
            ASSERT_EQ(write(data, i), kOk) << i;
        }
    }
    // at(0) throws when the mouse shows no interface, as after it has vanished.
    std::uint16_t product() const { return mouse.interfaces().at(0).productId; }

    // The factory makes the mouse begin in its bootloader instead of its normal firmware.
    VirtualMouse mouse{MouseState{}, nullptr, [](PersonalityHost& host) {
                           return std::make_unique<BootloaderFirmware>(host);
                       }};
};

TEST_F(BootloaderTest, ShowsOnlyTheVendorCollection) {
    EXPECT_EQ(
        mouse.interfaces(),
        (std::vector<HidInterfaceInfo>{{"3E5A-2C40-FF01-0002", 0x3E5A, 0x2C40, 0xFF01, 0x0002}}));
}

TEST_F(BootloaderTest, InformationNamesVendorAndProduct) {
    ASSERT_EQ(set(report(64, {0x80, 0x02})), HidError::kOk);
    Bytes expected = report(64, {0x80, 0x01});
    // Both ids are stored low byte first: 0x3E5A as 5A 3E and 0x2C40 as 40 2C.
    expected[20] = 0x5A;
    expected[21] = 0x3E;
    expected[22] = 0x40;
    expected[23] = 0x2C;
    EXPECT_EQ(read(0x80, 64), expected);

    mouse.setBootloaderFaults({.infoProductId = 0x2C41});
    ASSERT_EQ(set(report(64, {0x80, 0x02})), HidError::kOk);
    // 0x2C41 differs from 0x2C40 in the low byte only, so byte 23 stays as it was.
    expected[22] = 0x41;
    EXPECT_EQ(read(0x80, 64), expected);
}

TEST_F(BootloaderTest, EchoesTheBlock) {
    const Bytes data = firmwareData(1);
    Bytes echo = report(1041, {0x81, 0x01, 0x01});
    std::copy(data.begin(), data.end(), echo.begin() + 16);
    ASSERT_EQ(set(echo), HidError::kOk);
    Bytes expected = echo;
    // Byte 1 needs no change, because the request's 0x01 is also the status of a good reply. Only
    // the 1 in byte 2 is cleared.
    expected[2] = 0;
    EXPECT_EQ(read(0x81, 1041), expected);
    // The command report carries nothing for an echo.
    EXPECT_EQ(read(0x80, 64), report(64, {0x80}));

    mouse.setBootloaderFaults({.echoMismatch = true});
    ASSERT_EQ(set(echo), HidError::kOk);
    const Bytes reply = read(0x81, 1041);
    // The status stays good although one byte is wrong, so a sender has to compare the echoed data
    // itself.
    EXPECT_EQ(reply[1], kOk);
    int differing = 0;
    for (std::size_t i = 0; i < 1041; ++i) {
        differing += reply[i] != expected[i];
    }
    EXPECT_EQ(differing, 1);
}

TEST_F(BootloaderTest, TakesAnImageAndRestartsIntoItOnceCompleteIsAnswered) {
    std::vector<MouseState> saved;
    // Records each state the mouse hands over for saving, to show that nothing is saved before
    // completion.
    mouse.setStateObserver([&](const MouseState& state) { saved.push_back(state); });
    const Bytes data = firmwareData(3);
    send(data);
    // The read-back reply: status, number, the stored block's sum and the block.
    Bytes expected = report(1041, {0x81, 0x01, 21});
    const std::uint16_t sum =
        static_cast<std::uint16_t>(sumOf(Bytes(data.begin() + 1024, data.begin() + 2048)));
    expected[6] = static_cast<std::uint8_t>(sum);
    expected[7] = static_cast<std::uint8_t>(sum >> 8);
    std::copy(data.begin() + 1024, data.begin() + 2048, expected.begin() + 16);
    EXPECT_EQ(readBack(1), expected);
    EXPECT_TRUE(saved.empty());

    // Sent without complete(), which would read the reply at once and hide the moment between the
    // request and the restart.
    ASSERT_EQ(set(report(64, {0x80, 0x09})), HidError::kOk);
    // The image and its version are taken over on the request; only the change of product waits
    // for the reply to be read.
    EXPECT_EQ(mouse.state().firmware, data);
    EXPECT_EQ(mouse.state().firmwareVersion, 266);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].firmware, data);
    EXPECT_EQ(product(), 0x2C40);  // until the reply is read
    EXPECT_EQ(read(0x80, 64), report(64, {0x80, 0x01}));
    EXPECT_EQ(product(), 0x2C41);
    EXPECT_NE(mouse.normalFirmware(), nullptr);
}

TEST_F(BootloaderTest, RefusesWhatDoesNotFitTheTransfer) {
    const Bytes data = firmwareData(2);
    EXPECT_EQ(write(data, 0), kError);  // before start
    EXPECT_EQ(complete(), kError);
    EXPECT_EQ(start(0, 0), kError);
    EXPECT_EQ(start(121, 0), kError);
    // A wrong total is accepted here, because it can only be judged once all blocks have arrived.
    ASSERT_EQ(start(2, sumOf(data) + 1), kOk);
    EXPECT_EQ(write(firmwareData(3), 2), kError);  // number 22 is not in a 2-block image
    Bytes beforeFirst = blockWrite(data, 0);
    // Set by hand, since blockWrite() cannot produce a number below 20.
    beforeFirst[2] = 19;
    ASSERT_EQ(set(beforeFirst), HidError::kOk);
    EXPECT_EQ(read(0x80, 64)[1], kError);
    // The true sum of this block is 0xFDF4, so 0x1234 must be refused and the block not stored.
    EXPECT_EQ(write(data, 0, 0x1234), kChecksumError);
    EXPECT_EQ(readBack(0)[1], kError);  // nothing stored yet
    EXPECT_EQ(write(data, 0), kOk);
    // Block 1 is still missing. This answer does not end the transfer, as the next write is
    // accepted.
    EXPECT_EQ(complete(), kReceiving);
    EXPECT_EQ(write(data, 1), kOk);
    EXPECT_EQ(complete(), kChecksumError);  // the announced sum was one off
    EXPECT_EQ(command({0x80, 0x05}), kError);
    EXPECT_EQ(command({0x80, 0x01}), kError);
    Bytes echo = report(1041, {0x81, 0x01, 0x02});
    ASSERT_EQ(set(echo), HidError::kOk);
    EXPECT_EQ(read(0x81, 1041)[1], kError);
    // After all these refusals the mouse is still in its bootloader, with no firmware and an
    // unchanged version.
    EXPECT_EQ(product(), 0x2C40);
    EXPECT_TRUE(mouse.state().firmware.empty());
    EXPECT_EQ(mouse.state().firmwareVersion, MouseState{}.firmwareVersion);

    // From here the report itself is refused by the call's return value, for a wrong length, id or
    // collection, without a status byte to read.
    EXPECT_EQ(set(report(63, {0x80, 0x02})), HidError::kInvalidParameter);
    EXPECT_EQ(set(report(1040, {0x81, 0x01})), HidError::kInvalidParameter);
    EXPECT_EQ(set(report(64, {0x60, 0x02})), HidError::kInvalidParameter);
    EXPECT_EQ(set(report(64, {0x80, 0x02}), 1), HidError::kDeviceNotConnected);
    Bytes wrongLength = report(64, {0x81});
    EXPECT_EQ(mouse.getFeature(mouse.generation(), 0, wrongLength), HidError::kInvalidParameter);
}

TEST_F(BootloaderTest, EveryReplyIsReadBusyFirst) {
    mouse.setBootloaderFaults({.notReadyReads = 2});
    ASSERT_EQ(set(report(64, {0x80, 0x02})), HidError::kOk);
    EXPECT_EQ(read(0x80, 64), report(64, {0x80, 0x03}));
    EXPECT_EQ(read(0x80, 64), report(64, {0x80, 0x03}));
    EXPECT_EQ(read(0x80, 64)[1], kOk);
    EXPECT_EQ(read(0x80, 64)[1], kOk);  // a reply read stays

    const Bytes data = firmwareData(1);
    // Written out because start() would read one reply and so use up a busy one. The sum's top
    // byte is left to the zero padding: 130548 fits in three bytes.
    ASSERT_EQ(set(report(64, {0x80,
                              0x03,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              1,
                              static_cast<std::uint8_t>(sumOf(data)),
                              static_cast<std::uint8_t>(sumOf(data) >> 8),
                              static_cast<std::uint8_t>(sumOf(data) >> 16)})),
              HidError::kOk);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(read(0x80, 64)[1], kOk);
    // blockWrite() instead of write(), again to see each busy reply.
    ASSERT_EQ(set(blockWrite(data, 0)), HidError::kOk);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(read(0x80, 64)[1], kOk);
    ASSERT_EQ(set(report(64, {0x80, 0x09})), HidError::kOk);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(read(0x80, 64)[1], kNotReady);
    EXPECT_EQ(product(), 0x2C40);  // busy replies are not the reply
    EXPECT_EQ(read(0x80, 64)[1], kOk);
    EXPECT_EQ(product(), 0x2C41);
}

// corruptWrites is how many writes of the block are stored wrong, and complete is the status the
// final command must then give.
struct CorruptionCase {
    const char* name;
    std::size_t corruptWrites;
    int complete;
};

class BlockCorruption : public BootloaderTest,
                        public testing::WithParamInterface<CorruptionCase> {};

TEST_P(BlockCorruption, ReadsBackWrongUntilTheBlockIsStoredRight) {
    SCOPED_TRACE(GetParam().name);
    mouse.setBootloaderFaults({.corruptBlock = 1, .corruptWrites = GetParam().corruptWrites});
    const Bytes data = firmwareData(3);
    // Every write is answered with kOk even though block 1 is damaged; the damage shows only on
    // reading back.
    send(data);
    const auto trueSum = [&](std::size_t index) {
        const auto block = data.begin() + static_cast<std::ptrdiff_t>(index * 1024);
        return static_cast<std::uint16_t>(sumOf(Bytes(block, block + 1024)));
    };
    EXPECT_EQ(readBackSum(0), trueSum(0));
    EXPECT_NE(readBackSum(1), trueSum(1));
    // With one corrupt write the first transfer has used it up and this one is stored right; with
    // two, this one is damaged as well.
    EXPECT_EQ(write(data, 1), kOk);  // the one resend
    EXPECT_EQ(readBackSum(1) == trueSum(1), GetParam().complete == kOk);
    EXPECT_EQ(complete(), GetParam().complete);
    // The image is taken over only when completion succeeds.
    EXPECT_EQ(mouse.state().firmware.empty(), GetParam().complete != kOk);
}

INSTANTIATE_TEST_SUITE_P(Writes, BlockCorruption,
                         testing::Values(CorruptionCase{"the resend is stored right", 1, kOk},
                                         CorruptionCase{"the resend is corrupted too", 2,
                                                        kChecksumError}));

TEST_F(BootloaderTest, VanishesWhenTheBlockArrives) {
    mouse.setBootloaderFaults({.vanishAtBlock = 1});
    const Bytes data = firmwareData(3);
    // Sent step by step, because send() would expect a status for block 1, and the mouse is gone
    // by then.
    ASSERT_EQ(start(3, sumOf(data)), kOk);
    ASSERT_EQ(write(data, 0), kOk);
    // Noted before the mouse vanishes, so that the read below uses the handle of the mouse that
    // took the block.
    const std::uint64_t before = mouse.generation();
    // The write itself still succeeds; the loss shows only at the next call.
    EXPECT_EQ(set(blockWrite(data, 1)), HidError::kOk);
    EXPECT_FALSE(mouse.plugged());
    Bytes reply = report(64, {0x80});
    EXPECT_EQ(mouse.getFeature(before, 0, reply), HidError::kDeviceNotConnected);
    EXPECT_TRUE(mouse.interfaces().empty());
}

}  // namespace
}  // namespace varneqz
