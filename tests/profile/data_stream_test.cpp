// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/data_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/base/file_layer_fakes.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Pins down a growable byte stream that writes and reads little-endian integers, counted UTF-16
// strings and numbers kept as decimal text, and that saves to and loads from files. The format
// tests write into a fresh stream, compare the raw bytes, or hand them to a reader that must take
// the values in the order they were put. A read that does not fit sets the overrun mark, and a
// stream with that mark refuses to be saved. The file tests use a temporary folder of their own
// and check both the outcome and what is left in the folder, because a failed save must keep the
// old file.
TEST(DataStream, WriterStartsWith1024BytesAndGrowsOnceFor1025) {
    DataStream s = DataStream::ForWriting();
    EXPECT_EQ(s.capacity(), 1024);
    EXPECT_EQ(s.length(), 0);
    for (int i = 0; i < 1025; ++i) {
        s.PutInt8(static_cast<std::int8_t>(i));
    }
    // The 1025th byte no longer fits. Twice the one byte asked for is less than 1024, so the
    // buffer grows by 1024 to 2048.
    EXPECT_EQ(s.capacity(), 2048);
    EXPECT_EQ(s.length(), 1025);
    // These two indices lie on either side of the growth: 1023 was written before it and must have
    // been carried over, 1024 is the first byte after it.
    EXPECT_EQ(s.data()[1024], 0);  // 1024 & 0xFF
    EXPECT_EQ(s.data()[1023], 0xFF);
}

TEST(DataStream, EnsureGrowsByTwiceTheRequestWhenThatIsMoreThan1024) {
    struct Case {
        std::int32_t request, capacity;
    };
    // A request that fits changes nothing, as with 600 and 1024. Otherwise the larger of 1024 and
    // twice the request is added to the capacity: 1025 gives 1024 + 2050 = 3074.
    for (const Case c :
         {Case{1024, 1024}, Case{1025, 1024 + 2050}, Case{600, 1024}, Case{3000, 1024 + 6000}}) {
        DataStream s = DataStream::ForWriting();
        s.Ensure(c.request);
        EXPECT_EQ(s.capacity(), c.capacity) << c.request;
    }
}

TEST(DataStream, PutStringGoldenBytes) {
    DataStream s = DataStream::ForWriting();
    s.PutString(u"Profile1");
    // A string is a 4-byte count of UTF-16 units, not of bytes, followed by the units without a
    // terminator. Eight units therefore take 4 + 16 = 20 bytes.
    const std::vector<std::uint8_t> expected{0x08, 0, 0,    0, 0x50, 0, 0x72, 0, 0x6F, 0,
                                             0x66, 0, 0x69, 0, 0x6C, 0, 0x65, 0, 0x31, 0};
    EXPECT_EQ(bytesOf(s), expected);
}

TEST(DataStream, PutDecimalGoldenBytes) {
    DataStream s = DataStream::ForWriting();
    s.PutDecimal(16776960);
    // The number is stored as a string of its digits in the same counted form, so its size depends
    // on the digit count and not on an integer width.
    const std::vector<std::uint8_t> expected{8,   0, 0,   0, '1', 0, '6', 0, '7', 0,
                                             '7', 0, '6', 0, '9', 0, '6', 0, '0', 0};
    EXPECT_EQ(bytesOf(s), expected);
}

TEST(DataStream, IntegersAreLittleEndianTwosComplement) {
    DataStream s = DataStream::ForWriting();
    s.PutInt8(-2).PutInt16(-30).PutInt32(0x01020304).PutInt32x4({1, -1, 0, 256});
    // Worked through: -30 is 0xFFE2 and is stored as E2 FF, and 256 becomes 00 01 00 00. The whole
    // is 1 + 2 + 4 + 16 = 23 bytes.
    const std::vector<std::uint8_t> expected{0xFE, 0xE2, 0xFF, 4, 3, 2, 1, 1, 0, 0, 0, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(bytesOf(s), expected);

    // The bytes carry no type marks, so the reads must follow the order and widths of the writes.
    // Nothing remaining and no overrun together show that the sizes agree.
    DataStream r = readerOf(expected);
    EXPECT_EQ(r.GetInt8(), -2);
    EXPECT_EQ(r.GetInt16(), -30);
    EXPECT_EQ(r.GetInt32(), 0x01020304);
    EXPECT_EQ(r.GetInt32x4(), (std::array<std::int32_t, 4>{1, -1, 0, 256}));
    EXPECT_FALSE(r.overrun());
    EXPECT_EQ(r.remaining(), 0);
}

TEST(DataStream, GetStringWithZeroOrNegativeCountConsumesOnlyTheCount) {
    for (const std::int32_t count : {0, -1, -100000}) {
        DataStream w = DataStream::ForWriting();
        // The extra unit behind the count is bait: a reader that took a negative count for a
        // length, or always read one unit, would move past position 4.
        w.PutInt32(count).PutInt16(0x41);
        DataStream r = readerOf(bytesOf(w));
        EXPECT_EQ(r.GetString(), u"");
        EXPECT_EQ(r.readPosition(), 4);
        EXPECT_FALSE(r.overrun());
    }
}

TEST(DataStream, ReadsPastTheEndAreRefused) {
    DataStream r = readerOf({0x10, 0x00, 0x00, 0x00, 0x41, 0x00});  // 16 units, 1 present
    EXPECT_EQ(r.GetString(), u"");
    EXPECT_TRUE(r.overrun());

    // A refused read returns 0, sets the overrun mark and leaves the position where it was, so
    // three bytes do not turn into a partial integer.
    DataStream r2 = readerOf({1, 2, 3});
    EXPECT_EQ(r2.GetInt32(), 0);
    EXPECT_TRUE(r2.overrun());
    EXPECT_EQ(r2.readPosition(), 0);

    // Twice this count does not fit in a signed 32-bit integer, so a bounds check made on such a
    // byte count would wrap. The count has to be refused before it is used as a size.
    DataStream r3 = readerOf({0xFF, 0xFF, 0xFF, 0x7F});  // count 2^31-1, nothing behind it
    EXPECT_EQ(r3.GetString(), u"");
    EXPECT_TRUE(r3.overrun());
}

TEST(DataStream, GetDecimalParsesLikeTheFilesExpect) {
    struct Case {
        std::u16string text;
        std::int32_t value;
    };
    // Leading blanks and one sign are accepted, and parsing stops at the first character that is
    // not a digit. Text without digits gives 0, and values out of range stop at the 32-bit limits
    // instead of wrapping.
    const Case cases[] = {
        {u"16776960", 16776960},
        {u"-42", -42},
        {u"  +7", 7},
        {u"\t12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
        {u"3 4", 3},
    };
    for (const Case& c : cases) {
        DataStream w = DataStream::ForWriting();
        // PutString is used in place of PutDecimal so that malformed text can reach the parser.
        w.PutString(c.text);
        DataStream r = readerOf(bytesOf(w));
        EXPECT_EQ(r.GetDecimal(), c.value) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(DataStream, SaveAndLoadFileRoundTrip) {
    TempFolder folder;
    // Neither a nor b exists yet, so the save has to create both folders.
    const auto path = folder.path() / "a" / "b" / "data.bin";
    DataStream w = DataStream::ForWriting();
    w.PutString(u"x").PutInt32(7);
    ASSERT_TRUE(w.SaveFile(path));

    DataStream r;
    ASSERT_TRUE(r.LoadFile(path));
    // The content is 4 + 2 bytes for the string and 4 for the integer. A loaded stream is as large
    // as its file and does not start at the writer's 1024 bytes.
    EXPECT_EQ(r.capacity(), 10);
    EXPECT_EQ(r.length(), 10);
    EXPECT_EQ(r.readPosition(), 0);
    EXPECT_EQ(r.GetString(), u"x");
    EXPECT_EQ(r.GetInt32(), 7);
}

TEST(DataStream, SaveReplacesTheOldFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const auto path = folder.path() / "data.bin";
    DataStream first = DataStream::ForWriting();
    first.PutInt32(1).PutInt32(2);
    ASSERT_TRUE(first.SaveFile(path));
    DataStream second = DataStream::ForWriting();
    second.PutInt8(9);
    ASSERT_TRUE(second.SaveFile(path));

    // The old file had eight bytes. A size of one shows that it was replaced and not just
    // overwritten at its start.
    EXPECT_EQ(std::filesystem::file_size(path), 1u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
}

TEST(DataStream, AWriteThatFailsPartWayReportsFalseAndKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder.path() / "data.bin";
    DataStream old = DataStream::ForWriting();
    old.PutInt32(1234);
    ASSERT_TRUE(old.SaveFile(path));

    FaultyLayer layer(2, FaultyLayer::Mode::kFailsOnce);  // the write, after creating the file
    DataStream w = DataStream::ForWriting();
    w.PutInt32(5).PutInt32(6);
    EXPECT_FALSE(w.SaveFile(path, layer));
    EXPECT_TRUE(layer.stopped());
    DataStream r;
    ASSERT_TRUE(r.LoadFile(path));
    // 1234 is 0x04D2, so these are the four bytes of the first save, with nothing of the 5 and 6
    // that were to replace them.
    EXPECT_EQ(bytesOf(r), fromHex("D2 04 00 00"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
}

TEST(DataStream, FailedRenameReportsFalseAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const auto target = folder.path() / "data.bin";
    // A rename cannot put a plain file over a directory, so the save gets as far as its last step
    // and must then clean up after itself.
    std::filesystem::create_directories(target / "inside");  // nothing can replace this
    DataStream w = DataStream::ForWriting();
    w.PutInt32(5);
    EXPECT_FALSE(w.SaveFile(target));
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
}

TEST(DataStream, SaveIntoAPathBlockedByAFileFails) {
    TempFolder folder;
    const auto blocker = folder.path() / "Profiles";
    DataStream w = DataStream::ForWriting();
    // Nothing has been put into the stream, and saving it still succeeds and leaves an empty file.
    ASSERT_TRUE(w.SaveFile(blocker));  // a file where the folder should be
    EXPECT_FALSE(w.SaveFile(blocker / "Default1.profile"));
}

// A save the file system refuses says which step failed, on which file, and what the system
// said; a stream that overran is never written.
TEST(DataStream, ARefusedSaveSaysWhy) {
    using Step = SaveResult::Step;
    TempFolder folder;
    const auto blocker = folder.path() / "Profiles";
    DataStream{}.SaveFile(blocker);
    const auto occupied = folder.path() / "data.bin";
    std::filesystem::create_directories(occupied / "inside");
    // A refused read marks the stream as overrun as a write beyond 2 GiB does.
    DataStream overran = DataStream::ForWriting();
    overran.PutInt32(5).GetInt32();
    // By this second read at the latest the four bytes are used up, so it is refused and marks the
    // stream.
    overran.GetInt32();
    DataStream fine = DataStream::ForWriting();
    fine.PutInt32(5);
    struct Case {
        const char* name;
        // A reference, so both streams above must outlive the table.
        const DataStream& stream;
        std::filesystem::path file;
        Step step;
        std::string text;
    };
    const Case cases[] = {
        // The file's folder is a plain file: no folder can be made there.
        {"a file inside a plain file", fine, blocker / "Default1.profile", Step::kMakeFolder,
         "Not a directory"},
        {"a folder inside a plain file", fine, blocker / "Sub" / "Default1.profile",
         Step::kMakeFolder, "Not a directory"},
        {"a folder where the file goes", fine, occupied, Step::kRename, "Is a directory"},
        {"a stream that overran", overran, folder.path() / "overran.bin", Step::kTooLarge,
         "the content is larger than such a file can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveResult result = c.stream.SaveFile(c.file);
        EXPECT_FALSE(result) << c.file;
        // The result names the file the caller asked for, even when the step that failed was
        // making its folder.
        EXPECT_EQ(result.file(), c.file);
        EXPECT_EQ(result.failedStep(), c.step) << c.file;
        // The first three texts are the system's own messages for ENOTDIR and EISDIR. The last one
        // belongs to the stream, as no system call has failed there.
        EXPECT_EQ(result.text(), c.text) << c.file;
    }
    // Neither overran.bin nor a temporary file may appear: the refused saves leave just the two
    // entries set up above.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Profiles", "data.bin"}));
}

TEST(DataStream, LoadFileOfMissingFileFails) {
    DataStream r;
    EXPECT_FALSE(r.LoadFile("/nonexistent/varneqz/file"));
}

}  // namespace
}  // namespace varneqz
