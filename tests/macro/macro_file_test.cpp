// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_file.h"

#include <gtest/gtest.h>

#include "tests/macro/macro_test_support.h"

namespace varneqz {
namespace {

// The macro that kGoldenBytes spells out byte by byte. The two must change together, because
// GoldenBytes compares them in both directions and other tests patch the bytes at fixed places.
CMacro goldenMacro() {
    CMacro macro{{0, 0, 200, 199}, 16, u"A", {}};
    CEventItem key = event(1, 0x41, 0, 0);
    // Given by edges, as the file stores it: 198 and 23 are the right and bottom edges, not a
    // width and a height. They appear below as C6 and 17.
    key.rowRect = Rect::fromEdges(4, 5, 198, 23);
    key.selected = 1;
    key.id = 1;
    macro.events.push_back(key);
    return macro;
}

// Numbers are little-endian. The sizes add up to 6 for the name, 4 for the id, 16 for the view, 4
// for the event count and 32 for the one event, 62 bytes in all.
const char* const kGoldenBytes =
    "01 00 00 00 41 00 "                                // name "A"
    "10 00 00 00 "                                      // id 16
    "00 00 00 00 00 00 00 00 C8 00 00 00 C7 00 00 00 "  // viewRect
    "01 00 00 00 "                                      // one event
    "01 41 00 00 00 00 00 00 "                          // kind, code, flag, delay
    "04 00 00 00 05 00 00 00 C6 00 00 00 17 00 00 00 "  // rowRect
    "01 00 00 00 01 00 00 00";                          // selected, id

TEST(MacroFile, GoldenBytes) {
    const std::vector<std::uint8_t> bytes = macroBytes(goldenMacro());
    EXPECT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes, fromHex(kGoldenBytes));

    // Reading is checked against the fixed bytes too, not only against the writer's output, so a
    // mistake made alike in both directions would still show.
    DataStream stream = readerOf(fromHex(kGoldenBytes));
    CMacro loaded;
    ASSERT_TRUE(readMacro(stream, loaded));
    EXPECT_EQ(loaded, goldenMacro());
}

TEST(MacroFile, RoundTripKeepsEveryField) {
    // The samples cover a name beyond ASCII, an empty name, a negative id and a default macro
    // without events.
    for (const CMacro& original :
         {sampleMacro(17, u"Jümp ✓"), sampleMacro(-2, u""), goldenMacro(), CMacro{}}) {
        DataStream stream = readerOf(macroBytes(original));
        CMacro loaded;
        ASSERT_TRUE(readMacro(stream, loaded));
        EXPECT_EQ(loaded, original);
        // Nothing may be left over: the reader has to take exactly as many bytes as the writer
        // produced.
        EXPECT_EQ(stream.remaining(), 0);
    }
}

// Rectangles are kept as a corner and a size but stored by their edges: edges that make no
// sensible rectangle must still come back byte for byte.
TEST(MacroFile, RectanglesOfAnyEdgesComeBackByteForByte) {
    // The second row has a width of 2^32 - 1, from -2147483648 to 2147483647, which no 32-bit
    // signed size can hold. The edges must come back even when the size computed from them
    // overflows.
    const char* const kOddEdges[] = {
        "FF FF FF 7F 00 00 00 80 00 00 00 80 FF FF FF FF",  // right and bottom before left, top
        "00 00 00 80 FF FF FF 7F FF FF FF 7F 00 00 00 80",  // widest and most negative
        "0A 00 00 00 0A 00 00 00 0A 00 00 00 0A 00 00 00",  // empty
    };
    for (const char* edges : kOddEdges) {
        std::string hex = kGoldenBytes;
        // The trailing C8 pins the match to the view rectangle; eight zero bytes alone would
        // already match inside the id before it. Sixteen bytes written as hex pairs with 15 spaces
        // between them take 47 characters, so the text around them stays intact.
        hex.replace(hex.find("00 00 00 00 00 00 00 00 C8"), 47, edges);
        const std::vector<std::uint8_t> bytes = fromHex(hex);
        DataStream stream = readerOf(bytes);
        CMacro loaded;
        ASSERT_TRUE(readMacro(stream, loaded)) << edges;
        EXPECT_EQ(macroBytes(loaded), bytes) << edges;
    }
}

// Cuts run from 0 bytes to one short of the full size, so the end of the data falls inside each
// field in turn. The target starts as a different macro, which would expose a reader that fills it
// in before knowing that the whole read succeeds.
TEST(MacroFile, EveryTruncationIsRefusedWithTheMacroUntouched) {
    const std::vector<std::uint8_t> full = macroBytes(sampleMacro(17, u"Jump"));
    const CMacro before = goldenMacro();
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        DataStream stream =
            readerOf({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)});
        CMacro macro = before;
        ASSERT_FALSE(readMacro(stream, macro)) << "cut at " << cut;
        ASSERT_EQ(macro, before) << "cut at " << cut;
    }
}

// A count may claim more than the data holds. 0x7FFFFFFF must be refused, and so must a count of 2
// when only one 32-byte event follows. A negative event count is different: it loads as a macro
// without events, and the event bytes behind it are left unread.
TEST(MacroFile, CountsAreCheckedAgainstTheData) {
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> count;
        bool loads;
        std::size_t events;
    };
    // In the golden file the name count is at 0 and the event count at 26.
    const Case cases[] = {
        {"huge name count", 0, {0xFF, 0xFF, 0xFF, 0x7F}, false, 0},
        {"huge event count", 26, {0xFF, 0xFF, 0xFF, 0x7F}, false, 0},
        {"one event too many", 26, {0x02, 0x00, 0x00, 0x00}, false, 0},
        {"negative event count", 26, {0xFF, 0xFF, 0xFF, 0xFF}, true, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = fromHex(kGoldenBytes);
        // Overwrites four bytes in place, so the data keeps its 62 bytes and only the claim about
        // them changes.
        std::copy(c.count.begin(), c.count.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        DataStream stream = readerOf(bytes);
        CMacro macro;
        EXPECT_EQ(readMacro(stream, macro), c.loads) << c.what;
        EXPECT_EQ(macro.events.size(), c.events) << c.what;
    }
}

TEST(MacroFile, BytesAfterTheLastEventAreIgnored) {
    std::vector<std::uint8_t> bytes = fromHex(kGoldenBytes);
    bytes.push_back(0xAB);
    DataStream stream = readerOf(bytes);
    CMacro macro;
    ASSERT_TRUE(readMacro(stream, macro));
    EXPECT_EQ(macro, goldenMacro());
}

TEST(MacroList, FormatAndReading) {
    DataStream stream = DataStream::ForWriting();
    // Each entry is a count of UTF-16 units, not of bytes, followed by the units: "/m/A.macro" has
    // 10 of them, hence 0A and then 20 bytes.
    writeMacroList({u"/m/A.macro", u"B"}, stream);
    EXPECT_EQ(bytesOf(stream), fromHex("02 00 00 00 "
                                       "0A 00 00 00 2F 00 6D 00 2F 00 41 00 2E 00 6D 00 61 00 63 "
                                       "00 72 00 6F 00 "
                                       "01 00 00 00 42 00"));
    DataStream reader = readerOf(bytesOf(stream));
    EXPECT_EQ(readMacroList(reader), (std::vector<std::u16string>{u"/m/A.macro", u"B"}));

    DataStream empty = readerOf(fromHex("00 00 00 00"));
    // A count of zero gives a list that is present but empty, which callers can tell apart from
    // the nullopt of a corrupt file.
    EXPECT_EQ(readMacroList(empty), std::vector<std::u16string>{});
    // A negative count is no list that was ever written: taken for an empty one, it would
    // lose every macro of the folder.
    for (const char* corrupt :
         {"", "01 00", "02 00 00 00 01 00 00 00 42 00", "01 00 00 00 05 00 00 00 41 00",
          "FF FF FF 7F", "FF FF FF FF", "00 00 00 80 41"}) {
        // In order: no data, a cut count, a missing second entry, an entry claiming 5 units but
        // holding 1, a huge count, -1, and the lowest 32-bit value with a stray byte.
        DataStream s = readerOf(fromHex(corrupt));
        EXPECT_EQ(readMacroList(s), std::nullopt) << corrupt;
    }
}

// Each entry takes at least its 4-byte count, so a count is weighed against that before the
// list is made.
TEST(MacroList, CountsAreCheckedAgainstTheShortestEntries) {
    // Two empty entries need 2 * 4 = 8 bytes, just what follows the count. A count of 3 would need
    // 12 and is refused.
    DataStream fits = readerOf(fromHex("02 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(readMacroList(fits), (std::vector<std::u16string>{u"", u""}));
    DataStream oneTooMany = readerOf(fromHex("03 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(readMacroList(oneTooMany), std::nullopt);
}

// Only the part after the last slash or backslash is used, whichever system wrote the path, and it
// comes back as UTF-8. If that part is empty, "." or "..", or holds a NUL or a line break, there
// is no name at all.
TEST(MacroList, EntriesNameFilesInsideTheMacroFolderOnly) {
    struct Case {
        const char* what;
        std::u16string entry;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"a Windows path", u"C:\\Users\\x\\AppData\\Roaming\\Haldor\\VARNE QZ\\Macros\\Jump.macro",
         "Jump.macro"},
        {"a Linux path with a space", u"/home/u/.config/Haldor/VARNE QZ/Macros/A b.macro",
         "A b.macro"},
        {"a bare file name", u"A.macro", "A.macro"},
        {"parent folders with slashes", u"../../../etc/passwd", "passwd"},
        {"parent folders with backslashes", u"..\\..\\secret.macro", "secret.macro"},
        {"a name beyond ASCII", u"/old/place/\u00e9t\u00e9.macro", "\xC3\xA9t\xC3\xA9.macro"},
        {"an empty entry", u"", std::nullopt},
        {"a folder", u"/x/", std::nullopt},
        {"a parent folder last", u"/x/..", std::nullopt},
        {"the parent folder alone", u"..", std::nullopt},
        {"the current folder last", u"x\\.", std::nullopt},
        {"a NUL inside", std::u16string(u"a\0b.macro", 9), std::nullopt},
        {"a line break inside", u"a\nb.macro", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(macroListEntryFileName(c.entry), c.name) << c.what;
    }
}

// Slashes, backslashes and control characters each become one underscore, so "\r\n" turns into
// two. The stem is limited to 200 bytes of UTF-8, and a character that would cross the limit is
// dropped whole: 199 x's and a two-byte é would make 201 bytes, so 199 remain.
TEST(MacroList, FileStemsCannotLeaveTheFolder) {
    struct Case {
        std::u16string name;
        std::string stem;
    };
    const Case cases[] = {
        {u"Jump", "Jump"},
        {u"a/b", "a_b"},
        {u"../../etc/passwd", ".._.._etc_passwd"},
        {u"..\\..\\x", ".._.._x"},
        {u"..", ".."},
        {u"tab\there\r\n", "tab_here__"},
        {std::u16string(u"nul\0x", 5), "nul_x"},
        {u"\u007f", "_"},
        {u"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
        {std::u16string(300, u'x'), std::string(200, 'x')},
        {std::u16string(199, u'x') + u"\u00e9", std::string(199, 'x')},
        {std::u16string(150, u'\u00e9'),
         [] {
             // 150 two-byte characters take 300 bytes, of which the first 100 characters fill the
             // limit exactly. A loop is needed because std::string's fill constructor repeats a
             // single char only.
             std::string s;
             for (int i = 0; i < 100; ++i) {
                 s += "\xC3\xA9";
             }
             return s;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(macroFileStem(c.name), c.stem);
    }
}

}  // namespace
}  // namespace varneqz
