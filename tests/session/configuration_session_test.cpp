// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/configuration_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "device/profile_image.h"
#include "profile/folders.h"
#include "tests/session/session_fixture.h"

namespace varneqz {
namespace {

using Log = std::vector<std::string>;

// The order is fixed, and the tests below compare it exactly: mouse, sensor, colour.
const Log kStore{"mouse.save", "sensor.save", "colour.save"};
// All pages load before the first one is told that loading is done.
const Log kLoad{"mouse.load",   "sensor.load",   "colour.load",
                "mouse.loaded", "sensor.loaded", "colour.loaded"};

Log concat(const Log& a, const Log& b) {
    Log all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// Loads over a default record. A failed load is only noted by EXPECT, because ASSERT cannot be
// used in a function that returns a value, so the caller goes on with whatever the record then
// holds.
ProfileRecord loadFile(const std::filesystem::path& path) {
    ProfileRecord record = CreateDefaultProfile();
    EXPECT_EQ(LoadProfile(record, path), LoadResult::kLoaded) << path;
    return record;
}

// The record as its file holds it: the file keeps neither its own path nor the slot.
ProfileRecord savedCopy(const ProfileRecord& record) {
    ProfileRecord saved = loadFile(record.filePath);
    saved.filePath = record.filePath;
    saved.slotIndex = record.slotIndex;
    return saved;
}

// Slots count from 0, while names and files count from 1: index 2 has slot 2, the name Profile3
// and the path ProfilePath(3).
TEST(ConfigurationSession, StartsWithDefaultNamesFilesAndSlotsWhenNoFileExists) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& record = session.profiles()[i];
        EXPECT_EQ(record.name, u"Profile" + std::u16string(1, char16_t(u'1' + i)));
        EXPECT_EQ(record.slotIndex, i);
        EXPECT_EQ(record.filePath, ProfilePath(static_cast<int>(i) + 1));
        EXPECT_EQ(record.enabled, 1);
    }
    EXPECT_EQ(session.currentIndex(), 0u);
    EXPECT_EQ(session.visiblePage(), PageId::kMouse);
    EXPECT_FALSE(session.applyBusy());
}

// The same file is placed under profiles 1 and 2, so the only difference in the outcome is the
// rule that profile 1 stays enabled. Both files are written before the session is first asked for,
// so that it finds them at its start.
TEST(ConfigurationSession, LoadsSavedProfilesButKeepsProfileOneEnabled) {
    SessionFixture f;
    ProfileRecord saved = CreateDefaultProfile();
    saved.name = u"Aim";
    saved.enabled = 0;
    saved.reportRate = 8;
    ASSERT_TRUE(SaveProfile(saved, ProfilePath(1)));
    ASSERT_TRUE(SaveProfile(saved, ProfilePath(2)));

    ConfigurationSession& session = f.session();
    EXPECT_EQ(session.profiles()[0].name, u"Aim");
    EXPECT_EQ(session.profiles()[0].reportRate, 8);
    EXPECT_EQ(session.profiles()[0].enabled, 1);
    EXPECT_EQ(session.profiles()[1].enabled, 0);
    EXPECT_EQ(session.profiles()[0].slotIndex, 0);
    EXPECT_EQ(session.profiles()[1].slotIndex, 1);
}

TEST(ConfigurationSession, TruncatedProfileFileLeavesTheDefaults) {
    SessionFixture f;
    ProfileRecord saved = CreateDefaultProfile();
    saved.name = u"Cut";
    ASSERT_TRUE(SaveProfile(saved, ProfilePath(3)));
    // The cut leaves the short name readable but not the rest. A record filled while reading would
    // then be called Cut; the default name shows that a failed load leaves nothing behind.
    std::filesystem::resize_file(ProfilePath(3), 40);

    EXPECT_EQ(f.session().profiles()[2].name, u"Profile3");
    EXPECT_EQ(f.session().profiles()[2].reportRate, CreateDefaultProfile().reportRate);
}

// choosePage returns whether the page changed. Choosing the page already shown does not touch the
// pages, while a real change first stores all of them.
TEST(ConfigurationSession, ChoosingTheVisiblePageStoresNothing) {
    SessionFixture f;
    EXPECT_FALSE(f.session().choosePage(PageId::kMouse));
    EXPECT_TRUE(f.log.empty());

    EXPECT_TRUE(f.session().choosePage(PageId::kSensor));
    EXPECT_EQ(f.log, kStore);
    EXPECT_EQ(f.session().visiblePage(), PageId::kSensor);
}

TEST(ConfigurationSession, PagesThatJoinLaterShowTheCurrentProfileAndStoreWithTheOthers) {
    SessionFixture f;
    // This test makes its own session instead of using the fixture's, so that it can begin with a
    // single page and add the others afterwards.
    ConfigurationSession session(f.device.link, f.host);
    const JoiningPage first[] = {{PageId::kMouse, &f.mousePage}};
    session.addPages(first);
    EXPECT_EQ(f.log, (Log{"mouse.load", "mouse.loaded"}));
    // Set in the record before the sensor page exists, so the page can show 1250 only by loading
    // profile 3 when it joins.
    session.profiles()[2].stepX1 = 1250;
    session.selectProfile(2);
    f.log.clear();

    // In another order than their buttons': they store and load in the buttons' order.
    const JoiningPage later[] = {{PageId::kColour, &f.colourPage},
                                 {PageId::kSensor, &f.sensorPage}};
    session.addPages(later);

    // Only the joining pages load. The mouse page is left out, since loading it again would
    // overwrite edits not yet stored.
    EXPECT_EQ(f.log, (Log{"sensor.load", "colour.load", "sensor.loaded", "colour.loaded"}));
    EXPECT_EQ(f.sensorPage.value, 1250);
    f.sensorPage.value = 1600;
    f.log.clear();
    session.storePages();
    EXPECT_EQ(f.log, kStore);
    EXPECT_EQ(session.profiles()[2].stepX1, 1600);
}

// The pages must be stored into the old profile before they load the new one. The other way round,
// the load would overwrite the 8 typed on the mouse page, and the new profile's values would be
// stored into the old one.
TEST(ConfigurationSession, SwitchingProfilesKeepsTheEditsOfTheOutgoingOneAndSendsNothing) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.selectProfile(1);
    f.mousePage.value = 8;
    f.log.clear();

    session.selectProfile(2);

    EXPECT_EQ(f.log, concat(kStore, kLoad));
    EXPECT_EQ(session.profiles()[1].reportRate, 8);
    EXPECT_EQ(session.profiles()[2].reportRate, CreateDefaultProfile().reportRate);
    EXPECT_EQ(f.mousePage.value, CreateDefaultProfile().reportRate);
    EXPECT_EQ(session.currentIndex(), 2u);
    // Switching is a matter for the window alone; the mouse hears of it with the next Apply.
    EXPECT_TRUE(f.device.sent().empty());
}

TEST(ConfigurationSession, SelectingTheCurrentProfileKeepsTheEdits) {
    SessionFixture f;
    f.session().selectProfile(0);
    f.sensorPage.value = 1250;

    // Choosing the current profile again must not bring back the record's old value over the edit.
    // That 1250 is in the record too shows that the page was stored and not merely left alone.
    f.session().selectProfile(0);

    EXPECT_EQ(f.sensorPage.value, 1250);
    EXPECT_EQ(f.session().profiles()[0].stepX1, 1250);
}

TEST(ConfigurationSession, DeletedMacroReloadsOnlyTheMousePage) {
    SessionFixture f;
    f.session().selectProfile(3);
    f.mousePage.value = 4;
    f.log.clear();

    // The mouse page is stored before it loads, so its unsaved 4 survives the reload. The other
    // two pages are neither stored nor loaded.
    f.session().storeAndReloadMousePage();

    EXPECT_EQ(f.log, (Log{"mouse.save", "mouse.load"}));
    EXPECT_EQ(f.session().profiles()[3].reportRate, 4);
}

// Saving one file does not store the pages first, so the 4 on the mouse page stays out of it.
TEST(ConfigurationSession, SaveCurrentSettingsWritesTheRecordWithoutThePagesEdits) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.selectProfile(1);
    f.mousePage.value = 4;

    // The result is true when something went wrong, the opposite of SaveProfile. Index 1 is
    // written to ProfilePath(2), and no other profile's file is made.
    ASSERT_FALSE(session.saveProfileFile(1));

    EXPECT_EQ(loadFile(ProfilePath(2)).reportRate, CreateDefaultProfile().reportRate);
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(1)));
}

TEST(ConfigurationSession, DisableEnableTogglesProfilesTwoToFiveOnly) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    // Profile 1 ignores the toggle, the same rule that loading and importing keep.
    session.toggleEnabled(0);
    EXPECT_EQ(session.profiles()[0].enabled, 1);
    session.toggleEnabled(3);
    EXPECT_EQ(session.profiles()[3].enabled, 0);
    session.toggleEnabled(3);
    EXPECT_EQ(session.profiles()[3].enabled, 1);
}

// Apply stores the pages, saves all five profiles and the macro library, then sends the profiles
// and the selection. Profile 2 is both current and disabled here, to show that neither its upload
// nor its selection depends on the enabled flag.
TEST(ConfigurationSession, ApplyStoresSavesAndWritesEveryProfileToTheMouse) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.selectProfile(1);
    session.toggleEnabled(1);
    f.mousePage.value = 2;
    f.log.clear();

    const std::vector<std::u16string> messages = session.applyAll();

    EXPECT_TRUE(messages.empty());
    // Stored but not loaded again: Apply leaves what the pages show as it is.
    EXPECT_EQ(f.log, kStore);
    EXPECT_FALSE(session.applyBusy());
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& record = session.profiles()[i];
        // Comparing the whole record catches a field that the file does not carry.
        EXPECT_EQ(savedCopy(record), record);
        ASSERT_TRUE(f.storedImage(i).has_value()) << i;
        EXPECT_EQ(*f.storedImage(i), BuildProfileImage(record).image) << i;
    }
    // Disabled and current: still written, and still the active profile.
    EXPECT_EQ((*f.storedImage(1))[22], 0);
    EXPECT_EQ(session.currentIndex(), 1u);
    EXPECT_EQ(f.device.mouse.state().activeProfile, 1);
    EXPECT_TRUE(std::filesystem::exists(MacroFolder() / kMacroListFileName));
}

// The 7 exists only on the colour page when Apply begins, so it reaches the host settings only if
// the pages are stored first. Only the current profile is applied to the host, and only once.
TEST(ConfigurationSession, ApplySetsTheHostSettingsOfTheCurrentProfileAfterStoringThePages) {
    SessionFixture f;
    f.session().selectProfile(2);
    f.colourPage.value = 7;

    f.session().applyAll();

    ASSERT_EQ(f.host.applied.size(), 1u);
    ProfileRecord expected = f.session().profiles()[2];
    EXPECT_EQ(expected.wheelLines, 7);
    EXPECT_EQ(f.host.applied[0], hostPointerValues(expected));
}

// Covers both ways of saving: Apply writes the level of profile 1, and saveProfileFile that of
// profile 2, changed after the Apply.
TEST(ConfigurationSession, TheAccelerationLevelOutlivesARestart) {
    SessionFixture f;
    ProfileRecord& first = f.session().profiles()[0];
    first.accelerationOn = 1;
    first.accelerationLevel = 3;
    f.session().applyAll();
    f.session().profiles()[1].accelerationLevel = 2;
    ASSERT_FALSE(f.session().saveProfileFile(1));

    // A second session over the same folders stands for the restart. It has no pages, so the
    // levels can come only from the files.
    ConfigurationSession restarted(f.device.link, f.host);
    EXPECT_EQ(restarted.profiles()[0].accelerationLevel, 3);
    EXPECT_EQ(restarted.profiles()[1].accelerationLevel, 2);
    restarted.applyHostSettings();
    EXPECT_EQ(f.host.applied.back().accelerationLevel, 3);
}

// Saving does not depend on the mouse: all files are written and the missing mouse is the only
// message. The link must not stay open after the failed search, nor the session stay busy.
TEST(ConfigurationSession, ApplyWithoutAMouseStillSavesEverythingAndLeavesNoHandle) {
    SessionFixture f;
    f.device.mouse.unplug();

    const std::vector<std::u16string> messages = f.session().applyAll();

    EXPECT_EQ(messages, std::vector<std::u16string>{u"VARNE QZ mouse not found"});
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(std::filesystem::exists(ProfilePath(k))) << k;
    }
    EXPECT_TRUE(std::filesystem::exists(MacroFolder() / kMacroListFileName));
    EXPECT_FALSE(f.device.link.isOpen());
    EXPECT_FALSE(f.session().applyBusy());
}

// A failed search must not be remembered, or a mouse plugged in later would not be found until a
// restart.
TEST(ConfigurationSession, ApplyFindsTheMouseAgainAfterAFailedDiscovery) {
    SessionFixture f;
    f.device.mouse.unplug();
    f.session().applyAll();
    f.device.mouse.plugIn();

    EXPECT_TRUE(f.session().applyAll().empty());
    EXPECT_TRUE(f.storedImage(0).has_value());
}

TEST(ConfigurationSession, ApplyReportsARefusedSelection) {
    SessionFixture f;
    // Opened beforehand, so that the traffic of finding the mouse does not count toward the 20
    // transfers allowed below.
    ASSERT_TRUE(f.device.open());
    // Ten block reports and their ten polls reach the mouse; the selection does not.
    f.device.mouse.unplugAfter(20);

    const std::vector<std::u16string> messages = f.session().applyAll();

    EXPECT_EQ(messages, std::vector<std::u16string>{u"VARNE QZ mouse not found"});
    // The fifth image is complete, so the mouse went away after the uploads and the message comes
    // from the selection alone.
    EXPECT_TRUE(f.storedImage(4).has_value());
}

// The limit holds for a profile's macros together: each of the two has 100 events and would fit by
// itself, but 200 is more than 164.
TEST(ConfigurationSession, ApplyNamesAProfileWhoseMacrosDoNotFitTheMouse) {
    SessionFixture f;
    ProfileRecord& third = f.session().profiles()[2];
    for (std::size_t b = 0; b < 2; ++b) {
        // The button names macro 16, the identifier the macro in the same position carries.
        third.buttons[b] = {static_cast<std::uint8_t>(b), kFunctionMacro, 16, 0};
        third.macros[b] =
            ProfileMacro{u"long", 16, std::vector<CMacroEvent>(100, CMacroEvent{1, 0x41, 1, 5})};
    }

    const std::vector<std::u16string> messages = f.session().applyAll();

    EXPECT_EQ(messages, std::vector<std::u16string>{
                            u"Profile 3 was not written to the mouse: its macros hold more than "
                            u"164 events."});
    // The profile is left out as a whole, and the upload goes on with the next one.
    EXPECT_FALSE(f.storedImage(2).has_value());
    EXPECT_TRUE(f.storedImage(3).has_value());
}

TEST(ConfigurationSession, ApplyNamesEveryFileItCouldNotSaveAndStillWritesTheMouse) {
    SessionFixture f;
    // The session is made before the folder is blocked, so only Apply meets the obstacle.
    ConfigurationSession& session = f.session();
    // A file where the profile folder should be: no save can create it, not even root's.
    std::filesystem::create_directories(ProgramDataFolder());
    std::ofstream(ProgramDataFolder() / "Profiles") << "in the way";

    const std::vector<std::u16string> messages = session.applyAll();

    ASSERT_EQ(messages.size(), 1u);
    std::u16string expected;
    // All five failures share one message, with a line break before each line but the first.
    for (int k = 1; k <= 5; ++k) {
        expected += (k > 1 ? u"\n" : u"") +
                    (u"Could not save " + ProfilePath(k).u16string() + u": Not a directory.");
    }
    EXPECT_EQ(messages[0], expected);
    EXPECT_TRUE(f.storedImage(0).has_value());
}

TEST(ConfigurationSession, ApplyNamesTheMacroLibraryWhenItCannotBeSaved) {
    SessionFixture f;
    std::filesystem::create_directories(ProgramDataFolder());
    // A plain file takes the place of the macro folder. The profiles live in another folder, so
    // they are still saved, and the mouse is still written.
    std::ofstream(MacroFolder()) << "in the way";

    const std::vector<std::u16string> messages = f.session().applyAll();

    EXPECT_EQ(messages, std::vector<std::u16string>{u"Could not save " + MacroFolder().u16string() +
                                                    u": the folder cannot be made."});
    EXPECT_TRUE(std::filesystem::exists(ProfilePath(1)));
    EXPECT_TRUE(f.storedImage(0).has_value());
}

TEST(ConfigurationSession, EmptyRenameGivesAnEmptyNameInTheImage) {
    SessionFixture f;
    f.session().rename(0, u"");

    f.session().applyAll();

    ASSERT_TRUE(f.storedImage(0).has_value());
    // The name sits in bytes 1 to 16 of the image. An empty one must leave them all zero and not
    // fall back to a default such as Profile1.
    for (std::size_t i = 1; i <= 16; ++i) {
        EXPECT_EQ((*f.storedImage(0))[i], 0) << i;
    }
    EXPECT_EQ(loadFile(ProfilePath(1)).name, u"");
}

// Reset covers every profile, not just the current one: the step of profile 5 is changed to show
// this. It neither saves nor sends anything itself as tested here; the Apply after it does.
TEST(ConfigurationSession, ResetRestoresNamesEnabledAndDefaultsThenApplies) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.selectProfile(2);
    session.toggleEnabled(2);
    session.rename(2, u"Sniper");
    session.profiles()[4].stepX2 = 3000;
    f.mousePage.value = 8;
    f.log.clear();

    // The pages load without being stored first. Storing would put the 8 from the mouse page back
    // into the record that was just reset.
    session.resetProfiles();
    EXPECT_EQ(f.log, kLoad);
    EXPECT_EQ(f.mousePage.value, CreateDefaultProfile().reportRate);
    const std::vector<std::u16string> messages = session.applyAll();

    EXPECT_TRUE(messages.empty());
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        ProfileRecord expected = CreateDefaultProfile();
        // The expected step is taken from the same reset routine applied to a default record.
        ResetProfileSettings(expected);
        const ProfileRecord& record = session.profiles()[i];
        EXPECT_EQ(record.name, u"Profile" + std::u16string(1, char16_t(u'1' + i)));
        EXPECT_EQ(record.enabled, 1);
        EXPECT_EQ(record.stepX2, expected.stepX2);
        EXPECT_EQ(*f.storedImage(i), BuildProfileImage(record).image) << i;
    }
    // Reset does not change which profile is current, so Apply still selects index 2.
    EXPECT_EQ(f.device.mouse.state().activeProfile, 2);
}

TEST(ConfigurationSession, ExportAppendsTheExtensionUnlessItIsExactlyProfile) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The comparison is case-sensitive: backup.PROFILE does not count as having the extension and
    // becomes backup.PROFILE.profile. Each case gets a fresh fixture, so no file from an earlier
    // case can satisfy it.
    for (const Case& c :
         {Case{"backup", "backup.profile"}, Case{"backup.PROFILE", "backup.PROFILE.profile"},
          Case{"mine.profile", "mine.profile"}}) {
        SessionFixture f;
        f.session().rename(3, u"Four");
        ASSERT_TRUE(f.session().exportProfile(3, f.folder() / c.chosen)) << c.chosen;
        EXPECT_EQ(loadFile(f.folder() / c.written).name, u"Four") << c.chosen;
        // An export is a copy; the profile stays tied to its own file, where later saves go.
        EXPECT_EQ(f.session().profiles()[3].filePath, ProfilePath(4));
    }
}

TEST(ConfigurationSession, ImportOfAForeignOrTruncatedFileChangesNothing) {
    SessionFixture f;
    const std::filesystem::path foreign = f.folder() / "foreign.profile";
    std::ofstream(foreign) << "not a profile at all, but long enough to be read as one";
    ProfileRecord other = CreateDefaultProfile();
    other.name = u"Other";
    const std::filesystem::path truncated = f.folder() / "truncated.profile";
    ASSERT_TRUE(SaveProfile(other, truncated));
    // Only the last three bytes are missing, so nearly everything can be read before the load
    // fails. An import that filled the profile as it read would show up in the comparison below.
    std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) - 3);

    for (const std::filesystem::path& file : {foreign, truncated}) {
        const ProfileRecord before = f.session().profiles()[0];
        f.log.clear();
        EXPECT_NE(f.session().importProfile(0, file), LoadResult::kLoaded) << file;
        EXPECT_EQ(f.session().profiles()[0], before) << file;
        // The pages are neither stored nor loaded, so edits in them survive a refused import.
        EXPECT_TRUE(f.log.empty()) << file;
    }
}

TEST(ConfigurationSession, ImportIntoTheCurrentProfileShowsItInThePages) {
    SessionFixture f;
    ProfileRecord other = CreateDefaultProfile();
    other.name = u"Imported";
    other.reportRate = 2;
    other.enabled = 0;
    const std::filesystem::path file = f.folder() / "other.profile";
    ASSERT_TRUE(SaveProfile(other, file));

    // The file holds enabled 0, but profile 1 has to stay enabled. The path and slot also remain
    // those of profile 1, or its next save would go to the imported file.
    ASSERT_EQ(f.session().importProfile(0, file), LoadResult::kLoaded);

    const ProfileRecord& record = f.session().profiles()[0];
    EXPECT_EQ(record.name, u"Imported");
    EXPECT_EQ(record.enabled, 1);
    EXPECT_EQ(record.filePath, ProfilePath(1));
    EXPECT_EQ(record.slotIndex, 0);
    EXPECT_EQ(f.mousePage.value, 2);

    // Profile 4 is not the current one, so the pages are left alone, and it may take the disabled
    // state from the file.
    f.log.clear();
    ASSERT_EQ(f.session().importProfile(3, file), LoadResult::kLoaded);
    EXPECT_EQ(f.session().profiles()[3].enabled, 0);
    EXPECT_TRUE(f.log.empty());
}

}  // namespace
}  // namespace varneqz
