// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "tests/base/file_layer_fakes.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// Drives writeFileAtomically and its helpers on real temporary folders and checks what is left on
// disk. A RecordingLayer shows the order of the file calls, and a FaultyLayer makes a chosen one
// fail, so that each stage of a save can be interrupted. After a failure the tests look at the
// SaveResult, at the file's content and at leftover temporary files, then often save again without
// a fault.
const std::vector<std::uint8_t> kOld = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
// Differs from kOld in length and in every byte, so a half-written or mixed file equals neither.
const std::vector<std::uint8_t> kNew = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};

// Sorted, because a directory iterator returns entries in no particular order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be read comes back empty. Neither kOld nor kNew is empty, so such a file
// fails the comparison.
std::vector<std::uint8_t> contentOf(const fs::path& file) {
    return readRegularFile(file, 1024).value_or(std::vector<std::uint8_t>{});
}

TEST(AtomicFile, WritesATemporaryFileSyncsAndClosesItRenamesItThenSyncsTheFolder) {
    TempFolder root;
    const fs::path folder = root.path() / "Profiles";
    fs::create_directories(folder);
    // The first save uses the real layer, so that the recorded one below replaces an existing
    // file.
    ASSERT_TRUE(writeFileAtomically(folder / "data.bin", kOld));

    RecordingLayer layer;
    ASSERT_TRUE(writeFileAtomically(folder / "data.bin", kNew, layer));
    // The whole list is compared, so an extra or a moved call fails too. The file is synced before
    // the rename, or a power cut could leave the new name on unwritten content; the folder is
    // synced after it to make the rename itself last. The star stands for the process id and
    // number in the temporary name.
    EXPECT_EQ(layer.calls, (std::vector<std::string>{
                               "names Profiles",
                               "createNew data.bin.tmp*",
                               "write data.bin.tmp*",
                               "sync data.bin.tmp*",
                               "close data.bin.tmp*",
                               "rename data.bin.tmp* data.bin",
                               "syncFolder Profiles",
                           }));
    EXPECT_EQ(contentOf(folder / "data.bin"), kNew);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"data.bin"});
}

// Each step of a save failing, once or for good: the file holds its old content until the
// rename and the new one after it, and the next save leaves nothing else behind.
TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldOrTheNewContentAndTheNextSaveTidiesUp) {
    using Step = SaveResult::Step;
    struct Case {
        const char* name;
        int failAt;  // 1 creates the temporary file ... 6 syncs the folder
        Step step;
        bool renamed;
    };
    const Case cases[] = {{"creating the temporary file", 1, Step::kCreate, false},
                          {"writing", 2, Step::kWrite, false},
                          {"syncing the file", 3, Step::kSync, false},
                          {"closing", 4, Step::kClose, false},
                          {"the rename", 5, Step::kRename, false},
                          {"syncing the folder", 6, Step::kSyncFolder, true}};
    // After a single failure the save can still tidy up, while a killed one changes nothing more,
    // not even to remove its temporary file.
    for (const FaultyLayer::Mode mode :
         {FaultyLayer::Mode::kFailsOnce, FaultyLayer::Mode::kKilled}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == FaultyLayer::Mode::kKilled ? " killed" : " failed once"));
            TempFolder folder;
            const fs::path file = folder.path() / "data.bin";
            ASSERT_TRUE(writeFileAtomically(file, kOld));

            FaultyLayer layer(c.failAt, mode);
            const SaveResult result = writeFileAtomically(file, kNew, layer);
            EXPECT_FALSE(result);
            EXPECT_EQ(result.failedStep(), c.step);
            EXPECT_EQ(result.file(), file);
            // ENOSPC is FaultyLayer's default error; the result must pass it on unchanged.
            EXPECT_EQ(result.error(), std::errc::no_space_on_device);
            // Shows that the save really reached the failing call; otherwise the case would prove
            // nothing.
            EXPECT_TRUE(layer.stopped());
            // A failing write puts 4 of the 9 new bytes into the temporary file, never into
            // data.bin. Only the folder sync fails after the rename, when the new content is
            // already in place.
            EXPECT_EQ(contentOf(file), c.renamed ? kNew : kOld);
            // A killed save may leave its temporary file behind, so its folder is checked only
            // after the next save.
            if (mode == FaultyLayer::Mode::kFailsOnce) {
                EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
            }

            // FaultyLayer writes under the id of a process that has ended, so this save recognises
            // the leftover as abandoned and removes it.
            ASSERT_TRUE(writeFileAtomically(file, kOld));
            EXPECT_EQ(contentOf(file), kOld);
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
        }
    }
    // A save without leftovers makes six changing calls, so a fault set for the seventh is never
    // reached. If a step were added to the save, this would fail and show that the table above
    // needs a new case.
    FaultyLayer beyondTheLastStep(7, FaultyLayer::Mode::kKilled);
    TempFolder folder;
    const SaveResult saved =
        writeFileAtomically(folder.path() / "data.bin", kNew, beyondTheLastStep);
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved.failedStep(), SaveResult::Step::kSaved);
    EXPECT_EQ(saved.text(), "");
    EXPECT_FALSE(beyondTheLastStep.stopped());
}

// What the system said at the failing step is what the user reads.
TEST(AtomicFile, AFailedSaveSaysWhyInTheSystemsWords) {
    struct Case {
        const char* name;
        int failAt;
        int error;
        std::string text;
    };
    const Case cases[] = {
        {"a folder we may not write", 1, EACCES, "Permission denied"},
        {"a name too long", 1, ENAMETOOLONG, "File name too long"},
        {"a full disk", 2, ENOSPC, "No space left on device"},
        {"a quota reached", 2, EDQUOT, "Disk quota exceeded"},
        {"a sync that fails", 3, EIO, "Input/output error"},
        {"a close that fails", 4, EIO, "Input/output error"},
        {"a rename to another file system", 5, EXDEV, "Invalid cross-device link"},
        {"a folder sync that fails", 6, EIO,
         "the new content is written but may not survive a power cut (Input/output error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FaultyLayer layer(c.failAt, FaultyLayer::Mode::kFailsOnce, c.error);
        const SaveResult result = writeFileAtomically(folder.path() / "data.bin", kNew, layer);
        EXPECT_FALSE(result);
        // Compares the bare error number, as each case gives it.
        EXPECT_EQ(result.error().value(), c.error) << c.text;
        // The last case reads differently because by step 6 the rename has been done, so the user
        // must not be told that the content was not written.
        EXPECT_EQ(result.text(), c.text);
    }
}

// A real refusal, not a fake one: a temporary file's name beside a file whose name is as long
// as names may be cannot be made.
TEST(AtomicFile, TheSystemsOwnRefusalReachesTheResult) {
    TempFolder folder;
    // 255 bytes is the usual limit for a name on Linux. The name itself would be allowed, but with
    // .tmp added it has at least 259.
    const fs::path file = folder.path() / std::string(255, 'n');
    const SaveResult result = writeFileAtomically(file, kNew);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failedStep(), SaveResult::Step::kCreate);
    EXPECT_EQ(result.text(), "File name too long");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

// Which names a save of Default1.profile removes, and which the sweep of a whole folder does.
TEST(AtomicFile, OnlyTemporaryFilesOfProcessesThatEndedAreRemoved) {
    // The id of a child that has exited and been waited for. The test's own id serves as the one
    // still running.
    const std::string ended = std::to_string(finishedProcessId());
    const std::string running = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool goneAfterSave;
        bool goneAfterSweep;
    };
    // The name must be a file's name, .tmp, a process id, a dash and a number, with nothing after
    // it. Missing parts, an id of 0 and an id too large for a process all keep the file, as does a
    // process still running.
    const Case cases[] = {
        {"Default1.profile.tmp" + ended + "-17", true, true},
        {"Default1.profile.tmp" + ended + "-0", true, true},
        {"Default1.profile.tmp" + running + "-17", false, false},
        {"Default2.profile.tmp" + ended + "-17", false, true},
        {"Default1.profileX.tmp" + ended + "-17", false, true},
        {"Default1.profile.tmp" + ended, false, false},
        {"Default1.profile.tmp" + ended + "-", false, false},
        {"Default1.profile.tmp" + ended + "-17x", false, false},
        {"Default1.profile.tmp-17", false, false},
        {"Default1.profile.tmp0-17", false, false},
        {"Default1.profile.tmp-" + ended + "-17", false, false},
        {"Default1.profile.tmp99999999999-17", false, false},
        {".tmp" + ended + "-17", false, false},
        {"notes.txt", false, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // The stream is a temporary object and closes at the end of this statement, so the file is
        // complete before the save runs.
        std::ofstream(folder.path() / c.name) << "left";
    }
    ASSERT_TRUE(writeFileAtomically(folder.path() / "Default1.profile", kNew));
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(folder.path() / c.name), !c.goneAfterSave) << c.name;
    }
    // The sweep works on what the save left, so a name gone after the save must be marked gone
    // after the sweep too.
    removeAbandonedTemporaries(folder.path(), {});
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(folder.path() / c.name), !c.goneAfterSweep) << c.name;
    }
    EXPECT_EQ(contentOf(folder.path() / "Default1.profile"), kNew);
}

// Every save makes its file's folders first, and says why when it cannot.
TEST(MakeFolders, MakesWhatIsMissingAndSaysWhyItCannot) {
    struct Case {
        const char* name;
        const char* folder;
        std::error_code error;
    };
    // An empty error code means success. Each case gets a fresh folder that already holds a file
    // named "file".
    const Case cases[] = {
        {"three missing levels", "a/b/c", {}},
        {"already there", ".", {}},
        {"a name with a dot", "a.b/c.d", {}},
        {"a file in the way", "file/sub", std::make_error_code(std::errc::not_a_directory)},
        {"a file of that name", "file", std::make_error_code(std::errc::not_a_directory)},
    };
    for (const Case& c : cases) {
        TempFolder root;
        std::ofstream(root.path() / "file") << "kept";
        const std::filesystem::path folder = root.path() / c.folder;
        // Two error codes are equal only if their categories match as well as their numbers, so
        // makeFolders must report in the generic category.
        EXPECT_EQ(makeFolders(folder), c.error) << c.name;
        EXPECT_EQ(std::filesystem::is_directory(folder), !c.error) << c.name;
        // "kept" is 4 bytes long: the file in the way must be neither replaced nor emptied.
        EXPECT_EQ(fs::file_size(root.path() / "file"), 4u) << c.name;
    }
}

}  // namespace
}  // namespace varneqz
