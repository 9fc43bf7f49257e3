#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/device_protocol.h"

// The bytes both sides of the firmware update agree on beyond the ids and the command report
// of device/device_protocol.h: report ids and lengths, request codes, reply fields and status
// values. The virtual mouse's bootloader uses this header as it is, so the updater and the
// mouse cannot drift apart.
namespace varneqz {

// The three bytes the mouse's firmware requires before it restarts into its bootloader.
inline constexpr std::array<std::uint8_t, 3> kBootloaderUnlock{0x4C, 0x9E, 0x27};

// Requests to the mouse in normal operation, in the 64-byte command report; the reply
// carries the generation, or the version, at kReplyDataOffset.
inline constexpr std::uint8_t kCommandProtocolGeneration = 0x01;
inline constexpr std::uint8_t kCommandBootloaderRequest = 0x3A;
inline constexpr std::size_t kUnlockOffset = 5;  // in the 0x60/0x3A request
inline constexpr std::uint8_t kV2ProtocolGeneration = 2;

// The legacy generation's reports.
inline constexpr std::uint8_t kLegacyVersionRequest = 0x03;  // 8 bytes: 03 04
inline constexpr std::size_t kLegacyVersionRequestLength = 8;
inline constexpr std::uint8_t kLegacyVersionReply = 0x04;  // 64 bytes, version at 1..2
inline constexpr std::size_t kLegacyVersionReplyLength = 64;
inline constexpr std::uint8_t kLegacyStatus = 0x20;  // read: 9 bytes, byte 1 = 1 when ready
inline constexpr std::size_t kLegacyStatusLength = 9;
inline constexpr std::uint8_t kLegacyVersionCode = 0x04;  // byte 1 of the version request
inline constexpr std::uint8_t kLegacyReady = 1;           // byte 1 of the status report
// The legacy unlock: two reports, the second with the unlock value at bytes 1-3.
inline constexpr std::array<std::uint8_t, 8> kLegacyUnlockFirst{0x20, 0x06, 0x09, 0x00,
                                                                0x00, 0x08, 0x00, 0x00};
inline constexpr std::array<std::uint8_t, 9> kLegacyUnlockSecond{
    0x21, kBootloaderUnlock[0], kBootloaderUnlock[1], kBootloaderUnlock[2], 0x10, 0x03, 0xCB, 0x00,
    0x01};

// The bootloader: a 64-byte command report and a 1041-byte block report, both read back
// for the reply. Byte 1 of a request is its code, byte 1 of a reply its status.
inline constexpr std::uint8_t kBootloaderCommandReport = 0x80;
inline constexpr std::size_t kBootloaderCommandLength = 64;
inline constexpr std::uint8_t kBootloaderBlockReport = 0x81;
inline constexpr std::size_t kBootloaderBlockLength = 1041;

inline constexpr std::uint8_t kBootloaderEcho = 0x01;      // 0x81, [2]=0x01, data at 16
inline constexpr std::uint8_t kBootloaderInfo = 0x02;      // 0x80
inline constexpr std::uint8_t kBootloaderStart = 0x03;     // 0x80, [16]=count, [17..20]=sum
inline constexpr std::uint8_t kBootloaderWrite = 0x06;     // 0x81, [2]=number, [3..4]=sum
inline constexpr std::uint8_t kBootloaderReadBack = 0x07;  // 0x80, [2]=number
inline constexpr std::uint8_t kBootloaderComplete = 0x09;  // 0x80

inline constexpr std::size_t kBlockDataOffset = 16;   // block data in 0x81 reports
inline constexpr std::size_t kBlockNumberOffset = 2;  // in write and read-back requests
inline constexpr std::size_t kBlockSumOffset = 3;     // in the write request
inline constexpr std::size_t kReadBackSumOffset = 6;  // in the read-back reply
inline constexpr std::size_t kStartCountOffset = 16;  // in the start request
inline constexpr std::size_t kStartSumOffset = 17;    // in the start request
inline constexpr std::size_t kInfoOffset = 16;        // information in the info reply
inline constexpr std::size_t kInfoLength = 48;
inline constexpr std::size_t kInfoVendorOffset = 4;   // within the information
inline constexpr std::size_t kInfoProductOffset = 6;  // within the information

// Bootloader status, byte 1 of every bootloader reply; a reply may hold any other byte, which
// is kept as it is. There is no status 5. kNone (0) is no status: what the report that does
// not carry the last request's reply reads, and the result of an operation of the updater
// whose request could not be sent or whose reply could not be read.
enum class BootloaderStatus : std::uint8_t {
    kNone = 0,
    HC_OK = 1,
    HC_CS_ERROR = 2,
    HC_NOT_READY = 3,
    HC_ERROR = 4,
    HC_RCVING = 6,
};
inline constexpr std::size_t kStatusOffset = 1;

constexpr BootloaderStatus replyStatus(std::span<const std::uint8_t> reply) {
    return static_cast<BootloaderStatus>(reply[kStatusOffset]);
}

// The image travels in blocks of 1024 bytes, at most 120 of them.
inline constexpr std::size_t kBlockSize = 1024;
inline constexpr std::size_t kMaxBlocks = 120;
inline constexpr std::uint8_t kFirstBlockNumber = 20;

// The number a block travels under: its index plus 20, modulo 256.
constexpr std::uint8_t BlockNumber(std::size_t index) {
    return static_cast<std::uint8_t>((index + kFirstBlockNumber) % 256);
}

// The sum of all bytes, modulo 2^32: the image sum and the header's checksum.
constexpr std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : bytes) {
        sum += byte;
    }
    return sum;
}

// The sum of a block's bytes, modulo 65536.
constexpr std::uint16_t BlockSum(std::span<const std::uint8_t> block) {
    return static_cast<std::uint16_t>(ByteSum(block));
}

}  // namespace varneqz
