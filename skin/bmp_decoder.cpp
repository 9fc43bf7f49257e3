#include "skin/bmp_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/little_endian.h"
#include "skin/picture_memory.h"

namespace varneqz {

namespace {

constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kInfoHeaderAt = 14;
constexpr std::uint32_t kSmallestInfoHeader = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint16_t kTrueColourBits = 24;
// Larger than any window picture by far; keeps the size arithmetic small.
constexpr std::int32_t kLargestSide = 16384;

// Where a plain bitmap's rows lie in its file.
struct PlainBmpRows {
    std::span<const std::uint8_t> bytes;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;
    int width = 0;
    int rows = 0;
    // A positive height stores the bottom row first.
    bool bottomUp = false;

    const std::uint8_t* row(int y) const {
        const int stored = bottomUp ? rows - 1 - y : y;
        return bytes.data() + pixelOffset + std::size_t(stored) * stride;
    }
};

std::optional<PlainBmpRows> readHeader(QByteArrayView file) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                                              static_cast<std::size_t>(file.size()));
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const auto pixelOffset = readLe<std::uint32_t>(bytes, kPixelOffsetAt);
    const auto headerSize = readLe<std::uint32_t>(bytes, kInfoHeaderAt);
    const auto width = readLe<std::int32_t>(bytes, kInfoHeaderAt + 4);
    const auto height = readLe<std::int32_t>(bytes, kInfoHeaderAt + 8);
    const auto planes = readLe<std::uint16_t>(bytes, kInfoHeaderAt + 12);
    const auto bits = readLe<std::uint16_t>(bytes, kInfoHeaderAt + 14);
    const auto compression = readLe<std::uint32_t>(bytes, kInfoHeaderAt + 16);
    if (!pixelOffset || !headerSize || !width || !height || !planes || !bits || !compression ||
        *headerSize < kSmallestInfoHeader || *planes != 1 || *bits != kTrueColourBits ||
        *compression != kUncompressed || *width <= 0 || *width > kLargestSide || *height == 0 ||
        std::abs(*height) > kLargestSide) {
        return std::nullopt;
    }
    const int rows = std::abs(*height);
    // Rows are padded to whole 32-bit words.
    const std::size_t stride = (static_cast<std::size_t>(*width) * 3 + 3) & ~std::size_t{3};
    if (*pixelOffset > bytes.size() || (bytes.size() - *pixelOffset) / stride < std::size_t(rows)) {
        return std::nullopt;
    }
    return PlainBmpRows{bytes, *pixelOffset, stride, *width, rows, *height > 0};
}

std::optional<QImage> decodeRegion(const PlainBmpRows& rows, const Rect& region) {
    QImage image = NewPicture(region.width, region.height);
    if (image.isNull()) {
        return std::nullopt;
    }
    for (int y = 0; y < region.height; ++y) {
        const std::uint8_t* source = rows.row(region.y + y) + std::size_t(region.x) * 3;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < region.width; ++x, source += 3) {
            target[x] = qRgb(source[2], source[1], source[0]);
        }
    }
    return image;
}

}  // namespace

std::optional<QImage> decodePlainBmp(QByteArrayView file) {
    const std::optional<PlainBmpRows> rows = readHeader(file);
    if (!rows) {
        return std::nullopt;
    }
    return decodeRegion(*rows, Rect{0, 0, rows->width, rows->rows});
}

std::optional<QImage> decodePlainBmp(QByteArrayView file, const Rect& region) {
    const std::optional<PlainBmpRows> rows = readHeader(file);
    if (!rows || region.empty() || region.x < 0 || region.y < 0 ||
        std::int64_t{region.x} + region.width > rows->width ||
        std::int64_t{region.y} + region.height > rows->rows) {
        return std::nullopt;
    }
    return decodeRegion(*rows, region);
}

}  // namespace varneqz
