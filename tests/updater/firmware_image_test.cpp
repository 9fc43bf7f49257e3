// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/firmware_image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"

namespace varneqz {
namespace {

// Checks how the bytes of a firmware file become a FirmwareImage: header fields, data cut into
// blocks, length and checksum compared, and a result code for files that are refused. Most tests
// build a file with ImageFile, change a field where needed and load it from memory through this
// shortcut; one goes through real files. The device ids are judged by a separate call after
// loading, so an image for another device still loads.
ImageLoadResult load(const std::vector<std::uint8_t>& bytes, FirmwareImage& image) {
    return LoadFirmwareImage(bytes, image);
}

TEST(FirmwareImage, ReadsEveryHeaderField) {
    // Golden header: length 3, vendor 3E5A, product 2C41, version 109, checksum 6, name "Q".
    const std::vector<std::uint8_t> file{
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x5A, 0x3E, 0x41, 0x2C, 0x6D, 0x00, 0x06, 0x00, 0x00,
        0x00, 'Q',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1,    2,    3};
    FirmwareImage image;
    ASSERT_EQ(load(file, image), ImageLoadResult::kLoaded);
    // Numbers are stored with the low byte first: 5A 3E at offset 6 reads as 3E5A, and 6D 00 at
    // offset 10 as 109, shown as 1.09. The data begins after 40 header bytes, and its sum 1 + 2 +
    // 3 = 6 equals the checksum at offset 12.
    EXPECT_EQ(image.dataLength, 3u);
    EXPECT_EQ(image.vendorId, 0x3E5A);
    EXPECT_EQ(image.productId, 0x2C41);
    EXPECT_EQ(image.version, 109);
    EXPECT_EQ(image.checksum, 6u);
    EXPECT_EQ(image.imageName, u"Q");
    EXPECT_EQ(image.dataLengthRead, 3u);
    EXPECT_EQ(image.computedSum, 6u);
    EXPECT_EQ(image.versionText, u"1.09");
    ASSERT_EQ(image.blockCount(), 1);
    // The braces set the whole block to zero, so the comparison also covers the padding behind the
    // three data bytes.
    FirmwareBlock expected{};
    expected[0] = 1;
    expected[1] = 2;
    expected[2] = 3;
    EXPECT_EQ(image.blocks[0], expected);
}

TEST(FirmwareImage, BlocksAreFilledInOrderAndTheLastIsPaddedWithZeros) {
    struct Case {
        std::size_t size;
        int blocks;
    };
    // The sizes lie on both sides of the block edges: 1024 bytes fill one block, while 1025 need a
    // second one holding one data byte and 1023 zeros. The largest image takes 120 blocks.
    for (const Case c : {Case{1, 1}, Case{1023, 1}, Case{1024, 1}, Case{1025, 2}, Case{2048, 2},
                         Case{kMaxImageData - 1, 120}, Case{kMaxImageData, 120}}) {
        const std::vector<std::uint8_t> data = PatternData(c.size);
        FirmwareImage image;
        ASSERT_EQ(load(ImageFile(data).bytes(), image), ImageLoadResult::kLoaded) << c.size;
        ASSERT_EQ(image.blockCount(), c.blocks) << c.size;
        std::vector<std::uint8_t> expected = data;
        expected.resize(static_cast<std::size_t>(c.blocks) * kBlockSize, 0);
        std::vector<std::uint8_t> actual;
        for (const FirmwareBlock& block : image.blocks) {
            actual.insert(actual.end(), block.begin(), block.end());
        }
        EXPECT_EQ(actual, expected) << c.size;
        // The sum is taken over the data alone; the block padding adds nothing.
        EXPECT_EQ(image.computedSum, ByteSum(data)) << c.size;
    }
}

TEST(FirmwareImage, TheChecksumCoversTheDataOnly) {
    // Header bytes are not summed: a different version or name changes nothing.
    ImageFile file(PatternData(1500));
    // Version and name change after the checksum was set, so summing them as well would make the
    // load fail.
    file.version = 0xFFFF;
    file.name = u"\uFFFF\uFFFF";
    FirmwareImage image;
    EXPECT_EQ(load(file.bytes(), image), ImageLoadResult::kLoaded);
}

TEST(FirmwareImage, ALengthOrChecksumOffByOneIsRefused) {
    struct Case {
        const char* what;
        std::int64_t lengthDelta;
        std::int64_t sumDelta;
    };
    // Each case spoils one value of an otherwise matching file, by one in either direction.
    for (const Case c : {Case{"length - 1", -1, 0}, Case{"length + 1", 1, 0},
                         Case{"checksum - 1", 0, -1}, Case{"checksum + 1", 0, 1}}) {
        ImageFile file(PatternData(3000));
        // The sum is formed in 64 bits with a sign and then cast back, so a delta of -1 works on
        // the unsigned field.
        file.dataLength = static_cast<std::uint32_t>(file.dataLength + c.lengthDelta);
        file.checksum = static_cast<std::uint32_t>(file.checksum + c.sumDelta);
        FirmwareImage image;
        EXPECT_EQ(load(file.bytes(), image), ImageLoadResult::kChecksumOrLength) << c.what;
        // A refused image must not offer a version to show.
        EXPECT_EQ(image.versionText, u"") << c.what;
        // The text is compared letter by letter, its spelling included.
        EXPECT_EQ(ImageLoadLogText(ImageLoadResult::kChecksumOrLength),
                  u"checksunm or check fub filelength is failed");
    }
}

TEST(FirmwareImage, TheChecksumWrapsAt32Bits) {
    // With each byte at 255 this is the largest sum a full-size image can have.
    ImageFile file(std::vector<std::uint8_t>(kMaxImageData, 0xFF));
    EXPECT_EQ(file.checksum, kMaxImageData * 0xFFu);
    FirmwareImage image;
    EXPECT_EQ(load(file.bytes(), image), ImageLoadResult::kLoaded);
}

TEST(FirmwareImage, FilesThatDoNotFitAreRefused) {
    FirmwareImage image;
    std::vector<std::uint8_t> headerOnly = ImageFile({}).bytes();
    // A file that ends right after its header is empty, one byte less makes the header short, and
    // no bytes at all count as a short header too.
    EXPECT_EQ(load(headerOnly, image), ImageLoadResult::kEmpty);
    headerOnly.pop_back();
    EXPECT_EQ(load(headerOnly, image), ImageLoadResult::kHeaderShort);
    EXPECT_EQ(load({}, image), ImageLoadResult::kHeaderShort);

    EXPECT_EQ(load(ImageFile(PatternData(kMaxImageData + 1)).bytes(), image),
              ImageLoadResult::kTooLarge);
    // The length found is still reported for an image that is too large, but no block is kept.
    EXPECT_EQ(image.dataLengthRead, kMaxImageData + 1);
    EXPECT_TRUE(image.blocks.empty());
}

// Only the mouse in normal operation takes an image; its bootloader's id and swapped ids do not.
TEST(FirmwareImage, OnlyAnImageForTheMouseIsForIt) {
    struct Case {
        const char* name;
        std::uint16_t vendorId;
        std::uint16_t productId;
        bool forMouse;
    };
    // Vendor and product both have to match, each in its own place.
    for (const Case c :
         {Case{"the mouse", 0x3E5A, 0x2C41, true}, Case{"its bootloader", 0x3E5A, 0x2C40, false},
          Case{"another vendor", 0x3E5B, 0x2C41, false},
          Case{"the ids swapped", 0x2C41, 0x3E5A, false}}) {
        SCOPED_TRACE(c.name);
        ImageFile file(PatternData(10));
        file.vendorId = c.vendorId;
        file.productId = c.productId;
        FirmwareImage image;
        // Loading succeeds for all four cases, so a caller has to ask IsImageForMouse as well
        // before using an image.
        ASSERT_EQ(load(file.bytes(), image), ImageLoadResult::kLoaded);
        EXPECT_EQ(IsImageForMouse(image), c.forMouse) << c.vendorId << ":" << c.productId;
    }
}

TEST(FirmwareImage, EveryFailureHasItsLogText) {
    EXPECT_EQ(ImageLoadLogText(ImageLoadResult::kCannotOpen), u"Unable to Open Firmware File");
    EXPECT_EQ(ImageLoadLogText(ImageLoadResult::kBlockReadFailed), u"read fub file is failed");
    EXPECT_EQ(ImageLoadLogText(ImageLoadResult::kLoaded), u"");
    // For these results only the presence of a text is checked, not its wording.
    for (const ImageLoadResult own :
         {ImageLoadResult::kHeaderShort, ImageLoadResult::kEmpty, ImageLoadResult::kTooLarge}) {
        EXPECT_FALSE(ImageLoadLogText(own).empty());
    }
}

TEST(FirmwareImage, LoadsFromAFile) {
    TempFolder t;
    const std::vector<std::uint8_t> bytes = ImageFile(PatternData(5000)).bytes();
    std::ofstream(t.path() / "Fw_1.09.fub", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    FirmwareImage image;
    EXPECT_EQ(LoadFirmwareImageFile(t.path() / "Fw_1.09.fub", image), ImageLoadResult::kLoaded);
    // 5000 bytes fill four blocks with 4096 and leave 904 for the fifth.
    EXPECT_EQ(image.blockCount(), 5);
    EXPECT_EQ(LoadFirmwareImageFile(t.path() / "missing.fub", image), ImageLoadResult::kCannotOpen);
    // On Linux a folder can be opened for reading, yet it has to be reported as a file that cannot
    // be opened, not as a failed read.
    EXPECT_EQ(LoadFirmwareImageFile(t.path(), image), ImageLoadResult::kCannotOpen);
    // A regular file that opens and then fails to read (the kernel answers EIO at offset 0).
    EXPECT_EQ(LoadFirmwareImageFile("/proc/self/mem", image), ImageLoadResult::kBlockReadFailed);
}

TEST(FirmwareImage, VersionTextHasTwoDecimals) {
    struct Case {
        std::uint16_t version;
        std::u16string text;
    };
    // The number counts hundredths: 109 gives 1.09, 7 gives 0.07 with both zeros filled in, and
    // 65535, the highest 16-bit value, gives 655.35.
    for (const Case& c : {Case{100, u"1.00"}, Case{255, u"2.55"}, Case{109, u"1.09"},
                          Case{0, u"0.00"}, Case{7, u"0.07"}, Case{65535, u"655.35"}}) {
        EXPECT_EQ(VersionText(c.version), c.text) << c.version;
    }
}

}  // namespace
}  // namespace varneqz
