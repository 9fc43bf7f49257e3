// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/profile_image.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"

namespace varneqz {
namespace {

// Pins down the bytes of the 2048-byte image that BuildProfileImage makes from a profile record.
// Each test starts from the default profile named Profile1, changes the fields it is about, builds
// the image and compares bytes at fixed offsets: settings and lighting come first, 7-byte button
// entries start at 101 and macro streams of 7-byte events start at 800. Tests that look at the
// event total or at a refusal call BuildProfileImage themselves, as built() expects success and
// returns the image alone.
std::vector<std::uint8_t> slice(const ProfileImage& image, std::size_t from, std::size_t count) {
    return {image.begin() + from, image.begin() + from + count};
}

ProfileRecord profile1() {
    ProfileRecord r = CreateDefaultProfile();
    r.name = u"Profile1";
    return r;
}

// EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns void.
// After a failure the caller still gets result.image and goes on comparing it.
ProfileImage built(const ProfileRecord& record) {
    const ProfileImageResult result = BuildProfileImage(record);
    EXPECT_TRUE(result.built);
    return result.image;
}

// Makes button `entry` (0-8) play the macro in its own slot.
void assignMacro(ProfileRecord& r, std::size_t entry, std::vector<CMacroEvent> events,
                 std::int32_t id = 16) {
    // The id goes into the button's parameter and into the macro, and the entry number doubles as
    // the slot. If either disagrees, the button's macro counts as empty.
    r.buttons[entry] = {static_cast<std::uint8_t>(entry), kFunctionMacro,
                        static_cast<std::int16_t>(id), 0};
    r.macros[entry] = ProfileMacro{u"m", id, std::move(events)};
}

// The third field alternates 0, 1, 0, 1, so from two events on the result is not taken for a hold
// macro and its button entry starts with 03 00, not 03 FE.
std::vector<CMacroEvent> keyTaps(std::size_t count) {
    std::vector<CMacroEvent> events;
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back({1, 0x41, static_cast<std::uint8_t>(i % 2), 10});
    }
    return events;
}

TEST(BuildProfileImage, DefaultProfileOneGoldenBytes) {
    const ProfileImage image = built(profile1());
    const std::vector<std::uint8_t> head = fromHex(
        "00 50 72 6F 66 69 6C 65 31 00 00 00 00 00 00 00 "
        "00 00 08 00 00 01 01 00 FF FF 01 00 FF FF 01 00 "
        "00 00 FF FF 01 00 FF FF 01 00 FF FF 01 00 FF FF "
        "01 00 02 00 90 01 90 01 00 00 00 00 00 40 06 40 "
        "06 00 00 00 00 00 0C 00 00 00 00 00 00 00 00 00 "
        "00 00 58 1B 58 1B 03 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 01 00 00 00 00 0F 00 02 00 00 "
        "00 00 0F 00 04 00 00 00 00 0F 00 10 00 00 00 00 "
        "0F 00 08 00 00 00 00 0F 09 F0 00 00 00 00 0F 09 "
        "F2 00 00 00 00 0F 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 00 "
        "00 0F FF 00 00 00 00 00 0F 00 00 00 00 00 00 00");
    ASSERT_EQ(head.size(), 192u);
    EXPECT_EQ(slice(image, 0, head.size()), head);
    // The default profile has no macro button, so the area from 800 on stays zero as well.
    EXPECT_EQ(slice(image, 192, 2048 - 192), std::vector<std::uint8_t>(2048 - 192, 0));
}

TEST(BuildProfileImage, SettingsAtTheirOffsets) {
    ProfileRecord r = profile1();
    r.slotIndex = 4;
    r.reportRate = 0x108;  // only the low byte is sent
    r.enabled = 0;
    r.stagePrefix = 7;
    r.xySeparate = 1;
    r.stepX1 = 100;
    r.stepY1 = 200;
    r.stepX2 = 300;
    r.stepY2 = 400;
    r.stepX3 = 16000;
    r.stepY3 = -1;
    r.angleSnapLevel = 15;
    r.definedModeOn = 1;
    r.angleValue = -30;
    const ProfileImage image = built(r);
    EXPECT_EQ(image[0], 4);
    EXPECT_EQ(image[21], 0x08);
    EXPECT_EQ(image[22], 0);
    EXPECT_EQ(image[50], 7);
    // Two-byte values go low byte first: 100 is 64 00 and 200 is C8 00. The leading 01 is
    // xySeparate, which is repeated in front of the pairs at 60 and 81.
    EXPECT_EQ(slice(image, 51, 5), fromHex("01 64 00 C8 00"));
    EXPECT_EQ(slice(image, 60, 5), fromHex("01 2C 01 90 01"));
    EXPECT_EQ(image[72], 15);
    // 16000 is 0x3E80, so 80 3E; -1 is FF FF; -30 takes one byte, 256 - 30 = 226 = E2. The 03 is a
    // default that this test leaves alone.
    EXPECT_EQ(slice(image, 81, 8), fromHex("01 80 3E FF FF 03 01 E2"));
}

TEST(BuildProfileImage, LiftOffDistanceIsCappedAt31) {
    // Only the upper end is limited here, so 6 goes through as it is. The first pair spells out
    // its type because the bare braces after it cannot supply one for deduction.
    for (const auto& [value, sent] : {std::pair{40, 31}, {31, 31}, {6, 6}, {255, 31}}) {
        ProfileRecord r = profile1();
        r.liftOffDistance = static_cast<std::uint8_t>(value);
        EXPECT_EQ(built(r)[70], sent) << value;
    }
}

TEST(BuildProfileImage, LightingZonesFollowTheModeBits) {
    ProfileRecord r = profile1();
    // Colours go out low byte first, so this one gives 01 02 03. The twelve colour bytes all
    // differ, which makes a swapped zone or byte order show up.
    r.wheelColour = 0x00030201;
    r.logoColour = 0x00060504;
    r.zone3Colour = 0x00090807;
    r.zone4Colour = 0x000C0B0A;
    r.lightEffect = 0x12;
    struct Case {
        const char* name;
        std::int32_t mode;
        const char* zones;  // bytes 23-48
    };
    // Bit 1 lights the wheel, 8 the logo, 2 zone 3 and 4 zone 4, whose colour is written three
    // times. An unlit zone has a zero colour but keeps its effect byte 0x12, and the two bytes
    // after the logo stay zero. Mode 0x14 sets 0x10 besides zone 4's bit, and no other zone lights
    // up.
    for (const Case& c : {
             Case{"all zones", 15,
                  "01 02 03 12 04 05 06 12 00 00 07 08 09 12 0A 0B 0C 12 0A 0B 0C 12 0A 0B 0C 12"},
             Case{"the wheel only", 1,
                  "01 02 03 12 00 00 00 12 00 00 00 00 00 12 00 00 00 12 00 00 00 12 00 00 00 12"},
             Case{"the logo only", 8,
                  "00 00 00 12 04 05 06 12 00 00 00 00 00 12 00 00 00 12 00 00 00 12 00 00 00 12"},
             Case{"zone 3 only", 2,
                  "00 00 00 12 00 00 00 12 00 00 07 08 09 12 00 00 00 12 00 00 00 12 00 00 00 12"},
             Case{"zone 4 only", 0x14,
                  "00 00 00 12 00 00 00 12 00 00 00 00 00 12 0A 0B 0C 12 0A 0B 0C 12 0A 0B 0C 12"},
         }) {
        r.lightMode = c.mode;
        EXPECT_EQ(slice(built(r), 23, 26), fromHex(c.zones)) << c.name;
    }
}

TEST(BuildProfileImage, NameInWindows1252CutTo15Bytes) {
    struct Case {
        std::u16string name;
        const char* bytes;  // bytes 1-16
    };
    // The field is 16 bytes, and the last stays zero even for a name of 20 letters. A character
    // outside the code page becomes 3F, and a surrogate pair gives one 3F, not two.
    for (const Case& c : {
             Case{u"Café €", "43 61 66 E9 20 80 00 00 00 00 00 00 00 00 00 00"},
             Case{u"ABCDEFGHIJKLMNOPQRST", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00"},
             Case{u"日本 \U0001F600x", "3F 3F 20 3F 78 00 00 00 00 00 00 00 00 00 00 00"},
             Case{u"", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
         }) {
        ProfileRecord r = profile1();
        r.name = c.name;
        EXPECT_EQ(slice(built(r), 1, 16), fromHex(c.bytes));
    }
}

TEST(BuildProfileImage, SingleKeyButtons) {
    struct Case {
        std::int16_t virtualKey;
        const char* entry;
    };
    // The second byte is the translated key: 65 gives usage 4, 92 gives 231 = E7 and 0x7B gives 69
    // = 45. 0x0A has no translation and is sent unchanged.
    for (const Case& c : {Case{65, "02 04 00 00 00 00 0F"}, Case{92, "02 E7 00 00 00 00 0F"},
                          Case{0x7B, "02 45 00 00 00 00 0F"}, Case{0x0A, "02 0A 00 00 00 00 0F"}}) {
        ProfileRecord r = profile1();
        r.buttons[2] = {2, kFunctionSingleKey, c.virtualKey, 2};
        EXPECT_EQ(slice(built(r), 115, 7), fromHex(c.entry)) << c.virtualKey;
    }
}

TEST(BuildProfileImage, FunctionCodesOfEveryFunction) {
    // Indexed by function number, so the order matters and the loop below must end at the last
    // index, 16.
    const char* expected[] = {"00 01", "00 02", "00 04", "00 10", "00 08", "09 F0",
                              "09 F2", "00 00", "08 F1", "08 F0", "08 F2", "01 01",
                              "01 FF", "02 00", "03 FE", "FF 00", "00 00"};
    for (std::uint8_t function = 0; function <= 16; ++function) {
        ProfileRecord r = profile1();
        r.buttons[7] = {7, function, 0, 0};
        // Entry 3 starts at 101 + 3 * 7 = 122, but the same sum gives 150 for entry 7, which
        // starts 21 bytes later. The cast to int makes gtest print a number instead of a
        // character.
        EXPECT_EQ(slice(built(r), 171, 2), fromHex(expected[function])) << int(function);
    }
}

TEST(BuildProfileImage, OneMacroButtonWithThreeEvents) {
    ProfileRecord r = profile1();
    assignMacro(r, 3, {{1, 0x41, 0, 0x012345}, {16, 1, 1, 50}, {17, 151, 0, 70000}});
    const ProfileImage image = built(r);
    // The entry points at its stream: 800 is 0x0320, stored as 20 03, and the event count 3
    // follows.
    EXPECT_EQ(slice(image, 122, 7), fromHex("03 00 20 03 03 00 0F"));
    // An event is its type, a two-byte code, the third field and a three-byte time, low byte
    // first: 70000 = 0x011170 gives 70 11 01. Key 0x41 is translated to usage 4, while 151 = 0x97
    // under type 17 arrives as it is. Seven zero bytes end the stream.
    EXPECT_EQ(slice(image, 800, 28), fromHex("01 04 00 00 45 23 01 "
                                             "10 01 00 01 32 00 00 "
                                             "11 97 00 00 70 11 01 "
                                             "00 00 00 00 00 00 00"));
    EXPECT_EQ(slice(image, 828, 1220), std::vector<std::uint8_t>(1220, 0));
}

TEST(BuildProfileImage, SecondStreamFollowsTheFirstTerminator) {
    ProfileRecord r = profile1();
    assignMacro(r, 1, {{1, 0x20, 0, 5}, {1, 0x20, 1, 6}}, 16);
    assignMacro(r, 8, {}, 17);
    const ProfileImage image = built(r);
    EXPECT_EQ(slice(image, 108, 7), fromHex("03 00 20 03 02 00 0F"));
    // 800 + 3 * 7 = 821; an empty hold-less macro counts as a hold macro.
    EXPECT_EQ(slice(image, 178, 7), fromHex("03 FE 35 03 00 00 0F"));
    EXPECT_EQ(slice(image, 800, 21), fromHex("01 2C 00 00 05 00 00 01 2C 00 01 06 00 00 "
                                             "00 00 00 00 00 00 00"));
    EXPECT_EQ(slice(image, 821, 7), std::vector<std::uint8_t>(7, 0));
}

TEST(BuildProfileImage, HoldMacroIsMarked) {
    ProfileRecord r = profile1();
    // Neither event has 1 in its third field, which is what sets this macro apart from those whose
    // entry starts with 03 00.
    assignMacro(r, 0, {{1, 0x10, 0, 0}, {16, 1, 0, 0}});
    EXPECT_EQ(slice(built(r), 101, 2), fromHex("03 FE"));
}

TEST(BuildProfileImage, MacroThatIsNotTheButtonsCountsAsEmpty) {
    // First the slot fits but the id does not, then the id fits but the button names slot 9 while
    // the macro lies in slot 0.
    for (const auto& [slot, parameter] : {std::pair{0, 99}, {9, 16}}) {
        ProfileRecord r = profile1();
        r.macros[0] = ProfileMacro{u"m", 16, keyTaps(4)};
        r.buttons[0] = {static_cast<std::uint8_t>(slot), kFunctionMacro,
                        static_cast<std::int16_t>(parameter), 0};
        const ProfileImage image = built(r);
        EXPECT_EQ(slice(image, 101, 7), fromHex("03 FE 20 03 00 00 0F"));
        EXPECT_EQ(slice(image, 800, 14), std::vector<std::uint8_t>(14, 0));
    }
}

TEST(BuildProfileImage, AMacroGivesAtMost128Events) {
    ProfileRecord r = profile1();
    assignMacro(r, 0, keyTaps(130));
    const ProfileImageResult result = BuildProfileImage(r);
    ASSERT_TRUE(result.built);
    EXPECT_EQ(result.macroEventTotal, 128u);
    EXPECT_EQ(slice(result.image, 101, 7), fromHex("03 00 20 03 80 00 0F"));
    // The first byte after the events, 800 + 896 = 1696, where the terminator has to start.
    const std::size_t end = 800 + 128 * 7;
    EXPECT_EQ(slice(result.image, end - 7, 7), fromHex("01 04 00 01 0A 00 00"));
    EXPECT_EQ(slice(result.image, end, 7), std::vector<std::uint8_t>(7, 0));
    EXPECT_EQ(result.image[end + 7], 0);
}

TEST(BuildProfileImage, EventBudgetOf164) {
    struct Case {
        const char* name;
        std::size_t first;
        std::size_t second;
        bool built;
        std::size_t total;
    };
    // The cap of 128 per macro is applied before the sum: 200 and 36 events count as 128 + 36 =
    // 164 and fit, while 100 + 100 = 200 is refused although each macro is below its cap.
    for (const Case& c :
         {Case{"164 events", 128, 36, true, 164}, Case{"165 events", 128, 37, false, 165},
          Case{"a first macro past 128 counts 128", 200, 36, true, 164},
          Case{"two macros past 164 together", 100, 100, false, 200}}) {
        SCOPED_TRACE(c.name);
        ProfileRecord r = profile1();
        assignMacro(r, 0, keyTaps(c.first), 16);
        assignMacro(r, 1, keyTaps(c.second), 17);
        const ProfileImageResult result = BuildProfileImage(r);
        EXPECT_EQ(result.built, c.built) << c.first << "+" << c.second;
        // The total is reported for a refused profile too, so a caller can tell how far over the
        // limit it is.
        EXPECT_EQ(result.macroEventTotal, c.total);
        if (!result.built) {
            EXPECT_EQ(result.image, ProfileImage{});
        }
    }
}

TEST(BuildProfileImage, MacrosOfNonMacroButtonsDoNotCount) {
    ProfileRecord r = profile1();
    r.macros[0] = ProfileMacro{u"big", 0, keyTaps(170)};
    EXPECT_TRUE(BuildProfileImage(r).built);
}

}  // namespace
}  // namespace varneqz
