// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/device_protocol.h"
#include "device/report_layout.h"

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
inline constexpr std::uint8_t kV2ProtocolGeneration = 2;

// The request to restart into the bootloader carries the unlock value.
inline constexpr std::size_t kUnlockOffset = 5;
inline constexpr ReportField kUnlockRequestFields[]{
    kReportIdField,
    {"command", kCommandByte, 1},
    {"unlock value", kUnlockOffset, kBootloaderUnlock.size()},
};
static_assert(layoutHolds(kUnlockRequestFields, kCommandReportLength));

// The legacy generation's reports: the version request (03 04), the version reply and the
// status report, which says 1 when the mouse is ready.
inline constexpr std::uint8_t kLegacyVersionRequest = 0x03;
inline constexpr std::size_t kLegacyVersionRequestLength = 8;
inline constexpr std::uint8_t kLegacyVersionReply = 0x04;
inline constexpr std::size_t kLegacyVersionReplyLength = 64;
inline constexpr std::uint8_t kLegacyStatus = 0x20;
inline constexpr std::size_t kLegacyStatusLength = 9;
inline constexpr std::uint8_t kLegacyVersionCode = 0x04;
inline constexpr std::uint8_t kLegacyReady = 1;
inline constexpr std::size_t kLegacyVersionCodeOffset = 1;
inline constexpr std::size_t kLegacyVersionOffset = 1;
inline constexpr std::size_t kLegacyReadyOffset = 1;

inline constexpr ReportField kLegacyVersionRequestFields[]{
    kReportIdField,
    {"version code", kLegacyVersionCodeOffset, 1},
};
static_assert(layoutHolds(kLegacyVersionRequestFields, kLegacyVersionRequestLength));
inline constexpr ReportField kLegacyVersionReplyFields[]{
    kReportIdField,
    {"version", kLegacyVersionOffset, 2},
};
static_assert(layoutHolds(kLegacyVersionReplyFields, kLegacyVersionReplyLength));
inline constexpr ReportField kLegacyStatusFields[]{
    kReportIdField,
    {"ready", kLegacyReadyOffset, 1},
};
static_assert(layoutHolds(kLegacyStatusFields, kLegacyStatusLength));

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

inline constexpr std::uint8_t kBootloaderEcho = 0x01;      // in the 0x81 report
inline constexpr std::uint8_t kBootloaderInfo = 0x02;      // in the 0x80 report
inline constexpr std::uint8_t kBootloaderStart = 0x03;     // in the 0x80 report
inline constexpr std::uint8_t kBootloaderWrite = 0x06;     // in the 0x81 report
inline constexpr std::uint8_t kBootloaderReadBack = 0x07;  // in the 0x80 report
inline constexpr std::uint8_t kBootloaderComplete = 0x09;  // in the 0x80 report
// What an echo request carries where a write carries the block number.
inline constexpr std::uint8_t kEchoMarker = 0x01;

inline constexpr std::size_t kRequestCodeOffset = 1;
inline constexpr std::size_t kStatusOffset = 1;
inline constexpr std::size_t kBlockNumberOffset = 2;  // write and read-back requests
inline constexpr std::size_t kBlockSumOffset = 3;     // write request
inline constexpr std::size_t kReadBackSumOffset = 6;  // read-back reply
inline constexpr std::size_t kStartCountOffset = 16;  // start request
inline constexpr std::size_t kStartSumOffset = 17;    // start request
inline constexpr std::size_t kInfoOffset = 16;        // info reply
inline constexpr std::size_t kInfoLength = 48;
inline constexpr std::size_t kBlockDataOffset = 16;  // echo and write requests, their replies

// The image travels in blocks of 1024 bytes, at most 120 of them.
inline constexpr std::size_t kBlockSize = 1024;
inline constexpr std::size_t kMaxBlocks = 120;
inline constexpr std::uint8_t kFirstBlockNumber = 20;

inline constexpr ReportField kBootloaderCommandFields[]{
    kReportIdField,
    {"request code", kRequestCodeOffset, 1},
    {"block number", kBlockNumberOffset, 1},
    {"block count", kStartCountOffset, 1},
    {"image sum", kStartSumOffset, 4},
};
static_assert(layoutHolds(kBootloaderCommandFields, kBootloaderCommandLength));

inline constexpr ReportField kBootloaderCommandReplyFields[]{
    kReportIdField,
    {"status", kStatusOffset, 1},
    {"information", kInfoOffset, kInfoLength},
};
static_assert(layoutHolds(kBootloaderCommandReplyFields, kBootloaderCommandLength));

// Within the information of the info reply.
inline constexpr std::size_t kInfoVendorOffset = 4;
inline constexpr std::size_t kInfoProductOffset = 6;
inline constexpr ReportField kInfoFields[]{
    {"vendor id", kInfoVendorOffset, 2},
    {"product id", kInfoProductOffset, 2},
};
static_assert(layoutHolds(kInfoFields, kInfoLength));

inline constexpr ReportField kBootloaderBlockFields[]{
    kReportIdField,
    {"request code", kRequestCodeOffset, 1},
    {"block number or echo marker", kBlockNumberOffset, 1},
    {"block sum", kBlockSumOffset, 2},
    {"block data", kBlockDataOffset, kBlockSize},
};
static_assert(layoutHolds(kBootloaderBlockFields, kBootloaderBlockLength));

inline constexpr ReportField kBootloaderBlockReplyFields[]{
    kReportIdField,
    {"status", kStatusOffset, 1},
    {"block number", kBlockNumberOffset, 1},
    {"stored block sum", kReadBackSumOffset, 2},
    {"block data", kBlockDataOffset, kBlockSize},
};
static_assert(layoutHolds(kBootloaderBlockReplyFields, kBootloaderBlockLength));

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

constexpr BootloaderStatus replyStatus(std::span<const std::uint8_t> reply) {
    return static_cast<BootloaderStatus>(reply[kStatusOffset]);
}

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
