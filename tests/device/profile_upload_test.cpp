// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/profile_upload.h"

#include <gtest/gtest.h>

#include "device/profile_image.h"
#include "tests/device/device_fixture.h"

namespace varneqz {
namespace {

// Checks how profiles reach the mouse, with a virtual mouse and a virtual clock from
// DeviceFixture, so that reports and waits can be compared exactly. write_profile_image sends one
// image as two blocks over an open link; ApplyProfiles finds the mouse itself, writes a list of
// profiles that way and then selects one. The records made here differ by slot in index, name and
// one step value, so an image stored in the wrong slot is noticed.
ProfileRecord profileInSlot(std::uint8_t slot) {
    ProfileRecord r = CreateDefaultProfile();
    r.slotIndex = slot;
    r.name = u"Profile" + std::u16string(1, static_cast<char16_t>(u'1' + slot));
    r.stepX3 = static_cast<std::int16_t>(1000 + slot);
    // A macro reaches block 0's end and block 1: the two halves differ.
    r.buttons[0] = {0, kFunctionMacro, 16, 0};
    // 100 events of 7 bytes run from 800 to 1500, past the block border at 1024.
    std::vector<CMacroEvent> events(100, CMacroEvent{1, 0x41, 1, 1});
    r.macros[0] = ProfileMacro{u"m", 16, events};
    return r;
}

ProfileRecord overBudget() {
    ProfileRecord r = profileInSlot(1);
    r.buttons[1] = {1, kFunctionMacro, 17, 0};
    // 100 + 65 = 165 events, one more than the 164 an image may hold.
    r.macros[1] = ProfileMacro{u"n", 17, std::vector<CMacroEvent>(65, CMacroEvent{1, 0x41, 1, 1})};
    return r;
}

TEST(WriteProfileImage, TwoBlockReportsEachWaitedForAndPolled) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    const ProfileRecord record = profileInSlot(3);
    const ProfileImage image = BuildProfileImage(record).image;

    EXPECT_EQ(write_profile_image(f.link, record), DeviceStatus::kSuccess);

    const std::vector<LoggedReport>& log = f.mouse.log();
    // Fatal, since the loop indexes the log: sends are expected at 0 and 2, their reply reads at 1
    // and 3.
    ASSERT_EQ(log.size(), 4u);
    for (std::size_t block = 0; block < 2; ++block) {
        const LoggedReport& sent = log[2 * block];
        ASSERT_TRUE(sent.set);
        // 16 header bytes, 1024 image bytes and one closing zero byte.
        ASSERT_EQ(sent.bytes.size(), 1041u);
        std::vector<std::uint8_t> header(sent.bytes.begin(), sent.bytes.begin() + 16);
        std::vector<std::uint8_t> expectedHeader(16, 0);
        expectedHeader[0] = 0x61;
        expectedHeader[1] = 0x08;
        // Byte 5 carries the profile's slot and byte 6 the block number; the header's remaining
        // bytes after the first two are zero.
        expectedHeader[5] = 3;
        expectedHeader[6] = static_cast<std::uint8_t>(block);
        EXPECT_EQ(header, expectedHeader);
        EXPECT_TRUE(std::equal(sent.bytes.begin() + 16, sent.bytes.begin() + 1040,
                               image.begin() + block * 1024));
        EXPECT_EQ(sent.bytes[1040], 0);
        // Block 1 leaves as soon as block 0's reply is read: sends at 0 and 60 ms, reads at 60 and
        // 120 ms.
        EXPECT_EQ(sent.atMs, block * 60);
        EXPECT_FALSE(log[2 * block + 1].set);
        EXPECT_EQ(log[2 * block + 1].atMs, block * 60 + 60);
    }
    EXPECT_EQ(f.mouse.state().profiles[3], image);
}

TEST(WriteProfileImage, TooManyEventsSendsNothing) {
    DeviceFixture f;
    ASSERT_TRUE(f.open());
    EXPECT_EQ(write_profile_image(f.link, overBudget()), DeviceStatus::kTooManyEvents);
    EXPECT_TRUE(f.mouse.log().empty());
    // The event limit is checked before the first send, so no wait is spent either.
    EXPECT_EQ(f.clock.sleptMs(), 0u);
}

TEST(WriteProfileImage, NoBlockOneAfterAFailedBlockZero) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*fault)(DeviceFixture&);
        std::size_t sends;
        std::uint64_t waitedMs;
    };
    for (const Case& c : {
             // A refused send still costs the 60 ms wait and counts as a send.
             Case{"refused block 0",
                  [](DeviceFixture& f) { f.mouse.refuseSends(HidError::kAccessDenied, 1); }, 1, 60},
             Case{"block 0 stays busy",
                  [](DeviceFixture& f) {
                      // Three busy replies use up the polling: 60 ms before the first read and 40
                      // ms more until the command gives up at 100.
                      f.firmware().queueReplyStatuses({4, 4, 4});
                  },
                  1, 100},
             Case{"refused block 1", [](DeviceFixture& f) { f.mouse.unplugAfter(2); }, 2, 120},
         }) {
        DeviceFixture f;
        ASSERT_TRUE(f.open());
        c.fault(f);
        EXPECT_EQ(write_profile_image(f.link, profileInSlot(0)), DeviceStatus::kFailure) << c.name;
        EXPECT_EQ(f.sent().size(), c.sends) << c.name;
        EXPECT_EQ(f.clock.sleptMs(), c.waitedMs) << c.name;
        // Holds for the last case too, where block 0 did arrive: a profile is stored only once
        // both halves are there.
        EXPECT_FALSE(f.mouse.state().profiles[0].has_value()) << c.name;
    }
}

TEST(ApplyProfiles, WritesEveryProfileInOrderThenSelects) {
    DeviceFixture f;
    std::vector<ProfileRecord> profiles;
    for (std::uint8_t slot = 0; slot < 5; ++slot) {
        profiles.push_back(profileInSlot(slot));
    }
    // A profile that cannot be built fails alone: the later ones are still written and the
    // selection still follows.
    profiles[1] = overBudget();
    std::vector<std::pair<std::size_t, DeviceStatus>> reported;

    // The link has not been opened here; ApplyProfiles does that itself. The callback must report
    // each profile once, in list order, with the status that also ends up in uploads.
    const ApplyResult result = ApplyProfiles(
        f.link, profiles, 2, [&](std::size_t i, DeviceStatus s) { reported.emplace_back(i, s); });

    EXPECT_TRUE(result.mouseFound);
    const std::vector<DeviceStatus> expected{DeviceStatus::kSuccess, DeviceStatus::kTooManyEvents,
                                             DeviceStatus::kSuccess, DeviceStatus::kSuccess,
                                             DeviceStatus::kSuccess};
    EXPECT_EQ(result.uploads, expected);
    ASSERT_EQ(reported.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(reported[i], std::make_pair(i, expected[i]));
    }
    EXPECT_EQ(result.selection, DeviceStatus::kSuccess);
    EXPECT_EQ(f.mouse.state().activeProfile, 2);
    for (const std::size_t slot : {0u, 2u, 3u, 4u}) {
        EXPECT_EQ(f.mouse.state().profiles[slot], BuildProfileImage(profiles[slot]).image);
    }
    EXPECT_FALSE(f.mouse.state().profiles[1].has_value());
    // Four uploads of two 60 ms blocks, then the selection's 1500 ms.
    EXPECT_EQ(f.clock.sleptMs(), 4u * 120u + 1500u);
    // The selection has to be the last report sent, with the chosen index 2 in byte 5.
    EXPECT_EQ(f.sent().back().bytes, commandBytes({0x60, 0x04, 0, 0, 0, 2}));
}

TEST(ApplyProfiles, MouseAbsentSendsNothing) {
    DeviceFixture f;
    f.mouse.unplug();
    const std::vector<ProfileRecord> profiles{profileInSlot(0)};
    const ApplyResult result = ApplyProfiles(f.link, profiles, 0);
    EXPECT_FALSE(result.mouseFound);
    // No entry per profile when the mouse is missing, so callers must look at mouseFound before
    // indexing uploads.
    EXPECT_TRUE(result.uploads.empty());
    EXPECT_EQ(result.selection, DeviceStatus::kFailure);
    EXPECT_FALSE(f.link.isOpen());
    EXPECT_TRUE(f.mouse.log().empty());
}

TEST(ApplyProfiles, FailedSelectionIsReported) {
    DeviceFixture f;
    const std::vector<ProfileRecord> profiles{profileInSlot(0)};
    f.mouse.unplugAfter(4);  // the mouse goes after the upload's four requests
    const ApplyResult result = ApplyProfiles(f.link, profiles, 0);
    EXPECT_TRUE(result.mouseFound);
    EXPECT_EQ(result.uploads, std::vector<DeviceStatus>{DeviceStatus::kSuccess});
    // The uploads keep their own success, so a failed selection shows only in this field.
    EXPECT_EQ(result.selection, DeviceStatus::kFailure);
}

}  // namespace
}  // namespace varneqz
