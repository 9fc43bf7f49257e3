// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/served_mouse.h"

namespace varneqz {
namespace {

// lstat reports on a link itself and not on its target. The mask drops the file type and keeps the
// permission bits; a path that does not exist gives 0, because info starts zeroed.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(RuntimeFolder, CreatedPrivateUnderTheSessionFolder) {
    ScopedRuntimeFolder runtime;
    std::string error;
    // Looking for the folder must not create it, so nothing is found before the first Create call.
    EXPECT_FALSE(ExistingVirtualDeviceFolder(error));
    const auto folder = CreateVirtualDeviceFolder(error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, runtime.path() / "varneqz" / "virtual");
    // Both levels are checked, because a parent open to others would let them replace the folder
    // inside it.
    EXPECT_EQ(modeOf(runtime.path() / "varneqz"), 0700u);
    EXPECT_EQ(modeOf(*folder), 0700u);
    EXPECT_EQ(ExistingVirtualDeviceFolder(error), folder);
    EXPECT_EQ(CreateVirtualDeviceFolder(error), folder);  // again: already there
}

TEST(RuntimeFolder, RefusesFoldersOthersCouldChange) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& runtime);
    };
    // Each row prepares one reason for refusal, at either the outer or the inner level.
    for (const Case& c : {
             Case{"group-writable",
                  [](const std::filesystem::path& r) {
                      std::filesystem::create_directories(r / "varneqz" / "virtual");
                      ::chmod((r / "varneqz").c_str(), 0770);
                  }},
             Case{"readable by others",
                  [](const std::filesystem::path& r) {
                      std::filesystem::create_directories(r / "varneqz" / "virtual");
                      ::chmod((r / "varneqz" / "virtual").c_str(), 0705);
                  }},
             Case{"a link",
                  [](const std::filesystem::path& r) {
                      // The target is a real folder with mode 0700, which leaves the link itself
                      // as the reason to refuse.
                      std::filesystem::create_directories(r / "elsewhere");
                      ::chmod((r / "elsewhere").c_str(), 0700);
                      std::filesystem::create_directory_symlink(r / "elsewhere", r / "varneqz");
                  }},
             Case{"a file",
                  [](const std::filesystem::path& r) {
                      // The outer folder is acceptable here, so the refusal has to come from the
                      // plain file where the inner folder belongs.
                      std::filesystem::create_directories(r / "varneqz");
                      ::chmod((r / "varneqz").c_str(), 0700);
                      std::ofstream(r / "varneqz" / "virtual") << "x";
                  }},
         }) {
        // A new session folder for each row, so nothing is left over from the row before.
        ScopedRuntimeFolder runtime;
        c.prepare(runtime.path());
        std::string error;
        // Create has to refuse what it finds and not settle for it because the path exists.
        EXPECT_FALSE(CreateVirtualDeviceFolder(error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(ExistingVirtualDeviceFolder(error)) << c.name;
    }
}

TEST(RuntimeFolder, WithoutASessionFolderAPerUserFolderInTmp) {
    // Needed here for its destructor, which puts XDG_RUNTIME_DIR back after the test has removed
    // and replaced it.
    ScopedRuntimeFolder runtime;
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(VirtualDeviceFolderPath(),
              std::filesystem::path("/tmp/varneqz-" + std::to_string(::getuid())) / "virtual");
    ::setenv("XDG_RUNTIME_DIR", "relative/path", 1);
    // A relative value counts as no session folder. The path is again /tmp/varneqz-<uid>/virtual,
    // and two parents up from that is /tmp.
    EXPECT_EQ(VirtualDeviceFolderPath().parent_path().parent_path(), "/tmp");
}

}  // namespace
}  // namespace varneqz
