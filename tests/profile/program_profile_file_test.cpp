// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/program_profile_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/base/file_layer_fakes.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Checks that a profile is saved and loaded as two files, the profile file and a small
// acceleration level file beside it, and that trouble with either is reported with its path and
// reason. The tests that touch the disk make a fresh TempFolder and point the record's filePath
// into it; the place of the level file follows from that path. File contents are compared and
// planted as raw bytes, so the level format is not judged by the code that writes it. Failures
// come from a folder put in the way or from a FaultyLayer that fails one numbered step.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An existing file is replaced, and an empty vector leaves an empty file, which the "empty" case
// below relies on. The stream closes on return, so the bytes are in the file before the caller
// loads it.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The extension is replaced, not added to, so each profile file has a level file of its own.
TEST(ProgramProfileFile, TheLevelFileSitsBesideTheProfileFile) {
    EXPECT_EQ(AccelerationLevelPath("/a/Profiles/Default3.profile"),
              "/a/Profiles/Default3.acceleration");
}

TEST(ProgramProfileFile, SavesTheProfileFileUnchangedAndTheLevelBesideIt) {
    TempFolder folder;
    ProfileRecord record = CreateDefaultProfile();
    record.filePath = folder.path() / "Default2.profile";
    record.accelerationLevel = 3;
    ASSERT_TRUE(SaveProgramProfile(record));
    // The same record saved by SaveProfile alone serves as the reference: if the level found its
    // way into the profile file, the two would differ. The level goes to its own file as two
    // bytes, low byte first, so 3 becomes 03 00.
    ASSERT_TRUE(SaveProfile(record, folder.path() / "plain.profile"));
    EXPECT_EQ(readBytes(record.filePath), readBytes(folder.path() / "plain.profile"));
    EXPECT_EQ(readBytes(folder.path() / "Default2.acceleration"), fromHex("03 00"));
}

TEST(ProgramProfileFile, ASaveRemovesWhatKilledSavesOfItsTwoFilesLeft) {
    TempFolder folder;
    // The temporary names carry a process id. It has to be that of a process that has ended, so
    // that the files count as leftovers and not as a save still under way.
    const std::string ended = std::to_string(finishedProcessId());
    writeBytes(folder.path() / ("Default2.profile.tmp" + ended + "-41"), fromHex("00"));
    writeBytes(folder.path() / ("Default2.acceleration.tmp" + ended + "-42"), fromHex("01"));
    ProfileRecord record = CreateDefaultProfile();
    record.filePath = folder.path() / "Default2.profile";
    ASSERT_TRUE(SaveProgramProfile(record));
    // The whole folder is compared, so neither the planted leftovers nor temporary files of this
    // save may remain.
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"Default2.acceleration", "Default2.profile"}));
}

// A level is taken only from a file of exactly two bytes that hold 1, 2 or 3. Otherwise the record
// keeps the level it had; a missing file does so silently, a bad one is also reported.
TEST(ProgramProfileFile, LoadTakesOnlyALevelFileThatHoldsExactlyOneLevel) {
    struct Case {
        const char* what;
        // No value means that no file is written, which is not the same as an empty file.
        std::optional<std::string> bytes;
        std::int16_t level;
        // Whether the level file is named as one that could not be loaded.
        bool unread;
    };
    const Case cases[] = {
        {"level 3", "03 00", 3, false},      {"level 1", "01 00", 1, false},
        {"no file", std::nullopt, 2, false}, {"level 0", "00 00", 2, true},
        {"level 4", "04 00", 2, true},       {"negative", "FF FF", 2, true},
        {"one byte", "03", 2, true},         {"three bytes", "03 00 00", 2, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ProfileRecord saved = CreateDefaultProfile();
        saved.filePath = folder.path() / "Default1.profile";
        // Checked in every case, to show that a bad level file does not keep the profile file from
        // loading.
        saved.reportRate = 8;
        ASSERT_TRUE(SaveProfile(saved, saved.filePath));
        if (c.bytes) {
            writeBytes(folder.path() / "Default1.acceleration", fromHex(*c.bytes));
        }
        ProfileRecord record = CreateDefaultProfile();
        record.filePath = saved.filePath;
        // None of the files holds level 2, so a 2 after loading can only be this value left alone.
        // For example 04 00 is read as 4 and FF FF as -1, both outside 1 to 3.
        record.accelerationLevel = 2;
        const std::vector<UnreadFile> unread = LoadProgramProfile(record);
        EXPECT_EQ(record.reportRate, 8) << c.what;
        EXPECT_EQ(record.accelerationLevel, c.level) << c.what;
        std::vector<UnreadFile> expected;
        if (c.unread) {
            expected.push_back(
                {folder.path() / "Default1.acceleration", "not an acceleration level"});
        }
        EXPECT_EQ(unread, expected) << c.what;
    }
}

// A profile file that is there but does not load is named with the reason, and the record
// keeps its values; a missing one is no problem (the first start has none).
TEST(ProgramProfileFile, LoadNamesAProfileFileItCouldNotLoad) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        // Empty where no problem is expected, otherwise the one reason to be reported.
        std::vector<std::string> why;
    };
    // The last two cases first differ in their fourth byte, 02 against 01. With 02 the file is
    // refused as foreign; with 01 it is taken for a profile file and then runs out of bytes.
    const Case cases[] = {
        {"missing", std::nullopt, {}},
        {"empty", "", {"truncated"}},
        {"foreign", "12 06 33 02 00 00 00 00", {"not a profile file"}},
        {"cut after the name", "12 06 33 01 02 00 00 00 41 00 42 00", {"truncated"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ProfileRecord record = CreateDefaultProfile();
        record.filePath = folder.path() / "Default3.profile";
        // 5 is not an offered report rate code (those are 1, 2, 4 and 8), so finding it afterwards
        // shows that neither the file nor a return to defaults touched the field.
        record.reportRate = 5;
        if (c.bytes) {
            writeBytes(record.filePath, fromHex(*c.bytes));
        }
        std::vector<UnreadFile> expected;
        for (const std::string& why : c.why) {
            expected.push_back({record.filePath, why});
        }
        EXPECT_EQ(LoadProgramProfile(record), expected) << c.what;
        EXPECT_EQ(record.reportRate, 5) << c.what;
    }
}

TEST(ProgramProfileFile, AFailedLevelWriteIsAFailedSave) {
    TempFolder folder;
    ProfileRecord record = CreateDefaultProfile();
    record.filePath = folder.path() / "Default1.profile";
    // A folder where the level file would go cannot be replaced by a file.
    std::filesystem::create_directory(folder.path() / "Default1.acceleration");
    // With something inside, the folder cannot be removed as an empty one to make room for the
    // file.
    std::filesystem::create_directory(folder.path() / "Default1.acceleration" / "inside");
    const SaveResult result = SaveProgramProfile(record);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file(), folder.path() / "Default1.acceleration");
    EXPECT_EQ(result.text(), "Is a directory");
    // The profile file is written before the level file, so it is there although the save as a
    // whole failed.
    EXPECT_TRUE(std::filesystem::exists(record.filePath));
}

// The profile file is written first (steps 1 to 6: create, write, sync, close, rename, sync
// the folder), then the level file (7 to 12); whichever fails is named with the system's
// reason, and the other file is written all the same.
TEST(ProgramProfileFile, AFailedSaveNamesTheFileAndWhy) {
    struct Case {
        const char* name;
        // Counted from 1 across both files: step 8 is the level file's write and step 10 its
        // close, as the profile file takes the first six.
        int failAt;
        int error;
        const char* file;
        const char* text;
        // What the folder holds afterwards. A file that failed before its rename is absent and
        // leaves no temporary file; at step 6 the rename is already done, so both files are there
        // although the save failed.
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"the profile file may not be made",
         1,
         EACCES,
         "Default2.profile",
         "Permission denied",
         {"Default2.acceleration"}},
        {"the profile file meets a full disk",
         2,
         ENOSPC,
         "Default2.profile",
         "No space left on device",
         {"Default2.acceleration"}},
        {"the profile file's folder sync fails",
         6,
         EIO,
         "Default2.profile",
         "the new content is written but may not survive a power cut (Input/output error)",
         {"Default2.acceleration", "Default2.profile"}},
        {"the level file meets a full disk",
         8,
         ENOSPC,
         "Default2.acceleration",
         "No space left on device",
         {"Default2.profile"}},
        {"the level file's close is over quota",
         10,
         EDQUOT,
         "Default2.acceleration",
         "Disk quota exceeded",
         {"Default2.profile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ProfileRecord record = CreateDefaultProfile();
        record.filePath = folder.path() / "Default2.profile";
        // Failing only once lets the steps after the fault succeed, which is how the other file
        // still gets written. A lasting fault at step 1 would stop both.
        FaultyLayer layer(c.failAt, FaultyLayer::Mode::kFailsOnce, c.error);
        const SaveResult result = SaveProgramProfile(record, layer);
        EXPECT_FALSE(result) << c.failAt;
        EXPECT_EQ(result.file(), folder.path() / c.file) << c.failAt;
        EXPECT_EQ(result.text(), c.text) << c.failAt;
        EXPECT_EQ(folder.entries(), c.entries) << c.failAt;
    }
}

}  // namespace
}  // namespace varneqz
