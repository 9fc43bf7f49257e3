// SPDX-License-Identifier: GPL-2.0-or-later
// Paths whose bytes are not UTF-8 reach the file system byte for byte, whichever argument
// names them; messages show such bytes as U+FFFD.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/profile_image.h"
#include "profile/profile_file.h"
#include "tests/cli/cli_sample_files.h"
#include "tests/cli/cli_test.h"
#include "tests/macro/macro_test_support.h"
#include "tests/updater/image_builder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// A folder name that no UTF-8 decoder keeps as it is: a byte FF, a valid é, a surrogate in
// UTF-8 form and a sequence cut short.
const std::string kFolderName = "dir \xff \xc3\xa9 \xed\xb2\x80 \xe2\x82";
// How messages show it: each byte that is not UTF-8 as U+FFFD.
const std::string kShownFolderName =
    "dir \xef\xbf\xbd \xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd";

ProfileRecord loaded(const fs::path& file) {
    ProfileRecord record = CreateDefaultProfile();
    EXPECT_EQ(LoadProfile(record, file), LoadResult::kLoaded) << file;
    return record;
}

// `text` with every "{F}" replaced by the folder.
std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("{F}"); at != std::string::npos; at = text.find("{F}", at)) {
        text.replace(at, 3, folder);
        at += folder.size();
    }
    return text;
}

struct Row {
    // The arguments, "{F}" standing for the folder's path.
    const char* arguments;
    // Checks the result, given the folder as the file system names it.
    std::function<void(const fs::path& folder, const ProgramResult& result)> check;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.arguments;
}

void succeeded(const ProgramResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

const Row kRows[] = {
    {"profile show '{F}/in.profile'",
     [](const fs::path&, const ProgramResult& result) {
         succeeded(result);
         EXPECT_NE(result.out.find("\"name\": \"Desk\""), std::string::npos) << result.out;
     }},
    {"profile write --json '{F}/in.json' --out '{F}/out.profile'",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         EXPECT_EQ(readWholeFile(folder / "out.profile"), profileBytes(deskProfile()));
     }},
    {"profile image '{F}/in.profile' --slot 1 --out '{F}/out.bin'",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         const ProfileImage image = BuildProfileImage(deskProfile()).image;
         EXPECT_EQ(readWholeFile(folder / "out.bin"), std::string(image.begin(), image.end()));
     }},
    {"profile set '{F}/in.profile' report-rate=500",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         EXPECT_EQ(loaded(folder / "in.profile").reportRate, 2);  // 500 reports a second
     }},
    // A text is no path: a byte that is not UTF-8 goes into the name as U+FFFD, as ever.
    {"profile set '{F}/in.profile' 'name=Desk\xff'",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         EXPECT_EQ(loaded(folder / "in.profile").name, u"Desk\ufffd");
     }},
    {"macro show '{F}/A.macro'",
     [](const fs::path&, const ProgramResult& result) {
         succeeded(result);
         EXPECT_NE(result.out.find("\"id\": 16"), std::string::npos) << result.out;
     }},
    {"macro write --json '{F}/m.json' --out '{F}/out.macro'",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         const std::vector<std::uint8_t> golden = fromHex(kSampleMacroHex);
         EXPECT_EQ(readWholeFile(folder / "out.macro"), std::string(golden.begin(), golden.end()));
     }},
    {"macro add '{F}/A.macro' --library '{F}/lib'",
     [](const fs::path& folder, const ProgramResult& result) {
         succeeded(result);
         EXPECT_TRUE(fs::is_regular_file(folder / "lib" / "macroList.dat"));
         EXPECT_TRUE(fs::is_regular_file(folder / "lib" / "A.macro"));
         EXPECT_NE(result.out.find(kShownFolderName + "/lib."), std::string::npos) << result.out;
     }},
    {"macro list '{F}/empty'",
     [](const fs::path&, const ProgramResult& result) {
         succeeded(result);
         EXPECT_NE(result.out.find("\"macros\": []"), std::string::npos) << result.out;
         EXPECT_EQ(result.out.find('\xff'), std::string::npos) << result.out;
     }},
    {"firmware check '{F}/Fw_1.09.fub'",
     [](const fs::path&, const ProgramResult& result) {
         succeeded(result);
         EXPECT_NE(result.out.find("\"valid\": true"), std::string::npos) << result.out;
     }},
    {"firmware check --config '{F}/config.ini'",
     [](const fs::path&, const ProgramResult& result) {
         succeeded(result);
         EXPECT_NE(result.out.find("\"valid\": true"), std::string::npos) << result.out;
     }},
};

class NativePathFolder : public CliTest {
protected:
    void SetUp() override {
        fs::create_directory(folder());
        fs::create_directory(folder() / "empty");
        std::ofstream(folder() / "in.json") << R"({"name": "Desk"})";
        std::ofstream(folder() / "m.json") << R"({"name": "A", "id": 16,
            "viewRect": [0, 0, 200, 199], "events": [{"kind": 1, "code": 65, "flag": 0,
            "delay": 0, "rowRect": [4, 5, 198, 23], "selected": 1, "id": 1}]})";
        ASSERT_TRUE(SaveProfile(deskProfile(), folder() / "in.profile"));
        const std::vector<std::uint8_t> macro = fromHex(kSampleMacroHex);
        std::ofstream(folder() / "A.macro", std::ios::binary)
            << std::string(macro.begin(), macro.end());
        const std::vector<std::uint8_t> image = ImageFile(PatternData(100)).bytes();
        std::ofstream(folder() / "Fw_1.09.fub", std::ios::binary)
            << std::string(image.begin(), image.end());
        std::ofstream(folder() / "config.ini") << "[Firmware]\nVersion=1.09\nName=Fw_1.09.fub\n";
    }
    fs::path folder() const { return folder_.path() / kFolderName; }
};

class NativePaths : public NativePathFolder, public ::testing::WithParamInterface<Row> {};

TEST_P(NativePaths, TheCommandUsesExactlyThosePathBytes) {
    const Row& row = GetParam();
    const ProgramResult result = cli(withFolder(row.arguments, folder().string()));
    row.check(folder(), result);
    // Nothing went to the folder's name as UTF-8 with U+FFFD in it.
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{kFolderName});
}

INSTANTIATE_TEST_SUITE_P(EveryPathArgument, NativePaths, ::testing::ValuesIn(kRows));

TEST_F(NativePathFolder, AMessageShowsTheBytesAsReplacementsAndNeverOpensThatName) {
    // A profile where the name as shown leads: the command must not read it.
    fs::create_directory(folder_.path() / kShownFolderName);
    ASSERT_TRUE(SaveProfile(deskProfile(), folder_.path() / kShownFolderName / "p.profile"));

    const ProgramResult result = cli("profile show '" + (folder() / "p.profile").string() + "'");

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "varneqz-cli: " + (folder_.path() / kShownFolderName).string() +
                              "/p.profile: No such file or directory\n");
    EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace varneqz
