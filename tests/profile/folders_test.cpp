// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Checks where profiles, exports and application data are placed and how missing folders are made.
// The places depend on environment variables and on what lies beside the test binary, and both are
// shared by the tests of one process. The guard class therefore sets or clears a variable for the
// length of a scope and then restores it. The one test that creates a folder beside the binary
// removes it again before it compares.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because a later setenv or unsetenv may invalidate the pointer
            // that getenv returned.
            old_ = old;
            hadOld_ = true;
        }
        // Null means the variable is to be absent, which is a different case from setting it to an
        // empty value.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (hadOld_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set but empty from one that was not set, which old_ alone could
    // not do.
    bool hadOld_ = false;
};

TEST(Folders, ProfilePathsLiveUnderXdgConfigHome) {
    ScopedEnv config("XDG_CONFIG_HOME", "/home/u/.cfg");
    EXPECT_EQ(ProfilePath(1), "/home/u/.cfg/Haldor/VARNE QZ/Profiles/Default1.profile");
    EXPECT_EQ(ProfilePath(5), "/home/u/.cfg/Haldor/VARNE QZ/Profiles/Default5.profile");
}

TEST(Folders, ApplicationDataFallsBackToDotConfig) {
    ScopedEnv home("HOME", "/home/u");
    // Absent, empty and relative values all count as not set, since the XDG rules demand an
    // absolute path. The cast is needed because a bare nullptr has a different type from the
    // literals in the list.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(ApplicationDataFolder(), "/home/u/.config");
    }
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
    // Holds as long as the test binary itself is called profile_tests.
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "profile_tests"));
}

TEST(Folders, EnsureFolderPathTakesADottedLastPartAsAFileName) {
    TempFolder t;
    // The dot in c.profile makes it a file name, so just a and b are created. Below, y has no dot
    // and becomes a folder itself.
    ASSERT_TRUE(EnsureFolderPath(t.path() / "a" / "b" / "c.profile"));
    EXPECT_TRUE(std::filesystem::is_directory(t.path() / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(t.path() / "a" / "b" / "c.profile"));

    ASSERT_TRUE(EnsureFolderPath(t.path() / "x" / "y"));
    EXPECT_TRUE(std::filesystem::is_directory(t.path() / "x" / "y"));
}

TEST(Folders, EnsureFolderPathFailsWhereAFileBlocksTheWay) {
    TempFolder t;
    { std::ofstream(t.path() / "blocker") << "x"; }
    EXPECT_FALSE(EnsureFolderPath(t.path() / "blocker" / "sub"));
}

TEST(Folders, ExportFileNameAppendsTheExtensionUnlessItIsExactlyProfile) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The comparison is case-sensitive and looks at the last extension alone, so a.profile.bak
    // does not count. The extension is appended and never replaces one: backup.prof becomes
    // backup.prof.profile.
    const Case cases[] = {
        {"/d/backup.profile", "/d/backup.profile"},
        {"/d/backup.PROFILE", "/d/backup.PROFILE.profile"},
        {"/d/backup", "/d/backup.profile"},
        {"/d/backup.prof", "/d/backup.prof.profile"},
        {"/d/a.profile.bak", "/d/a.profile.bak.profile"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFileName(c.chosen), c.written) << c.chosen;
    }
}

// The proposal stays in the exchange folder and names a file the import dialog lists.
TEST(Folders, ExportProposalIsAVisibleFileInTheExchangeFolder) {
    struct Case {
        const char* name;
        std::u16string profileName;
        const char* proposed;
    };
    const Case cases[] = {
        {"the profile's name", u"Profile3", "Profile3.profile"},
        {"a slash is no folder", u"a/b", "a_b.profile"},
        {"an empty name", u"", "Profile 3.profile"},
        {"a name that would hide the file", u".hidden", "Profile 3.profile"},
        {"a climb out of the folder", u"../../etc/x", "Profile 3.profile"},
    };
    for (const Case& c : cases) {
        // The fallback name is built from the number 3 passed here. Slashes turn into underscores,
        // but the last case begins with a dot either way and so gets the fallback, like the hidden
        // name.
        EXPECT_EQ(ExportProposal(c.profileName, 3), ProfileExchangeFolder() / c.proposed) << c.name;
    }
}

TEST(Folders, ExchangeFolderIsBesideTheProgramOnlyWhenThatFolderExists) {
    const std::filesystem::path beside = ProgramFolder() / "Profiles";
    // A Profiles folder left beside the binary would change the expected result here and in the
    // export test, so its absence is required first.
    ASSERT_FALSE(std::filesystem::exists(beside));
    EXPECT_EQ(ProfileExchangeFolder(), ProfilePath(1).parent_path());

    std::filesystem::create_directory(beside);
    // The folder is removed before the comparison so that a mismatch leaves nothing behind. The
    // changed answer also shows that the place is looked up on each call and not remembered.
    const std::filesystem::path chosen = ProfileExchangeFolder();
    std::filesystem::remove(beside);
    EXPECT_EQ(chosen, beside);
}

}  // namespace
}  // namespace varneqz
