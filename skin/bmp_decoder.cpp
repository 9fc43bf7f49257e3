// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/bmp_decoder.h"

#include <cstdlib>
#include <cstring>

#include "base/little_endian.h"

namespace varneqz {

namespace {

// Reads uncompressed 24-bit BMP pictures a run of rows at a time. PlainBmp::read checks the
// headers against the file size and keeps the layout; runOffset then tells where a run of picture
// rows lies in the file, and decode turns the bytes of that run into 32-bit pixels of a QImage.
// Rows may be stored bottom row first, and runOffset and decode must mirror them alike.
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kInfoHeaderAt = 14;
constexpr std::uint32_t kSmallestInfoHeader = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint16_t kTrueColourBits = 24;
// Larger than any window picture by far; keeps the size arithmetic small.
constexpr std::int32_t kLargestSide = 16384;
// Also covers the byte of a neighbouring pixel that decodeRow's shifts leave in the alpha
// position.
constexpr QRgb kOpaque = 0xFF000000u;

// Copied rather than cast, as a pixel's address need not be aligned to a word.
std::uint32_t loadWord(const std::uint8_t* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A stored row of B, G, R triples as RGB32 pixels. The triples read as little-endian words
// are the pixels already: four of them are three whole words.
void decodeRow(const std::uint8_t* source, QRgb* target, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, source += 12) {
        const std::uint32_t a = loadWord(source);
        const std::uint32_t b = loadWord(source + 4);
        const std::uint32_t c = loadWord(source + 8);
        target[x] = kOpaque | a;
        // With source bytes 1 to 12, a is 0x04030201 and b is 0x08070605: this gives 0xFF060504,
        // blue from a, green and red from b.
        target[x + 1] = kOpaque | (a >> 24) | (b << 8);
        target[x + 2] = kOpaque | (b >> 16) | (c << 16);
        target[x + 3] = kOpaque | (c >> 8);
    }
    // The last one to three pixels go byte by byte, so nothing is read past the row's pixels.
    for (; x < width; ++x, source += 3) {
        target[x] = qRgb(source[2], source[1], source[0]);
    }
}

}  // namespace

std::optional<PlainBmp> PlainBmp::read(QByteArrayView head, std::uint64_t fileSize) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(head.data()),
                                              static_cast<std::size_t>(head.size()));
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
    // The empty values are tested first, so a head too short for a field is refused before
    // anything is dereferenced.
    if (!pixelOffset || !headerSize || !width || !height || !planes || !bits || !compression ||
        *headerSize < kSmallestInfoHeader || *planes != 1 || *bits != kTrueColourBits ||
        *compression != kUncompressed || *width <= 0 || *width > kLargestSide || *height == 0 ||
        std::abs(*height) > kLargestSide) {
        return std::nullopt;
    }
    PlainBmp bmp;
    bmp.pixelOffset_ = *pixelOffset;
    bmp.width_ = *width;
    bmp.height_ = std::abs(*height);
    // A negative height marks a picture stored top row first.
    bmp.bottomUp_ = *height > 0;
    // Rows are padded to whole 32-bit words.
    bmp.stride_ = (static_cast<std::size_t>(*width) * 3 + 3) & ~std::size_t{3};
    // The offset is compared first so that the subtraction cannot wrap. Every row must be there
    // with its padding.
    if (*pixelOffset > fileSize ||
        (fileSize - *pixelOffset) / bmp.stride_ < static_cast<std::uint64_t>(bmp.height_)) {
        return std::nullopt;
    }
    return bmp;
}

// The sums are made in 64 bits, so a huge x or width cannot overflow into range.
bool PlainBmp::holds(const Rect& region) const {
    return !region.empty() && region.x >= 0 && region.y >= 0 &&
           std::int64_t{region.x} + region.width <= width_ &&
           std::int64_t{region.y} + region.height <= height_;
}

std::uint64_t PlainBmp::runOffset(int first, int count) const {
    // In a bottom-up picture of 10 rows, rows 2 to 4 start at stored row 10 - 2 - 3 = 5.
    const int firstStored = bottomUp_ ? height_ - first - count : first;
    return pixelOffset_ + static_cast<std::uint64_t>(firstStored) * stride_;
}

int PlainBmp::rowsIn(std::size_t bytes) const {
    // At least one row, even when `bytes` is less than a stride.
    return static_cast<int>(std::max<std::size_t>(1, bytes / stride_));
}

void PlainBmp::decode(std::span<const std::uint8_t> run, const Rect& region, QImage& target,
                      int targetY) const {
    for (int y = 0; y < region.height; ++y) {
        const int stored = bottomUp_ ? region.height - 1 - y : y;
        const std::uint8_t* source =
            run.data() + std::size_t(stored) * stride_ + std::size_t(region.x) * 3;
        decodeRow(source, reinterpret_cast<QRgb*>(target.scanLine(targetY + y)), region.width);
    }
}

}  // namespace varneqz
