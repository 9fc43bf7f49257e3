// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "device/hid_backend.h"
#include "device/report_layout.h"

namespace varneqz {

// The mouse in normal operation and in its bootloader.
inline constexpr std::uint16_t kMouseVendorId = 0x3E5A;
inline constexpr std::uint16_t kMouseProductId = 0x2C41;
inline constexpr std::uint16_t kBootloaderProductId = 0x2C40;
// The vendor-defined collection every command goes to; the mouse's keyboard and mouse
// collections carry no commands.
inline constexpr std::uint16_t kVendorUsagePage = 0xFF01;
inline constexpr std::uint16_t kVendorUsage = 2;

// Report framing. Byte 0 of every report is its id; lengths include it.
inline constexpr std::uint8_t kCommandReportId = 0x60;
inline constexpr std::size_t kCommandReportLength = 64;
inline constexpr std::uint8_t kProfileBlockReportId = 0x61;
inline constexpr std::size_t kProfileBlockReportLength = 1041;

// Command and reply layout inside a 64-byte report.
inline constexpr std::size_t kCommandByte = 1;
inline constexpr std::size_t kSubCommandByte = 2;
inline constexpr std::size_t kArgumentByte = 5;
inline constexpr std::size_t kReplyStatusByte = 1;
inline constexpr std::size_t kReplyDataOffset = 16;

inline constexpr ReportField kCommandRequestFields[]{
    kReportIdField,
    {"command", kCommandByte, 1},
    {"sub-command", kSubCommandByte, 1},
    {"argument", kArgumentByte, 1},
};
static_assert(layoutHolds(kCommandRequestFields, kCommandReportLength));

inline constexpr ReportField kCommandReplyFields[]{
    kReportIdField,
    {"status", kReplyStatusByte, 1},
    {"data", kReplyDataOffset, kCommandReportLength - kReplyDataOffset},
};
static_assert(layoutHolds(kCommandReplyFields, kCommandReportLength));

// Status byte of a reply: done, or busy (read again after a short wait). Anything else means
// the command has not finished yet.
inline constexpr std::uint8_t kReplyDone = 1;
inline constexpr std::uint8_t kReplyBusy = 4;

// Command bytes of the 64-byte command report, and the profile block command.
inline constexpr std::uint8_t kCommandFirmwareVersion = 0x02;
inline constexpr std::uint8_t kCommandActiveProfile = 0x03;
inline constexpr std::uint8_t kCommandSelectProfile = 0x04;
inline constexpr std::uint8_t kCommandSurface = 0x05;
inline constexpr std::uint8_t kCommandLiftOff = 0x06;
inline constexpr std::uint8_t kCommandProfileBlock = 0x08;
inline constexpr std::uint8_t kSubCommandSurfaceStart = 0x01;
inline constexpr std::uint8_t kSubCommandSurfaceQuality = 0x02;
inline constexpr std::uint8_t kSubCommandLiftOffTest = 0x01;
inline constexpr std::uint8_t kSubCommandLiftOffSave = 0x02;

// Profile image and the two block reports that carry it.
inline constexpr std::size_t kProfileImageSize = 2048;
inline constexpr std::size_t kProfileBlockSize = 1024;
inline constexpr std::size_t kProfileBlockCount = kProfileImageSize / kProfileBlockSize;
inline constexpr std::size_t kProfileBlockNumberByte = 6;
inline constexpr std::size_t kProfileBlockDataOffset = 16;
inline constexpr std::size_t kMouseProfileCount = 5;

// A profile block report: the profile block command, the slot in the argument byte, the
// block's number and its data.
inline constexpr ReportField kProfileBlockFields[]{
    kReportIdField,
    {"command", kCommandByte, 1},
    {"profile slot", kArgumentByte, 1},
    {"block number", kProfileBlockNumberByte, 1},
    {"block data", kProfileBlockDataOffset, kProfileBlockSize},
};
static_assert(layoutHolds(kProfileBlockFields, kProfileBlockReportLength));

using CommandReport = std::array<std::uint8_t, kCommandReportLength>;
using ProfileBlockReport = std::array<std::uint8_t, kProfileBlockReportLength>;
using ProfileImage = std::array<std::uint8_t, kProfileImageSize>;

// The one collection the programs talk to: the mouse in normal operation, vendor collection.
inline bool IsMouseCommandCollection(const HidInterfaceInfo& info) {
    return info.vendorId == kMouseVendorId && info.productId == kMouseProductId &&
           info.usagePage == kVendorUsagePage && info.usage == kVendorUsage;
}

// Any collection of the mouse, in normal operation or in its bootloader.
inline bool IsMouseInterface(const HidInterfaceInfo& info) {
    return info.vendorId == kMouseVendorId &&
           (info.productId == kMouseProductId || info.productId == kBootloaderProductId);
}

}  // namespace varneqz
