// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "device/bootloader_reports.h"
#include "updater/firmware_image.h"

namespace varneqz {

// The bytes of an image file: a header that matches `data` (length, byte sum) unless a test
// changes it afterwards, then the data.
struct ImageFile {
    std::vector<std::uint8_t> data;
    std::uint32_t dataLength = 0;
    std::uint16_t vendorId = 0x3E5A;
    std::uint16_t productId = 0x2C41;
    std::uint16_t version = 109;
    std::uint32_t checksum = 0;
    std::u16string name = u"VARNE QZ";

    explicit ImageFile(std::vector<std::uint8_t> bytes)
        : data(std::move(bytes)),
          dataLength(static_cast<std::uint32_t>(data.size())),
          checksum(ByteSum(data)) {}

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> file(kImageHeaderSize, 0);
        file[0] = 0xA5;  // reserved, never read
        file[1] = 0x5A;
        writeLe<std::uint32_t>(file, kImageDataLengthOffset, dataLength);
        writeLe<std::uint16_t>(file, kImageVendorIdOffset, vendorId);
        writeLe<std::uint16_t>(file, kImageProductIdOffset, productId);
        writeLe<std::uint16_t>(file, kImageVersionOffset, version);
        writeLe<std::uint32_t>(file, kImageChecksumOffset, checksum);
        for (std::size_t i = 0; i < name.size() && i < kImageNameSize / 2; ++i) {
            writeLe<std::uint16_t>(file, kImageNameOffset + 2 * i,
                                   static_cast<std::uint16_t>(name[i]));
        }
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }
};

// `size` data bytes that differ from block to block and within a block.
inline std::vector<std::uint8_t> PatternData(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 1024 + 1);
    }
    return data;
}

// PatternData whose bytes 0-1 hold `version`, where the mouse's firmware keeps its version.
inline std::vector<std::uint8_t> FirmwareData(std::size_t size, std::uint16_t version) {
    std::vector<std::uint8_t> data = PatternData(size);
    writeLe<std::uint16_t>(data, 0, version);
    return data;
}

}  // namespace varneqz
