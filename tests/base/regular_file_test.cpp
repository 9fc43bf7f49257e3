// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Tries readRegularFile on entries made in a fresh temporary folder, first those it must read and
// then those it must refuse. A refusal is checked twice, by its FileReadError and by the words
// FileReadErrorText makes from that error and the system's code. The stream in write is a
// temporary, so the file is flushed and closed before the read that follows.
void write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

TEST(RegularFile, ReadsAWholeFileUpToItsLimit) {
    TempFolder folder;
    write(folder.path() / "four", "abcd");
    EXPECT_EQ(readRegularFile(folder.path() / "four", 4),
              (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    write(folder.path() / "empty", "");
    // An empty file is a success with no bytes, which is different from the empty optional of a
    // refusal.
    EXPECT_EQ(readRegularFile(folder.path() / "empty", 4), std::vector<std::uint8_t>{});
    // Through a link to it.
    std::filesystem::create_symlink(folder.path() / "four", folder.path() / "link");
    EXPECT_TRUE(readRegularFile(folder.path() / "link", 4).has_value());
}

TEST(RegularFile, RefusesWhatIsNotARegularFileOfASaneSize) {
    TempFolder folder;
    const std::filesystem::path root = folder.path();
    write(root / "five", "abcde");
    // Nothing ever writes to this fifo, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(root / "folder");
    // The link itself exists and only its target does not, so the expected error is kCannotOpen,
    // while a name with no entry at all gives kMissing.
    std::filesystem::create_symlink(root / "gone", root / "dangling");
    std::filesystem::create_symlink(root / "loop", root / "loop");
    struct Case {
        const char* name;
        std::filesystem::path path;
        FileReadError error;
        // What the user is told.
        std::string words;
    };
    const Case cases[] = {
        {"too large", root / "five", FileReadError::kTooLarge, "larger than such a file can be"},
        {"fifo", root / "fifo", FileReadError::kNotARegularFile, "not a regular file"},
        {"folder", root / "folder", FileReadError::kNotARegularFile, "not a regular file"},
        {"device", "/dev/zero", FileReadError::kNotARegularFile, "not a regular file"},
        {"missing", root / "missing", FileReadError::kMissing, "missing"},
        {"dangling link", root / "dangling", FileReadError::kCannotOpen,
         "a link to a file that is not there"},
        {"looping link", root / "loop", FileReadError::kCannotOpen,
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        // Both are made anew for each case, so an error left from the case before cannot pass for
        // this one's.
        FileReadError why{};
        std::error_code system;
        EXPECT_FALSE(readRegularFile(c.path, 4, &why, &system).has_value()) << c.name;
        EXPECT_EQ(why, c.error) << c.name;
        EXPECT_EQ(FileReadErrorText(why, system), c.words) << c.name;
    }
}

TEST(RegularFile, SaysWhyAnUnreadableFileCannotBeOpened) {
    // Root is not held back by permission bits, so the read would succeed and the test would fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TempFolder folder;
    write(folder.path() / "locked", "ab");
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::none);
    FileReadError why{};
    std::error_code system;
    EXPECT_FALSE(readRegularFile(folder.path() / "locked", 4, &why, &system).has_value());
    EXPECT_EQ(FileReadErrorText(why, system), "Permission denied");
}

}  // namespace
}  // namespace varneqz
