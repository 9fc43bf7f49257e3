// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "base/little_endian.h"
#include "emulator/bootloader_firmware.h"
#include "emulator/virtual_mouse.h"

// Any sequence of requests to the virtual mouse's bootloader, under any of its faults: it
// answers every read of its two reports, and whatever it keeps as firmware is whole blocks
// with the version from their bytes 0-1. Besides raw reports, the input can ask for a start
// and block writes that agree with each other, so transfers also run to complete.
//
// Input: faults (3 bytes), then operations, each an opcode byte and its operands:
//   0 raw 0x80 report (count byte, that many bytes from offset 1)
//   1 raw 0x81 report (count byte, that many bytes from offset 1; data filled from a seed)
//   2 start of `count` blocks (count byte, seed byte: any seed gives the same sum)
//   3 write of block `index` of seed `seed` with its sum (index byte, seed byte)
//   4 read 0x80, 5 read 0x81
namespace {

using namespace varneqz;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The fuzzer's own loop, no code under test: tracing its compares only slows every run.
__attribute__((no_sanitize("coverage"))) void fillBlock(std::span<std::uint8_t> block,
                                                        std::uint8_t seed, std::size_t index) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(seed + index * 31 + i * 7);
    }
}

// Within a block the pattern steps by 7, which is odd, so each block holds every byte value
// the same number of times: all blocks of any seed have one sum, and the sum a start
// announces needs no image built.
std::uint32_t patternBlockSum() {
    static const std::uint32_t sum = [] {
        std::vector<std::uint8_t> block(kBlockSize);
        fillBlock(block, 0, 0);
        return ByteSum(block);
    }();
    return sum;
}

struct Input {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool done() const { return at >= bytes.size(); }
    std::uint8_t next() { return done() ? 0 : bytes[at++]; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input{{data, size}};
    const std::uint8_t flags = input.next();
    BootloaderFaults faults;
    faults.notReadyReads = flags % 5;
    faults.echoMismatch = (flags & 0x08) != 0;
    faults.infoProductId = (flags & 0x10) != 0 ? kMouseProductId : kBootloaderProductId;
    const std::uint8_t corrupt = input.next();
    if (corrupt < kMaxBlocks) {
        faults.corruptBlock = corrupt;
        faults.corruptWrites = (flags >> 5) % 4;
    }
    const std::uint8_t vanish = input.next();
    if (vanish < kMaxBlocks) {
        faults.vanishAtBlock = vanish;
    }

    VirtualMouse mouse(MouseState{}, nullptr, [](PersonalityHost& host) {
        return std::make_unique<BootloaderFirmware>(host);
    });
    mouse.setBootloaderFaults(faults);
    std::vector<std::uint8_t> command(kBootloaderCommandLength);
    std::vector<std::uint8_t> block(kBootloaderBlockLength);
    while (!input.done() && mouse.personality().productId() == kBootloaderProductId &&
           mouse.plugged()) {
        const std::uint64_t generation = mouse.generation();
        std::fill(command.begin(), command.end(), std::uint8_t{0});
        std::fill(block.begin(), block.end(), std::uint8_t{0});
        command[0] = kBootloaderCommandReport;
        block[0] = kBootloaderBlockReport;
        const std::uint8_t operation = input.next() % 6;
        switch (operation) {
            case 0: {
                const std::size_t count = input.next() % kBootloaderCommandLength;
                for (std::size_t i = 1; i <= count; ++i) {
                    command[i] = input.next();
                }
                check(mouse.setFeature(generation, 0, command) == HidError::kOk);
                break;
            }
            case 1: {
                const std::size_t count = input.next() % kBlockDataOffset;
                for (std::size_t i = 1; i <= count; ++i) {
                    block[i] = input.next();
                }
                fillBlock(std::span(block).subspan(kBlockDataOffset, kBlockSize), input.next(), 0);
                check(mouse.setFeature(generation, 0, block) == HidError::kOk);
                break;
            }
            case 2: {
                const std::size_t count = input.next() % (kMaxBlocks + 2);
                input.next();  // the seed byte, kept so the corpus keeps its meaning
                command[1] = kBootloaderStart;
                command[kStartCountOffset] = static_cast<std::uint8_t>(count);
                writeLe<std::uint32_t>(command, kStartSumOffset,
                                       static_cast<std::uint32_t>(count * patternBlockSum()));
                check(mouse.setFeature(generation, 0, command) == HidError::kOk);
                break;
            }
            case 3: {
                const std::size_t index = input.next() % (kMaxBlocks + 2);
                const auto blockData = std::span(block).subspan(kBlockDataOffset, kBlockSize);
                fillBlock(blockData, input.next(), index);
                block[1] = kBootloaderWrite;
                block[kBlockNumberOffset] = BlockNumber(index);
                writeLe<std::uint16_t>(block, kBlockSumOffset,
                                       static_cast<std::uint16_t>(patternBlockSum()));
                check(mouse.setFeature(generation, 0, block) == HidError::kOk);
                break;
            }
            default: {
                const bool commandReply = operation == 4;
                auto& reply = commandReply ? command : block;
                const HidError error = mouse.getFeature(generation, 0, reply);
                check(error == HidError::kOk || !mouse.plugged());
                if (error == HidError::kOk) {
                    const BootloaderStatus status = replyStatus(reply);
                    check(status <= BootloaderStatus::HC_ERROR ||
                          status == BootloaderStatus::HC_RCVING);
                    check(reply[0] ==
                          (commandReply ? kBootloaderCommandReport : kBootloaderBlockReport));
                }
                break;
            }
        }
        const MouseState& state = mouse.state();
        check(state.firmware.size() % kBlockSize == 0);
        check(state.firmware.size() <= kMaxBlocks * kBlockSize);
        check(state.firmware.empty() ||
              state.firmwareVersion == readLe<std::uint16_t>(state.firmware, 0));
    }
    return 0;
}
