// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "updater/firmware_image.h"

// Any file: the loader reads no more than it has, and an image it accepts is exactly the
// file's data in blocks, padded with zeros, whose header agrees with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varneqz;
    FirmwareImage image;
    const ImageLoadResult result = LoadFirmwareImage(std::span(data, size), image);
    if (size < kImageHeaderSize) {
        if (result != ImageLoadResult::kHeaderShort) {
            std::abort();
        }
        return 0;
    }
    if (image.dataLengthRead != size - kImageHeaderSize || image.blocks.size() > kMaxBlocks) {
        std::abort();
    }
    if (result != ImageLoadResult::kLoaded) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data + kImageHeaderSize, size - kImageHeaderSize);
    if (image.blocks.size() != (bytes.size() + kBlockSize - 1) / kBlockSize ||
        image.dataLength != bytes.size() || image.checksum != ByteSum(bytes) ||
        image.computedSum != image.checksum || image.versionText != VersionText(image.version)) {
        std::abort();
    }
    for (std::size_t i = 0; i < image.blocks.size() * kBlockSize; ++i) {
        const std::uint8_t expected = i < bytes.size() ? bytes[i] : 0;
        if (image.blocks[i / kBlockSize][i % kBlockSize] != expected) {
            std::abort();
        }
    }
    return 0;
}
