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

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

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
    ASSERT_TRUE(SaveProfile(record, folder.path() / "plain.profile"));
    EXPECT_EQ(readBytes(record.filePath), readBytes(folder.path() / "plain.profile"));
    EXPECT_EQ(readBytes(folder.path() / "Default2.acceleration"), fromHex("03 00"));
}

TEST(ProgramProfileFile, ASaveRemovesWhatKilledSavesOfItsTwoFilesLeft) {
    TempFolder folder;
    const std::string ended = std::to_string(finishedProcessId());
    writeBytes(folder.path() / ("Default2.profile.tmp" + ended + "-41"), fromHex("00"));
    writeBytes(folder.path() / ("Default2.acceleration.tmp" + ended + "-42"), fromHex("01"));
    ProfileRecord record = CreateDefaultProfile();
    record.filePath = folder.path() / "Default2.profile";
    ASSERT_TRUE(SaveProgramProfile(record));
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"Default2.acceleration", "Default2.profile"}));
}

TEST(ProgramProfileFile, LoadTakesOnlyALevelFileThatHoldsExactlyOneLevel) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::int16_t level;
    };
    const Case cases[] = {
        {"level 3", "03 00", 3}, {"level 1", "01 00", 1},        {"no file", std::nullopt, 2},
        {"level 0", "00 00", 2}, {"level 4", "04 00", 2},        {"negative", "FF FF", 2},
        {"one byte", "03", 2},   {"three bytes", "03 00 00", 2},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ProfileRecord saved = CreateDefaultProfile();
        saved.filePath = folder.path() / "Default1.profile";
        saved.reportRate = 8;
        ASSERT_TRUE(SaveProfile(saved, saved.filePath));
        if (c.bytes) {
            writeBytes(folder.path() / "Default1.acceleration", fromHex(*c.bytes));
        }
        ProfileRecord record = CreateDefaultProfile();
        record.filePath = saved.filePath;
        record.accelerationLevel = 2;
        EXPECT_EQ(LoadProgramProfile(record), LoadResult::kLoaded) << c.what;
        EXPECT_EQ(record.reportRate, 8) << c.what;
        EXPECT_EQ(record.accelerationLevel, c.level) << c.what;
    }
}

TEST(ProgramProfileFile, AFailedLevelWriteIsAFailedSave) {
    TempFolder folder;
    ProfileRecord record = CreateDefaultProfile();
    record.filePath = folder.path() / "Default1.profile";
    // A folder where the level file would go cannot be replaced by a file.
    std::filesystem::create_directory(folder.path() / "Default1.acceleration");
    std::filesystem::create_directory(folder.path() / "Default1.acceleration" / "inside");
    EXPECT_FALSE(SaveProgramProfile(record));
    EXPECT_TRUE(std::filesystem::exists(record.filePath));
}

}  // namespace
}  // namespace varneqz
