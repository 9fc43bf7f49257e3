// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace varneqz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pins the byte order and the bounds of leBytes, readLe and writeLe against literal byte lists.
// encoded copies what leBytes returns into a vector, so one comparison covers both the length and
// the order of the bytes. The read tests start from fixed bytes, and the write tests fill a buffer
// with 0xEE first, so a byte touched by mistake shows up.
template <class T>
Bytes encoded(T value) {
    const auto bytes = leBytes(value);
    return {bytes.begin(), bytes.end()};
}

TEST(LittleEndian, LowByteFirst) {
    EXPECT_EQ(encoded(std::uint8_t{0xA5}), (Bytes{0xA5}));
    EXPECT_EQ(encoded(std::int8_t{-30}), (Bytes{0xE2}));
    EXPECT_EQ(encoded(std::uint16_t{0x1234}), (Bytes{0x34, 0x12}));
    EXPECT_EQ(encoded(std::int16_t{-2}), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(encoded(std::uint32_t{0x12345678}), (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(encoded(std::int32_t{-0x12345678}), (Bytes{0x88, 0xA9, 0xCB, 0xED}));
    EXPECT_EQ(encoded(char16_t{0x20AC}), (Bytes{0xAC, 0x20}));
}

// The same bytes are read as both signed and unsigned: FE FF is 0xFFFE or -2, and the lone 0x80 is
// 128 or -128.
TEST(LittleEndian, ReadsBackSignedAndUnsigned) {
    const Bytes bytes{0xFE, 0xFF, 0x88, 0xA9, 0xCB, 0xED, 0x80};
    EXPECT_EQ(readLe<std::uint16_t>(bytes, 0), 0xFFFE);
    EXPECT_EQ(readLe<std::int16_t>(bytes, 0), -2);
    EXPECT_EQ(readLe<std::int32_t>(bytes, 2), -0x12345678);
    EXPECT_EQ(readLe<std::uint32_t>(bytes, 2), 0xEDCBA988u);
    EXPECT_EQ(readLe<std::int8_t>(bytes, 6), std::numeric_limits<std::int8_t>::min());
    EXPECT_EQ(readLe<std::uint8_t>(bytes, 6), 0x80);
}

TEST(LittleEndian, ReadPastTheEndGivesNothing) {
    const Bytes bytes{1, 2, 3, 4, 5};
    struct Case {
        std::size_t offset;
        bool whole16;
        bool whole32;
    };
    // With five bytes, two fit up to offset 3 (3 + 2 = 5) and four only up to offset 1. The
    // largest offset is there because offset + 2 would wrap round to 1 and pass a bounds check
    // made by adding.
    for (const Case& c :
         {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{3, true, false},
          Case{4, false, false}, Case{5, false, false}, Case{6, false, false},
          Case{std::numeric_limits<std::size_t>::max(), false, false}}) {
        EXPECT_EQ(readLe<std::uint16_t>(bytes, c.offset).has_value(), c.whole16) << c.offset;
        EXPECT_EQ(readLe<std::uint32_t>(bytes, c.offset).has_value(), c.whole32) << c.offset;
    }
    EXPECT_FALSE(readLe<std::uint8_t>(Bytes{}, 0));
}

TEST(LittleEndian, WritesInPlace) {
    Bytes bytes(8, 0xEE);
    EXPECT_TRUE(writeLe(bytes, 1, std::uint16_t{0x0102}));
    EXPECT_TRUE(writeLe(bytes, 4, std::int32_t{-1}));
    EXPECT_EQ(bytes, (Bytes{0xEE, 0x02, 0x01, 0xEE, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(LittleEndian, WritesTheLowBytesItIsTold) {
    Bytes bytes(5, 0xEE);
    // Width 3 leaves out the value's top byte 0x00, so the buffer's last byte keeps its 0xEE.
    EXPECT_TRUE(writeLe(bytes, 1, std::uint32_t{0x00C0FFEE}, 3));
    EXPECT_EQ(bytes, (Bytes{0xEE, 0xEE, 0xFF, 0xC0, 0xEE}));
}

TEST(LittleEndian, WriteThatDoesNotFitWritesNothing) {
    struct Case {
        std::size_t offset;
        std::size_t width;
    };
    // Case{0, 5} fits the buffer but asks for more bytes than the four the value has, so it is
    // refused too.
    for (const Case& c : {Case{3, 4}, Case{2, 4}, Case{5, 1}, Case{0, 5},
                          Case{std::numeric_limits<std::size_t>::max(), 2}}) {
        Bytes bytes(5, 0xEE);
        EXPECT_FALSE(writeLe(bytes, c.offset, std::uint32_t{0x01020304}, c.width)) << c.offset;
        EXPECT_EQ(bytes, Bytes(5, 0xEE)) << c.offset;
    }
    // The exact fit, 1 + 4 = 5, is still accepted.
    Bytes bytes(5, 0xEE);
    EXPECT_TRUE(writeLe(bytes, 1, std::uint32_t{0x01020304}));
    EXPECT_EQ(bytes, (Bytes{0xEE, 0x04, 0x03, 0x02, 0x01}));
}

}  // namespace
}  // namespace varneqz
