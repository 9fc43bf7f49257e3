// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "skin/skin_picture.h"

namespace varneqz {
namespace {

// A 3 x 2 picture, 24 bits, bottom row first, each row padded from 9 to 12 bytes.
const std::vector<std::uint8_t> kThreeByTwo = {
    'B', 'M', 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,  //
    0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // Bottom row: blue, green, red (each stored B, G, R), then padding.
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xEE, 0xEE, 0xEE,
    // Top row: black, white, a grey of 0x102030.
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x30, 0x20, 0x10, 0xEE, 0xEE, 0xEE};

// Copies the bytes, so the result stays valid when the vector was a temporary, as with the results
// of with(). The explicit size keeps the zero bytes inside the file from ending it early.
QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The decoder over a whole file in memory, as PictureFile uses it over a file on disk:
// `region`, or the whole picture; nothing where the decoder refuses the file or the region.
std::optional<QImage> decodePlainBmp(const QByteArray& file, std::optional<Rect> region = {}) {
    const std::optional<PlainBmp> bmp =
        PlainBmp::read(file, static_cast<std::uint64_t>(file.size()));
    if (!bmp) {
        return std::nullopt;
    }
    const Rect wanted = region.value_or(Rect{0, 0, bmp->width(), bmp->height()});
    // This check comes before the image is made and the offsets are computed, since both take the
    // region's numbers as they are.
    if (!bmp->holds(wanted)) {
        return std::nullopt;
    }
    // Qt leaves the pixels of a new image uninitialised, so decode has to write every one of them.
    QImage image(wanted.width, wanted.height, QImage::Format_RGB32);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    // The decoder is handed just the stored run of rows the region needs, not the whole file. In a
    // bottom-up file that run is found from the other end: row 1 of the 3 x 2 sample is stored
    // first, at byte 54, and row 0 follows at byte 66.
    bmp->decode({bytes + bmp->runOffset(wanted.y, wanted.height), bmp->runLength(wanted.height)},
                wanted, image, 0);
    return image;
}

// Overwrites bytes in place and keeps the length, so the replacement must fit between `at` and the
// end. The vector is taken by value, which leaves the shared sample unchanged for the other tests.
std::vector<std::uint8_t> with(std::vector<std::uint8_t> bytes, std::size_t at,
                               std::vector<std::uint8_t> replacement) {
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
}

// The sample's padding is 0xEE rather than zero, so a decoder that failed to skip it would show a
// wrong colour at the start of the next stored row.
TEST(BmpDecoder, DecodesTheRowsBottomUpWithoutTheirPadding) {
    const std::optional<QImage> image = decodePlainBmp(bytesOf(kThreeByTwo));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    ASSERT_EQ(image->size(), QSize(3, 2));
    EXPECT_EQ(image->pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image->pixel(1, 0), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image->pixel(2, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image->pixel(0, 1), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image->pixel(1, 1), qRgb(0, 0xFF, 0));
    EXPECT_EQ(image->pixel(2, 1), qRgb(0xFF, 0, 0));
    EXPECT_EQ(*image, QImage::fromData(bytesOf(kThreeByTwo)));
}

TEST(BmpDecoder, ANegativeHeightStoresTheTopRowFirst) {
    // Height -2.
    const std::optional<QImage> image =
        decodePlainBmp(bytesOf(with(kThreeByTwo, 22, {0xFE, 0xFF, 0xFF, 0xFF})));
    ASSERT_TRUE(image.has_value());
    // The pixel bytes are the same as before and only the row order is turned: blue moves from (0,
    // 1) to (0, 0), and the grey from (2, 0) to (2, 1).
    EXPECT_EQ(image->pixel(0, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image->pixel(2, 1), qRgb(0x10, 0x20, 0x30));
}

TEST(BmpDecoder, ARegionIsTheSameCutOfTheWholePictureInEitherRowOrder) {
    const QByteArray bottomUp = bytesOf(kThreeByTwo);
    const QByteArray topDown = bytesOf(with(kThreeByTwo, 22, {0xFE, 0xFF, 0xFF, 0xFF}));
    // The whole picture, part of the top row, the full bottom row, the last pixel alone, and a
    // column across both rows, which has to step over the rest of each row and its padding.
    const Rect regions[] = {{0, 0, 3, 2}, {1, 0, 2, 1}, {0, 1, 3, 1}, {2, 1, 1, 1}, {1, 0, 1, 2}};
    for (const QByteArray& file : {bottomUp, topDown}) {
        const QImage whole = *decodePlainBmp(file);
        for (const Rect& region : regions) {
            const std::optional<QImage> cut = decodePlainBmp(file, region);
            ASSERT_TRUE(cut.has_value()) << region.x << "," << region.y;
            EXPECT_EQ(*cut, whole.copy(region.x, region.y, region.width, region.height))
                << region.x << "," << region.y << " " << region.width << "x" << region.height;
        }
    }
}

TEST(BmpDecoder, ARegionNotWhollyInsideGivesNothing) {
    // Two regions start before the picture and two end past it: x 2 with width 2 reaches column 4
    // of 3. Two are empty. In the last, 1 + 0x7FFFFFFF does not fit a signed 32-bit integer, so a
    // plain sum could wrap and seem to lie inside.
    const Rect regions[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {2, 0, 2, 1},         {0, 1, 3, 2},
                            {0, 0, 0, 1},  {0, 0, 1, 0},  {1, 1, 0x7FFFFFFF, 1}};
    for (const Rect& region : regions) {
        EXPECT_FALSE(decodePlainBmp(bytesOf(kThreeByTwo), region).has_value())
            << region.x << "," << region.y << " " << region.width << "x" << region.height;
    }
}

TEST(BmpDecoder, LeavesOtherKindsOfFileToTheGeneralReader) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each row changes one header field of the valid sample, so nothing else can be the cause of
    // the refusal. Fields are little-endian: offset 0x37 puts 24 pixel bytes at 55, ending at 79
    // in a file of 78, and the huge width is 65536.
    const Case cases[] = {
        {"not a bitmap", with(kThreeByTwo, 0, {'P', 'N'})},
        {"32 bits", with(kThreeByTwo, 28, {0x20, 0x00})},
        {"8 bits with a palette", with(kThreeByTwo, 28, {0x08, 0x00})},
        {"run-length compressed", with(kThreeByTwo, 30, {0x01})},
        {"two planes", with(kThreeByTwo, 26, {0x02})},
        {"no width", with(kThreeByTwo, 18, {0x00})},
        {"no height", with(kThreeByTwo, 22, {0x00})},
        {"an old 12-byte header", with(kThreeByTwo, 14, {0x0C})},
        {"pixels beyond the file", with(kThreeByTwo, 10, {0x37})},
        {"pixel offset past the end", with(kThreeByTwo, 10, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"a huge width", with(kThreeByTwo, 18, {0x00, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(decodePlainBmp(bytesOf(c.bytes)).has_value()) << c.name;
    }
}

TEST(BmpDecoder, AFileCutShortAtAnyLengthGivesNothing) {
    // The last three bytes are padding, so from length 75 on all pixels are present and the file
    // must still be refused.
    for (std::size_t length = 0; length < kThreeByTwo.size(); ++length) {
        const std::vector<std::uint8_t> cut(kThreeByTwo.begin(),
                                            kThreeByTwo.begin() + static_cast<long>(length));
        EXPECT_FALSE(decodePlainBmp(bytesOf(cut)).has_value()) << length;
    }
}

// The skins the build drew: every bitmap, read from its file a few rows at a time, decodes to
// exactly what Qt's own reader gives, whole and in a cut that spans several reads.
TEST(BmpDecoder, GivesQtsPixelsForEverySkinBitmap) {
    for (const char* folder : {VARNEQZ_SKINS, VARNEQZ_UPDATER_SKINS}) {
        const QDir skins(QString::fromLatin1(folder));
        const QStringList files = skins.entryList({QStringLiteral("*.bmp")}, QDir::Files);
        // Without this check a wrong or empty folder would pass, as the loop below would compare
        // nothing.
        ASSERT_FALSE(files.isEmpty()) << folder;
        for (const QString& name : files) {
            const QImage qts(skins.filePath(name));
            const PictureFile file(skins.filePath(name));
            EXPECT_EQ(file.whole(), qts) << name.toStdString();
            // Leaves about an eighth free on each side, so both edges of the cut fall inside the
            // rows: a width of 80 gives x 10 and width 60.
            const Rect middle{qts.width() / 8, qts.height() / 8, qts.width() * 3 / 4,
                              qts.height() * 3 / 4};
            EXPECT_EQ(file.cut(middle), qts.copy(middle.x, middle.y, middle.width, middle.height))
                << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace varneqz
