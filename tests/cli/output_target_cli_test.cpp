// SPDX-License-Identifier: GPL-2.0-or-later
// Where the commands that write a file put their bytes, for every kind of thing their output
// argument can name: a regular file is replaced atomically, a link leads to its target, a
// device or FIFO is written where it is, "-" is standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "device/profile_image.h"
#include "profile/profile_file.h"
#include "tests/cli/cli_sample_files.h"
#include "tests/cli/cli_test.h"
#include "tests/macro/macro_test_support.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// The macro of the .macro format's own example: "A", 16, one key press.
const char* const kMacroJson =
    R"({"name": "A", "id": 16, "viewRect": [0, 0, 200, 199], "events": [{"kind": 1,
        "code": 65, "flag": 0, "delay": 0, "rowRect": [4, 5, 198, 23], "selected": 1,
        "id": 1}]})";
// The bytes that `profile image --slot 1` has to write. The command counts slots from 1 and the
// record from 0, so slot 1 is index 0. The record is a copy, so the caller's stays as it was.
std::string imageBytes(ProfileRecord record) {
    record.slotIndex = 0;
    const ProfileImage image = BuildProfileImage(record).image;
    return {image.begin(), image.end()};
}

// The same macro that kMacroJson describes, as file bytes; change one and the other has to follow.
std::string macroBytes() {
    const std::vector<std::uint8_t> bytes = fromHex(kSampleMacroHex);
    return {bytes.begin(), bytes.end()};
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// One command that writes a file, with its inputs in `in` and the bytes it writes today.
struct Writer {
    // Becomes the first part of the test's name, where GoogleTest takes letters, digits and
    // underscores but no spaces.
    const char* name;
    // Puts the target into the command line as it stands: prepare has already quoted it where
    // needed, or gives "-".
    std::function<std::string(const fs::path& in, const std::string& target)> command;
    std::string golden;
};

// The parameter of a test is an index into this list, so a new writer also needs its index among
// the values at the instantiation below.
const std::vector<Writer>& writers() {
    // Built on the first call, so it does not depend on the order in which global objects are set
    // up; the naming of the tests needs it before the first test runs.
    static const std::vector<Writer> all = {
        {"ProfileWrite",
         [](const fs::path& in, const std::string& target) {
             return "profile write --json " + quoted(in / "in.json") + " --out " + target;
         },
         profileBytes(deskProfile())},
        {"MacroWrite",
         [](const fs::path& in, const std::string& target) {
             return "macro write --json " + quoted(in / "m.json") + " --out " + target;
         },
         macroBytes()},
        {"ProfileImage",
         [](const fs::path& in, const std::string& target) {
             return "profile image " + quoted(in / "in.profile") + " --slot 1 --out " + target;
         },
         imageBytes(deskProfile())},
    };
    return all;
}

// A new kind needs a name in targetName, its setup in prepare, its checks in the test and a place
// in the list of the instantiation.
enum class Target {
    kRegularFile,
    kMissingFile,
    kLinkToRegularFile,
    kDanglingLink,
    kFifoWithReader,
    kFifoWithoutReader,
    kCharacterDevice,
    kFolder,
    kStandardOutput,
};

const char* targetName(Target target) {
    // There is no default, so that a compiler can warn of a kind without a case; the return at the
    // end serves values outside the enumeration.
    switch (target) {
        case Target::kRegularFile:
            return "RegularFile";
        case Target::kMissingFile:
            return "MissingFile";
        case Target::kLinkToRegularFile:
            return "LinkToRegularFile";
        case Target::kDanglingLink:
            return "DanglingLink";
        case Target::kFifoWithReader:
            return "FifoWithReader";
        case Target::kFifoWithoutReader:
            return "FifoWithoutReader";
        case Target::kCharacterDevice:
            return "CharacterDevice";
        case Target::kFolder:
            return "Folder";
        case Target::kStandardOutput:
            return "StandardOutput";
    }
    return "";
}

// Names everything in the folder, so that a leftover temporary file shows up as an extra entry.
// Links appear under their own name.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// One test for each pair of writer and target. The inputs and the target lie in separate folders,
// so whatever is found in out() comes from prepare or from the command.
class OutputTarget : public CliTest,
                     public ::testing::WithParamInterface<std::tuple<std::size_t, Target>> {
protected:
    void SetUp() override {
        fs::create_directory(in());
        fs::create_directory(out());
        std::ofstream(in() / "in.json") << R"({"name": "Desk"})";
        std::ofstream(in() / "m.json") << kMacroJson;
        ASSERT_TRUE(SaveProfile(deskProfile(), in() / "in.profile"));
    }
    void TearDown() override {
        if (reader_ >= 0) {
            ::close(reader_);
        }
    }
    fs::path in() const { return at("in"); }
    fs::path out() const { return at("out"); }
    // What the command line names, after making what the row puts there.
    std::string prepare(Target target) {
        const fs::path file = out() / "target";
        switch (target) {
            case Target::kRegularFile:
                std::ofstream(file) << "old";
                // A second name of the old file: an atomic save leaves it the old bytes.
                fs::create_hard_link(file, out() / "old name");
                break;
            case Target::kMissingFile:
                // Nothing is made: the command has to create the file.
                break;
            case Target::kLinkToRegularFile:
                std::ofstream(out() / "real") << "old";
                // The link's text is relative and is resolved from the folder the link is in, so
                // it leads to "real" inside out().
                fs::create_symlink("real", file);
                break;
            case Target::kDanglingLink:
                // Nothing called "made" exists yet; writing through the link has to create it.
                fs::create_symlink("made", file);
                break;
            case Target::kFifoWithReader:
                EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                // Open before the command runs, so that it finds its reader; the bytes wait
                // in the pipe until they are read.
                reader_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                // O_NONBLOCK lets the open return although no writer is there yet; without it the
                // test would wait here for a command that it has not started.
                EXPECT_GE(reader_, 0);
                break;
            case Target::kFifoWithoutReader:
                EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                break;
            case Target::kCharacterDevice:
                // A node of the null device of our own; only root may make one, and a test
                // must never risk the system's /dev/null.
                if (::geteuid() != 0) {
                    // Returned without quotes, because the test compares this text to tell the
                    // system's device from a node of its own.
                    return "/dev/null";
                }
                EXPECT_EQ(::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
                break;
            case Target::kFolder:
                fs::create_directory(file);
                break;
            case Target::kStandardOutput:
                // Standard output has no file, so nothing is made in out().
                return "-";
        }
        return quoted(file);
    }
    // Everything the reader has, once the writer closed the FIFO.
    std::string readAll() const {
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        // Ends at 0, when no writer has the FIFO open and the pipe is empty, or at an error. The
        // reader does not block, so a call while the command still runs could stop early; the test
        // calls it after the command has ended.
        while ((got = ::read(reader_, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    // Open in the row with a FIFO reader; -1 otherwise, which TearDown takes as nothing to close.
    int reader_ = -1;
};

TEST_P(OutputTarget, BytesGoWhereTheTargetLeads) {
    const auto [writerIndex, target] = GetParam();
    const Writer& writer = writers()[writerIndex];
    const fs::path file = out() / "target";
    // Has to come before the command runs, as it makes the target and, for a FIFO, opens the
    // reader. The result is kept because the device row asks later which device was used.
    const std::string named = prepare(target);
    const std::string line = writer.command(in(), named);

    const auto started = std::chrono::steady_clock::now();
    // Guarded: a FIFO without a reader must not hold the test up.
    const ProgramResult result =
        runProgram("timeout 20 " + std::string(VARNEQZ_CLI) + " " + line, scratch_.path());
    // Half the limit given to timeout: a command that hangs is ended after 20 seconds and fails
    // here, while one that answers at once has ample room on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << line;

    switch (target) {
        case Target::kRegularFile:
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(readWholeFile(file), writer.golden);
            // Both names led to the same file before. Writing into it in place would change the
            // bytes under both; the old bytes here show that a new file took over the name
            // "target".
            EXPECT_EQ(readWholeFile(out() / "old name"), "old");
            // No third entry: the save left no temporary file behind.
            EXPECT_EQ(entries(out()), (std::vector<std::string>{"old name", "target"}));
            break;
        case Target::kMissingFile:
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(readWholeFile(file), writer.golden);
            EXPECT_EQ(entries(out()), std::vector<std::string>{"target"});
            break;
        case Target::kLinkToRegularFile:
        case Target::kDanglingLink: {
            ASSERT_EQ(result.exitCode, 0) << result.err;
            // A save that replaced the link with a regular file would give the right bytes under
            // "target" but fail here.
            ASSERT_TRUE(fs::is_symlink(file));
            // Reads "real" or "made", whichever prepare put into the link. Both sort before
            // "target", as the expected list below needs.
            const fs::path pointsTo = fs::read_symlink(file);
            EXPECT_EQ(readWholeFile(out() / pointsTo), writer.golden);
            EXPECT_EQ(entries(out()), (std::vector<std::string>{pointsTo.string(), "target"}));
            break;
        }
        case Target::kFifoWithReader:
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(readAll(), writer.golden);
            // The FIFO itself is still there, not replaced by a regular file of the same name.
            EXPECT_TRUE(fs::is_fifo(file));
            EXPECT_EQ(entries(out()), std::vector<std::string>{"target"});
            break;
        case Target::kFifoWithoutReader:
            EXPECT_EQ(result.exitCode, 1);
            // Opening a FIFO for writing normally waits for a reader; the command has to report
            // the lack of one instead, well before the time limit.
            EXPECT_EQ(result.err, "varneqz-cli: " + file.string() + ": no reader on the FIFO\n");
            EXPECT_TRUE(fs::is_fifo(file));
            EXPECT_EQ(entries(out()), std::vector<std::string>{"target"});
            break;
        case Target::kCharacterDevice:
            ASSERT_EQ(result.exitCode, 0) << result.err;
            // The device must still be a device afterwards; a save that renames a new file over it
            // would leave a regular file.
            EXPECT_TRUE(fs::is_character_file(named == "/dev/null" ? fs::path(named) : file));
            // With the system's device nothing was made in out(), so it has to be empty; with a
            // node of its own, that node is the one entry.
            EXPECT_EQ(entries(out()), named == "/dev/null" ? std::vector<std::string>{}
                                                           : std::vector<std::string>{"target"});
            break;
        case Target::kFolder:
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, "varneqz-cli: " + file.string() + ": Is a directory\n");
            // Nothing was put into the folder either, neither the output nor a temporary file.
            EXPECT_TRUE(fs::is_empty(file));
            break;
        case Target::kStandardOutput:
            ASSERT_EQ(result.exitCode, 0) << result.err;
            // Standard output holds the file's bytes and nothing else, so a message mixed into
            // them would fail here.
            EXPECT_EQ(result.out, writer.golden);
            // The command runs in scratch_, so a "-" taken as a file name would have made a file
            // there.
            EXPECT_FALSE(fs::exists(scratch_.path() / "-"));
            break;
    }
}

// Three writers and nine targets make 27 tests.
INSTANTIATE_TEST_SUITE_P(
    EveryWriter, OutputTarget,
    ::testing::Combine(::testing::Values(0, 1, 2),
                       ::testing::Values(Target::kRegularFile, Target::kMissingFile,
                                         Target::kLinkToRegularFile, Target::kDanglingLink,
                                         Target::kFifoWithReader, Target::kFifoWithoutReader,
                                         Target::kCharacterDevice, Target::kFolder,
                                         Target::kStandardOutput)),
    [](const ::testing::TestParamInfo<OutputTarget::ParamType>& row) {
        // Joins the two names, for example ProfileWrite and DanglingLink to
        // ProfileWriteDanglingLink, so a failing test tells its pair without looking up an index.
        return std::string(writers()[std::get<0>(row.param)].name) +
               targetName(std::get<1>(row.param));
    });

using ProfileSetTarget = CliTest;

// profile set writes back the file it read: through a link, that is the link's target.
TEST_F(ProfileSetTarget, ChangesTheFileALinkPointsToAndKeepsTheLink) {
    ASSERT_TRUE(SaveProfile(deskProfile(), at("real.profile")));
    // Relative like the links above: it leads to real.profile in the same folder.
    fs::create_symlink("real.profile", at("link.profile"));

    const ProgramResult result = cli("profile set " + path("link.profile") + " report-rate=500");

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The new content must not take the link's place; the load below then reads it from the file
    // behind the link.
    EXPECT_TRUE(fs::is_symlink(at("link.profile")));
    ProfileRecord changed = CreateDefaultProfile();
    ASSERT_EQ(LoadProfile(changed, at("real.profile")), LoadResult::kLoaded);
    ProfileRecord expected = deskProfile();
    expected.reportRate = 2;  // 500 reports a second
    // Comparing the whole profile as bytes shows that the rate changed and that the other settings
    // came through the rewrite as they were.
    EXPECT_EQ(profileBytes(changed), profileBytes(expected));
}

}  // namespace
}  // namespace varneqz
