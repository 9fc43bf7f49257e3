// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/kde_pointer_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using R = HostSettingResult;

// Applies pointer settings to kdeglobals files in temporary folders and checks both the report for
// each setting and the whole text of the file afterwards. Double-click time and wheel lines go
// into the [KDE] group, while other groups and keys have to survive. When the file cannot be read
// or replaced, both settings fail and the old content stays.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(KdePointerSettings, WritesDoubleClickAndWheelLinesIntoKdeglobals) {
    TempFolder config;
    const std::filesystem::path file = config.path() / "kdeglobals";
    writeFile(file, "[General]\nColorScheme=BreezeDark\n\n[KDE]\nDoubleClickInterval=400\n");
    KdePointerSettings settings(file);

    // 600 replaces the 400 already there, and the missing wheel key is added at the end of the
    // group. Speed 14 and acceleration 2 have no effect on the file.
    const HostPointerReport report = settings.apply({600, 14, 7u, 2});
    EXPECT_EQ(readWholeFile(file),
              "[General]\nColorScheme=BreezeDark\n\n[KDE]\nDoubleClickInterval=600\n"
              "WheelScrollLines=7\n");
    EXPECT_EQ(report.doubleClick, R::kApplied);
    EXPECT_EQ(report.wheelLines, R::kApplied);
    EXPECT_EQ(report.speed, R::kNotSupported);
    EXPECT_EQ(report.acceleration, R::kNotSupported);
}

TEST(KdePointerSettings, PageScrollAndUntouchedWheelLeaveTheWheelLinesAlone) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> wheelLines;
        R wheelResult;
    };
    // Neither a page per step nor an absent value gives a number of lines to write, so the old 3
    // stays in both cases.
    for (const Case& c : {Case{"a page per step", kWheelScrollPage, R::kNotSupported},
                          Case{"untouched", std::nullopt, R::kNotSupported}}) {
        TempFolder config;
        const std::filesystem::path file = config.path() / "kdeglobals";
        writeFile(file, "[KDE]\nWheelScrollLines=3\n");
        const HostPointerReport report = KdePointerSettings(file).apply({250, 10, c.wheelLines, 0});
        // The double-click time is still written; skipping the wheel must not skip the rest.
        EXPECT_EQ(readWholeFile(file), "[KDE]\nWheelScrollLines=3\nDoubleClickInterval=250\n")
            << c.name;
        EXPECT_EQ(report.doubleClick, R::kApplied) << c.name;
        EXPECT_EQ(report.wheelLines, c.wheelResult) << c.name;
    }
}

TEST(KdePointerSettings, MissingFileAndFolderAreCreated) {
    TempFolder config;
    const std::filesystem::path file = config.path() / "fresh" / "kdeglobals";
    const HostPointerReport report = KdePointerSettings(file).apply({800, 10, 3u, 0});
    // A missing file counts as empty text, so the result is the new group alone, with the
    // double-click key first.
    EXPECT_EQ(readWholeFile(file), "[KDE]\nDoubleClickInterval=800\nWheelScrollLines=3\n");
    EXPECT_EQ(report.doubleClick, R::kApplied);
}

TEST(KdePointerSettings, AFileInTheWayOfTheFolderFails) {
    TempFolder config;
    writeFile(config.path() / "file", "x");
    const HostPointerReport report =
        KdePointerSettings(config.path() / "file" / "kdeglobals").apply({600, 10, 5u, 0});
    // Both settings go into the same file, so they fail together.
    EXPECT_EQ(report.doubleClick, R::kFailed);
    EXPECT_EQ(report.wheelLines, R::kFailed);
    EXPECT_EQ(readWholeFile(config.path() / "file"), "x");
}

TEST(KdePointerSettings, AFileThatCannotBeReadOrReplacedFailsAndStaysAsItWas) {
    // Permission bits do not hold root back, so the modes set below would block nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads and writes everything";
    }
    TempFolder config;
    const std::filesystem::path unreadable = config.path() / "unreadable";
    std::filesystem::create_directories(unreadable);
    writeFile(unreadable / "kdeglobals", "[KDE]\nDoubleClickInterval=400\n");
    ::chmod((unreadable / "kdeglobals").c_str(), 0200);
    // The file can be written but not read at this point. Writing without the old text would lose
    // the user's other entries, so this has to fail.
    const HostPointerReport a =
        KdePointerSettings(unreadable / "kdeglobals").apply({600, 10, 5u, 0});
    EXPECT_EQ(a.doubleClick, R::kFailed);
    EXPECT_EQ(a.wheelLines, R::kFailed);
    ::chmod((unreadable / "kdeglobals").c_str(), 0600);
    EXPECT_EQ(readWholeFile(unreadable / "kdeglobals"), "[KDE]\nDoubleClickInterval=400\n");

    const std::filesystem::path locked = config.path() / "locked";
    std::filesystem::create_directories(locked);
    writeFile(locked / "kdeglobals", "[KDE]\nDoubleClickInterval=400\n");
    ::chmod(locked.c_str(), 0500);
    // The file itself is still readable and writable, but its folder allows no new entries. That
    // this fails shows that the file is replaced through its folder and not overwritten in place.
    const HostPointerReport b = KdePointerSettings(locked / "kdeglobals").apply({600, 10, 5u, 0});
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(b.doubleClick, R::kFailed);
    EXPECT_EQ(b.wheelLines, R::kFailed);
    EXPECT_EQ(readWholeFile(locked / "kdeglobals"), "[KDE]\nDoubleClickInterval=400\n");
}

}  // namespace
}  // namespace varneqz
