#include "base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

void write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

TEST(RegularFile, ReadsAWholeFileUpToItsLimit) {
    TempFolder folder;
    write(folder.path() / "four", "abcd");
    EXPECT_EQ(readRegularFile(folder.path() / "four", 4),
              (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    write(folder.path() / "empty", "");
    EXPECT_EQ(readRegularFile(folder.path() / "empty", 4), std::vector<std::uint8_t>{});
    // Through a link to it.
    std::filesystem::create_symlink(folder.path() / "four", folder.path() / "link");
    EXPECT_TRUE(readRegularFile(folder.path() / "link", 4).has_value());
}

TEST(RegularFile, RefusesWhatIsNotARegularFileOfASaneSize) {
    TempFolder folder;
    const std::filesystem::path root = folder.path();
    write(root / "five", "abcde");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(root / "folder");
    std::filesystem::create_symlink(root / "gone", root / "dangling");
    std::filesystem::create_symlink(root / "loop", root / "loop");
    struct Case {
        std::filesystem::path path;
        FileReadError error;
    };
    const Case cases[] = {
        {root / "five", FileReadError::kTooLarge},
        {root / "fifo", FileReadError::kNotARegularFile},
        {root / "folder", FileReadError::kNotARegularFile},
        {"/dev/zero", FileReadError::kNotARegularFile},
        {root / "missing", FileReadError::kCannotOpen},
        {root / "dangling", FileReadError::kCannotOpen},
        {root / "loop", FileReadError::kCannotOpen},
    };
    for (const Case& c : cases) {
        FileReadError why{};
        EXPECT_FALSE(readRegularFile(c.path, 4, &why).has_value()) << c.path;
        EXPECT_EQ(why, c.error) << c.path;
    }
}

}  // namespace
}  // namespace varneqz
