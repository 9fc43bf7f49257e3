// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/set_aside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using std::filesystem::path;

// 2026-12-17 23:59:01 local time.
std::chrono::system_clock::time_point aMoment() {
    // tm counts years from 1900 and months from 0, so 11 is December.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 1;
    // A negative value lets mktime work out whether daylight saving time holds at that moment.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Makes the parent folders first, because opening an ofstream does not create them.
void write(const path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string here, so the tests check that the move
// succeeded before they compare content.
std::string read(const path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(SetAside, NamesItsFolderAfterTheMoment) {
    EXPECT_EQ(FolderTimeStamp(aMoment()), "2026-12-17 23-59-01");
    EXPECT_EQ(MomentOfFolderTimeStamp("2026-12-17 23-59-01"), aMoment());
    // Text that is not in the stamp's form gives no moment.
    EXPECT_EQ(MomentOfFolderTimeStamp("12 2026-12-17"), std::nullopt);
    EXPECT_EQ(SetAsideFolder("/data", aMoment()).folder(),
              path("/data/Set aside/2026-12-17 23-59-01"));
}

// Every kind of file that can stand where a profile or macro file should: each is moved as
// it is, keeping its path below the data folder.
TEST(SetAside, MovesEveryKindOfEntryWithoutOpeningIt) {
    TempFolder temp;
    const path data = temp.path();
    write(data / "Profiles/Default1.profile", "damaged");
    write(data / "Macros/locked.macro", "kept");
    // Without any permission the file cannot be opened by an ordinary user, but a rename needs
    // rights on the folders, not on the file.
    std::filesystem::permissions(data / "Macros/locked.macro", std::filesystem::perms::none);
    ASSERT_EQ(::mkfifo((data / "Macros/macroList.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink(data / "gone", data / "Profiles/Default2.profile");
    // A link to itself: following it fails with too many levels of links, so the move has to act
    // on the link and not on its target.
    std::filesystem::create_symlink(data / "Profiles/Default3.profile",
                                    data / "Profiles/Default3.profile");
    const SetAsideFolder aside(data, aMoment());
    const path moved = aside.folder();

    ASSERT_EQ(aside.move(data / "Profiles/Default1.profile"), moved / "Profiles/Default1.profile");
    EXPECT_EQ(read(moved / "Profiles/Default1.profile"), "damaged");

    ASSERT_EQ(aside.move(data / "Macros/locked.macro"), moved / "Macros/locked.macro");
    // Reading is allowed again only after the move, so that the content can be compared.
    std::filesystem::permissions(moved / "Macros/locked.macro", std::filesystem::perms::owner_read);
    EXPECT_EQ(read(moved / "Macros/locked.macro"), "kept");

    ASSERT_EQ(aside.move(data / "Macros/macroList.dat"), moved / "Macros/macroList.dat");
    EXPECT_TRUE(std::filesystem::is_fifo(moved / "Macros/macroList.dat"));

    ASSERT_EQ(aside.move(data / "Profiles/Default2.profile"), moved / "Profiles/Default2.profile");
    // The link's text is unchanged: it still names the old place in the data folder, although the
    // link now lies elsewhere.
    EXPECT_EQ(std::filesystem::read_symlink(moved / "Profiles/Default2.profile"), data / "gone");

    ASSERT_TRUE(aside.move(data / "Profiles/Default3.profile").has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(moved / "Profiles/Default3.profile"));

    for (const char* left :
         {"Profiles/Default1.profile", "Profiles/Default2.profile", "Profiles/Default3.profile",
          "Macros/locked.macro", "Macros/macroList.dat"}) {
        // symlink_status looks at the entry itself. Following the links would report a dangling
        // link as absent even if it had been left behind, and would throw for the looping one.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / left))) << left;
    }
}

TEST(SetAside, GivesASecondFileOfTheSameNameANumber) {
    TempFolder temp;
    const SetAsideFolder aside(temp.path(), aMoment());
    // One SetAsideFolder takes the same path three times. The first file keeps its name, and the
    // next ones get a number before the extension, counted from 2, so nothing set aside earlier is
    // overwritten.
    for (const char* content : {"first", "second", "third"}) {
        write(temp.path() / "Profiles/Default1.profile", content);
        ASSERT_TRUE(aside.move(temp.path() / "Profiles/Default1.profile").has_value());
    }
    EXPECT_EQ(read(aside.folder() / "Profiles/Default1.profile"), "first");
    EXPECT_EQ(read(aside.folder() / "Profiles/Default1 (2).profile"), "second");
    EXPECT_EQ(read(aside.folder() / "Profiles/Default1 (3).profile"), "third");
}

TEST(SetAside, PutsAFileFromElsewhereByItsName) {
    TempFolder temp;
    write(temp.path() / "elsewhere/macroList.dat", "list");
    // The file lies outside this data folder, so there is no path below it to keep and only the
    // file name is used. The test never creates "data", so the move has to make the folders it
    // needs.
    const SetAsideFolder aside(temp.path() / "data", aMoment());
    EXPECT_EQ(aside.move(temp.path() / "elsewhere/macroList.dat"),
              aside.folder() / "macroList.dat");
}

TEST(SetAside, LeavesTheFileWhereItIsWhenItCannotBeMoved) {
    TempFolder temp;
    write(temp.path() / "Profiles/Default1.profile", "damaged");
    // A file where the folder would go.
    write(temp.path() / "Set aside", "");
    // The reason comes back as the system's own text: "Set aside" is a plain file, so no folder
    // can be made below it. The damaged file must then still be in its place with its content.
    std::string why;
    EXPECT_FALSE(SetAsideFolder(temp.path(), aMoment())
                     .move(temp.path() / "Profiles/Default1.profile", &why)
                     .has_value());
    EXPECT_EQ(why, "Not a directory");
    EXPECT_EQ(read(temp.path() / "Profiles/Default1.profile"), "damaged");
}

}  // namespace
}  // namespace varneqz
