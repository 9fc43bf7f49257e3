// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Fixes the byte layout of a profile file and the rule that a load either succeeds or leaves the
// record as it was. The helper below serialises a record in memory. The tests compare those bytes
// with golden ones, or patch or shorten them at computed offsets and hand them to the reader. The
// offsets rely on the macros being the last part of the file and on an empty macro taking twelve
// bytes. The last test takes the same path through real files.
std::vector<std::uint8_t> fileBytes(const ProfileRecord& record) {
    DataStream s = DataStream::ForWriting();
    WriteProfile(record, s);
    // Copies up to length, not capacity, since the buffer is usually larger than what was written.
    return {s.data(), s.data() + s.length()};
}

// A profile where every field in the file differs from its default.
ProfileRecord fullyNonDefault() {
    // filePath, slotIndex, accelerationLevel and the buttons' defaultFunction keep their created
    // values, because the file has no place for them.
    ProfileRecord r = CreateDefaultProfile();
    // Characters outside ASCII show that names are kept as UTF-16 units and not narrowed on the
    // way.
    r.name = u"Snïper ✓";
    r.enabled = 0;
    r.reservedWord = -5;
    r.reportRate = 8;
    r.doubleClickValue = 1100;
    r.wheelLines = 7;
    r.lineScrollOn = 0;
    r.pageScrollOn = 1;
    r.accelerationOn = 1;
    r.xySeparate = 1;
    r.definedModeOn = 1;
    r.stagePrefix = 3;
    r.stepX1 = 100;
    r.stepY1 = 200;
    r.stepX2 = 3000;
    r.stepY2 = 3100;
    r.stepX3 = 16000;
    r.stepY3 = -1;
    r.pointerSpeed = 10;
    r.angleValue = -30;
    r.angleSnapLevel = 15;
    r.liftOffDistance = 40;
    r.surfaceQuality = 9;
    r.wheelColour = 0x000000FF;
    r.zone3Colour = 0x0000FF00;
    r.zone4Colour = 0x00FF0000;
    r.logoColour = 0;
    r.lightMode = 0x19;
    r.lightEffect = 0x14;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        r.buttons[i].macroSlot = static_cast<std::uint8_t>(8 - i);
        r.buttons[i].function = static_cast<std::uint8_t>(13 + i % 3);
        r.buttons[i].parameter = static_cast<std::int16_t>(0x41 + i);
        r.macros[i].id = static_cast<std::int32_t>(16 + i);
        // Name lengths run from 1 to 9 units and event counts from 0 to 8, so the rows differ in
        // size and a miscounted row shifts all that follows.
        r.macros[i].name = u"M" + std::u16string(i, u'x');
        for (std::size_t e = 0; e < i; ++e) {
            r.macros[i].events.push_back(
                {static_cast<std::uint8_t>(e % 2 ? 16 : 1), static_cast<std::int16_t>(0x30 + e),
                 static_cast<std::uint8_t>(e % 2), static_cast<std::int32_t>(e * 1000 + 7)});
        }
    }
    return r;
}

TEST(ProfileFile, DefaultProfileGoldenBytes) {
    // The colour 0x00FFFF00 as decimal text: a count of 8 and then the digits of 16776960.
    const std::string colour = "08 00 00 00 31 00 36 00 37 00 37 00 36 00 39 00 36 00 30 00 ";
    std::string emptyMacros;
    for (int i = 0; i < 9; ++i) {
        // Twelve zero bytes make an empty macro: a 4-byte id, a 4-byte name count and a 4-byte
        // event count.
        emptyMacros += "00 00 00 00 00 00 00 00 00 00 00 00 ";
    }
    // Numbers are little-endian, so the double click value 800, or 0x0320, appears as 20 03 and
    // the step 7000, or 0x1B58, as 58 1B. A button takes four bytes: slot, function and a 16-bit
    // parameter.
    const std::string expected =
        "12 06 33 01 "                                            // signature
        "07 00 00 00 70 00 72 00 6F 00 66 00 69 00 6C 00 65 00 "  // "profile"
        "01 00 00 00 "                                            // enabled
        "B3 00 01 00 20 03 02 00 "  // reserved, report rate, double click, lines
        "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // five flags
        "02 "                                                           // stage prefix
        "90 01 90 01 40 06 40 06 58 1B 58 1B "                          // steps
        "05 00 00 00 0C 00 00 " +  // pointer speed, angle, snap, lift-off, surface quality
        colour +
        colour + colour + colour +
        "0F 00 00 00 01 00 00 00 "  // light mode and effect
        "00 00 00 00 01 01 00 00 02 02 00 00 03 03 00 00 04 04 00 00 05 05 00 00 06 06 00 00 "
        "07 0F 00 00 08 0F 00 00 " +
        emptyMacros;
    EXPECT_EQ(fileBytes(CreateDefaultProfile()), fromHex(expected));
}

TEST(ProfileFile, MacroRowLayout) {
    ProfileRecord r = CreateDefaultProfile();
    r.macros[0] = {u"A", 17, {{1, 0x41, 1, 0}, {16, -2, 0, 300}}};
    const std::vector<std::uint8_t> bytes = fileBytes(r);
    // The row holds id, name count, name, event count and events. An event is eight bytes: one
    // byte, a 16-bit value, one byte and a 32-bit value. In the second event -2 becomes FE FF and
    // 300 becomes 2C 01 00 00.
    const std::vector<std::uint8_t> expected = fromHex(
        "11 00 00 00 01 00 00 00 41 00 02 00 00 00 "
        "01 41 00 01 00 00 00 00 10 FE FF 00 2C 01 00 00");
    // In a default profile the nine empty macros are the last 108 bytes, so the start of the first
    // one is found from the end. Filling macro 0 does not move that start.
    const std::size_t macrosStart = fileBytes(CreateDefaultProfile()).size() - 9 * 12;
    // Has to stop the test, as the iterators below would otherwise run past the end of the vector.
    ASSERT_GE(bytes.size(), macrosStart + expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(
                  bytes.begin() + static_cast<std::ptrdiff_t>(macrosStart),
                  bytes.begin() + static_cast<std::ptrdiff_t>(macrosStart + expected.size())),
              expected);
}

TEST(ProfileFile, RoundTripKeepsEveryFieldOfTheFile) {
    for (const ProfileRecord& original : {CreateDefaultProfile(), fullyNonDefault()}) {
        DataStream s = readerOf(fileBytes(original));
        ProfileRecord loaded = CreateDefaultProfile();
        // These four values are not in the file. They are set to something unusual before the load
        // to show that reading leaves them alone.
        loaded.accelerationLevel = 3;
        loaded.filePath = "/keep/me";
        loaded.slotIndex = 4;
        loaded.buttons[0].defaultFunction = 11;
        ASSERT_TRUE(ReadProfile(s, loaded));

        ProfileRecord expected = original;
        expected.accelerationLevel = 3;
        expected.filePath = "/keep/me";
        expected.slotIndex = 4;
        expected.buttons[0].defaultFunction = 11;
        EXPECT_EQ(loaded, expected);
        // Nothing left over means that reader and writer agree on the total size.
        EXPECT_EQ(s.remaining(), 0);
    }
}

TEST(ProfileFile, AngleIsWrittenWidenedAndReadFromItsLowByte) {
    ProfileRecord r = CreateDefaultProfile();
    r.angleValue = -30;
    std::vector<std::uint8_t> bytes = fileBytes(r);
    // signature 4, name 18, enabled 4, 4 x int16, 5 x int32, prefix 1, 6 x int16, speed 1
    const std::size_t angleAt = 4 + 18 + 4 + 8 + 20 + 1 + 12 + 1;
    // -30 is 0xE2 in one byte and 0xFFE2 when widened with its sign, stored low byte first.
    EXPECT_EQ(bytes[angleAt], 0xE2);
    EXPECT_EQ(bytes[angleAt + 1], 0xFF);

    // With 0x12 as high byte the 16-bit value would be 0x12E2, or 4834. Getting -30 shows that the
    // high byte is skipped.
    bytes[angleAt + 1] = 0x12;  // a high byte that is not the sign extension
    DataStream s = readerOf(bytes);
    ProfileRecord loaded = CreateDefaultProfile();
    ASSERT_TRUE(ReadProfile(s, loaded));
    EXPECT_EQ(loaded.angleValue, -30);
}

TEST(ProfileFile, ForeignSignaturesAreRejectedWithTheRecordUntouched) {
    // The first differs from the real signature in its last byte alone, and the third is the real
    // one in reverse byte order.
    for (const char* signature : {"12 06 33 02", "00 00 00 00", "01 33 06 12"}) {
        // The content behind the signature is valid and differs from the defaults, so any of it
        // reaching the record would show.
        std::vector<std::uint8_t> bytes = fileBytes(fullyNonDefault());
        const std::vector<std::uint8_t> head = fromHex(signature);
        std::copy(head.begin(), head.end(), bytes.begin());
        DataStream s = readerOf(bytes);
        ProfileRecord r = CreateDefaultProfile();
        EXPECT_EQ(parseProfile(s, r), LoadResult::kForeign) << signature;
        EXPECT_EQ(r, CreateDefaultProfile());
    }
}

TEST(ProfileFile, EveryTruncationLeavesTheRecordExactlyAsItWas) {
    const std::vector<std::uint8_t> full = fileBytes(fullyNonDefault());
    ProfileRecord before = CreateDefaultProfile();
    // This record differs from both the defaults and the file's content, so a half-finished load
    // and a reset on failure are both noticed.
    before.name = u"before";
    before.macros[2] = {u"kept", 99, {{1, 0x20, 1, 5}}};
    // Covers each prefix, from the empty file to the one that lacks a single byte. The full file
    // is left out because it must load.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        const std::vector<std::uint8_t> head(full.begin(),
                                             full.begin() + static_cast<std::ptrdiff_t>(cut));
        DataStream s = readerOf(head);
        ProfileRecord r = before;
        ASSERT_FALSE(ReadProfile(s, r)) << "cut at " << cut;
        ASSERT_EQ(r, before) << "cut at " << cut;
    }
}

TEST(ProfileFile, CountsRunningPastTheEndAreTruncation) {
    struct Case {
        const char* what;
        std::size_t offsetFromMacros;
        std::vector<std::uint8_t> count;
    };
    const std::size_t macrosStart = fileBytes(CreateDefaultProfile()).size() - 9 * 12;
    // The offsets lie within a twelve-byte macro row: 4 is the name count and 8 the event count.
    // The last row ends the file, so even a single event has no bytes behind it.
    const Case cases[] = {
        {"huge name count", 4, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"huge event count", 8, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"one event too many", 8, {0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = fileBytes(CreateDefaultProfile());
        std::copy(
            c.count.begin(), c.count.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(macrosStart + 8 * 12 + c.offsetFromMacros));
        DataStream s = readerOf(bytes);
        ProfileRecord r = fullyNonDefault();
        EXPECT_EQ(parseProfile(s, r), LoadResult::kTruncated) << c.what;
        EXPECT_EQ(r, fullyNonDefault()) << c.what;
    }
}

TEST(ProfileFile, NegativeCountsGiveEmptyTextsAndNoEvents) {
    std::vector<std::uint8_t> bytes = fileBytes(CreateDefaultProfile());
    const std::size_t lastMacro = bytes.size() - 12;
    // Bytes 4 to 11 are the two counts. The id in bytes 0 to 3 stays zero, which is why the
    // expected macro has id 0.
    for (std::size_t i = 4; i < 12; ++i) {
        bytes[lastMacro + i] = 0xFF;  // name count -1, event count -1
    }
    DataStream s = readerOf(bytes);
    ProfileRecord r = CreateDefaultProfile();
    // Old content shows that a negative count empties the name and the events and does not skip
    // over them.
    r.macros[8] = {u"old", 3, {{1, 2, 3, 4}}};
    ASSERT_TRUE(ReadProfile(s, r));
    EXPECT_EQ(r.macros[8], (ProfileMacro{u"", 0, {}}));
}

TEST(ProfileFile, SaveAndLoadThroughTheDisk) {
    TempFolder folder;
    const auto path = folder.path() / "Haldor" / "VARNE QZ" / "Profiles" / "Default2.profile";
    // The three folders do not exist yet, so saving has to create them.
    ASSERT_TRUE(SaveProfile(fullyNonDefault(), path));
    ProfileRecord r = CreateDefaultProfile();
    EXPECT_EQ(LoadProfile(r, path), LoadResult::kLoaded);
    EXPECT_EQ(r.name, fullyNonDefault().name);
    EXPECT_EQ(r.macros, fullyNonDefault().macros);

    ProfileRecord untouched = CreateDefaultProfile();
    std::string why;
    EXPECT_EQ(LoadProfile(untouched, folder.path() / "missing.profile", &why), LoadResult::kMissing);
    EXPECT_EQ(why, "missing");
    // A folder with a profile's name exists but cannot be read as a file, so it must be reported
    // differently from a missing one.
    std::filesystem::create_directory(folder.path() / "folder.profile");
    EXPECT_EQ(LoadProfile(untouched, folder.path() / "folder.profile", &why),
              LoadResult::kUnreadable);
    EXPECT_EQ(why, "not a regular file");
    // The same record went through both failed loads, so neither may have changed it.
    EXPECT_EQ(untouched, CreateDefaultProfile());
}

}  // namespace
}  // namespace varneqz
