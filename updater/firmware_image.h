// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/bootloader_reports.h"
#include "device/report_layout.h"

namespace varneqz {

using FirmwareBlock = std::array<std::uint8_t, kBlockSize>;

// A firmware image file: a 40-byte header (little-endian) and the data that follows it. The
// header holds no constant to check: its first two bytes are reserved and never read, and the
// ids are judged by IsImageForMouse, not by the load.
inline constexpr std::size_t kImageHeaderSize = 40;
inline constexpr std::size_t kImageReservedSize = 2;
inline constexpr std::size_t kImageDataLengthOffset = 2;
inline constexpr std::size_t kImageVendorIdOffset = 6;
inline constexpr std::size_t kImageProductIdOffset = 8;
inline constexpr std::size_t kImageVersionOffset = 10;   // version x 100
inline constexpr std::size_t kImageChecksumOffset = 12;  // byte sum of the data
inline constexpr std::size_t kImageNameOffset = 16;      // UTF-16, zero-terminated if shorter
inline constexpr std::size_t kImageNameSize = 24;

inline constexpr ReportField kImageHeaderFields[]{
    {"reserved", 0, kImageReservedSize},        {"data length", kImageDataLengthOffset, 4},
    {"vendor id", kImageVendorIdOffset, 2},     {"product id", kImageProductIdOffset, 2},
    {"version", kImageVersionOffset, 2},        {"checksum", kImageChecksumOffset, 4},
    {"name", kImageNameOffset, kImageNameSize},
};
static_assert(layoutHolds(kImageHeaderFields, kImageHeaderSize));
// The data an image may hold: 120 blocks.
inline constexpr std::size_t kMaxImageData = kMaxBlocks * kBlockSize;

struct FirmwareImage {
    // The blocks in use; the last one is padded with zeros.
    std::vector<FirmwareBlock> blocks;
    // Number of data bytes actually read from the file.
    std::uint32_t dataLengthRead = 0;
    // Copies of the header.
    std::uint32_t dataLength = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
    std::uint32_t checksum = 0;
    std::u16string imageName;
    // Sum of all bytes of all blocks in use.
    std::uint32_t computedSum = 0;
    // VersionText(version), set once the image passed both checks.
    std::u16string versionText;

    std::int32_t blockCount() const { return static_cast<std::int32_t>(blocks.size()); }
};

enum class ImageLoadResult {
    kLoaded,
    kCannotOpen,
    kHeaderShort,
    kEmpty,
    kTooLarge,
    // The file opened, but reading it failed part-way.
    kBlockReadFailed,
    kChecksumOrLength,
};

// Parses an image from the file's bytes: the header, then the data in blocks. The image keeps
// whatever was parsed even when the result is a failure, so a caller can show what the file
// holds.
ImageLoadResult LoadFirmwareImage(std::span<const std::uint8_t> file, FirmwareImage& image);
ImageLoadResult LoadFirmwareImageFile(const std::filesystem::path& path, FirmwareImage& image);

// True when the header names the mouse in normal operation (3E5A:2C41), the only device an
// image is flashed to.
bool IsImageForMouse(const FirmwareImage& image);

// The log line of a failure; empty for kLoaded.
std::u16string_view ImageLoadLogText(ImageLoadResult result);

// The version as its screens show it, "1.09" for 109: the same digits as "%.2f" of the
// quotient, in every locale.
std::u16string VersionText(std::uint16_t version);

}  // namespace varneqz
