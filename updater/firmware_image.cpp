// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/firmware_image.h"

#include <algorithm>
#include <limits>
#include <span>

#include "base/little_endian.h"
#include "base/regular_file.h"
#include "device/device_commands.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// Turns the bytes of a firmware file into a FirmwareImage and tells why a file is refused.
// LoadFirmwareImageFile reads the file under a size limit and hands the bytes to
// LoadFirmwareImage, which copies the header, cuts the data into blocks while summing them, and
// finally compares length and sum with the header. Both reset the image first, so nothing of an
// earlier load remains. Fields fill up step by step, so after a failure some are set; go by the
// result, not by the fields.
void copyHeader(std::span<const std::uint8_t, kImageHeaderSize> header, FirmwareImage& image) {
    // The header is whole here, so every field is there to read.
    image.dataLength = readLe<std::uint32_t>(header, kImageDataLengthOffset).value_or(0);
    image.vendorId = readLe<std::uint16_t>(header, kImageVendorIdOffset).value_or(0);
    image.productId = readLe<std::uint16_t>(header, kImageProductIdOffset).value_or(0);
    image.version = readLe<std::uint16_t>(header, kImageVersionOffset).value_or(0);
    image.checksum = readLe<std::uint32_t>(header, kImageChecksumOffset).value_or(0);
    image.imageName.clear();
    const auto name = header.subspan<kImageNameOffset, kImageNameSize>();
    // Ends at a zero unit or, for a name that fills its 24 bytes without one, after 12 units, when
    // readLe has nothing left to return.
    for (std::size_t i = 0; const auto c = readLe<char16_t>(name, i); i += 2) {
        if (*c == 0) {
            break;
        }
        image.imageName.push_back(*c);
    }
}

}  // namespace

ImageLoadResult LoadFirmwareImage(std::span<const std::uint8_t> file, FirmwareImage& image) {
    image = FirmwareImage{};
    if (file.size() < kImageHeaderSize) {
        return ImageLoadResult::kHeaderShort;
    }
    copyHeader(file.first<kImageHeaderSize>(), image);

    // A file too large for the image is refused before anything is stored.
    const std::span<const std::uint8_t> data = file.subspan(kImageHeaderSize);
    // Set before the size checks so that a refused image still reports its length. The cap keeps a
    // huge size from wrapping round to a small number.
    image.dataLengthRead = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(data.size(), std::numeric_limits<std::uint32_t>::max()));
    if (data.size() > kMaxImageData) {
        return ImageLoadResult::kTooLarge;
    }
    // An image without data would leave the mouse without firmware.
    if (data.empty()) {
        return ImageLoadResult::kEmpty;
    }
    for (std::size_t at = 0; at < data.size(); at += kBlockSize) {
        // The last part may be shorter: with `kBlockSize + 1` data bytes the second block takes
        // one byte and keeps its zeros.
        const auto part = data.subspan(at, std::min(kBlockSize, data.size() - at));
        FirmwareBlock& block = image.blocks.emplace_back();  // zeros pad the last block
        std::copy(part.begin(), part.end(), block.begin());
        // The whole block is summed, padding included; zeros add nothing, so the result equals the
        // sum of the data bytes that the header states.
        image.computedSum += ByteSum(block);
    }
    // The length is compared as read from the file, without the padding. The blocks stay in the
    // image on a mismatch, but `versionText` stays empty.
    if (image.dataLength != image.dataLengthRead || image.checksum != image.computedSum) {
        return ImageLoadResult::kChecksumOrLength;
    }
    image.versionText = VersionText(image.version);
    return ImageLoadResult::kLoaded;
}

ImageLoadResult LoadFirmwareImageFile(const std::filesystem::path& path, FirmwareImage& image) {
    image = FirmwareImage{};
    // One byte past the largest image still reads, so that the image reports it too large
    // with its length; anything longer is refused unread.
    FileReadError why{};
    const std::optional<std::vector<std::uint8_t>> bytes =
        readRegularFile(path, kImageHeaderSize + kMaxImageData + 1, &why);
    // `why` is looked at only when no bytes came back. Reasons without a case of their own count
    // as a file that cannot be opened.
    if (!bytes) {
        switch (why) {
            case FileReadError::kTooLarge:
                return ImageLoadResult::kTooLarge;
            case FileReadError::kReadFailed:
                return ImageLoadResult::kBlockReadFailed;
            default:
                return ImageLoadResult::kCannotOpen;
        }
    }
    return LoadFirmwareImage(*bytes, image);
}

bool IsImageForMouse(const FirmwareImage& image) {
    return image.vendorId == kMouseVendorId && image.productId == kMouseProductId;
}

std::u16string_view ImageLoadLogText(ImageLoadResult result) {
    switch (result) {
        case ImageLoadResult::kCannotOpen:
            return u"Unable to Open Firmware File";
        case ImageLoadResult::kHeaderShort:
            return u"read fub file header is failed";
        case ImageLoadResult::kEmpty:
            return u"fub file holds no firmware data";
        case ImageLoadResult::kTooLarge:
            // The number is spelled out here while `kMaxImageData` follows `kMaxBlocks`, so a new
            // limit needs both changed.
            return u"fub file is larger than 120 blocks";
        case ImageLoadResult::kBlockReadFailed:
            return u"read fub file is failed";
        case ImageLoadResult::kChecksumOrLength:
            return u"checksunm or check fub filelength is failed";
        case ImageLoadResult::kLoaded:
            break;
    }
    return {};
}

std::u16string VersionText(std::uint16_t version) {
    return Utf16FromUtf8(FormatFirmwareVersion(version));
}

}  // namespace varneqz
