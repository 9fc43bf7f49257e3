#include "updater/firmware_image.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>

#include "base/little_endian.h"
#include "base/regular_file.h"
#include "device/device_commands.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// Reads up to `size` bytes; the count that arrived.
std::size_t readBytes(std::istream& in, std::uint8_t* out, std::size_t size) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount());
}

void copyHeader(std::span<const std::uint8_t, kImageHeaderSize> header, FirmwareImage& image) {
    // The header is whole here, so every field is there to read.
    image.dataLength = readLe<std::uint32_t>(header, 2).value_or(0);
    image.vendorId = readLe<std::uint16_t>(header, 6).value_or(0);
    image.productId = readLe<std::uint16_t>(header, 8).value_or(0);
    image.version = readLe<std::uint16_t>(header, 10).value_or(0);
    image.checksum = readLe<std::uint32_t>(header, 12).value_or(0);
    image.imageName.clear();
    const auto name = header.subspan<kImageNameOffset, kImageNameSize>();
    for (std::size_t i = 0; const auto c = readLe<char16_t>(name, i); i += 2) {
        if (*c == 0) {
            break;
        }
        image.imageName.push_back(*c);
    }
}

}  // namespace

ImageLoadResult LoadFirmwareImage(std::istream& in, FirmwareImage& image) {
    image = FirmwareImage{};
    std::array<std::uint8_t, kImageHeaderSize> header{};
    if (readBytes(in, header.data(), header.size()) != header.size()) {
        return ImageLoadResult::kHeaderShort;
    }
    copyHeader(header, image);

    // Count what follows the header without keeping it; a file too large for the image is
    // refused before anything is stored.
    in.ignore(std::numeric_limits<std::streamsize>::max());
    const auto dataLengthRead = static_cast<std::uint64_t>(in.gcount());
    image.dataLengthRead = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(dataLengthRead, std::numeric_limits<std::uint32_t>::max()));
    if (dataLengthRead > kMaxImageData) {
        return ImageLoadResult::kTooLarge;
    }
    // An image without data would leave the mouse without firmware.
    if (dataLengthRead == 0) {
        return ImageLoadResult::kEmpty;
    }
    const std::size_t fullBlocks = image.dataLengthRead / kBlockSize;
    const std::size_t remainder = image.dataLengthRead % kBlockSize;

    in.clear();
    in.seekg(static_cast<std::streamoff>(kImageHeaderSize));
    for (std::size_t i = 0; i < fullBlocks; ++i) {
        FirmwareBlock& block = image.blocks.emplace_back();
        if (readBytes(in, block.data(), block.size()) != block.size()) {
            image.blocks.pop_back();
            return ImageLoadResult::kBlockReadFailed;
        }
    }
    if (remainder != 0) {
        FirmwareBlock& block = image.blocks.emplace_back();
        if (readBytes(in, block.data(), remainder) != remainder) {
            return ImageLoadResult::kPartialBlockShort;
        }
    }
    for (const FirmwareBlock& block : image.blocks) {
        image.computedSum += ByteSum(block);
    }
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
    if (!bytes) {
        return why == FileReadError::kTooLarge ? ImageLoadResult::kTooLarge
                                               : ImageLoadResult::kCannotOpen;
    }
    std::istringstream file(std::string(bytes->begin(), bytes->end()), std::ios::binary);
    return LoadFirmwareImage(file, image);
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
            return u"fub file is larger than 120 blocks";
        case ImageLoadResult::kBlockReadFailed:
            return u"read fub file is failed";
        case ImageLoadResult::kChecksumOrLength:
            return u"checksunm or check fub filelength is failed";
        case ImageLoadResult::kPartialBlockShort:
        case ImageLoadResult::kLoaded:
            break;
    }
    return {};
}

std::u16string VersionText(std::uint16_t version) {
    return Utf16FromUtf8(FormatFirmwareVersion(version));
}

}  // namespace varneqz
